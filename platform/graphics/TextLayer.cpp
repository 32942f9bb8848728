/*
 * Keeps a stack of recording layers through one global pointer, and records for each text mark
 * which of its pixels later drawings wrote over.
 */
#include "platform/graphics/TextLayer.h"

#include <algorithm>
#include <utility>

namespace surface {
namespace {

// The newest live layer. Each layer restores its predecessor when destroyed, so layers must end in
// the reverse order of their creation.
TextLayer* active = nullptr;

// Covered is row-major with Area.Width() cells per row. Only the part of box that lies inside Area
// is set.
void Cover(TextMark& mark, const Box& box) {
  const Box part = Intersection(mark.Area, box);
  if (part.IsEmpty()) return;
  const long long width = mark.Area.Width();
  for (long long y = part.Top; y < part.Bottom; ++y) {
    auto row = mark.Covered.begin() + (y - mark.Area.Top) * width;
    std::fill(row + (part.Left - mark.Area.Left), row + (part.Right - mark.Area.Left), std::uint8_t{1});
  }
}

}  // namespace

TextLayer::TextLayer(const TBitmap* surface) : surface_(surface), previous_(active) { active = this; }

TextLayer::~TextLayer() { active = previous_; }

TextLayer* TextLayer::For(const TBitmap& bitmap) {
  return active != nullptr && active->surface_ == &bitmap ? active : nullptr;
}

void TextLayer::Add(TextMark mark) {
  const long long width = mark.Area.Width();
  for (std::size_t i = 0; i < mark.Before.size(); ++i) {
    if (mark.Before[i] == mark.After[i]) continue;
    // Index i maps row-major into Area: with a width of 10, i 23 is column Left+3 and row Top+2.
    const long long x = mark.Area.Left + static_cast<long long>(i) % width;
    const long long y = mark.Area.Top + static_cast<long long>(i) / width;
    for (TextMark& earlier : marks_) Cover(earlier, Box{x, y, x + 1, y + 1});
  }
  // The new mark is not yet in marks_, so its own changed pixels never count against it.
  mark.Covered.assign(mark.Before.size(), 0);
  marks_.push_back(std::move(mark));
}

void TextLayer::Written(const Box& box) {
  for (TextMark& mark : marks_) Cover(mark, box);
}

void NoteWritten(const TBitmap& bitmap, const Box& box) {
  if (TextLayer* layer = TextLayer::For(bitmap)) layer->Written(box);
}

}  // namespace surface
