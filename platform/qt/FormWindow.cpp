#include "platform/qt/FormWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/controls/Menus.h"
#include "platform/controls/StdCtrls.h"

TFormWindow::TFormWindow(TForm* form) : QWidget(nullptr, Qt::Window), form_(form) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  client_ = new TPaintWidget(form, this);
  layout->addWidget(client_, 1);
  setMouseTracking(true);
}

void TFormWindow::ApplyStyle(TFormBorderStyle border, TFormStyle style) {
  Qt::WindowFlags flags = Qt::Window;
  // A tool window's frame has a title and a close button alone: minimised or maximised, a
  // pop-up would be lost behind its own menu item or cover the screen.
  const bool tool = border == TFormBorderStyle::bsToolWindow || border == TFormBorderStyle::bsSizeToolWin;
  if (tool) flags = Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
  if (border == TFormBorderStyle::bsNone) flags |= Qt::FramelessWindowHint;
  if (border == TFormBorderStyle::bsDialog) flags |= Qt::Dialog;
  if (style == TFormStyle::fsStayOnTop) flags |= Qt::WindowStaysOnTopHint;
  tool_ = tool;
  bool visible = isVisible();
  setWindowFlags(flags);
  if (visible) show();
}

// The frame's buttons come from the window type: window managers keep minimise and maximise on a
// utility window whatever the frame hints say, and drop them on a torn-off toolbar, which a pop-up
// beside the photograph is. The type belongs to the window system's window, which exists by now
// and is not yet on the screen; new flags may have made a new one since the last showing.
void TFormWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (event->spontaneous()) return;
  setAttribute(Qt::WA_X11NetWmWindowTypeToolBar, false);
  if (tool_) setAttribute(Qt::WA_X11NetWmWindowTypeToolBar, true);
}

void TFormWindow::RestoreState(TWindowState wanted) {
  if (!InStrayState(this, wanted)) return;
  Qt::WindowStates state = windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen);
  if (wanted == TWindowState::wsMaximized) state |= Qt::WindowMaximized;
  setWindowState(state);
}

void TFormWindow::MakeMenuBar() {
  if (menu_bar_) return;
  menu_bar_ = new QMenuBar(this);
  menu_bar_->setFixedHeight(kMenuBarHeight);
  menu_bar_->setNativeMenuBar(false);
  menu_bar_->hide();
  static_cast<QVBoxLayout*>(layout())->insertWidget(0, menu_bar_);
}

void TFormWindow::RebuildMenu(TMainMenu* menu) {
  menu_ = menu;
  if (!menu && !menu_bar_) return;
  MakeMenuBar();
  menu_bar_->setVisible(menu != nullptr);
  if (fill_pending_) return;
  fill_pending_ = true;
  QTimer::singleShot(0, this, [this] { FillMenuBar(); });
}

void TFormWindow::FillMenuBar() {
  if (!fill_pending_) return;
  fill_pending_ = false;
  // Old menus may be the sender of the click that changed the menu: delete them later.
  for (QMenu* m : menus_) {
    menu_bar_->removeAction(m->menuAction());
    m->deleteLater();
  }
  menus_.clear();
  TMainMenu* menu = menu_;
  if (!menu) return;
  std::function<void(QMenu*, TMenuItem*)> fill = [&](QMenu* qmenu, TMenuItem* item) {
    for (int i = 0; i < item->Count(); ++i) {
      TMenuItem* sub = item->Items(i);
      if (!sub->Visible()) continue;
      if (sub->Caption() == "-") {
        qmenu->addSeparator();
      } else if (sub->Count() > 0) {
        QMenu* child = qmenu->addMenu(ToQString(sub->Caption()));
        child->setEnabled(sub->Enabled());
        fill(child, sub);
      } else {
        QAction* action = qmenu->addAction(ToQString(sub->Caption()));
        action->setEnabled(sub->Enabled());
        action->setCheckable(sub->Checked());
        action->setChecked(sub->Checked());
        QObject::connect(action, &QAction::triggered, action, [sub] { Application->Guarded([sub] { sub->Click(); }); });
      }
    }
  };
  TMenuItem* root = menu->Items();
  for (int i = 0; i < root->Count(); ++i) {
    TMenuItem* top = root->Items(i);
    if (!top->Visible()) continue;
    auto* qmenu = new QMenu(ToQString(top->Caption()), menu_bar_);
    qmenu->setEnabled(top->Enabled());
    fill(qmenu, top);
    menu_bar_->addMenu(qmenu);
    menus_.push_back(qmenu);
  }
}

void TFormWindow::closeEvent(QCloseEvent* event) {
  event->ignore();  // the form decides, through its close handling
  Application->Guarded([this] { form_->WindowClosedByUser(); });
}

void TFormWindow::ReportGeometry() {
  auto* handle = static_cast<TFormHandle*>(form_->Handle());
  if (handle->applying_geometry || !isVisible() || InStrayState(this, form_->WindowState())) return;
  QRect g = geometry();
  Application->Guarded([&] {
    form_->WindowGeometryChanged(g.x(), g.y(), client_->width(), client_->height());
  });
}

void TFormWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  ReportGeometry();
}

void TFormWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  ReportGeometry();
}

namespace {
// The button of the form with the given role that can take a key press.
TButton* RoleButton(TWinControl* parent, bool cancel) {
  for (int i = 0; i < parent->ControlCount(); ++i) {
    TControl* c = parent->Controls(i);
    if (auto* b = dynamic_cast<TButton*>(c)) {
      if ((cancel ? b->Cancel() : b->Default()) && b->Visible() && b->Enabled()) return b;
    } else if (auto* w = dynamic_cast<TWinControl*>(c); w && w->Visible()) {
      if (TButton* found = RoleButton(w, cancel)) return found;
    }
  }
  return nullptr;
}
}  // namespace

void TFormWindow::keyPressEvent(QKeyEvent* event) {
  bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  bool escape = event->key() == Qt::Key_Escape;
  if (enter || escape) {
    TButton* button = nullptr;
    if (enter) {
      // Enter presses the focused button, or else the default one.
      TWinControl* focused = TWidgetHandle::ControlOf(QApplication::focusWidget());
      button = dynamic_cast<TButton*>(focused);
      if (!button) button = RoleButton(form_, false);
    } else {
      button = RoleButton(form_, true);
    }
    if (button) {
      Application->Guarded([button] { button->Click(); });
      event->accept();
      return;
    }
  }
  QWidget::keyPressEvent(event);
}

// The window system's window holds the menu bar and the client area; it frames them itself.
void TFormHandle::SetGeometry(const TRect& bounds) {
  auto* form = static_cast<TForm*>(Control());
  TFormFrame frame = FrameOf(form->BorderStyle());
  applying_geometry = true;
  window_->setGeometry(bounds.Left + frame.Border, bounds.Top + frame.Caption,
                       std::max(bounds.Width() - 2 * frame.Border, 0),
                       std::max(bounds.Height() - frame.Caption - frame.Border, 0));
  applying_geometry = false;
}

void TFormHandle::SetParentHandle(TWidgetHandle*) {}  // forms stay top-level windows

void TFormHandle::SetVisible(bool visible) { window_->setVisible(visible); }

void FreeFormLater(TForm* form) {
  // Deferred deletion waits for the loop level it was asked at; the window tells whether the
  // form still exists by then.
  QPointer<QWidget> window = static_cast<TFormHandle*>(form->Handle())->Window();
  auto* token = new QObject(qApp);
  QObject::connect(token, &QObject::destroyed, [form, window] {
    if (window) delete form;
  });
  token->deleteLater();
}
