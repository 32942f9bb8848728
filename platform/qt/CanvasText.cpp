// Text on the canvas, through Qt as Qt draws its own widgets' text: anti-aliased and hinted as
// the session's fontconfig settings say (Qt's rule on a scaled screen: anti-aliased, unhinted).
// Qt draws text into an image in grey levels, never in colour fringes made for one screen's
// pixels, which suits ours: they may be enlarged for a scaled screen, turned with a drawing or
// copied by a circle.
#include "platform/qt/CanvasText.h"

#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/graphics/CanvasSurface.h"
#include "platform/core/Errors.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/TextLayer.h"
#include "platform/qt/ShapedText.h"

namespace {

QColor PenColor(const TFont& font) {
  const TColor rgb = ColorToRGB(font.Color);
  return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

// Blue, green and red of each pixel of the image's top-left width x height, row by row.
SURFACE_PIXEL_LOOP std::vector<std::uint32_t> Colours(const QImage& image, int width, int height) {
  std::vector<std::uint32_t> colours;
  colours.reserve(static_cast<std::size_t>(width) * height);
  for (int row = 0; row < height; ++row) {
    const auto* pixel = reinterpret_cast<const std::uint32_t*>(image.constScanLine(row));
    for (int x = 0; x < width; ++x) colours.push_back(pixel[x] & 0xFFFFFFu);
  }
  return colours;
}

// The area's pixels into the image's top-left corner, each with the opaque fourth byte that
// RGB32 expects.
SURFACE_PIXEL_LOOP void CopyIn(const TBitmap& bitmap, const surface::Box& area, QImage& image) {
  const std::size_t rowBytes = static_cast<std::size_t>(area.Width()) * 4;
  for (int row = 0; row < area.Height(); ++row) {
    std::uint8_t* out = image.scanLine(row);
    std::memcpy(out, bitmap.ScanLine(static_cast<int>(area.Top) + row) + 4 * area.Left, rowBytes);
    for (std::size_t i = 3; i < rowBytes; i += 4) out[i] = 0xFF;
  }
}

// Blue, green and red of the painted pixels back into the area; the fourth bytes stay.
SURFACE_PIXEL_LOOP void CopyBack(const QImage& image, const surface::Box& area, TBitmap& bitmap) {
  const std::size_t rowBytes = static_cast<std::size_t>(area.Width()) * 4;
  for (int row = 0; row < area.Height(); ++row) {
    const std::uint8_t* painted = image.constScanLine(row);
    std::uint8_t* out = bitmap.ScanLine(static_cast<int>(area.Top) + row) + 4 * area.Left;
    for (std::size_t i = 0; i < rowBytes; i += 4) {
      out[i] = painted[i];
      out[i + 1] = painted[i + 1];
      out[i + 2] = painted[i + 2];
    }
  }
}

// The image that a text is painted in, kept with its painter from one text to the next: a
// painter's set-up costs more than drawing a short label. A text is painted in its top-left
// corner; what lies beyond the text's area there is never read. A larger area gets an image of
// its own. It goes with the application, before Qt's painting does.
struct TTextScratch {
  static constexpr int kWidth = 512, kHeight = 128;
  QImage Image{kWidth, kHeight, QImage::Format_RGB32};
  QPainter Painter{&Image};
};

std::unique_ptr<TTextScratch>& ScratchSlot() {
  static std::unique_ptr<TTextScratch> slot;
  return slot;
}

void DropScratch() { ScratchSlot().reset(); }

TTextScratch* ScratchFor(int width, int height) {
  if (width > TTextScratch::kWidth || height > TTextScratch::kHeight) return nullptr;
  std::unique_ptr<TTextScratch>& slot = ScratchSlot();
  if (!slot) {
    static const bool dropped = (qAddPostRoutine(DropScratch), true);
    (void)dropped;
    slot = std::make_unique<TTextScratch>();
  }
  return slot.get();
}

}  // namespace

int TCanvas::TextWidth(const std::string& text) { return platform::ShapeOf(font_, text).Advance; }

int TCanvas::TextHeight(const std::string&) { return platform::FaceOf(font_).LineHeight(); }

// The text is painted by Qt into a copy of the pixels around it, so its smoothed edges blend
// with what lies beneath (the cell's brush, or what earlier drawings left), and only blue,
// green and red are copied back: the fourth byte of every pixel the text touches stays as it was (Qt would
// set it to 0xFF). The text cell filled by a solid brush gets a fourth byte of 0, as every
// other drawing of the canvas.
void TCanvas::TextOut(int x, int y, const std::string& text) {
  const platform::TTextShape shape = platform::ShapeOf(font_, text);
  const platform::TFontFace face = platform::FaceOf(font_);
  const surface::Box writable = surface::WritableArea(*this);
  if (writable.IsEmpty()) return;

  const long long left = static_cast<long long>(x) + origin_.X;
  const long long top = static_cast<long long>(y) + origin_.Y;
  const surface::Box cell{left, top, left + shape.Advance, top + face.LineHeight()};
  if (brush_.Style != TBrushStyle::bsClear) {
    surface::FillBox(*target_, surface::Intersection(cell, writable), brush_.Color);
  }
  if (text.empty()) return;

  // Ink can reach past the cell (overhangs, underline): take the glyphs' bounds and a margin.
  const QRect& ink = shape.Ink;
  const long long baseline = top + face.Ascent;
  const long long margin = std::max(2, face.LineHeight() / 2);
  const surface::Box around{std::min(cell.Left, left + ink.left()) - margin,
                            std::min(cell.Top, baseline + ink.top()) - margin,
                            std::max(cell.Right, left + ink.left() + ink.width()) + margin,
                            std::max(cell.Bottom, baseline + ink.top() + ink.height()) + margin};
  const surface::Box area = surface::Intersection(around, writable);
  if (area.IsEmpty()) return;

  const int width = static_cast<int>(area.Width()), height = static_cast<int>(area.Height());
  TTextScratch* scratch = ScratchFor(width, height);
  QImage own;
  if (!scratch) own = QImage(width, height, QImage::Format_RGB32);
  QImage& image = scratch ? scratch->Image : own;
  CopyIn(*target_, area, image);
  surface::TextLayer* layer = surface::TextLayer::For(*target_);
  std::vector<std::uint32_t> before;
  if (layer) before = Colours(image, width, height);
  {
    std::optional<QPainter> ownPainter;
    if (!scratch) ownPainter.emplace(&image);
    QPainter& painter = scratch ? scratch->Painter : *ownPainter;
    painter.setFont(face.Font);
    painter.setPen(PenColor(font_));
    painter.drawText(QPoint(static_cast<int>(left - area.Left), static_cast<int>(baseline - area.Top)),
                     QString::fromStdString(text));
  }
  if (layer) {
    surface::TextMark mark;
    mark.Area = area;
    mark.Before = std::move(before);
    mark.After = Colours(image, width, height);
    mark.Font = font_;
    mark.Text = text;
    mark.Left = left;
    mark.Baseline = baseline;
    layer->Add(std::move(mark));
  }
  CopyBack(image, area, *target_);
}

QImage SharpTextImage(const surface::TextMark& mark, int scale) {
  const int width = static_cast<int>(mark.Area.Width()), height = static_cast<int>(mark.Area.Height());
  QImage image(width * scale, height * scale, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y) {
    const std::uint32_t* found = mark.Before.data() + static_cast<std::size_t>(y / scale) * width;
    auto* out = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) out[x] = found[x / scale] | 0xFF000000u;
  }
  // At this ratio the painter takes surface coordinates and draws the glyphs at device size.
  image.setDevicePixelRatio(scale);
  QPainter painter(&image);
  painter.setFont(platform::FaceOf(mark.Font).Font);
  painter.setPen(PenColor(mark.Font));
  painter.drawText(QPoint(static_cast<int>(mark.Left - mark.Area.Left), static_cast<int>(mark.Baseline - mark.Area.Top)),
                   QString::fromStdString(mark.Text));
  return image;
}
