/*
 * Gives panels and status bars their painting on the lent canvas and their published properties.
 * Each panel setter stores a changed value and invalidates. Panel painting fills the background,
 * draws the outer bevel, insets by the border width, draws the inner bevel and then centres the
 * caption vertically in what remains. The status bar fills its background, then lays its panels
 * out from left to right, each with an optional one-pixel bevel and its text. The class-info
 * builders list the properties read from a layout along with their defaults.
 */
#include "platform/controls/ExtCtrls.h"

#include "platform/controls/PublishedControls.h"

// csSetCaption lets the caption follow the component name. SetColor here also stops the panel from
// following its parent's colour.
TCustomPanel::TCustomPanel(TComponent* owner) : TCustomControl(owner) {
  control_style_.Include(TControlStyleKind::csSetCaption);
  SetBounds(0, 0, 185, 41);
  SetColor(clBtnFace);
}

void TCustomPanel::SetBevelOuter(TBevelCut value) { StoreAndInvalidate(bevel_outer_, value); }

void TCustomPanel::SetBevelInner(TBevelCut value) { StoreAndInvalidate(bevel_inner_, value); }

void TCustomPanel::SetBevelWidth(int value) { StoreAndInvalidate(bevel_width_, value); }

void TCustomPanel::SetBorderWidth(int value) { StoreAndInvalidate(border_width_, value); }

void TCustomPanel::SetAlignment(TAlignment value) { StoreAndInvalidate(alignment_, value); }

namespace {
// One bevel ring: light top-left and dark bottom-right for a raised one, the other way round
// for a lowered one.
void DrawBevel(TCanvas& c, TRect& r, TBevelCut cut, int width) {
  if (cut == TBevelCut::bvNone) return;
  TColor light = clWhite, dark = clGray;
  // A lowered bevel swaps the two colours.
  if (cut == TBevelCut::bvLowered) std::swap(light, dark);
  for (int i = 0; i < width; ++i) {
    c.Brush().Color = light;
    c.FillRect(Rect(r.Left, r.Top, r.Right, r.Top + 1));
    c.FillRect(Rect(r.Left, r.Top, r.Left + 1, r.Bottom));
    c.Brush().Color = dark;
    c.FillRect(Rect(r.Left, r.Bottom - 1, r.Right, r.Bottom));
    c.FillRect(Rect(r.Right - 1, r.Top, r.Right, r.Bottom));
    r = Rect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1);
  }
}
}  // namespace

void TCustomPanel::Paint() {
  TCanvas& c = Canvas();
  TRect r = ClientRect();
  c.Brush().Style = TBrushStyle::bsSolid;
  c.Brush().Color = Color();
  c.FillRect(r);
  DrawBevel(c, r, bevel_outer_, bevel_width_);
  // The border width leaves a gap between the outer and inner bevels.
  r = Rect(r.Left + border_width_, r.Top + border_width_, r.Right - border_width_, r.Bottom - border_width_);
  DrawBevel(c, r, bevel_inner_, bevel_width_);
  if (!Caption().empty()) {
    c.Brush().Style = TBrushStyle::bsClear;
    c.Font() = Font();
    int w = c.TextWidth(Caption()), h = c.TextHeight(Caption());
    int x = r.Left;
    // Centring uses the rectangle left after the bevels: r from 1 to 99 with a text width of 40
    // gives x = (1+99-40)/2 = 30.
    if (alignment_ == TAlignment::taCenter) x = (r.Left + r.Right - w) / 2;
    else if (alignment_ == TAlignment::taRightJustify) x = r.Right - w;
    c.TextOut(x, (r.Top + r.Bottom - h) / 2, Caption());
  }
}

TStatusBar::TStatusBar(TComponent* owner) : TCustomControl(owner) {
  // The status bar never copies its name into its caption.
  control_style_.Exclude(TControlStyleKind::csSetCaption);
  SetBounds(0, 0, 200, 19);
  SetColor(clBtnFace);
}

