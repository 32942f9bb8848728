// The widget of a control that paints itself: our pixels, then its window-less children, then
// one copy to the screen. It routes the mouse to the window-less child under it.
#pragma once

#include <QWidget>

#include "platform/controls/Controls.h"
#include "platform/graphics/Graphics.h"

class TPaintWidget : public QWidget {
 public:
  explicit TPaintWidget(TWinControl* control, QWidget* parent = nullptr);
  TWinControl* Control() const { return control_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void PaintScaled(QPainter& painter, QRect dirty, double ratio);
  TControl* Target(QPoint p) const;
  TWinControl* control_;
  TBitmap backing_;
};

TShiftState ShiftOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);
TMouseButton ButtonOf(Qt::MouseButton button);
