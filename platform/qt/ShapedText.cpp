#include "platform/qt/ShapedText.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QString>

#include <cstdint>
#include <unordered_map>

#include "platform/core/Errors.h"
#include "platform/graphics/CanvasSurface.h"
#include "platform/qt/FontFamilies.h"
#include "platform/system/Runtime.h"

namespace platform {
namespace {

// Enough for every font and label of a page; a caller that goes through more (ever new texts)
// starts a table again instead of growing it.
constexpr std::size_t kMostFaces = 32;
constexpr std::size_t kMostShapesPerFace = 256;

int PixelSize(const TFont& font) {
  if (!RuntimeStarted()) {
    throw EInvalidOperation("Text needs the window system's run-time; start it with platform::StartRuntime first");
  }
  // Negative: the character height; positive: the cell height, taken as the pixel size too.
  const long long pixels = font.Height < 0 ? -static_cast<long long>(font.Height) : font.Height;
  if (pixels > surface::kMaxFontPixels) {
    throw EInvalidOperation("Font height " + std::to_string(font.Height) + " is out of range (at most " +
                            std::to_string(surface::kMaxFontPixels) + " pixels)");
  }
  return pixels == 0 ? 11 : static_cast<int>(pixels);
}

QFont MakeFont(const TFont& font, int pixels) {
  QFont qfont(QtFontFamily(font.Name));
  qfont.setStyleHint(QFont::SansSerif);
  qfont.setPixelSize(pixels);
  qfont.setBold(font.Style.Contains(TFontStyle::fsBold));
  qfont.setItalic(font.Style.Contains(TFontStyle::fsItalic));
  qfont.setUnderline(font.Style.Contains(TFontStyle::fsUnderline));
  qfont.setStrikeOut(font.Style.Contains(TFontStyle::fsStrikeOut));
  return qfont;
}

// A face and the texts shaped in it.
struct TFaceEntry {
  TFontFace Face;
  std::unordered_map<std::string, TTextShape> Shapes;
};

// The faces by name, pixel size and styles: all that Qt is told of a font (its colour is the
// pen's). The face asked for last is found again without a look-up.
class TFaceTable {
 public:
  TFaceEntry& EntryFor(const TFont& font) {
    const int pixels = PixelSize(font);
    const std::uint32_t styles = font.Style.Bits();
    if (last_ && last_pixels_ == pixels && last_styles_ == styles && last_name_ == font.Name) return *last_;
    std::string key = font.Name;
    key += '\0';
    key += std::to_string(pixels);
    key += '/';
    key += std::to_string(styles);
    auto found = entries_.find(key);
    if (found == entries_.end()) {
      if (entries_.size() >= kMostFaces) entries_.clear();
      TFaceEntry entry;
      entry.Face.Font = MakeFont(font, pixels);
      const QFontMetrics metrics(entry.Face.Font);
      entry.Face.Ascent = metrics.ascent();
      entry.Face.Descent = metrics.descent();
      found = entries_.emplace(std::move(key), std::move(entry)).first;
    }
    last_ = &found->second;
    last_name_ = font.Name;
    last_pixels_ = pixels;
    last_styles_ = styles;
    return *last_;
  }

  void Clear() {
    last_ = nullptr;
    entries_.clear();
  }

 private:
  std::unordered_map<std::string, TFaceEntry> entries_;
  TFaceEntry* last_ = nullptr;
  std::string last_name_;
  int last_pixels_ = 0;
  std::uint32_t last_styles_ = 0;
};

void ClearFaces();

TFaceTable& Faces() {
  // Fonts belong to the application: the table is emptied with it, before Qt's font caches go.
  static TFaceTable* faces = [] {
    qAddPostRoutine(ClearFaces);
    return new TFaceTable;
  }();
  return *faces;
}

void ClearFaces() { Faces().Clear(); }

}  // namespace

TFontFace FaceOf(const TFont& font) { return Faces().EntryFor(font).Face; }

TTextShape ShapeOf(const TFont& font, const std::string& text) {
  TFaceEntry& entry = Faces().EntryFor(font);
  if (auto found = entry.Shapes.find(text); found != entry.Shapes.end()) return found->second;
  if (entry.Shapes.size() >= kMostShapesPerFace) entry.Shapes.clear();
  const QFontMetrics metrics(entry.Face.Font);
  const QString qtext = QString::fromStdString(text);
  TTextShape shape;
  shape.Advance = metrics.horizontalAdvance(qtext);
  if (!qtext.isEmpty()) shape.Ink = metrics.boundingRect(qtext);
  entry.Shapes.emplace(text, shape);
  return shape;
}

}  // namespace platform
