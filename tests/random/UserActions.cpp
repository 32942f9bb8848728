/*
 * Turns abstract actions into real input on the main window and its pop-up windows. RandomActions
 * draws a weighted kind and then a target and a detail, bounded by Count and Details, from a
 * seeded generator, and Describe renders the result as text. TUser::Perform resolves the target
 * through the tables below and the form's own controls to a screen point, a Qt widget or a menu
 * action, and sends input through QCursor, QTest or the window handle. It then calls Settle, which
 * runs the event loop until two idle rounds pass with every shown window exposed, or until two
 * seconds pass. Perform returns false when the target is absent or hidden.
 */
#include "random/UserActions.h"

#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "app/MainForm.h"
#include "platform/controls/Menus.h"
#include "platform/controls/StdCtrls.h"
#include "platform/qt/FormWindow.h"
#include "platform/qt/WidgetHandle.h"
#include "setupctrls/BoardHighlight.h"
#include "setupctrls/BoardImage.h"
#include "setupctrls/HelpForm.h"
#include "setupctrls/PopupForm.h"
#include "setupctrls/SetupSupporter.h"
#include "setupctrls/ThreeJumper.h"
#include "setupctrls/TwoJumper.h"

namespace random_use {

namespace {

// The caption is matched against pop-up captions in GroupWindow. The title, with its &
// accelerator, is matched against Settings menu item text in MenuAction.
struct TGroupInfo {
  const char* caption;
  const char* title;
};
// The array index is the group number that actions use as their target, in Settings menu order.
constexpr TGroupInfo kGroups[kGroupCount] = {
    {"Termination Load", "Termination &Load"},
    {"CLKX1/CLKX4", "&CLKX1/CLKX4"},
    {"Base Address", "&Base Address"},
    {"IRQ Level", "&IRQ Level"},
};

struct TCircleInfo {
  const char* name;
  int group;
};
// The name is looked up with FindComponent on the main form. All eight Base circles belong to
// group 2.
constexpr TCircleInfo kCircles[kCircleCount] = {
    {"Load", 0},  {"Clock", 1}, {"IRQ", 3},   {"Base1", 2}, {"Base2", 2}, {"Base3", 2},
    {"Base4", 2}, {"Base5", 2}, {"Base6", 2}, {"Base7", 2}, {"Base8", 2},
};

// Places inside a rectangle, in percent of its width and height. The outermost ones lie on a
// window's frame.
struct TSpot {
  int x, y;
};
// The centre, then points at 15% and 85% across and down, all inside the circle's rectangle.
constexpr TSpot kCircleSpots[] = {{50, 50}, {15, 50}, {85, 50}, {50, 15}, {50, 85}};
// Besides points inside the window, points at 1% or 99% reach the frame and 92% is near the bottom
// edge.
constexpr TSpot kWindowSpots[] = {{50, 25}, {50, 75}, {10, 92}, {90, 92}, {1, 50}, {99, 99}, {50, 1}};
// This must equal the length of the spots array built in the MoveAway case.
constexpr int kAwaySpots = 5;

struct TKey {
  const char* name;
  // When this is 0, the character in text is sent instead of a key code.
  int key;  // a Qt::Key, or 0 for a character
  char text;
  Qt::KeyboardModifiers modifiers;
};
const TKey kKeys[] = {
    {"'0'", 0, '0', {}},   {"'2'", 0, '2', {}},   {"'3'", 0, '3', {}},   {"'8'", 0, '8', {}},
    {"'f'", 0, 'f', {}},   {"'A'", 0, 'A', {}},   {"'x'", 0, 'x', {}},   {"' '", 0, ' ', {}},
    {"'1'", 0, '1', {}},   {"Backspace", Qt::Key_Backspace, 0, {}},    {"Delete", Qt::Key_Delete, 0, {}},
    {"Ctrl+A", Qt::Key_A, 0, Qt::ControlModifier},                     {"Home", Qt::Key_Home, 0, {}},
    {"Tab", Qt::Key_Tab, 0, {}},                 {"Shift+Tab", Qt::Key_Backtab, 0, Qt::ShiftModifier},
    {"Up", Qt::Key_Up, 0, {}},                   {"Down", Qt::Key_Down, 0, {}},
    {"Esc", Qt::Key_Escape, 0, {}},              {"Enter", Qt::Key_Return, 0, {}},
    {"Space", Qt::Key_Space, 0, {}},
};
// This sets the range of PressKey targets through Count.
constexpr int kKeyCount = static_cast<int>(sizeof(kKeys) / sizeof(kKeys[0]));

// Only jumpers 0 and 1 have names here; Describe numbers the IRQ jumpers.
const char* const kJumperNames[] = {"LoadJumper", "ClockJumper"};
const char* const kFieldNames[kFieldCount] = {"BaseEdit", "LoadBox", "ClockBox", "IRQBox"};
// The order must match the component names in the ClickButton case, since both use detail as the
// index.
const char* const kButtonNames[] = {"Previous", "Next", "Done"};

// This is the range of target for each kind. CloseWindow gets one extra slot, which is kHelpWindow
// (4). ChooseFromList gets 12, which Perform reduces modulo the open list's row count.
int Count(TKind kind) {
  switch (kind) {
    case TKind::MoveToCircle:
    case TKind::ClickCircle:
    case TKind::DoubleClickCircle: return kCircleCount;
    case TKind::ClickJumper:
    case TKind::DoubleClickJumper: return kJumperCount;
    case TKind::ClickField: return kFieldCount;
    case TKind::ChooseFromList: return 12;
    case TKind::PressKey: return kKeyCount;
    case TKind::CloseWindow: return kGroupCount + 1;
    case TKind::MoveIntoWindow:
    case TKind::ClickButton:
    case TKind::SettingsItem:
    case TKind::MinimiseWindow:
    case TKind::MaximiseWindow: return kGroupCount;
    default: return 1;
  }
}

// This is the range of detail: a spot index for moves, one of 3 buttons, or text versus arrow for
// fields.
int Details(TKind kind) {
  switch (kind) {
    case TKind::MoveToCircle: return static_cast<int>(std::size(kCircleSpots));
    case TKind::MoveIntoWindow: return static_cast<int>(std::size(kWindowSpots));
    case TKind::MoveAway: return kAwaySpots;
    case TKind::ClickButton: return 3;
    case TKind::ClickField: return 2;
    default: return 1;
  }
}

// Returns the first screen form that is a pop-up with the group's caption, whether or not it is
// visible, or nullptr.
TForm* GroupWindow(int group) {
  for (int i = 0; i < Screen->FormCount(); ++i)
    if (auto* popup = dynamic_cast<TPopupForm*>(Screen->Forms(i)); popup && popup->Caption() == kGroups[group].caption)
      return popup;
  return nullptr;
}

// Gets the Qt top-level widget behind a form's handle; its QWindow receives window-state changes
// and closes.
QWidget* TopLevel(TForm* form) { return static_cast<TFormHandle*>(form->Handle())->Window(); }

// A visible widget with no native window, or one not yet exposed, makes Settle keep waiting.
bool AllShownWindowsExposed() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && (!w->windowHandle() || !w->windowHandle()->isExposed())) return false;
  return true;
}

