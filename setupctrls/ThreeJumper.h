// A three-pin jumper of the card: three pins in a row on a plastic base, with a cap over the
// first and middle pins (jsLeft), the middle and third (jsRight), or nowhere (jsOpen, allowed
// only with AllowOpen). A click moves the cap on. Positions refer to the upright picture.
#pragma once

#include <vector>

#include "platform/Controls.h"
#include "setupctrls/Orientation.h"
#include "setupctrls/TurnedDrawing.h"

enum class TJumperState { jsOpen, jsLeft, jsRight };

inline const std::vector<const char*> kJumperStateNames{"jsOpen", "jsLeft", "jsRight"};

class TThreeJumper : public TGraphicControl {
  DECLARE_CLASS_INFO()

 public:
  explicit TThreeJumper(TComponent* owner);
  ~TThreeJumper() override;

  TJumperState JumperState() const { return jumper_state_; }
  // jsOpen is ignored while AllowOpen is False. Raises no event.
  void SetJumperState(TJumperState value);
  TColor BaseColor() const { return base_color_; }
  void SetBaseColor(TColor value);
  TColor PinColor() const { return pin_color_; }
  void SetPinColor(TColor value);
  TColor JumperColor() const { return jumper_color_; }
  void SetJumperColor(TColor value);
  TOrientationType Orientation() const { return drawing_.Orientation(); }
  void SetOrientation(TOrientationType value);
  // bsSingle: a black outline around the base; bsNone: none. The cap's outline is always black.
  TBorderStyle BorderStyle() const { return border_style_; }
  void SetBorderStyle(TBorderStyle value);
  // Switching it off moves the cap from jsOpen to jsLeft; switching it on changes no state.
  bool AllowOpen() const { return allow_open_; }
  void SetAllowOpen(bool value);

  // Moves the cap on (jsOpen, jsLeft, jsRight, then jsOpen or jsLeft), then raises OnClick.
  void Click() override;

  const TTurnedDrawing& Drawing() const { return drawing_; }

 protected:
  void Paint() override;

 private:
  void DrawUpright(TCanvas& canvas, int w, int h) const;

  TJumperState jumper_state_ = TJumperState::jsOpen;
  TColor base_color_ = clGray;
  TColor pin_color_ = clYellow;
  TColor jumper_color_ = clMaroon;
  TBorderStyle border_style_ = TBorderStyle::bsSingle;
  bool allow_open_ = true;
  TTurnedDrawing drawing_;
};
