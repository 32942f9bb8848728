/*
 * Implements the address DIP-switch control. The hexadecimal text setter strips non-hex
 * characters, converts the digits with HexToInt32, masks the value with SwitchMask, and stores
 * both the number and its normalised text. SwitchBit maps a switch position to an address bit
 * according to LeftToRight and NumSwitches. SwitchOn compares that bit with OnIsOne, and both
 * Describe and DrawUpright rely on these two. Paint hands DrawUpright to drawing_ as the routine
 * that draws the picture.
 */
#include "setupctrls/BaseAddress.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/Errors.h"
#include "platform/controls/PublishedControls.h"

namespace {

// The platform's text-to-integer conversion of a "$"-prefixed hexadecimal text: leading zeros
// are skipped and up to eight significant digits fit a signed 32-bit value, the top bit included.
std::uint32_t HexToInt32(const std::string& digits) {
  // first is the index of the first significant digit, or the size when every digit is 0, because
  // find_first_not_of then gives npos. So "000" yields 0 without entering the loop.
  const std::size_t first = std::min(digits.find_first_not_of('0'), digits.size());
  // Nine or more significant digits do not fit 32 bits. The throw happens before the caller has
  // stored anything, so address and text stay as they were.
  if (digits.size() - first > 8) throw EConvertError("'$" + digits + "' is not a valid integer value");
  std::uint32_t value = 0;
  for (std::size_t i = first; i < digits.size(); ++i) {
    const char d = digits[i];
    // The caller passes only 0-9 and upper-case A-F, so each digit maps to 0..15. For "2A7" the
    // value goes 0x2, 0x2A, 0x2A7.
    value = value << 4 | static_cast<std::uint32_t>(d <= '9' ? d - '0' : d - 'A' + 10);
  }
  return value;
}

std::string HexText(std::uint32_t value) {
  char text[16];
  // Upper-case hexadecimal without prefix or leading zeros. The 16-byte buffer holds the at most
  // eight digits plus the terminator.
  std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(value));
  return text;
}

}  // namespace

TFont SwitchLabelFont() {
  TFont font;
  font.Name = "MS Sans Serif";
  font.SetSize(8);
  font.Color = clWhite;
  return font;
}

TBaseAddress::TBaseAddress(TComponent* owner) : TGraphicControl(owner) {
  control_style_.Include(TControlStyleKind::csReplicatable);
  SetWidth(102);
  SetHeight(61);
}

TBaseAddress::~TBaseAddress() = default;

void TBaseAddress::SetSwitchColor(TColor value) { StoreAndInvalidate(switch_color_, value); }

void TBaseAddress::SetOnIsOne(bool value) { StoreAndInvalidate(on_is_one_, value); }

void TBaseAddress::SetLeftToRight(bool value) { StoreAndInvalidate(left_to_right_, value); }

void TBaseAddress::SetOrientation(TOrientationType value) {
  if (drawing_.SetOrientation(value)) Invalidate();
}

void TBaseAddress::SetNumSwitches(int value) {
  // Out-of-range counts are clamped, not rejected: 0 becomes 1 and 12 becomes 10. The stored
  // address is not re-masked here.
  value = std::clamp(value, kMinSwitches, kMaxSwitches);
  if (value == num_switches_) return;
  num_switches_ = value;
  Invalidate();
}

std::uint32_t TBaseAddress::SwitchMask() const {
  std::uint32_t mask = 0;
  // Sets bits 9 down to 10 - num_switches_. With the default 7 switches that is bits 3..9, mask
  // 0x3F8.
  for (int j = 0; j < num_switches_; ++j) mask |= 1u << (9 - j);
  return mask;
}

void TBaseAddress::SetBaseAddressStr(const std::string& text) {
  std::string digits;
  for (char ch : text) {
    // Lower-case letters are folded so HexToInt32 sees only 0-9 and A-F. Any other character is
    // dropped, so "0x2a7" becomes "02A7".
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    if ((ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'F')) digits += ch;
  }
  // A text without hexadecimal digits leaves address and text as they were.
  if (digits.empty()) return;
  // Example with 7 switches: "2a7" converts to 0x2A7, which masked with 0x3F8 gives 0x2A0, stored
  // as text "2A0".
  const std::uint32_t value = HexToInt32(digits) & SwitchMask();
  // An unchanged value keeps the previous text, so writing "0200" after "200" still reads back
  // "200".
  if (value == address_value_) return;
  address_value_ = value;
  base_address_str_ = HexText(value);
  Invalidate();
}

void TBaseAddress::Paint() {
  // DrawUpright is passed as a callback, and drawing_ supplies the canvas, width and height it
  // draws with.
  drawing_.Paint(*this, [this](TCanvas& canvas, int w, int h) { DrawUpright(canvas, w, h); });
}

// By default the leftmost switch is bit 10 - n: with 7 switches, switch 0 is bit 3 and switch 6 is
// bit 9. Left-to-right gives 9 - i, so switch 0 is bit 9.
int TBaseAddress::SwitchBit(int i) const { return left_to_right_ ? 9 - i : 10 - num_switches_ + i; }

// The bit's state is compared with on_is_one_. With the default false, a 0 bit is the one shown on
// the ON side.
bool TBaseAddress::SwitchOn(int i) const { return ((address_value_ >> SwitchBit(i) & 1u) != 0) == on_is_one_; }

