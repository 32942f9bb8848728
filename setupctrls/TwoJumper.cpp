/*
 * Implements the two-pin jumper: a closed flag that a click toggles, a check-box accessible
 * description, and an upright picture of base or cap plus two pins. When the parent is a
 * TRadioPanel by AsExactly and its RadioEnabled is true, a click also hands the jumper to the
 * panel's SelectJumper.
 */
#include "setupctrls/TwoJumper.h"

#include <algorithm>

#include "platform/controls/PublishedControls.h"
#include "setupctrls/ListenerNames.h"
#include "setupctrls/RadioPanel.h"

TTwoJumper::TTwoJumper(TComponent* owner) : TJumperControl(owner) {
  SetWidth(34);
  SetHeight(18);
}

TTwoJumper::~TTwoJumper() = default;

void TTwoJumper::SetClosed(bool value) { StoreAndInvalidate(closed_, value); }

void TTwoJumper::Click() {
  // The flag flips before the radio step, so SelectJumper sees the jumper's new state.
  closed_ = !closed_;
  Invalidate();
  if (auto* panel = AsExactly<TRadioPanel>(Parent()); panel && panel->RadioEnabled()) panel->SelectJumper(this);
  TGraphicControl::Click();
}

TAccessibleDescription TTwoJumper::Describe() const {
  TAccessibleDescription d = TJumperControl::Describe();
  d.Role = TAccessibleRole::arCheckBox;
  d.States.Checkable = true;
  d.States.Checked = closed_;
  d.Action = TAccessibleAction::aaToggle;
  return d;
}

std::string TTwoJumper::OwnAccessibleName() const {
  // An empty label text counts as none and falls back to the enclosing caption.
  std::string beside = LabelBeside(*this);
  return beside.empty() ? EnclosingCaption(*this) : beside;
}

void TTwoJumper::DrawUpright(TCanvas& c, int w, int h) const {
  const TColor background = JumperBackground(*this);
  c.Pen().Color = background;
  c.Brush().Color = background;
  c.Rectangle(0, 0, w, h);
  c.Pen().Style = TPenStyle::psSolid;

  const bool single = border_style_ == TBorderStyle::bsSingle;
  // Closed, the cap alone fills the whole frame and hides the base; open, the rounded base shows.
  if (closed_) {
    c.Brush().Color = jumper_color_;
    c.Pen().Color = single ? clBlack : jumper_color_;
    c.Rectangle(0, 0, w, h);
  } else {
    c.Brush().Color = base_color_;
    c.Pen().Color = single ? clBlack : base_color_;
    c.RoundRect(1, 1, w - 1, h - 1, h / 2, h / 2);
  }

  c.Pen().Style = TPenStyle::psClear;
  c.Brush().Color = pin_color_;
  // At 34 x 18: a = RoundHalfEven(9.71) = 10, pins at x 11 and 23 with y 9, and radius min(3,
  // RoundHalfEven(4.5) = 4) = 3.
  const int a = RoundHalfEven(w / 3.5);
  const int px = a + 1;
  const int cy = h / 2;
  const int r = std::min(a / 3, RoundHalfEven(h / 4.0));
  c.Ellipse(px - r, cy - r, px + r, cy + r);
  c.Ellipse(w - px - r, cy - r, w - px + r, cy + r);
}

const TClassInfo& TTwoJumper::StaticClassInfo() {
  static const TClassInfo info = MakeClassInfo<TTwoJumper, TJumperControl>("TTwoJumper", [](auto& b) {
    published::Bounds(b);
    published::Hint(b);
    // The default false agrees with closed_'s initial value.
    b.Boolean("Closed", &TTwoJumper::SetClosed, false);
    b.Color("BaseColor", &TTwoJumper::SetBaseColor, clGray);
    b.Color("PinColor", &TTwoJumper::SetPinColor, clYellow);
    b.Color("JumperColor", &TTwoJumper::SetJumperColor, clMaroon);
    b.template Enum<TOrientationType>("Orientation", "TOrientationType", &TTwoJumper::SetOrientation,
                                      kOrientationNames, TOrientationType::otUp);
    b.template Enum<TBorderStyle>("BorderStyle", "TBorderStyle", &TTwoJumper::SetBorderStyle, published::BorderStyleNames,
                                  TBorderStyle::bsSingle);
    b.Event("OnClick", &TTwoJumper::SetOnClick);
    published::Align(b);
    published::Anchors(b);
    b.Boolean("Enabled", &TTwoJumper::SetEnabled, true);
    published::Constraints(b);
    b.Boolean("ParentShowHint", &TTwoJumper::SetParentShowHint, true);
    b.Boolean("ShowHint", &TTwoJumper::SetShowHint, false);
    b.Boolean("Visible", &TTwoJumper::SetVisible, true);
    published::MouseEvents(b);
  });
  return info;
}
