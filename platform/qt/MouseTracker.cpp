// At each idle moment: find the control under the cursor and, when it has changed, send the
// mouse-leave notice to the old one and then the mouse-enter notice to the new one.
#include <QApplication>
#include <QCursor>

#include "platform/controls/Controls.h"
#include "platform/qt/WidgetHandle.h"

namespace {

TControl* ControlUnderCursor() {
  if (TControl* capture = CaptureControl()) return capture;
  QPoint pos = QCursor::pos();
  QWidget* widget = QApplication::widgetAt(pos);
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
