// What Qt works out for a canvas font and a text before any pixel is drawn: the font resolved
// to the face that draws it, the line's ascent and descent, the text's advance and the bounds of
// its ink. Resolving a font and shaping a text are most of the cost of drawing a short label,
// and both depend on the font and the text alone, so the results are kept: a drawing repainted
// with the same labels (the switch block on every keystroke) resolves and shapes them once.
#pragma once

#include <QFont>
#include <QRect>

#include <string>

#include "platform/graphics/Graphics.h"

namespace platform {

struct TFontFace {
  QFont Font;  // resolved once; copies share the resolution
  int Ascent = 0;
  int Descent = 0;
  int LineHeight() const { return Ascent + Descent; }
};

struct TTextShape {
  int Advance = 0;
  QRect Ink;  // relative to the pen position on the baseline
};

// The canvas font as Qt draws it. Raises EInvalidOperation before the run-time is started or
// for a height beyond the canvas's limit.
TFontFace FaceOf(const TFont& font);
// The text's measures in that font.
TTextShape ShapeOf(const TFont& font, const std::string& text);

}  // namespace platform
