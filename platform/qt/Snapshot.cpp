/*
 * Saves a control's picture as a PNG file. A windowed control renders its own widget at ratio 1;
 * any other control is cut from its parent's painted surface. Every failure ends in a false
 * return, with a message written to error when one is given.
 */
#include "platform/graphics/Snapshot.h"

#include <QImage>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <exception>

#include "platform/controls/Controls.h"
#include "platform/graphics/Graphics.h"
#include "platform/system/Runtime.h"
#include "platform/qt/WidgetHandle.h"

namespace platform {
namespace {

// Returns false so callers can write return Fail(...); a null error simply drops the message.
bool Fail(std::string* error, const std::string& message) {
  if (error) *error = message;
  return false;
}

// Our pixels with an opaque fourth byte, as Qt expects them.
QImage ToImage(const TBitmap& bitmap, const TRect& area) {
  // area must lie inside bitmap, which is why PaintFromParent intersects it first.
  QImage image(area.Width(), area.Height(), QImage::Format_RGB32);
  for (int y = 0; y < area.Height(); ++y) {
    const auto* source = reinterpret_cast<const std::uint32_t*>(bitmap.ScanLine(area.Top + y)) + area.Left;
    auto* target = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
    for (int x = 0; x < area.Width(); ++x) target[x] = source[x] | 0xFF000000u;
  }
  return image;
}

QImage GrabWidget(TWinControl* control) {
  QWidget* widget = control->Handle()->Widget();
  // The picture is wanted 1:1 with the layout, also on a scaled screen: painted at ratio 1 (our
  // pixels and text as they are), not grabbed in device pixels and sampled down.
  QPixmap pixmap(widget->size());
  pixmap.setDevicePixelRatio(1);
  pixmap.fill(Qt::transparent);
  // Renders the widget's background and all its children into the pixmap from its top-left corner.
  widget->render(&pixmap, QPoint(), QRegion(widget->rect()), QWidget::DrawWindowBackground | QWidget::DrawChildren);
  return pixmap.toImage().convertToFormat(QImage::Format_RGB32);
}

QImage PaintFromParent(TControl* control, std::string* error) {
  TWinControl* parent = control->Parent();
  if (!parent) {
    Fail(error, "'" + control->Name() + "' has no parent to paint it");
    return {};
  }
  TBitmap surface;
  parent->PaintTo(surface);
  // Clipping to the surface keeps ToImage's reads inside the bitmap.
  const TRect area = Intersect(control->BoundsRect(), Rect(0, 0, surface.Width(), surface.Height()));
  if (area.IsEmpty()) {
    Fail(error, "'" + control->Name() + "' lies outside its parent's client area");
    return {};
  }
  return ToImage(surface, area);
}

}  // namespace

bool SaveControlImage(TControl* control, const std::string& pngPath, std::string* error) {
  if (!control) return Fail(error, "no control given");
  if (!RuntimeStarted()) return Fail(error, "the window system's run-time is not started");
  QImage image;
  try {
    // Controls with a widget of their own are grabbed; the rest depend on their parent's painting.
    if (auto* win = dynamic_cast<TWinControl*>(control)) image = GrabWidget(win);
    else image = PaintFromParent(control, error);
  } catch (const std::exception& e) {
    // An exception from painting becomes the error message instead of escaping.
    return Fail(error, "painting '" + control->Name() + "' failed: " + e.what());
  }
  if (image.isNull() || image.width() <= 0 || image.height() <= 0) {
    // A message already written by PaintFromParent is kept rather than overwritten.
    if (error && error->empty()) *error = "'" + control->Name() + "' has no pixels to save (size 0)";
    return false;
  }
  if (!image.save(QString::fromStdString(pngPath), "PNG"))
    return Fail(error, "cannot write the PNG file '" + pngPath + "'");
  return true;
}

}  // namespace platform
