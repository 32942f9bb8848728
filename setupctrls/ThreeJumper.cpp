/*
 * Implements the three-pin jumper: its state rules, its accessible description and its upright
 * picture, which the jumper base turns to the control's orientation. SetJumperState and
 * SetAllowOpen keep jsOpen possible only while AllowOpen is true, and Click steps through
 * SetJumperState, so clicks obey the same rule. Describe repeats DrawUpright's pin arithmetic to
 * find the labels next to the outer pins. The class info lists the published properties with their
 * defaults.
 */
#include "setupctrls/ThreeJumper.h"

#include <algorithm>

#include "platform/controls/PublishedControls.h"
#include "platform/controls/StdCtrls.h"
#include "setupctrls/ListenerNames.h"
#include "setupctrls/RadioPanel.h"

// At 43 x 18, DrawUpright gives a = 9, pins centred at x 10, 21 and 33, and radius 3.
TThreeJumper::TThreeJumper(TComponent* owner) : TJumperControl(owner) {
  SetWidth(43);
  SetHeight(18);
}

TThreeJumper::~TThreeJumper() = default;

// An unchanged or refused value leaves both the state and the picture alone.
void TThreeJumper::SetJumperState(TJumperState value) {
  if (value == jumper_state_) return;
  if (value == TJumperState::jsOpen && !allow_open_) return;
  jumper_state_ = value;
  Invalidate();
}

void TThreeJumper::SetAllowOpen(bool value) {
  if (value == allow_open_) return;
  allow_open_ = value;
  // allow_open_ is already false when SetJumperState runs, and that call accepts jsLeft.
  if (!value && jumper_state_ == TJumperState::jsOpen) SetJumperState(TJumperState::jsLeft);
  Invalidate();
}

void TThreeJumper::Click() {
  switch (jumper_state_) {
    case TJumperState::jsOpen: SetJumperState(TJumperState::jsLeft); break;
    case TJumperState::jsLeft: SetJumperState(TJumperState::jsRight); break;
    // From jsRight the cap goes to jsOpen only when allowed; without AllowOpen, clicks alternate
    // between jsLeft and jsRight.
    case TJumperState::jsRight: SetJumperState(allow_open_ ? TJumperState::jsOpen : TJumperState::jsLeft); break;
  }
  // TGraphicControl::Click raises OnClick after the state has moved, so a handler sees the new
  // place.
  TGraphicControl::Click();
}

namespace {
// Where the centre of an upright picture's point (x, y) lies on the turned control, W x H being
// the upright size.
TPoint Turned(TOrientationType orientation, int x, int y, int w, int h) {
  // The same mapping as TTurnedDrawing::TurnedPoint. With otLeft in a 43 x 18 picture, the first
  // pin's centre (10, 9) lands at (9, 32).
  switch (orientation) {
    case TOrientationType::otUp: break;
    case TOrientationType::otDown: return {w - 1 - x, h - 1 - y};
    case TOrientationType::otLeft: return {y, w - 1 - x};
    case TOrientationType::otRight: return {h - 1 - y, x};
  }
  return {x, y};
}
}  // namespace

// Only the enclosing caption names it; unlike the two-pin jumper, no label beside it is tried.
std::string TThreeJumper::OwnAccessibleName() const { return EnclosingCaption(*this); }

TAccessibleDescription TThreeJumper::Describe() const {
  TAccessibleDescription d = TJumperControl::Describe();
  d.Role = TAccessibleRole::arSpinButton;
  d.Action = TAccessibleAction::aaPress;
  // An open cap has no end to name, so the label search is skipped.
  if (jumper_state_ == TJumperState::jsOpen) {
    d.Value = "open";
    return d;
  }
  // The labels nearest the first and the third pin, as the drawing places them.
  const bool sideways = Orientation() == TOrientationType::otLeft || Orientation() == TOrientationType::otRight;
  // Works in upright coordinates; for a sideways control, the upright width is the control's
  // height.
  const int w = sideways ? Height() : Width(), h = sideways ? Width() : Height();
  // The same pin offset as DrawUpright's px, for example 10 at upright width 43.
  const int px = RoundHalfEven((w - 2) / 4.5) + 1;
  // The third pin sits at w - px, as in the drawing, and both points are then turned onto the
  // control. With otDown at 43 x 18, the first pin (10, 9) lands at (32, 8).
  const TPoint first = Turned(Orientation(), px, h / 2, w, h), third = Turned(Orientation(), w - px, h / 2, w, h);
  // Adding Left and Top puts the pin points in the parent's coordinates for LabelNear.
  const TLabel* left = LabelNear(*this, {Left() + first.X, Top() + first.Y}, w);
  const TLabel* right = LabelNear(*this, {Left() + third.X, Top() + third.Y}, w);
  // Labels are used only when both ends find one and the two differ; otherwise the value falls
  // back to naming pins.
  const bool worded = left && right && left != right;
  if (jumper_state_ == TJumperState::jsLeft) d.Value = worded ? left->Caption() : "cap on pins 1 and 2";
  else d.Value = worded ? right->Caption() : "cap on pins 2 and 3";
  return d;
}

