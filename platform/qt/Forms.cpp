/*
 * Forms and the screen's list of them, shown as Qt windows. A form keeps outer bounds that include
 * a frame (border and caption sizes from FrameOf, plus a menu bar when it has one), while its Qt
 * window covers only the client area, so each geometry step converts between the two. Showing
 * places the form once, restores its state, pushes its geometry, raises it and makes it the
 * screen's active form. TScreen then sends WM_ACTIVATE to the old form and the new one, which
 * Dispatch turns into OnDeactivate and OnActivate. Geometry reported by the window system comes
 * back through WindowGeometryChanged.
 */
#include "platform/controls/Forms.h"

#include <algorithm>

#include "platform/controls/Menus.h"
#include "platform/core/Errors.h"
#include "platform/controls/PublishedControls.h"
#include "platform/qt/Activation.h"
#include "platform/qt/FormWindow.h"

#include <QGuiApplication>

// Border thickness and caption height in pixels for each border style; a value outside the listed
// styles gets the same frame as bsSizeable.
TFormFrame FrameOf(TFormBorderStyle style) {
  switch (style) {
    case TFormBorderStyle::bsNone: return {0, 0};
    case TFormBorderStyle::bsSingle: return {3, 22};
    case TFormBorderStyle::bsDialog: return {3, 22};
    case TFormBorderStyle::bsSizeable: return {4, 23};
    case TFormBorderStyle::bsToolWindow: return {3, 18};
    case TFormBorderStyle::bsSizeToolWin: return {4, 19};
  }
  return {4, 23};
}

// Handle() is called at once so that the window exists; the setters below reach it through
// FormHandleOf without checking HandleAllocated.
TForm::TForm(TComponent* owner) : TWinControl(owner) {
  control_style_.Exclude(TControlStyleKind::csSetCaption);
  SetVisible(false);
  SetBounds(0, 0, 320, 240);
  Screen->AddForm(this);
  Handle();
}

// Removing the form from Screen also clears the screen's active form if it was this one; the menu
// is detached so it no longer refers to this form.
TForm::~TForm() {
  ForgetActivationOf(this);
  if (Screen) Screen->RemoveForm(this);
  if (menu_) menu_->SetForm(nullptr);
}

namespace {
TFormHandle* FormHandleOf(TForm* form) { return static_cast<TFormHandle*>(form->Handle()); }

// Brings a window to the front; the headless platform has no stacking and says so on every call.
void RaiseWindow(QWidget* window) {
  // Static, so the platform name is read once per process.
  static const bool stacking = QGuiApplication::platformName() != "offscreen";
  if (stacking) window->raise();
  window->activateWindow();
}
}  // namespace

// Minimised or maximised by the user through the window manager, a window the form wants
// otherwise; raising and activating alone would leave it iconified, or covering the screen.
bool InStrayState(const QWidget* window, TWindowState wanted) {
  // For example, a window the user minimised while the form wants wsNormal is stray, and one
  // minimised while the form wants wsMinimized is not.
  const Qt::WindowStates state = window->windowState();
  if (state & Qt::WindowMinimized) return wanted != TWindowState::wsMinimized;
  if (state & (Qt::WindowMaximized | Qt::WindowFullScreen)) return wanted != TWindowState::wsMaximized;
  return false;
}

std::unique_ptr<TWidgetHandle> TForm::CreateHandle() {
  auto* window = new TFormWindow(this);
  window->ApplyStyle(border_style_, form_style_);
  return std::make_unique<TFormHandle>(this, window);
}

void TForm::SetBorderStyle(TFormBorderStyle value) {
  if (value == border_style_) return;
  // The client size is taken before the style changes, while the frame still has its old size.
  // With bsSizeable and no menu, 400x300 outer is a 392x273 client; after a switch to bsDialog the
  // outer size becomes 398x298.
  int cw = ClientWidth(), ch = ClientHeight();
  border_style_ = value;
  FormHandleOf(this)->Window()->ApplyStyle(border_style_, form_style_);
  // The client area keeps its size; the outer size follows the new frame.
  SetBounds(Left(), Top(), cw + FrameWidth(), ch + FrameHeight());
}

void TForm::SetFormStyle(TFormStyle value) {
  if (value == form_style_) return;
  form_style_ = value;
  FormHandleOf(this)->Window()->ApplyStyle(border_style_, form_style_);
}

