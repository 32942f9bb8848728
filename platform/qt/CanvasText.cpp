// Text on the canvas, through Qt as Qt draws its own widgets' text: anti-aliased and hinted as
// the session's fontconfig settings say (Qt's rule on a scaled screen: anti-aliased, unhinted).
// Qt draws text into an image in grey levels, never in colour fringes made for one screen's
// pixels, which suits ours: they may be enlarged for a scaled screen, turned with a drawing or
// copied by a circle.
#include "platform/qt/CanvasText.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/graphics/CanvasSurface.h"
#include "platform/core/Errors.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/TextLayer.h"
#include "platform/qt/FontFamilies.h"
#include "platform/system/Runtime.h"

namespace {

QFont QtFont(const TFont& font) {
  if (!platform::RuntimeStarted()) {
    throw EInvalidOperation("Text needs the window system's run-time; start it with platform::StartRuntime first");
  }
  // Negative: the character height; positive: the cell height, taken as the pixel size too.
  const long long pixels = font.Height < 0 ? -static_cast<long long>(font.Height) : font.Height;
  if (pixels > surface::kMaxFontPixels) {
    throw EInvalidOperation("Font height " + std::to_string(font.Height) + " is out of range (at most " +
                            std::to_string(surface::kMaxFontPixels) + " pixels)");
  }
  QFont qfont(QtFontFamily(font.Name));
  qfont.setStyleHint(QFont::SansSerif);
  qfont.setPixelSize(pixels == 0 ? 11 : static_cast<int>(pixels));
  qfont.setBold(font.Style.Contains(TFontStyle::fsBold));
  qfont.setItalic(font.Style.Contains(TFontStyle::fsItalic));
  qfont.setUnderline(font.Style.Contains(TFontStyle::fsUnderline));
  qfont.setStrikeOut(font.Style.Contains(TFontStyle::fsStrikeOut));
  return qfont;
}

int LineHeight(const QFontMetrics& metrics) { return metrics.ascent() + metrics.descent(); }

QColor PenColor(const TFont& font) {
  const TColor rgb = ColorToRGB(font.Color);
  return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

// Blue, green and red of each pixel of the image, row by row.
std::vector<std::uint32_t> Colours(const QImage& image) {
  std::vector<std::uint32_t> colours;
  colours.reserve(static_cast<std::size_t>(image.width()) * image.height());
  for (int row = 0; row < image.height(); ++row) {
    const auto* pixel = reinterpret_cast<const std::uint32_t*>(image.constScanLine(row));
    for (int x = 0; x < image.width(); ++x) colours.push_back(pixel[x] & 0xFFFFFFu);
  }
  return colours;
}

}  // namespace

int TCanvas::TextWidth(const std::string& text) {
  return QFontMetrics(QtFont(font_)).horizontalAdvance(QString::fromStdString(text));
}

int TCanvas::TextHeight(const std::string&) { return LineHeight(QFontMetrics(QtFont(font_))); }

// The text is painted by Qt into a copy of the pixels around it, so its smoothed edges blend
// with what lies beneath (the cell's brush, or what earlier drawings left), and only blue,
// green and red are copied back: the fourth byte of every pixel the text touches stays as it was (Qt would
// set it to 0xFF). The text cell filled by a solid brush gets a fourth byte of 0, as every
// other drawing of the canvas.
void TCanvas::TextOut(int x, int y, const std::string& text) {
  const QFont font = QtFont(font_);
  const QFontMetrics metrics(font);
  const QString qtext = QString::fromStdString(text);
  const surface::Box writable = surface::WritableArea(*this);
  if (writable.IsEmpty()) return;

  const long long left = static_cast<long long>(x) + origin_.X;
  const long long top = static_cast<long long>(y) + origin_.Y;
  const surface::Box cell{left, top, left + metrics.horizontalAdvance(qtext), top + LineHeight(metrics)};
  if (brush_.Style != TBrushStyle::bsClear) {
    surface::FillBox(*target_, surface::Intersection(cell, writable), brush_.Color);
  }
  if (qtext.isEmpty()) return;

  // Ink can reach past the cell (overhangs, underline): take the glyphs' bounds and a margin.
  const QRect ink = metrics.boundingRect(qtext);
  const long long baseline = top + metrics.ascent();
  const long long margin = std::max(2, LineHeight(metrics) / 2);
  const surface::Box around{std::min(cell.Left, left + ink.left()) - margin,
                            std::min(cell.Top, baseline + ink.top()) - margin,
                            std::max(cell.Right, left + ink.left() + ink.width()) + margin,
                            std::max(cell.Bottom, baseline + ink.top() + ink.height()) + margin};
  const surface::Box area = surface::Intersection(around, writable);
  if (area.IsEmpty()) return;

  QImage image(static_cast<int>(area.Width()), static_cast<int>(area.Height()), QImage::Format_RGB32);
  const std::size_t rowBytes = static_cast<std::size_t>(area.Width()) * 4;
  for (int row = 0; row < image.height(); ++row) {
    std::uint8_t* out = image.scanLine(row);
    std::memcpy(out, target_->ScanLine(static_cast<int>(area.Top) + row) + 4 * area.Left, rowBytes);
    for (std::size_t i = 3; i < rowBytes; i += 4) out[i] = 0xFF;  // RGB32 expects an opaque fourth byte
  }
  surface::TextLayer* layer = surface::TextLayer::For(*target_);
  std::vector<std::uint32_t> before;
  if (layer) before = Colours(image);
  {
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(PenColor(font_));
    painter.drawText(QPoint(static_cast<int>(left - area.Left), static_cast<int>(baseline - area.Top)), qtext);
  }
  if (layer) {
    surface::TextMark mark;
    mark.Area = area;
    mark.Before = std::move(before);
    mark.After = Colours(image);
    mark.Font = font_;
    mark.Text = text;
    mark.Left = left;
    mark.Baseline = baseline;
    layer->Add(std::move(mark));
  }
  for (int row = 0; row < image.height(); ++row) {
    const std::uint8_t* painted = image.constScanLine(row);
    std::uint8_t* out = target_->ScanLine(static_cast<int>(area.Top) + row) + 4 * area.Left;
    for (std::size_t i = 0; i < rowBytes; i += 4) std::memcpy(out + i, painted + i, 3);
  }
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
  painter.setFont(QtFont(mark.Font));
  painter.setPen(PenColor(mark.Font));
  painter.drawText(QPoint(static_cast<int>(mark.Left - mark.Area.Left), static_cast<int>(mark.Baseline - mark.Area.Top)),
                   QString::fromStdString(mark.Text));
  return image;
}
