// Placeholder: being written.
#include "platform/Graphics.h"
void TPicture::SetGraphic(std::unique_ptr<TGraphic> g) { graphic_ = std::move(g); Changed(); }
// A copy made through Clone, so the pictures share nothing; an empty source leaves this picture
// empty too.
void TPicture::Assign(const TPicture& s) { SetGraphic(s.graphic_ ? s.graphic_->Clone() : nullptr); }
void TPicture::LoadFromBytes(const unsigned char*, std::size_t) {}
void TPicture::Changed() { Raise(OnChange, nullptr); }
