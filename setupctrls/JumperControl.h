// What the two-pin and three-pin jumpers share: the colours of base, pins and cap, the border
// style, and a picture composed upright and turned to the orientation.
#pragma once

#include "platform/controls/Controls.h"
#include "setupctrls/Orientation.h"
#include "setupctrls/TurnedDrawing.h"

class TJumperControl : public TGraphicControl {
  DECLARE_CLASS_INFO()

 public:
  TColor BaseColor() const { return base_color_; }
  void SetBaseColor(TColor value) { StoreAndInvalidate(base_color_, value); }
  TColor PinColor() const { return pin_color_; }
  void SetPinColor(TColor value) { StoreAndInvalidate(pin_color_, value); }
  TColor JumperColor() const { return jumper_color_; }
  void SetJumperColor(TColor value) { StoreAndInvalidate(jumper_color_, value); }
  TOrientationType Orientation() const { return drawing_.Orientation(); }
  void SetOrientation(TOrientationType value);
  TBorderStyle BorderStyle() const { return border_style_; }
  void SetBorderStyle(TBorderStyle value) { StoreAndInvalidate(border_style_, value); }

  const TTurnedDrawing& Drawing() const { return drawing_; }

 protected:
  explicit TJumperControl(TComponent* owner);
  void Paint() override;
  // Draws the picture upright, w x h pixels, into the drawing bitmap's canvas.
  virtual void DrawUpright(TCanvas& canvas, int w, int h) const = 0;

  TColor base_color_ = clGray;
  TColor pin_color_ = clYellow;
  TColor jumper_color_ = clMaroon;
  TBorderStyle border_style_ = TBorderStyle::bsSingle;

 private:
  TTurnedDrawing drawing_;
};
