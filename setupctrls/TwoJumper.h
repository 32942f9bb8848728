// A two-pin jumper of the card as the user finds it on the board: two pins on a plastic base,
// open, or closed by a cap over both. A click puts the cap on or takes it off. In a radio panel
// with RadioEnabled it is one member of the panel's radio group.
#pragma once

#include "setupctrls/JumperControl.h"

class TTwoJumper : public TJumperControl {
  DECLARE_CLASS_INFO()

 public:
  explicit TTwoJumper(TComponent* owner);
  ~TTwoJumper() override;

  bool Closed() const { return closed_; }
  // Raises no event.
  void SetClosed(bool value);

  // Turns the jumper over, runs the radio step of a radio panel parent, then raises OnClick.
  void Click() override;
  // A check box, checked while the cap is on; toggling it is a click.
  TAccessibleDescription Describe() const override;

 protected:
  // The label beside the jumper (the interrupt bank's "IRQ5"), else its window's caption.
  std::string OwnAccessibleName() const override;
  void DrawUpright(TCanvas& canvas, int w, int h) const override;

 private:
  bool closed_ = false;
};
