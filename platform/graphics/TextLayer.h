// Text drawn straight onto a control's surface while that surface is painted for a screen of a
// whole scale above 1. The surface keeps its pixels as at 1:1 (a child that reads what lies
// beneath it sees the same); each text is kept beside them with the pixels it found and left,
// so that the screen can draw it again at device resolution wherever no later drawing wrote
// over it (platform/qt/PaintWidget.cpp).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics/CanvasSurface.h"
#include "platform/graphics/Graphics.h"

namespace surface {

struct TextMark {
  Box Area;  // the surface pixels the text's painting looked at
  // Blue, green and red of the area's pixels, row by row, before and after the glyphs.
  std::vector<std::uint32_t> Before;
  std::vector<std::uint32_t> After;
  std::vector<std::uint8_t> Covered;  // 1 where a later drawing wrote
  TFont Font;
  std::string Text;
  long long Left = 0;      // where the text starts, surface coordinates
  long long Baseline = 0;
};

class TextLayer {
 public:
  // Records text drawn onto `surface` until destroyed; layers nest, the newest records.
  explicit TextLayer(const TBitmap* surface);
  ~TextLayer();
  TextLayer(const TextLayer&) = delete;
  TextLayer& operator=(const TextLayer&) = delete;

  // The recording layer when it records this bitmap, else null.
  static TextLayer* For(const TBitmap& bitmap);

  // Keeps a text; the pixels its glyphs changed count as written over earlier texts.
  void Add(TextMark mark);
  // A drawing wrote `box` (surface coordinates).
  void Written(const Box& box);
  const std::vector<TextMark>& Marks() const { return marks_; }

 private:
  const TBitmap* surface_;
  TextLayer* previous_;
  std::vector<TextMark> marks_;
};

// What a drawing primitive calls after writing `box` of `bitmap`: cheap when nothing records.
void NoteWritten(const TBitmap& bitmap, const Box& box);

}  // namespace surface