int TForm::FrameWidth() const { return 2 * FrameOf(border_style_).Border; }
int TForm::FrameHeight() const {
  TFormFrame f = FrameOf(border_style_);
  // The menu bar counts as frame, so adding a menu shrinks the client height by kMenuBarHeight.
  return f.Caption + f.Border + (menu_ ? kMenuBarHeight : 0);
}
// Clamped so a form smaller than its frame reports a zero client size, never a negative one.
int TForm::ClientWidth() const { return std::max(Width() - FrameWidth(), 0); }
int TForm::ClientHeight() const { return std::max(Height() - FrameHeight(), 0); }

// As on the desktop the layouts were designed on, a menu bar takes its room from the client
// area: the window keeps its outer size.
void TForm::SetMenu(TMainMenu* menu) {
  if (menu == menu_) return;
  // ClientResized gets the old client size, and only when the height changed: a menu appeared or
  // went away, not one menu replacing another.
  int cw = ClientWidth(), ch = ClientHeight();
  if (menu_) menu_->SetForm(nullptr);
  menu_ = menu;
  if (menu_) {
    menu_->SetForm(this);
    // Asks to be told when the menu is destroyed, so Notification can clear menu_.
    FreeNotification(menu_);
  }
  FormHandleOf(this)->Window()->RebuildMenu(menu_);
  if (ch != ClientHeight()) ClientResized(cw, ch);
}

void TForm::MenuChanged() {
  // Skipped before the window exists and while the form is being destroyed.
  if (HandleAllocated() && !IsDestroying()) FormHandleOf(this)->Window()->RebuildMenu(menu_);
}

void TForm::Notification(TComponent* component, bool removing) {
  TWinControl::Notification(component, removing);
  if (removing && component == menu_) {
    menu_ = nullptr;
    // Rebuilding is skipped while the form itself is being destroyed.
    if (!IsDestroying()) FormHandleOf(this)->Window()->RebuildMenu(nullptr);
  }
  // Cleared so that a later show does not focus a destroyed control.
  if (removing && component == active_control_) active_control_ = nullptr;
}

void TForm::SetWindowState(TWindowState value) {
  // The state is always stored; a hidden form applies it when SetVisible shows it.
  window_state_ = value;
  if (!Visible()) return;
  QWidget* w = FormHandleOf(this)->Window();
  if (value == TWindowState::wsMaximized) w->showMaximized();
  else if (value == TWindowState::wsMinimized) w->showMinimized();
  else w->showNormal();
}

void TForm::PlaceOnFirstShow() {
  // placed_ makes the placement happen only on the first show; later shows keep wherever the form
  // was.
  if (placed_) return;
  placed_ = true;
  int sw = Screen->Width(), sh = Screen->Height();
  switch (position_) {
    case TPosition::poScreenCenter:
    case TPosition::poDesktopCenter:
      // On a 1920x1080 screen a 320x240 form is placed at (800, 420).
      SetBounds((sw - Width()) / 2, (sh - Height()) / 2, Width(), Height());
      break;
    case TPosition::poMainFormCenter:
    case TPosition::poOwnerFormCenter: {
      TForm* main = Application ? Application->MainForm() : nullptr;
      if (position_ == TPosition::poOwnerFormCenter) {
        // poOwnerFormCenter uses the owner when it is a form, and otherwise the main form; without
        // either, or when this form is the main form, the form is centred on the screen.
        if (auto* ownerForm = dynamic_cast<TForm*>(Owner())) main = ownerForm;
      }
      if (main && main != this)
        SetBounds(main->Left() + (main->Width() - Width()) / 2, main->Top() + (main->Height() - Height()) / 2,
                  Width(), Height());
      else
        SetBounds((sw - Width()) / 2, (sh - Height()) / 2, Width(), Height());
      break;
    }
    case TPosition::poDefault:
    case TPosition::poDefaultPosOnly:
    case TPosition::poDefaultSizeOnly: {
      // The platform's choice: cascade from the top-left corner.
      static int cascade = 0;
      // The counter is shared by all forms and wraps after eight steps of 24: offsets run 0 to
      // 168, and the ninth form lands at (40, 40) again.
      int step = 24 * (cascade++ % 8);
      SetBounds(40 + step, 40 + step, Width(), Height());
      break;
    }
    case TPosition::poDesigned:
      break;
  }
}

