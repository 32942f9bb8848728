// A two-pin jumper of the card as the user finds it on the board: two pins on a plastic base,
// open, or closed by a cap over both. A click puts the cap on or takes it off. In a radio panel
// with RadioEnabled it is one member of the panel's radio group.
#pragma once

#include "platform/Controls.h"
#include "setupctrls/Orientation.h"
#include "setupctrls/TurnedDrawing.h"

class TTwoJumper : public TGraphicControl {
  DECLARE_CLASS_INFO()

 public:
  explicit TTwoJumper(TComponent* owner);
  ~TTwoJumper() override;

  bool Closed() const { return closed_; }
  // Raises no event.
  void SetClosed(bool value);
  TColor BaseColor() const { return base_color_; }
  void SetBaseColor(TColor value);
  TColor PinColor() const { return pin_color_; }
  void SetPinColor(TColor value);
  TColor JumperColor() const { return jumper_color_; }
  void SetJumperColor(TColor value);
  TOrientationType Orientation() const { return drawing_.Orientation(); }
  void SetOrientation(TOrientationType value);
  // bsSingle: a black outline around the base or the cap; bsNone: none shows.
  TBorderStyle BorderStyle() const { return border_style_; }
  void SetBorderStyle(TBorderStyle value);

  // Turns the jumper over, runs the radio step of a radio panel parent, then raises OnClick.
  void Click() override;

  const TTurnedDrawing& Drawing() const { return drawing_; }

 protected:
  void Paint() override;

 private:
  void DrawUpright(TCanvas& canvas, int w, int h) const;

  bool closed_ = false;
  TColor base_color_ = clGray;
  TColor pin_color_ = clYellow;
  TColor jumper_color_ = clMaroon;
  TBorderStyle border_style_ = TBorderStyle::bsSingle;
  TTurnedDrawing drawing_;
};
