#include "platform/qt/PaintWidget.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTransform>

#include <optional>

#include "platform/controls/Forms.h"
#include "platform/graphics/TextLayer.h"
#include "platform/qt/ScaledSurface.h"
#include "platform/qt/WidgetHandle.h"

TPaintWidget::TPaintWidget(TWinControl* control, QWidget* parent) : QWidget(parent), control_(control) {
  setMouseTracking(true);  // motion wakes the event loop, so the idle tracker sees the pointer
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
}

void TPaintWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  QRect dirty = event->rect();
  // Our pixels cover the whole client area, or on a plain background just the window-less
  // children touching the dirty part (whole, as a child may read what lies beneath it); Qt
  // fills the rest.
  TRect area = Rect(0, 0, std::max(control_->ClientWidth(), 0), std::max(control_->ClientHeight(), 0));
  if (control_->PaintsOnlyBackground()) {
    painter.fillRect(dirty, ToQColor(control_->Color()));
    area = Intersect(area, control_->GraphicChildrenTouching(Bounds(dirty.x(), dirty.y(), dirty.width(), dirty.height())));
    if (area.IsEmpty()) return;
  }
  // The painter's scale to device pixels: the screen's ratio, or a grab's.
  const QTransform& toDevice = painter.deviceTransform();
  if (const qreal ratio = toDevice.m11(); ratio != 1.0 && ratio > 0.0 && toDevice.type() <= QTransform::TxScale &&
                                          ratio == toDevice.m22()) {
    PaintScaled(painter, dirty, ratio);
    return;
  }
  Application->Guarded([&] { control_->PaintAreaTo(backing_, area); });
  if (backing_.Width() != area.Width() || backing_.Height() != area.Height()) return;
  const QRect copied = dirty.intersected(QRect(area.Left, area.Top, area.Width(), area.Height()));
  if (copied.isEmpty()) return;
  // Qt wants the fourth byte 0xFF; our pixels keep their own fourth byte.
  QImage image(copied.width(), copied.height(), QImage::Format_RGB32);
  for (int y = 0; y < copied.height(); ++y) {
    const auto* src = reinterpret_cast<const std::uint32_t*>(backing_.ScanLine(copied.y() - area.Top + y)) +
                      (copied.x() - area.Left);
    auto* dst = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
    for (int x = 0; x < copied.width(); ++x) dst[x] = src[x] | 0xFF000000u;
  }
  painter.setClipRegion(event->region());
  painter.drawImage(copied.topLeft(), image);
}

// On a scaled screen our pixels stay 1:1 with the layout (children read them so) and are
// enlarged here without blending (whole blocks at a whole ratio), the texts on them drawn again
// at device resolution.
void TPaintWidget::PaintScaled(QPainter& painter, QRect dirty, double ratio) {
  const int scale = WholeScale(ratio);
  std::optional<surface::TextLayer> texts;
  if (scale > 1) texts.emplace(&backing_);
  Application->Guarded([&] { control_->PaintTo(backing_); });
  dirty = dirty.intersected(QRect(0, 0, backing_.Width(), backing_.Height()));
  if (dirty.isEmpty()) return;
  const QRect device = DeviceRect(dirty, ratio);
  QImage image = ScaledSurface(backing_, device, ratio);
  if (scale > 1) Application->Guarded([&] { DrawSharpText(image, device, scale, *texts); });
  // Device coordinates, so the image lands on whole device pixels and is copied, not resampled.
  painter.setWorldTransform(QTransform::fromScale(1.0 / ratio, 1.0 / ratio));
  painter.drawImage(device.topLeft(), image);
}

TControl* TPaintWidget::Target(QPoint p) const {
  if (TControl* capture = CaptureControl()) return capture;
  TControl* child = control_->ControlAtPos({p.x(), p.y()}, false);
  return child ? child : control_;
}

TShiftState ShiftOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
  TShiftState s;
  if (modifiers & Qt::ShiftModifier) s.Include(TShiftStateKind::ssShift);
  if (modifiers & Qt::AltModifier) s.Include(TShiftStateKind::ssAlt);
  if (modifiers & Qt::ControlModifier) s.Include(TShiftStateKind::ssCtrl);
  if (buttons & Qt::LeftButton) s.Include(TShiftStateKind::ssLeft);
  if (buttons & Qt::RightButton) s.Include(TShiftStateKind::ssRight);
  if (buttons & Qt::MiddleButton) s.Include(TShiftStateKind::ssMiddle);
  return s;
}

TMouseButton ButtonOf(Qt::MouseButton button) {
  if (button == Qt::RightButton) return TMouseButton::mbRight;
  if (button == Qt::MiddleButton) return TMouseButton::mbMiddle;
  return TMouseButton::mbLeft;
}

namespace {
// Position of a point of this widget in the target's client coordinates.
TPoint LocalTo(TControl* target, TWinControl* self, QPoint p) {
  if (target == self) return {p.x(), p.y()};
  if (target->Parent() == self) return {p.x() - target->Left(), p.y() - target->Top()};
  TPoint screen = self->ClientToScreen({p.x(), p.y()});
  return target->ScreenToClient(screen);
}
}  // namespace

void TPaintWidget::mousePressEvent(QMouseEvent* event) {
  QPoint p = event->position().toPoint();
  Application->Guarded([&] {
    TControl* target = Target(p);
    TPoint local = LocalTo(target, control_, p);
    target->MouseDown(ButtonOf(event->button()), ShiftOf(event->modifiers(), event->buttons()), local.X, local.Y);
  });
}

// The window system reports the second press of a double-click as a double-click, with or
// without a plain press before it; the control decides what it is.
void TPaintWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  QPoint p = event->position().toPoint();
  Application->Guarded([&] {
    TControl* target = Target(p);
    TPoint local = LocalTo(target, control_, p);
    target->DoubleClickDown(ButtonOf(event->button()), ShiftOf(event->modifiers(), event->buttons()), local.X,
                            local.Y);
  });
}

void TPaintWidget::mouseReleaseEvent(QMouseEvent* event) {
  QPoint p = event->position().toPoint();
  Application->Guarded([&] {
    TControl* target = Target(p);
    TPoint local = LocalTo(target, control_, p);
    target->MouseUp(ButtonOf(event->button()), ShiftOf(event->modifiers(), event->buttons()), local.X, local.Y);
  });
}

void TPaintWidget::mouseMoveEvent(QMouseEvent* event) {
  QPoint p = event->position().toPoint();
  Application->Guarded([&] {
    TControl* target = Target(p);
    TPoint local = LocalTo(target, control_, p);
    target->MouseMove(ShiftOf(event->modifiers(), event->buttons()), local.X, local.Y);
  });
}
