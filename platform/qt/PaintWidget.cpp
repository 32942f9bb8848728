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

namespace {

// A paint makes its pixels a tile at a time, so that no window is too large to paint: a tile's
// side in device pixels, and the most surface pixels one tile may take where it paints the
// window-less children that touch it whole (a child may read what lies beneath it).
constexpr int kTileDeviceSide = 2048;
constexpr long long kMostTilePixels = 1LL << 24;

// The painter's scale to device pixels: the screen's ratio, or a grab's; 1 for any other
// transform, which Qt then applies to our pixels as they are.
double RatioOf(const QPainter& painter) {
  const QTransform& toDevice = painter.deviceTransform();
  const qreal ratio = toDevice.m11();
  const bool scaled = ratio != 1.0 && ratio > 0.0 && toDevice.type() <= QTransform::TxScale && ratio == toDevice.m22();
  return scaled ? ratio : 1.0;
}

TRect ToTRect(const QRect& r) { return Bounds(r.x(), r.y(), r.width(), r.height()); }
QRect ToQRect(const TRect& r) { return QRect(r.Left, r.Top, r.Width(), r.Height()); }

bool FitsOneTile(const TRect& r) {
  return r.Width() <= kMaxBitmapSide && r.Height() <= kMaxBitmapSide &&
         static_cast<long long>(r.Width()) * r.Height() <= kMostTilePixels;
}

}  // namespace

// Our pixels, tile by tile, for the dirty part: over the whole of it, or on a plain background
// (which Qt fills) only where window-less children are. On a scaled screen (Qt's device pixel
// ratio) our pixels stay 1:1 with the layout (children read them so) and are enlarged without
// blending (whole blocks at a whole ratio), the texts on them drawn again at device resolution.
void TPaintWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.setClipRegion(event->region());
  const bool plain = control_->PaintsOnlyBackground();
  if (plain) painter.fillRect(event->rect(), ToQColor(control_->Color()));
  const QSize size(std::max(control_->ClientWidth(), 0), std::max(control_->ClientHeight(), 0));
  const double ratio = RatioOf(painter);
  const QRect device = DeviceRect(event->rect(), ratio);
  const QRect shown = ShownBy(device, ratio, size);
  const int side = std::max(1, static_cast<int>(kTileDeviceSide / std::max(ratio, 1.0)));
  bool painted = true;
  for (int top = shown.top(); top <= shown.bottom(); top += side) {
    for (int left = shown.left(); left <= shown.right(); left += side) {
      const QRect tile = QRect(left, top, side, side).intersected(shown);
      if (!PaintTile(painter, tile, device.intersected(Showing(tile, ratio, size)), ratio, plain)) painted = false;
    }
  }
  if (painted) failing_ = false;
}

bool TPaintWidget::PaintTile(QPainter& painter, const QRect& tile, const QRect& device, double ratio, bool plain) {
  if (device.isEmpty()) return true;
  const TRect part = ToTRect(tile);
  TRect area = control_->GraphicChildrenTouching(part);
  if (!plain) area = Union(area, part);
  area = Intersect(area, Rect(0, 0, control_->ClientWidth(), control_->ClientHeight()));
  if (!FitsOneTile(area)) area = Intersect(area, part);  // too large to take whole: this tile's part
  if (area.IsEmpty()) return true;

  const int scale = WholeScale(ratio);
  std::optional<surface::TextLayer> texts;
  if (scale > 1) texts.emplace(&backing_);
  if (!PaintStep([&] { control_->PaintAreaTo(backing_, area); })) {
    painter.fillRect(ToQRect(area).intersected(tile), ToQColor(control_->Color()));
    return false;
  }
  const QPoint origin(area.Left, area.Top);
  const QRect copied = device.intersected(Showing(ToQRect(area), ratio, QSize(control_->ClientWidth(), control_->ClientHeight())));
  if (copied.isEmpty()) return true;
  QImage image = ScaledSurface(backing_, origin, copied, ratio);
  if (scale > 1 && !PaintStep([&] { DrawSharpText(image, copied, scale, *texts, origin); })) return false;
  if (ratio == 1.0) {
    painter.drawImage(copied.topLeft(), image);
    return true;
  }
  // Device coordinates, so the image lands on whole device pixels and is copied, not resampled.
  painter.save();
  painter.setWorldTransform(QTransform::fromScale(1.0 / ratio, 1.0 / ratio));
  painter.drawImage(copied.topLeft(), image);
  painter.restore();
  return true;
}

bool TPaintWidget::PaintStep(const std::function<void()>& step) {
  if (Application->ClosingDown()) return false;
  try {
    step();
    return true;
  } catch (...) {
    if (!failing_) Application->ReportLater(std::current_exception());
    failing_ = true;
    return false;
  }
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

// A control without double-click handling takes the second press as a plain one.
void TPaintWidget::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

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
