// The card's base-address DIP switch: a row of slide switches, one per address bit, each lever
// drawn in the position that selects the address. The user's hexadecimal text is reduced to the
// bits the switches can select and handed back normalised. The block only displays: no clicks.
//
// NumSwitches is an unsigned 8-bit value, so a layout may hold 0 to 255, but the block can only
// show the bits below bit 10 and needs at least one switch. The setter therefore clamps to 1..10
// (0 gives one switch for bit 9, 11 and more give ten switches for bits 0 to 9): what reads back
// is then exactly what the mask uses and the picture shows, and no bit number falls below 0.
#pragma once

#include <cstdint>
#include <string>

#include "platform/controls/Controls.h"
#include "setupctrls/Orientation.h"
#include "setupctrls/TurnedDrawing.h"

class TBaseAddress : public TGraphicControl {
  DECLARE_CLASS_INFO()

 public:
  static constexpr int kMinSwitches = 1;
  static constexpr int kMaxSwitches = 10;

  explicit TBaseAddress(TComponent* owner);
  ~TBaseAddress() override;

  TColor SwitchColor() const { return switch_color_; }
  void SetSwitchColor(TColor value);
  // True: an address bit of 1 puts its lever on the "ON" side; false: a bit of 0 does.
  bool OnIsOne() const { return on_is_one_; }
  void SetOnIsOne(bool value);
  // False: the leftmost switch shows the lowest bit; true: it shows bit 9.
  bool LeftToRight() const { return left_to_right_; }
  void SetLeftToRight(bool value);
  TOrientationType Orientation() const { return drawing_.Orientation(); }
  void SetOrientation(TOrientationType value);
  // The switches stand for the bits directly below bit 10. Clamped to 1..10 (see above); a change
  // repaints but does not re-mask the address until the next write of BaseAddressStr.
  int NumSwitches() const { return num_switches_; }
  void SetNumSwitches(int value);
  // The address as hexadecimal text. Writing keeps the hexadecimal digits of the text, ignores a
  // text without any, converts up to eight significant digits (more raise EConvertError and
  // change nothing) and keeps the bits the switches can show. Reading gives the upper-case text
  // of that value without leading zeros, or the previous text when the value did not change.
  const std::string& BaseAddressStr() const { return base_address_str_; }
  void SetBaseAddressStr(const std::string& text);
  // The address after masking.
  std::uint32_t AddressValue() const { return address_value_; }
  // Bits 10 - NumSwitches up to 9.
  std::uint32_t SwitchMask() const;

  const TTurnedDrawing& Drawing() const { return drawing_; }

  // A picture named "Address switch", its value the address it shows ("200"), its description
  // each switch in the drawing's order ("A3 on, A4 on, ..., A9 off").
  TAccessibleDescription Describe() const override;
  // The address bit that switch i (0 for the leftmost of the upright drawing) stands for.
  int SwitchBit(int i) const;
  // True when switch i stands at the "ON" edge.
  bool SwitchOn(int i) const;

 protected:
  std::string OwnAccessibleName() const override { return "Address switch"; }
  void Paint() override;

 private:
  void DrawUpright(TCanvas& canvas, int w, int h) const;

  TColor switch_color_ = clWhite;
  bool on_is_one_ = false;
  bool left_to_right_ = false;
  int num_switches_ = 7;
  std::string base_address_str_ = "0";
  std::uint32_t address_value_ = 0;
  TTurnedDrawing drawing_;
};

// The font of the switch labels and of "ON": 8-point "MS Sans Serif" in white.
TFont SwitchLabelFont();