// The Qt menu bar's action for a Settings or Help item, as the user picks it.
QAction* MenuAction(TMainForm* form, const std::string& menuCaption, const std::string& itemCaption) {
  // Item text is compared with its & accelerator included. A missing menu or item gives nullptr.
  QMenuBar* bar = static_cast<TFormHandle*>(form->Handle())->Window()->MenuBar();
  for (QAction* top : bar->actions()) {
    if (top->text() != ToQString(menuCaption) || !top->menu()) continue;
    for (QAction* item : top->menu()->actions())
      if (item->text() == ToQString(itemCaption)) return item;
  }
  return nullptr;
}

// The list of a combo box, while it is open.
QAbstractItemView* ListView() {
  QWidget* popup = QApplication::activePopupWidget();
  // The item view inside the active popup widget, or nullptr when no list is open.
  return popup ? popup->findChild<QAbstractItemView*>() : nullptr;
}

// A click on the menu bar or a window's frame first closes an open list.
void CloseOpenList() {
  // Triggering an action or changing a window state bypasses the list that the popup would
  // otherwise take.
  if (QWidget* popup = QApplication::activePopupWidget()) {
    popup->close();
    Settle();
  }
}

}  // namespace

const char* GroupCaption(int group) { return kGroups[group].caption; }
const char* GroupTitle(int group) { return kGroups[group].title; }
const char* CircleName(int circle) { return kCircles[circle].name; }
int GroupOfCircle(int circle) { return kCircles[circle].group; }

