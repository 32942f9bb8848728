// At each idle moment: find the control under the cursor and, when it has changed, send the
// mouse-leave notice to the old one and then the mouse-enter notice to the new one.
#include <QApplication>
#include <QCursor>

#include "platform/controls/Controls.h"
#include "platform/controls/Forms.h"
#include "platform/qt/FormWindow.h"
#include "platform/qt/WidgetHandle.h"

namespace {

// The frame around a form's window (title bar and borders, within the form's outer bounds) holds
// no widget of ours, yet the pointer there is over that form: a pop-up window that closes when the
// pointer leaves it must hear of a pointer that leaves across its frame. The frame is taken to
// lie above a window that does not stay on top, and below menus and lists.
TForm* FormFrameAt(const QPoint& pos, QWidget* found) {
  const QWidget* foundWindow = found ? found->window() : nullptr;
  if (foundWindow && (foundWindow->windowType() == Qt::Popup ||
                      foundWindow->windowFlags().testFlag(Qt::WindowStaysOnTopHint)))
    return nullptr;
  for (int i = 0; i < Screen->FormCount(); ++i) {
    TForm* form = Screen->Forms(i);
    if (!form->Visible() || form->IsDesigning() || !form->HandleAllocated()) continue;
    if (found && form->FormStyle() != TFormStyle::fsStayOnTop) continue;
    const QWidget* window = static_cast<TFormHandle*>(form->Handle())->Window();
    const TRect outer = form->BoundsRect();
    if (window->isVisible() && !window->geometry().contains(pos) && pos.x() >= outer.Left &&
        pos.x() < outer.Right && pos.y() >= outer.Top && pos.y() < outer.Bottom)
      return form;
  }
  return nullptr;
}

TControl* ControlUnderCursor() {
  if (TControl* capture = CaptureControl()) return capture;
  QPoint pos = QCursor::pos();
  QWidget* widget = QApplication::widgetAt(pos);
  if (TForm* framed = FormFrameAt(pos, widget)) return framed;
  // Over a menu or any other window that is not one of our forms there is no control.
  TWinControl* win = widget ? TWidgetHandle::ControlInWindowOf(widget) : nullptr;
  if (!win || win->IsDesigning()) return nullptr;
  // Within a windowed control: its topmost visible window-less child under the cursor.
  QPoint local = win->Handle()->Client()->mapFromGlobal(pos);
  if (TControl* child = win->ControlAtPos({local.x(), local.y()}, true, false)) return child;
  return win;
}

}  // namespace

void TMouseTrackerIdle() {
  TControl* now = ControlUnderCursor();
  TControl* old = MouseControl();
  if (now == old) return;
  SetTrackedMouseControl(now);
  if (old) old->Perform(CM_MOUSELEAVE, 0, 0);
  // The leave handling may have destroyed or hidden controls; the enter goes to the one found.
  if (now && MouseControl() == now) now->Perform(CM_MOUSEENTER, 0, 0);
}