TAccessibleDescription TBaseAddress::Describe() const {
  TAccessibleDescription d = TGraphicControl::Describe();
  d.Role = TAccessibleRole::arImage;
  d.Value = base_address_str_;
  for (int i = 0; i < num_switches_; ++i) {
    if (i > 0) d.Description += ", ";
    // Switches are listed in drawing order, each as "A" plus its bit number and its position.
    d.Description += "A" + std::to_string(SwitchBit(i)) + (SwitchOn(i) ? " on" : " off");
  }
  return d;
}

void TBaseAddress::DrawUpright(TCanvas& c, int w, int h) const {
  const TFont font = SwitchLabelFont();
  const int fh = -font.Height;
  const int n = num_switches_;
  const int y2 = h - (2 * fh + 1);  // bottom of the switch body; the label band lies below
  // Switch width is the width less 3 pixels split into n + 1 parts, leaving one part for the gaps.
  // For the default 102-wide control with 7 switches, 99 / 8 gives 12.
  const int sw = static_cast<int>((w - 3) / static_cast<double>(n + 1));
  // The gap is what remains after n switches, divided by n: 99 - 84 = 15, and 15 / 7 gives 2.
  // Switch i then starts at 14 i + 3, and the last one ends at 87 + 12 = 99.
  const int g = static_cast<int>((w - 3 - n * sw) / static_cast<double>(n));
  // The slot runs from 13 to y2 - 3, so it is y2 - 16 high. The lever covers 85 % of half of that,
  // so its on and off positions never overlap.
  const int lever = static_cast<int>(((y2 - 16) / 2) * 0.85);
  constexpr int kSlotTop = 13;  // below the line of "ON"
  const auto switchLeft = [&](int i) { return i * (sw + g) + g + 1; };

  c.Pen().Color = clBlack;
  c.Brush().Color = clBlack;
  c.Rectangle(0, 0, w, y2);

  c.Brush().Color = clGreen;
  c.FillRect(Rect(0, y2, w, h));

  c.Font() = font;
  // A clear brush draws "ON" without a background box over the black body.
  c.Brush().Style = TBrushStyle::bsClear;
  c.TextOut(0, 0, "ON");
  c.Brush().Style = TBrushStyle::bsSolid;

  c.Pen().Color = clBlack;
  c.Brush().Color = clGray;
  // Grey slots for every switch are drawn before the second loop paints labels and levers over
  // them.
  for (int i = 0; i < n; ++i) c.Rectangle(switchLeft(i), kSlotTop, switchLeft(i) + sw, y2 - 3);

  const int letterWidth = c.TextWidth("A");
  for (int i = 0; i < n; ++i) {
    const int x = switchLeft(i);
    const int bit = SwitchBit(i);
    // Labels are centred on the switch using the width of "A"; the bit number goes one text line
    // below.
    const int labelX = x + sw / 2 - letterWidth / 2;
    c.Brush().Style = TBrushStyle::bsClear;
    c.TextOut(labelX, y2, "A");
    c.TextOut(labelX, y2 + fh - 1, std::to_string(bit));
    c.Brush().Style = TBrushStyle::bsSolid;

    c.Pen().Color = clBlack;
    c.Brush().Color = switch_color_;
    // An ON lever sits at the top of the slot (kSlotTop), an off lever at its bottom end (y2 - 3).
    if (SwitchOn(i)) c.Rectangle(x, kSlotTop, x + sw, kSlotTop + lever);
    else c.Rectangle(x, y2 - 3 - lever, x + sw, y2 - 3);
  }
}

const TClassInfo& TBaseAddress::StaticClassInfo() {
  // Lists the published properties in order with their defaults, each bound to the setter a loaded
  // layout calls.
  static const TClassInfo info = MakeClassInfo<TBaseAddress, TGraphicControl>("TBaseAddress", [](auto& b) {
    published::Bounds(b);
    published::Hint(b);
    b.Color("SwitchColor", &TBaseAddress::SetSwitchColor, clWhite);
    b.Boolean("OnIsOne", &TBaseAddress::SetOnIsOne, false);
    b.Boolean("LeftToRight", &TBaseAddress::SetLeftToRight, false);
    b.template Enum<TOrientationType>("Orientation", "TOrientationType", &TBaseAddress::SetOrientation,
                                      kOrientationNames, TOrientationType::otUp);
    // Before BaseAddressStr, so a stored address is masked with the stored switch count.
    b.Integer("NumSwitches", &TBaseAddress::SetNumSwitches, 7, 0, 255);
    // No declared default: the address is always stored.
    b.String("BaseAddressStr", &TBaseAddress::SetBaseAddressStr, "");
    published::Align(b);
    published::Anchors(b);
    b.Boolean("Enabled", &TBaseAddress::SetEnabled, true);
    published::Constraints(b);
    b.Boolean("ParentShowHint", &TBaseAddress::SetParentShowHint, true);
    b.Boolean("ShowHint", &TBaseAddress::SetShowHint, false);
    b.Boolean("Visible", &TBaseAddress::SetVisible, true);
    published::MouseEvents(b);
  });
  return info;
}
