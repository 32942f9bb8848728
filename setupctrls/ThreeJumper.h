// A three-pin jumper of the card: three pins in a row on a plastic base, with a cap over the
// first and middle pins (jsLeft), the middle and third (jsRight), or nowhere (jsOpen, allowed
// only with AllowOpen). A click moves the cap on. Positions refer to the upright picture.
#pragma once

#include <string>
#include <vector>

#include "setupctrls/JumperControl.h"

enum class TJumperState { jsOpen, jsLeft, jsRight };

inline const std::vector<const char*> kJumperStateNames{"jsOpen", "jsLeft", "jsRight"};

class TThreeJumper : public TJumperControl {
  DECLARE_CLASS_INFO()

 public:
  explicit TThreeJumper(TComponent* owner);
  ~TThreeJumper() override;

  TJumperState JumperState() const { return jumper_state_; }
  // jsOpen is ignored while AllowOpen is False. Raises no event.
  void SetJumperState(TJumperState value);
  // Switching it off moves the cap from jsOpen to jsLeft; switching it on changes no state.
  bool AllowOpen() const { return allow_open_; }
  void SetAllowOpen(bool value);

  // Moves the cap on (jsOpen, jsLeft, jsRight, then jsOpen or jsLeft), then raises OnClick.
  void Click() override;
  // Steps through the cap's places, named after its window; its value says where the cap is in
  // the words of the labels at the jumper's ends ("X1", "X4"), else by pins, or "open".
  TAccessibleDescription Describe() const override;

 protected:
  std::string OwnAccessibleName() const override;
  void DrawUpright(TCanvas& canvas, int w, int h) const override;

 private:
  TJumperState jumper_state_ = TJumperState::jsOpen;
  bool allow_open_ = true;
};