// The jumper lambda maps target 2 to IRQ jumper 1, the same offset that Perform uses with
// IRQJumpers(target - 1).
std::string Describe(const TAction& a) {
  auto window = [](int group) { return std::string("the ") + kGroups[group].caption + " window"; };
  auto jumper = [](int j) {
    return j < 2 ? std::string(kJumperNames[j]) : "IRQ jumper " + std::to_string(j - 1);
  };
  switch (a.kind) {
    case TKind::MoveToCircle: return "move to circle " + std::string(kCircles[a.target].name) + " (spot " + std::to_string(a.detail) + ")";
    case TKind::MoveIntoWindow: return "move into " + window(a.target) + " (spot " + std::to_string(a.detail) + ")";
    case TKind::MoveAway: return "move away from the circles (spot " + std::to_string(a.detail) + ")";
    case TKind::ClickCircle: return "click circle " + std::string(kCircles[a.target].name);
    case TKind::ClickJumper: return "click " + jumper(a.target);
    case TKind::ClickButton: return "click " + std::string(kButtonNames[a.detail]) + " of " + window(a.target);
    case TKind::ClickField:
      return (a.detail == 0 ? "click into " : "click the right end of ") + std::string(kFieldNames[a.target]);
    case TKind::ChooseFromList: return "click row " + std::to_string(a.target) + " of the open list";
    case TKind::PressKey: return "press " + std::string(kKeys[a.target].name);
    case TKind::SettingsItem: return "choose Settings > " + std::string(kGroups[a.target].title);
    case TKind::HelpItem: return "choose Help > How to use this program";
    case TKind::CloseWindow:
      return "close " + (a.target == kHelpWindow ? std::string("the help window") : window(a.target));
    case TKind::HelpStart: return "click Start in the help window";
    case TKind::MinimiseWindow: return "minimise " + window(a.target);
    case TKind::MaximiseWindow: return "maximise " + window(a.target);
    case TKind::DoubleClickJumper: return "double-click " + jumper(a.target);
    case TKind::DoubleClickCircle: return "double-click circle " + std::string(kCircles[a.target].name);
    case TKind::ClickHere: return "click where the pointer is";
  }
  return "?";
}

// A click on a circle may land on a maximised window over it instead; the menu item always acts.
int GroupShownBy(const TAction& a) { return a.kind == TKind::SettingsItem ? a.target : -1; }

// The weights add up to 112. A pick of 30 skips MoveToCircle (16), leaving 14, then MoveIntoWindow
// (12), leaving 2, and lands on MoveAway.
std::vector<TAction> RandomActions(std::uint32_t seed, int count) {
  // Weights: pointer moves and keys are what a user does most.
  const struct {
    TKind kind;
    int weight;
  } table[] = {
      {TKind::MoveToCircle, 16}, {TKind::MoveIntoWindow, 12}, {TKind::MoveAway, 8}, {TKind::ClickCircle, 6},
      {TKind::ClickJumper, 10},  {TKind::ClickButton, 7},     {TKind::ClickField, 6}, {TKind::PressKey, 18},
      {TKind::ChooseFromList, 3},
      {TKind::SettingsItem, 6},  {TKind::HelpItem, 1},        {TKind::CloseWindow, 4}, {TKind::HelpStart, 2},
      {TKind::MinimiseWindow, 2}, {TKind::MaximiseWindow, 2}, {TKind::DoubleClickJumper, 3},
      {TKind::DoubleClickCircle, 2}, {TKind::ClickHere, 4},
  };
  int total = 0;
  for (const auto& row : table) total += row.weight;
  // std::mt19937 is deterministic, so a seed always yields the same list. Each action draws three
  // numbers in order: kind, target and detail.
  std::mt19937 random(seed);
  std::vector<TAction> actions;
  actions.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    int pick = static_cast<int>(random() % static_cast<unsigned>(total));
    TKind kind = table[0].kind;
    for (const auto& row : table) {
      if (pick < row.weight) {
        kind = row.kind;
        break;
      }
      pick -= row.weight;
    }
    // The target falls in [0, Count) and the detail in [0, Details), so each index stays inside
    // the tables Perform uses.
    const int target = static_cast<int>(random() % static_cast<unsigned>(Count(kind)));
    const int detail = static_cast<int>(random() % static_cast<unsigned>(Details(kind)));
    actions.push_back({kind, target, detail});
  }
  return actions;
}

// On each aboutToBlock, which fires when the queue has drained, an idle round is counted if all
// windows are exposed. The loop quits after two rounds or two seconds; otherwise a zero timer
// wakes the loop to look again.
void Settle() {
  QEventLoop loop;
  QElapsedTimer clock;
  clock.start();
  int idle = 0;
  // The platform's idle handling is connected first, so it has run when this one runs.
  auto connection = QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                                     &loop, [&] {
                                       if (AllShownWindowsExposed()) ++idle;
                                       if (idle >= 2 || clock.elapsed() > 2000)
                                         loop.quit();
                                       else
                                         QTimer::singleShot(0, &loop, [] {});
                                     });
  // This first timer makes sure the loop wakes and reaches aboutToBlock at least once.
  QTimer::singleShot(0, &loop, [] {});
  loop.exec();
  // The dispatcher outlives this function, and the lambda holds references to locals, so the
  // connection must go before return.
  QObject::disconnect(connection);
}

