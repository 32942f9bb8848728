#include "platform/controls/PublishedControls.h"
#include "platform/controls/StdCtrls.h"
#include "platform/graphics/CanvasSurface.h"
#include "platform/system/Runtime.h"

TLabel::TLabel(TComponent* owner) : TGraphicControl(owner) {
  SetBounds(0, 0, 65, 17);
  // A new label keeps this size until its caption or font is set: nothing is measured before.
  InitAutoSize(true);
  SetParentColor(true);
}

void TLabel::SetAlignment(TAlignment value) { StoreAndInvalidate(alignment_, value); }

void TLabel::SetTransparent(bool value) { StoreAndInvalidate(transparent_, value); }

void TLabel::SetAutoSize(bool value) { TControl::SetAutoSize(value); }

// A label out of view waits to measure its text, unless measuring would fail: then it fails at
// once, where the caption or font was set, as the canvas would report it.
bool TLabel::MeasuresWhenInView() const {
  const long long pixels = Font().Height < 0 ? -static_cast<long long>(Font().Height) : Font().Height;
  return platform::RuntimeStarted() && pixels <= surface::kMaxFontPixels;
}

bool TLabel::CanAutoSize(int& newWidth, int& newHeight) {
  TBitmap scratch(1, 1);
  scratch.Canvas().Font() = Font();
  int textWidth = scratch.Canvas().TextWidth(Caption());
  int textHeight = scratch.Canvas().TextHeight(Caption().empty() ? "Ag" : Caption());
  // An aligned label keeps the extent its alignment gives it and sizes only the other one.
  bool keepWidth = Align() == TAlign::alTop || Align() == TAlign::alBottom || Align() == TAlign::alClient;
  bool keepHeight = Align() == TAlign::alLeft || Align() == TAlign::alRight || Align() == TAlign::alClient;
  if (!keepWidth) newWidth = textWidth;
  if (!keepHeight) newHeight = textHeight;
  return true;
}

void TLabel::TextChanged() {
  AdjustSize();
  Invalidate();
}

void TLabel::FontChanged() {
  AdjustSize();
  Invalidate();
}

void TLabel::Paint() {
  TCanvas& c = Canvas();
  if (!transparent_) {
    c.Brush().Color = Color();
    c.Brush().Style = TBrushStyle::bsSolid;
    c.FillRect(ClientRect());
  }
  c.Brush().Style = TBrushStyle::bsClear;
  c.Font() = Font();
  int w = c.TextWidth(Caption());
  int x = 0;
  if (alignment_ == TAlignment::taCenter) x = (Width() - w) / 2;
  else if (alignment_ == TAlignment::taRightJustify) x = Width() - w;
  c.TextOut(x, 0, Caption());
}

TAccessibleDescription TLabel::Describe() const {
  TAccessibleDescription d = TGraphicControl::Describe();
  d.Role = TAccessibleRole::arStaticText;
  return d;
}

const TClassInfo& TLabel::StaticClassInfo() {
  static const TClassInfo info = MakeClassInfo<TLabel, TGraphicControl>("TLabel", [](auto& b) {
    published::Bounds(b);
    published::Hint(b);
    published::Align(b);
    b.template Enum<TAlignment>("Alignment", "TAlignment", &TLabel::SetAlignment, published::AlignmentNames,
                                TAlignment::taLeftJustify);
    published::Anchors(b);
    b.Boolean("AutoSize", &TLabel::SetAutoSize, true);
    b.String("Caption", &TLabel::SetCaption);
    b.Color("Color", &TLabel::SetColor, clBtnFace);
    published::Font(b);
    b.Boolean("ParentColor", &TLabel::SetParentColor, true);
    b.Boolean("ParentFont", &TLabel::SetParentFont, true);
    b.Boolean("Transparent", &TLabel::SetTransparent, false);
    published::Common(b);
    b.Event("OnClick", &TLabel::SetOnClick);
    published::MouseEvents(b);
  });
  return info;
}