// Returns a reference into the vector, which a later AddPanel may move when the vector grows.
TStatusPanel& TStatusBar::AddPanel() {
  panels_.emplace_back();
  Invalidate();
  return panels_.back();
}

// Without an explicit accessible name, the name joins the non-empty panel texts with ", ":
// "Ready", "" and "Col 3" give "Ready, Col 3".
TAccessibleDescription TStatusBar::Describe() const {
  TAccessibleDescription d = TCustomControl::Describe();
  d.Role = TAccessibleRole::arStatusBar;
  if (AccessibleName().empty()) {
    d.Name.clear();
    for (const TStatusPanel& p : panels_) {
      if (p.Text.empty()) continue;
      if (!d.Name.empty()) d.Name += ", ";
      d.Name += p.Text;
    }
  }
  return d;
}

void TStatusBar::Paint() {
  TCanvas& c = Canvas();
  c.Brush().Style = TBrushStyle::bsSolid;
  c.Brush().Color = Color();
  c.FillRect(ClientRect());
  int x = 0;
  for (std::size_t i = 0; i < panels_.size(); ++i) {
    const TStatusPanel& p = panels_[i];
    // Every panel but the last takes its own Width, and the last stretches to the control's right
    // edge. With widths 50 and 50 on a 200-wide bar, the panels cover 0–50 and 50–200.
    int right = i + 1 == panels_.size() ? Width() : x + p.Width;
    TRect r = Rect(x, 2, right, Height());
    if (p.Bevel != TStatusPanelBevel::pbNone)
      DrawBevel(c, r, p.Bevel == TStatusPanelBevel::pbLowered ? TBevelCut::bvLowered : TBevelCut::bvRaised, 1);
    if (!p.Text.empty()) {
      c.Brush().Style = TBrushStyle::bsClear;
      // The text sits inside the rectangle after the bevel has shrunk it, with an extra offset of
      // 2 across and 1 down.
      c.TextOut(r.Left + 2, r.Top + 1, p.Text);
      c.Brush().Style = TBrushStyle::bsSolid;
    }
    x = right;
  }
}

const TClassInfo& TCustomPanel::StaticClassInfo() {
  static const TClassInfo info = MakeClassInfo<TCustomPanel, TCustomControl>("TCustomPanel", [](auto&) {});
  return info;
}

const TClassInfo& TPanel::StaticClassInfo() {
  // The defaults listed here match the constructor's values, such as clBtnFace and taCenter.
  static const TClassInfo info = MakeClassInfo<TPanel, TCustomPanel>("TPanel", [](auto& b) {
    published::Bounds(b);
    published::Hint(b);
    published::Align(b);
    b.template Enum<TAlignment>("Alignment", "TAlignment", &TPanel::SetAlignment, published::AlignmentNames,
                                TAlignment::taCenter);
    published::Anchors(b);
    published::Bevels(b);
    b.String("Caption", &TPanel::SetCaption);
    b.Color("Color", &TPanel::SetColor, clBtnFace);
    published::Constraints(b);
    published::Font(b);
    b.Boolean("ParentColor", &TPanel::SetParentColor, false);
    b.Boolean("ParentFont", &TPanel::SetParentFont, true);
    b.Integer("TabOrder", &TPanel::SetTabOrder, -1);
    b.Boolean("TabStop", &TPanel::SetTabStop, false);
    published::Common(b);
    b.Event("OnClick", &TPanel::SetOnClick);
    b.Event("OnEnter", &TPanel::SetOnEnter);
    b.Event("OnExit", &TPanel::SetOnExit);
    published::MouseEvents(b);
  });
  return info;
}

const TClassInfo& TStatusBar::StaticClassInfo() {
  static const TClassInfo info = MakeClassInfo<TStatusBar, TCustomControl>("TStatusBar", [](auto& b) {
    published::Bounds(b);
    published::Align(b);
    published::Anchors(b);
    published::Common(b);
  });
  return info;
}