// Returns true in every case; settling lets the hover handling see the new position.
bool TUser::MoveTo(int x, int y) {
  QCursor::setPos(x, y);
  Settle();
  return true;
}

// A left click (or double-click) at a place, through the window system, to the window under it.
bool TUser::ClickAt(int x, int y, bool twice) {
  // The pointer moves and settles first, so hover handling has run before the click, as with a
  // real user.
  if (GetCursorPos() != TPoint{x, y}) MoveTo(x, y);
  const QPoint global(x, y);
  // The topmost widget at the point receives the click, which may be a maximised window over a
  // circle. The event goes to its top-level window in that window's coordinates.
  QWidget* widget = QApplication::widgetAt(global);
  QWindow* window = widget ? widget->window()->windowHandle() : nullptr;
  if (!window) return false;
  if (twice)
    QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, window->mapFromGlobal(global));
  else
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, window->mapFromGlobal(global));
  Settle();
  return true;
}

bool TUser::Perform(const TAction& a) {
  auto spotIn = [](const TRect& r, TSpot s) {
    // Integer scaling of width minus one: with width 101, 50% gives Left+50 and 99% gives Left+99,
    // the last pixel inside.
    return TPoint{r.Left + (r.Width() - 1) * s.x / 100, r.Top + (r.Height() - 1) * s.y / 100};
  };
  auto circle = [this](int index) { return dynamic_cast<TBoardHighlight*>(form_->FindComponent(kCircles[index].name)); };
  auto screenRect = [](TControl* c) {
    TPoint origin = c->ClientToScreen({0, 0});
    return Bounds(origin.X, origin.Y, c->Width(), c->Height());
  };
  auto clickControl = [&](TControl* c, bool twice = false) {
    // A missing or hidden control counts as nothing to act on.
    if (!c || !c->Showing()) return false;
    TPoint p = spotIn(screenRect(c), {50, 50});
    return ClickAt(p.X, p.Y, twice);
  };
  auto jumper = [this](int target) {
    // Target 0 is the load jumper and 1 the clock jumper; 2 and up map to IRQ jumpers from 1.
    return target == 0   ? static_cast<TControl*>(form_->LoadJumper)
           : target == 1 ? static_cast<TControl*>(form_->ClockJumper)
                         : form_->IRQJumpers(target - 1);
  };
  auto openWindow = [](int group) {
    TForm* window = GroupWindow(group);
    // Only a visible pop-up counts; a created but hidden one yields nullptr.
    return window && window->Visible() ? window : nullptr;
  };

  switch (a.kind) {
    case TKind::MoveToCircle: {
      TPoint p = spotIn(screenRect(circle(a.target)), kCircleSpots[a.detail]);
      return MoveTo(p.X, p.Y);
    }
    case TKind::MoveIntoWindow: {
      TForm* window = openWindow(a.target);
      if (!window) return false;
      TPoint p = spotIn(window->BoundsRect(), kWindowSpots[a.detail]);
      return MoveTo(p.X, p.Y);
    }
    case TKind::MoveAway: {
      // Corners of the photograph, below it and the main window's top left.
      TRect image = screenRect(form_->BoardImage1);
      // Points a few pixels inside three corners of the photograph, one 20 pixels below its
      // middle, and one 4 pixels into the main form's client area.
      const TPoint spots[kAwaySpots] = {{image.Left + 2, image.Top + 2},
                                        {image.Right - 3, image.Top + 2},
                                        {image.Left + 2, image.Bottom - 3},
                                        {image.Left + image.Width() / 2, image.Bottom + 20},
                                        {form_->ClientToScreen({4, 4})}};
      return MoveTo(spots[a.detail].X, spots[a.detail].Y);
    }
    case TKind::ClickCircle:
    case TKind::DoubleClickCircle: {
      TPoint p = spotIn(screenRect(circle(a.target)), {50, 50});
      return ClickAt(p.X, p.Y, a.kind == TKind::DoubleClickCircle);
    }
    case TKind::ClickJumper:
    case TKind::DoubleClickJumper: return clickControl(jumper(a.target), a.kind == TKind::DoubleClickJumper);
    case TKind::ClickHere: {
      // The click goes to whatever lies under the pointer now, which can be a pop-up left there by
      // earlier moves.
      const TPoint p = GetCursorPos();
      return ClickAt(p.X, p.Y);
    }
    case TKind::MinimiseWindow:
    case TKind::MaximiseWindow: {
      TForm* window = openWindow(a.target);
      if (!window) return false;
      // An open list is closed first, as a real frame click would close it.
      CloseOpenList();
      // As the window manager changes it: the window system reports the new state.
      QWindow* handle = TopLevel(window)->windowHandle();
      if (!handle) return false;
      // The state is set on the QWindow, so the form learns of it through the window system's
      // report, as it would from a window manager.
      handle->setWindowStates(a.kind == TKind::MinimiseWindow ? Qt::WindowMinimized : Qt::WindowMaximized);
      Settle();
      return true;
    }
    case TKind::ClickButton: {
      TForm* window = openWindow(a.target);
      if (!window) return false;
      // These names follow kButtonNames with the Button suffix; a missing component makes
      // clickControl return false.
      const char* names[] = {"PreviousButton", "NextButton", "DoneButton"};
      return clickControl(dynamic_cast<TControl*>(window->FindComponent(names[a.detail])));
    }
    case TKind::ClickField: {
      TWinControl* fields[] = {form_->BaseEdit, form_->LoadBox, form_->ClockBox, form_->IRQBox};
      TWinControl* field = fields[a.target];
      if (!field->Showing()) return false;
      // Into the text, or on a box's arrow button, which opens its list.
      TRect r = screenRect(field);
      // Detail 0 clicks 8 pixels in from the left edge. Detail 1 clicks 6 pixels in from the right
      // edge, on a box's arrow, or near the end of BaseEdit's text.
      return ClickAt(a.detail == 0 ? r.Left + 8 : r.Right - 6, r.Top + r.Height() / 2);
    }
    case TKind::ChooseFromList: {
      auto* view = ListView();
      if (!view || view->model()->rowCount() == 0) return false;
      // The target wraps on the row count, so target 11 in a 4-row list picks row 3.
      const QModelIndex index = view->model()->index(a.target % view->model()->rowCount(), 0);
      const QPoint global = view->viewport()->mapToGlobal(view->visualRect(index).center());
      QCursor::setPos(global);
      Settle();
      // If settling after the move closed or replaced the list, no click is sent and the action
      // counts as idle.
      if (ListView() != view) return false;
      QWindow* window = view->window()->windowHandle();
      QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, window->mapFromGlobal(global));
      Settle();
      return true;
    }
    case TKind::PressKey: {
      // Keys go to the open list's focus widget, else the application's focus widget, else the
      // active window.
      QWidget* target = QApplication::activePopupWidget();
      if (target && target->focusWidget()) target = target->focusWidget();
      if (!target) target = QApplication::focusWidget();
      if (!target) target = QApplication::activeWindow();
      if (!target) return false;
      const TKey& key = kKeys[a.target];
      // Character keys use the char overload so the text is delivered; named keys use the Qt::Key
      // overload.
      if (key.key == 0)
        QTest::keyClick(target, key.text, key.modifiers);
      else
        QTest::keyClick(target, static_cast<Qt::Key>(key.key), key.modifiers);
      Settle();
      return true;
    }
    case TKind::SettingsItem:
    case TKind::HelpItem: {
      CloseOpenList();
      QAction* action = a.kind == TKind::SettingsItem
                            ? MenuAction(form_, "&Settings", kGroups[a.target].title)
                            : MenuAction(form_, form_->Help1->Caption(), form_->Howtousethisprogram1->Caption());
      // A missing or disabled item is not triggered and counts as nothing to act on.
      if (!action || !action->isEnabled()) return false;
      action->trigger();
      Settle();
      return true;
    }
    case TKind::CloseWindow: {
      // Target kHelpWindow (4) selects the help form; the others select a group's pop-up.
      TForm* window = a.target == kHelpWindow ? form_->SetSup->HelpForm() : openWindow(a.target);
      if (!window || !window->Visible()) return false;
      CloseOpenList();
      TopLevel(window)->close();  // as the window's close button does
      Settle();
      return true;
    }
    case TKind::HelpStart: {
      THelpForm* help = form_->SetSup->HelpForm();
      if (!help || !help->Visible()) return false;
      // This clicks the centre of the Start button, and returns false if the button is not
      // showing.
      return clickControl(help->StartButton);
    }
  }
  // Reached only by a kind that the switch does not list.
  return false;
}

}  // namespace random_use
