// Placeholder: being written.
#include "platform/Graphics.h"
int TFont::Size() const { return 8; }
void TFont::SetSize(int) {}
// The canvas keeps the bitmap it draws on; a bitmap's own canvas is held by that bitmap's
// unique_ptr.
TCanvas::TCanvas(TBitmap* target) : target_(target) {}
TRect TCanvas::ClipRect() const { return clip_; }
void TCanvas::Rectangle(int, int, int, int) {}
void TCanvas::RoundRect(int, int, int, int, int, int) {}
void TCanvas::Ellipse(int, int, int, int) {}
void TCanvas::FillRect(const TRect&) {}
void TCanvas::FrameRect(const TRect&) {}
TColor TCanvas::Pixel(int, int) const { return 0; }
void TCanvas::SetPixel(int, int, TColor) {}
void TCanvas::CopyRect(const TRect&, const TCanvas&, const TRect&) {}
void TCanvas::Draw(int, int, const TGraphic&) {}
void TCanvas::StretchDraw(const TRect&, const TGraphic&) {}
void TCanvas::TextOut(int, int, const std::string&) {}
int TCanvas::TextWidth(const std::string&) { return 0; }
int TCanvas::TextHeight(const std::string&) { return 0; }
