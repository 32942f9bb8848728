// The widget of a control that paints itself: our pixels, then its window-less children, then
// one copy to the screen. It routes the mouse to the window-less child under it.
#pragma once

#include <QWidget>

#include <functional>

#include "platform/controls/Controls.h"
#include "platform/graphics/Graphics.h"

class TPaintWidget : public QWidget {
 public:
  explicit TPaintWidget(TWinControl* control, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  // Paints the surface pixels of `tile` (client coordinates) to the screen; false when it failed.
  bool PaintTile(QPainter& painter, const QRect& tile, const QRect& device, double ratio, bool plain);
  // Runs one step of a paint; a failure is reported once, from the main loop, until a paint
  // succeeds again.
  bool PaintStep(const std::function<void()>& step);
  TControl* Target(QPoint p) const;
  TWinControl* control_;
  TBitmap backing_;
  bool failing_ = false;  // a paint failed and was reported; no paint has succeeded since
};

TShiftState ShiftOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);
TMouseButton ButtonOf(Qt::MouseButton button);