// Draws layer over layer: background, rounded base, the cap's rectangle unless jsOpen, then three
// pins without outline. Every position is in upright pixels.
void TThreeJumper::DrawUpright(TCanvas& c, int w, int h) const {
  const int a = RoundHalfEven((w - 2) / 4.5);
  const int px = a + 1;
  const int cx = w / 2;
  const int cy = h / 2;
  // The radius is bounded by a third of a, the spacing between neighbouring pin centres, and by
  // about a quarter of the inner height. At 43 x 18 that is min(3, 4) = 3.
  const int r = std::min(a / 3, RoundHalfEven((h - 2) / 4.0));
  const int capReach = (cx - px + 2) / 2;  // how far the cap's inner edge lies past the middle pin

  const TColor background = JumperBackground(*this);
  c.Pen().Color = background;
  c.Brush().Color = background;
  c.Pen().Style = TPenStyle::psSolid;
  c.Rectangle(0, 0, w, h);

  c.Brush().Color = base_color_;
  // Without a single border, the base is outlined in its own colour, so no edge shows.
  c.Pen().Color = border_style_ == TBorderStyle::bsSingle ? clBlack : base_color_;
  c.RoundRect(1, 1, w - 1, h - 1, h / 2, h / 2);

  c.Pen().Color = clBlack;
  c.Brush().Color = jumper_color_;
  // At 43 x 18, capReach = (21 - 10 + 2) / 2 = 6, so the jsLeft cap spans x 0 to 27 and the
  // jsRight cap x 15 to 43. Either way it covers the middle pin at 21 and its own end pin.
  if (jumper_state_ == TJumperState::jsLeft) c.Rectangle(0, 0, cx + capReach, h);
  else if (jumper_state_ == TJumperState::jsRight) c.Rectangle(cx - capReach, 0, w, h);

  // A clear pen leaves the pins as filled discs with no outline.
  c.Pen().Style = TPenStyle::psClear;
  c.Brush().Color = pin_color_;
  c.Ellipse(px - r, cy - r, px + r, cy + r);
  c.Ellipse(cx - r, cy - r, cx + r, cy + r);
  c.Ellipse(w - px - r, cy - r, w - px + r, cy + r);
}

const TClassInfo& TThreeJumper::StaticClassInfo() {
  static const TClassInfo info = MakeClassInfo<TThreeJumper, TJumperControl>("TThreeJumper", [](auto& b) {
    published::Bounds(b);
    published::Hint(b);
    // jsOpen as the default agrees with jumper_state_'s initial value.
    b.template Enum<TJumperState>("JumperState", "TJumperState", &TThreeJumper::SetJumperState, kJumperStateNames,
                                  TJumperState::jsOpen);
    b.Color("BaseColor", &TThreeJumper::SetBaseColor, clGray);
    b.Color("PinColor", &TThreeJumper::SetPinColor, clYellow);
    b.Color("JumperColor", &TThreeJumper::SetJumperColor, clMaroon);
    b.template Enum<TOrientationType>("Orientation", "TOrientationType", &TThreeJumper::SetOrientation,
                                      kOrientationNames, TOrientationType::otUp);
    b.template Enum<TBorderStyle>("BorderStyle", "TBorderStyle", &TThreeJumper::SetBorderStyle, published::BorderStyleNames,
                                  TBorderStyle::bsSingle);
    // After JumperState, so a stored AllowOpen = False without a state gives jsLeft.
    b.Boolean("AllowOpen", &TThreeJumper::SetAllowOpen, true);
    published::Align(b);
    published::Anchors(b);
    b.Boolean("Enabled", &TThreeJumper::SetEnabled, true);
    published::Constraints(b);
    b.Boolean("ParentShowHint", &TThreeJumper::SetParentShowHint, true);
    b.Boolean("ShowHint", &TThreeJumper::SetShowHint, false);
    b.Boolean("Visible", &TThreeJumper::SetVisible, true);
    published::MouseEvents(b);
    b.Event("OnClick", &TThreeJumper::SetOnClick);
  });
  return info;
}