void TForm::SetVisible(bool value) {
  if (value == Visible()) return;
  // The base class updates Visible() first, so the steps below run with the new value.
  TWinControl::SetVisible(value);
  auto* handle = FormHandleOf(this);
  QWidget* window = handle->Window();
  if (value) {
    // Placement happens before the geometry is pushed, and the state is restored before show, so
    // the window first appears where and how the form wants it.
    PlaceOnFirstShow();
    handle->Window()->RestoreState(window_state_);
    handle->SetGeometry(BoundsRect());
    if (window_state_ == TWindowState::wsMaximized) window->showMaximized();
    else window->show();
    RaiseWindow(window);
    // OnShow is raised after the window is shown and raised and before activation; the remembered
    // active control gets focus last, and only if it can take it.
    Raise(on_show_, this);
    ActivationRequested(this);
    Screen->SetActiveForm(this);
    if (active_control_ && active_control_->CanFocus()) active_control_->SetFocus();
  } else {
    window->hide();
    Raise(on_hide_, this);
    if (Screen->ActiveForm() == this) {
      // Another visible form takes over, the main form first.
      TForm* next = nullptr;
      TForm* main = Application ? Application->MainForm() : nullptr;
      if (main && main != this && main->Visible()) next = main;
      // Takes the first visible form in the screen's order other than this one; next stays null
      // when none is visible, which leaves the screen with no active form.
      for (int i = 0; !next && i < Screen->FormCount(); ++i)
        if (Screen->Forms(i) != this && Screen->Forms(i)->Visible()) next = Screen->Forms(i);
      ActivationRequested(next);
      Screen->SetActiveForm(next);
      if (next) FormHandleOf(next)->Window()->activateWindow();
    }
  }
}

void TForm::Show() {
  // Showing a form that is already visible brings it forward instead.
  if (Visible()) {
    BringToFrontAndActivate();
    return;
  }
  SetVisible(true);
}

void TForm::Hide() { SetVisible(false); }

void TForm::BringToFrontAndActivate() {
  // A hidden form is just shown, since SetVisible raises and activates it as well.
  if (!Visible()) {
    SetVisible(true);
    return;
  }
  QWidget* window = FormHandleOf(this)->Window();
  FormHandleOf(this)->Window()->RestoreState(window_state_);
  RaiseWindow(window);
  ActivationRequested(this);
  Screen->SetActiveForm(this);
}

