// Our 1:1 surface pixels for a screen of another scale (Qt's device pixel ratio).
//
// Device pixel (c, r) of a widget shows surface pixel (floor((c + 0.5) / ratio),
// floor((r + 0.5) / ratio)): one rule for the whole widget, so dirty rectangles painted apart
// meet without seams or gaps at any ratio, and at a whole ratio every surface pixel is an exact
// ratio × ratio block, with no blending. Only at a whole ratio are texts drawn again at device
// resolution; at a fractional one they are sampled like everything else.
#pragma once

#include <QImage>
#include <QRect>

#include "platform/graphics/Graphics.h"
#include "platform/graphics/TextLayer.h"

// The whole ratio nearest to `ratio` when it is one (2 for 2.0), else 0.
int WholeScale(double ratio);

// The device pixels that show the surface rectangle `rect`.
QRect DeviceRect(const QRect& rect, double ratio);

// The rule above for a widget of `size` surface pixels, whose device pixels past its last
// surface pixel show that pixel: the surface pixels that the device pixels `device` show, and
// the device pixels that show a surface pixel of `rect`.
QRect ShownBy(const QRect& device, double ratio, const QSize& size);
QRect Showing(const QRect& rect, double ratio, const QSize& size);

// The pixels of `device` (device coordinates of the widget), sampled by the rule above from
// `surface`, which holds the surface pixels from `origin` on, with an opaque fourth byte.
QImage ScaledSurface(const TBitmap& surface, QPoint origin, const QRect& device, double ratio);

// Draws, into `image` (which shows `device` at the whole `scale`), each text of `layer` (whose
// surface holds the surface pixels from `origin` on) at device resolution over the surface
// pixels that still hold what the text left: where it changed a pixel, the pixel's whole block;
// elsewhere only the device pixels that the sharp glyphs touch.
void DrawSharpText(QImage& image, const QRect& device, int scale, const surface::TextLayer& layer, QPoint origin);
