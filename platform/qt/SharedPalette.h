// One palette for each set of colours that widgets paint with. Qt's style keeps what it has drawn
// (a button's face, a combo box's frame) under the palette's cache key, and Qt gives a widget a
// palette with a key of its own whenever the widget or an ancestor sets a colour, as our controls
// all do: without sharing, every new window would draw all its buttons anew.
#pragma once

#include <QPalette>

namespace platform {

// A palette equal to `palette` in every colour, with the key of the first such palette asked for
// among the last few kept.
QPalette SharedPalette(const QPalette& palette);

}  // namespace platform