void TForm::SetFocus() {
  if (!Visible() || !Enabled()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
  BringToFrontAndActivate();
}

bool TForm::Active() const { return Screen->ActiveForm() == this; }

void TForm::Close() {
  TCloseAction action = TCloseAction::caHide;
  // OnClose may change the action; caHide is the default and caNone cancels the close.
  Raise(on_close_, this, action);
  if (action == TCloseAction::caNone) return;
  // Closing the main form ends the program; every form goes with its owner, none is closed.
  if (Application && Application->MainForm() == this) {
    Application->Terminate();
    return;
  }
  // caFree hides the form first, then has it freed later instead of at once.
  if (action == TCloseAction::caHide || action == TCloseAction::caFree) Hide();
  else if (action == TCloseAction::caMinimize) SetWindowState(TWindowState::wsMinimized);
  if (action == TCloseAction::caFree) FreeFormLater(this);
}

void TForm::WindowClosedByUser() { Close(); }

void TForm::WindowGeometryChanged(int left, int top, int clientWidth, int clientHeight) {
  // The window reports the client area's place and size. With bsSizeable and no menu, a client at
  // (100, 100) of 392x273 becomes outer bounds (96, 77) of 400x300.
  TFormFrame f = FrameOf(border_style_);
  // While set, BoundsChanged does not push the geometry back to the window; it is reset on an
  // exception too.
  taking_window_geometry_ = true;
  try {
    SetBounds(left - f.Border, top - f.Caption, clientWidth + FrameWidth(), clientHeight + FrameHeight());
  } catch (...) {
    taking_window_geometry_ = false;
    throw;
  }
  taking_window_geometry_ = false;
}

// A shown window follows a size or place set from code at once. What the window system reports
// is already on screen, and a maximized window keeps the size the window system gave it.
void TForm::BoundsChanged() {
  if (Visible() && !taking_window_geometry_ && window_state_ != TWindowState::wsMaximized)
    FormHandleOf(this)->SetGeometry(BoundsRect());
}

void TForm::Dispatch(TMessage& message) {
  if (message.Msg == WM_ACTIVATE) {
    // Handled here and not passed to the base class; the result is 0.
    if (message.WParam != WA_INACTIVE) Activate();
    else Deactivate();
    message.Result = 0;
    return;
  }
  TWinControl::Dispatch(message);
}

void TForm::Activate() { Raise(on_activate_, this); }
void TForm::Deactivate() { Raise(on_deactivate_, this); }

void TForm::DoCreate() { Raise(on_create_, this); }

void TForm::Loaded() { TWinControl::Loaded(); }

void TForm::PaintWindow(TCanvas& canvas) { TWinControl::PaintWindow(canvas); }

// The window manager lets the user resize only within the constraints, given as outer sizes.
void TForm::ConstraintsChanged() {
  const TSizeConstraints& c = Constraints();
  TFormFrame f = FrameOf(border_style_);
  QWidget* window = FormHandleOf(this)->Window();
  int extraW = 2 * f.Border, extraH = f.Caption + f.Border;  // the menu bar is inside the window
  // A zero limit means none. With bsSizeable a MinWidth of 200 becomes a window minimum of 192;
  // maximums are kept at least 1.
  window->setMinimumSize(c.MinWidth > 0 ? std::max(c.MinWidth - extraW, 0) : 0,
                         c.MinHeight > 0 ? std::max(c.MinHeight - extraH, 0) : 0);
  window->setMaximumSize(c.MaxWidth > 0 ? std::max(c.MaxWidth - extraW, 1) : QWIDGETSIZE_MAX,
                         c.MaxHeight > 0 ? std::max(c.MaxHeight - extraH, 1) : QWIDGETSIZE_MAX);
}

void TForm::TextChanged() { FormHandleOf(this)->Window()->setWindowTitle(ToQString(Caption())); }

// ---- TScreen -------------------------------------------------------------------------------

void TScreen::AddForm(TForm* form) { forms_.push_back(form); }

void TScreen::RemoveForm(TForm* form) {
  // Erase-remove drops every entry of the form, so a duplicate entry does not leave one behind.
  forms_.erase(std::remove(forms_.begin(), forms_.end(), form), forms_.end());
  if (active_form_ == form) active_form_ = nullptr;
}

void TScreen::SetActiveForm(TForm* form) {
  if (form == active_form_) return;
  TForm* old = active_form_;
  // active_form_ is set before the old form is told, so its deactivation handler already sees the
  // new active form.
  active_form_ = form;
  if (old) old->Perform(WM_ACTIVATE, WA_INACTIVE, 0);
  // The deactivation handler may have changed the active form again.
  if (form && active_form_ == form) form->Perform(WM_ACTIVATE, WA_ACTIVE, 0);
}

const TClassInfo& TForm::StaticClassInfo() {
  // Built once, in a function-local static: the published properties with their streamed names,
  // enum value names and defaults, and the events.
  static const TClassInfo info = MakeClassInfo<TForm, TWinControl>("TForm", [](auto& b) {
    published::Bounds(b);
    published::Align(b);
    b.Boolean("AutoScroll", &TForm::SetAutoScroll, true);
    b.template Enum<TFormBorderStyle>("BorderStyle", "TFormBorderStyle", &TForm::SetBorderStyle,
                                      {"bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow",
                                       "bsSizeToolWin"},
                                      TFormBorderStyle::bsSizeable);
    b.String("Caption", &TForm::SetCaption);
    published::ClientSize(b);
    b.Color("Color", &TForm::SetColor, clBtnFace);
    published::Constraints(b);
    published::Font(b);
    b.template Enum<TFormStyle>("FormStyle", "TFormStyle", &TForm::SetFormStyle,
                                {"fsNormal", "fsMDIChild", "fsMDIForm", "fsStayOnTop"}, TFormStyle::fsNormal);
    b.Reference("Menu", &TForm::SetMenu);
    b.template Enum<TPosition>("Position", "TPosition", &TForm::SetPosition,
                               {"poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly", "poScreenCenter",
                                "poDesktopCenter", "poMainFormCenter", "poOwnerFormCenter"},
                               TPosition::poDefaultPosOnly);
    b.Boolean("Visible", &TForm::SetVisible, false);
    b.template Enum<TWindowState>("WindowState", "TWindowState", &TForm::SetWindowState,
                                  {"wsNormal", "wsMinimized", "wsMaximized"}, TWindowState::wsNormal);
    b.Event("OnActivate", &TForm::SetOnActivate);
    b.Event("OnClose", &TForm::SetOnClose);
    b.Event("OnCreate", &TForm::SetOnCreate);
    b.Event("OnDeactivate", &TForm::SetOnDeactivate);
    b.Event("OnHide", &TForm::SetOnHide);
    b.Event("OnShow", &TForm::SetOnShow);
  });
  return info;
}
