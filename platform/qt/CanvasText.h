// Canvas text drawn again at device resolution, for a screen with a whole scale above 1.
#pragma once

#include <QImage>

#include "platform/graphics/TextLayer.h"

// The mark's area at `scale` device pixels per surface pixel: the pixels the text found there,
// each a scale × scale block, with the glyphs drawn over them at device resolution.
QImage SharpTextImage(const surface::TextMark& mark, int scale);
