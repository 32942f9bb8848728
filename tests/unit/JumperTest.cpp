// The two-pin and three-pin jumpers: defaults, the upright pictures of the worked examples, the
// turned pictures, the size swap, clicks and the state rules, and restoring from a layout.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Errors.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Forms.h"
#include "platform/layout/LayoutReader.h"
#include "platform/layout/Published.h"
#include "setupctrls/RadioPanel.h"
#include "setupctrls/Register.h"
#include "setupctrls/ThreeJumper.h"
#include "setupctrls/TwoJumper.h"
#include "support/PictureTesting.h"

namespace {

using namespace picture_testing;

// The button-face system colour resolved to RGB. It is the background of the expected pictures and
// the value that painted pixels are compared with.
const TColor kFace = ColorToRGB(clBtnFace);
// All four turns, iterated by the orientation test for both jumper kinds.
const std::vector<TOrientationType> kOrientations{TOrientationType::otUp, TOrientationType::otDown,
                                                  TOrientationType::otLeft, TOrientationType::otRight};

// ---- expected upright pictures, from the coordinates of the worked examples ----------------

struct Ellipse {
  // The corners of the box an ellipse is drawn in, passed straight to Ellipse.
  int left, top, right, bottom;
};

void Pins(TCanvas& c, const std::vector<Ellipse>& pins) {
  // A clear pen draws the pins without outlines. The solid pen is restored for whatever is drawn
  // next.
  c.Pen().Style = TPenStyle::psClear;
  c.Brush().Color = clYellow;
  for (const Ellipse& e : pins) c.Ellipse(e.left, e.top, e.right, e.bottom);
  c.Pen().Style = TPenStyle::psSolid;
}

// The background, then a two-pin body: a base rounded rectangle (1, 1, W-1, H-1) or a cap over
// the whole picture.
std::unique_ptr<TBitmap> TwoPinPicture(int w, int h, bool closed, bool single, const std::vector<Ellipse>& pins,
                                       TColor background = kFace) {
  auto b = Blank(w, h, background);
  TCanvas& c = b->Canvas();
  if (closed) {
    // The outline is black only for bsSingle; otherwise it takes the fill colour and vanishes. The
    // rounded corners are h / 2 across, which is 9 at the default height of 18.
    c.Pen().Color = single ? clBlack : clMaroon;
    c.Brush().Color = clMaroon;
    c.Rectangle(0, 0, w, h);
  } else {
    c.Pen().Color = single ? clBlack : clGray;
    c.Brush().Color = clGray;
    c.RoundRect(1, 1, w - 1, h - 1, h / 2, h / 2);
  }
  Pins(c, pins);
  return b;
}

// The pins of the default 34 x 18 two-pin picture: 6-pixel boxes centred at x = 11 and x = 23, y =
// 9.
const std::vector<Ellipse> kTwoPins{{8, 6, 14, 12}, {20, 6, 26, 12}};
// The three-pin pins, centred at x = 10, 21 and 33.
const std::vector<Ellipse> kThreePins{{7, 6, 13, 12}, {18, 6, 24, 12}, {30, 6, 36, 12}};

std::unique_ptr<TBitmap> ThreePinPicture(TJumperState state, bool single, TColor background = kFace) {
  auto b = Blank(43, 18, background);
  TCanvas& c = b->Canvas();
  c.Pen().Color = single ? clBlack : clGray;
  c.Brush().Color = clGray;
  // The base is inset one pixel in the 43 x 18 picture, with 9-pixel corners.
  c.RoundRect(1, 1, 42, 17, 9, 9);
  // The cap is outlined in black whatever the border style. jsLeft covers x 0 to 27, over the left
  // and middle pins. jsRight covers x 15 to 43, over the middle and right pins. jsOpen draws no
  // cap.
  c.Pen().Color = clBlack;
  c.Brush().Color = clMaroon;
  if (state == TJumperState::jsLeft) c.Rectangle(0, 0, 27, 18);
  if (state == TJumperState::jsRight) c.Rectangle(15, 0, 43, 18);
  Pins(c, kThreePins);
  return b;
}

// A class derived from the radio panel: not a radio panel for the exact-class test.
class TOtherPanel : public TRadioPanel {
  DECLARE_CLASS_INFO()

 public:
  using TRadioPanel::TRadioPanel;
};

const TClassInfo& TOtherPanel::StaticClassInfo() {
  // Registers the class under its own name with TRadioPanel as its parent, and adds nothing in the
  // callback.
  static const TClassInfo info = MakeClassInfo<TOtherPanel, TRadioPanel>("TOtherPanel", [](auto&) {});
  return info;
}

class Jumpers : public ::testing::Test {
 protected:
  template <class C>
  C* Make(int width = -1, int height = -1) {
    // Each control is owned and parented by the host. The size is set only when one is given, so
    // the default of -1 keeps the control's own default size.
    auto* control = new C(&host);
    control->SetParent(&host);
    if (width >= 0) control->SetBounds(0, 0, width, height);
    return control;
  }
  THost host;
};

// ---- two-pin jumper ---------------------------------------------------------------------

TEST(TurnedDrawing, RoundsHalvesToEven) {
  const std::pair<double, int> cases[] = {{4.5, 4}, {3.5, 4}, {2.5, 2}, {5.5, 6}, {9.71, 10},
                                          {9.11, 9}, {0.5, 0}, {-0.5, 0}, {-1.5, -2}, {-2.6, -3}};
  // Exact halves go to the even neighbour: 2.5 to 2 and 3.5 to 4, and below zero, -1.5 to -2.
  // Other values round to the nearest integer, so -2.6 goes to -3.
  for (auto [value, expected] : cases) EXPECT_EQ(RoundHalfEven(value), expected) << value;
}

TEST_F(Jumpers, NewTwoPinJumperHasTheDocumentedDefaults) {
  auto* j = Make<TTwoJumper>();
  EXPECT_EQ(j->Width(), 34);
  EXPECT_EQ(j->Height(), 18);
  EXPECT_FALSE(j->Closed());
  EXPECT_EQ(j->Orientation(), TOrientationType::otUp);
  EXPECT_EQ(j->BaseColor(), clGray);
  EXPECT_EQ(j->PinColor(), clYellow);
  EXPECT_EQ(j->JumperColor(), clMaroon);
  EXPECT_EQ(j->BorderStyle(), TBorderStyle::bsSingle);
  EXPECT_TRUE(j->ControlStyle().Contains(TControlStyleKind::csReplicatable));
  // A new jumper has no pending size swap and has not painted yet, which is the state the
  // size-swap tests start from.
  EXPECT_FALSE(j->Drawing().SizeSwapPending());
  EXPECT_FALSE(j->Drawing().HasPainted());
}

TEST_F(Jumpers, TwoPinUprightPicturesMatchTheWorkedExamples) {
  struct Case {
    const char* name;
    int w, h;
    bool closed, single;
    std::vector<Ellipse> pins;
  };
  // The 34 x 14 case keeps 6-pixel pins and moves them up so they stay centred, at y = 7.
  const Case cases[] = {
      {"open", 34, 18, false, true, kTwoPins},
      {"closed", 34, 18, true, true, kTwoPins},
      {"open bsNone", 34, 18, false, false, kTwoPins},
      {"closed bsNone", 34, 18, true, false, kTwoPins},
      {"34 x 14", 34, 14, false, true, {{8, 4, 14, 10}, {20, 4, 26, 10}}},
      // round(10 / 4) = 2: an exact half goes to the even integer, so r = min(3, 2) = 2.
      {"34 x 10", 34, 10, false, true, {{9, 3, 13, 7}, {21, 3, 25, 7}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto* j = Make<TTwoJumper>(k.w, k.h);
    j->SetClosed(k.closed);
    j->SetBorderStyle(k.single ? TBorderStyle::bsSingle : TBorderStyle::bsNone);
    // PaintedPixels paints the control and returns its pixels. FirstDifference returns an empty
    // string when the two pictures match.
    auto painted = PaintedPixels(*j);
    EXPECT_EQ(FirstDifference(*painted, *TwoPinPicture(k.w, k.h, k.closed, k.single, k.pins)), "");
    // Each case gets a fresh control, so settings never carry over.
    delete j;
  }
  // Key pixels of the default pictures: a 1-pixel margin around the base, pins centred at
  // x = 11 and x = 23, the cap covering everything.
  auto* j = Make<TTwoJumper>();
  auto open = PaintedPixels(*j);
  EXPECT_EQ(PixelAt(*open, 0, 9), kFace);
  // The base outline runs at x = 1 and x = 32. RoundRect leaves out its right and bottom edges, so
  // a right of 33 ends at 32.
  EXPECT_EQ(PixelAt(*open, 1, 9), clBlack);
  EXPECT_EQ(PixelAt(*open, 32, 9), clBlack);
  EXPECT_EQ(PixelAt(*open, 33, 9), kFace);
  EXPECT_EQ(PixelAt(*open, 5, 9), clGray);
  EXPECT_EQ(PixelAt(*open, 11, 9), clYellow);
  EXPECT_EQ(PixelAt(*open, 23, 9), clYellow);
  EXPECT_EQ(PixelAt(*open, 17, 9), clGray);
  j->SetClosed(true);
  auto closed = PaintedPixels(*j);
  // The cap's outline takes the outermost pixels, 0 and 33 across and 0 and 17 down.
  EXPECT_EQ(PixelAt(*closed, 0, 0), clBlack);
  EXPECT_EQ(PixelAt(*closed, 33, 17), clBlack);
  EXPECT_EQ(PixelAt(*closed, 1, 1), clMaroon);
  EXPECT_EQ(PixelAt(*closed, 11, 9), clYellow);
}

TEST_F(Jumpers, EveryOrientationShowsTheUprightPictureTurned) {
  for (bool three : {false, true}) {
    // Sideways turns give the control the long side as its height, so 18 x 34 or 18 x 43.
    const int longSide = three ? 43 : 34;
    for (TOrientationType o : kOrientations) {
      SCOPED_TRACE(std::string(three ? "three-pin " : "two-pin ") + kOrientationNames[static_cast<int>(o)]);
      const bool sideways = IsSideways(o);
      std::unique_ptr<TBitmap> upright;
      TGraphicControl* j;
      if (three) {
        auto* t = Make<TThreeJumper>(sideways ? 18 : longSide, sideways ? longSide : 18);
        // The three-pin jumper uses jsLeft, whose cap is off-centre, so a wrong turn changes the
        // picture.
        t->SetJumperState(TJumperState::jsLeft);
        t->SetOrientation(o);
        upright = ThreePinPicture(TJumperState::jsLeft, true);
        j = t;
      } else {
        auto* t = Make<TTwoJumper>(sideways ? 18 : longSide, sideways ? longSide : 18);
        t->SetOrientation(o);
        upright = TwoPinPicture(34, 18, false, true, kTwoPins);
        j = t;
      }
      // Turned rotates the upright picture to the orientation, and the painted control must match
      // it pixel for pixel.
      EXPECT_EQ(FirstDifference(*PaintedPixels(*j), *Turned(*upright, o)), "");
      delete j;
    }
  }
}

TEST_F(Jumpers, TurnedPicturesPutThePinsAndTheCapWhereTheUserSeesThem) {
  // The termination-load jumper: 18 x 34, otRight, pins one above the other, the first on top.
  auto* load = Make<TTwoJumper>(18, 34);
  load->SetOrientation(TOrientationType::otRight);
  auto p = PaintedPixels(*load);
  // The pin centres at 11 and 23 along the upright width land at y = 11 and y = 23, with bare base
  // between them at 17.
  EXPECT_EQ(PixelAt(*p, 8, 11), clYellow);
  EXPECT_EQ(PixelAt(*p, 8, 23), clYellow);
  EXPECT_EQ(PixelAt(*p, 8, 17), clGray);
  delete load;

  // otDown with jsLeft: the cap lies over the right-hand and middle pins.
  auto* down = Make<TThreeJumper>();
  down->SetJumperState(TJumperState::jsLeft);
  down->SetOrientation(TOrientationType::otDown);
  p = PaintedPixels(*down);
  // otDown mirrors across the width. The upright left pin centre at x = 10 lands at 42 - 10, and
  // the jsLeft cap moves to the right end.
  EXPECT_EQ(PixelAt(*p, 42 - 10, 9), clYellow);  // right-hand pin
  EXPECT_EQ(PixelAt(*p, 42 - 3, 3), clMaroon);   // cap at the right end
  EXPECT_EQ(PixelAt(*p, 5, 9), clGray);          // bare base at the left end
  delete down;

  // otRight with jsLeft: the cap over the top and middle pins.
  auto* right = Make<TThreeJumper>(18, 43);
  right->SetJumperState(TJumperState::jsLeft);
  right->SetOrientation(TOrientationType::otRight);
  p = PaintedPixels(*right);
  // Under otRight, the jsLeft cap lies at the top. y = 37, near the bottom, shows bare base, and y
  // = 10 shows the top pin.
  EXPECT_EQ(PixelAt(*p, 3, 3), clMaroon);
  EXPECT_EQ(PixelAt(*p, 8, 37), clGray);
  EXPECT_EQ(PixelAt(*p, 8, 10), clYellow);
}

TEST_F(Jumpers, ClickingATwoPinJumperTurnsItOverBeforeOnClick) {
  // The repaint checks below read the invalidations count that TCounting keeps.
  auto* j = Make<TCounting<TTwoJumper>>();
  std::vector<bool> seen;
  j->SetOnClick(TNotifyEvent::FromFunction([&](TObject* sender) {
    EXPECT_EQ(sender, j);
    seen.push_back(j->Closed());
  }));
  // Click turns the jumper over before calling OnClick, so the handler sees the new state. Each
  // turn invalidates once.
  const int before = j->invalidations;
  j->Click();
  EXPECT_TRUE(j->Closed());
  // A real mouse click goes the same way.
  j->MouseDown(TMouseButton::mbLeft, {}, 3, 3);
  j->MouseUp(TMouseButton::mbLeft, {}, 3, 3);
  EXPECT_FALSE(j->Closed());
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
  EXPECT_EQ(j->invalidations - before, 2);
}

TEST_F(Jumpers, SettersStoreAndRepaintOnlyOnChange) {
  auto* two = Make<TCounting<TTwoJumper>>();
  auto* three = Make<TCounting<TThreeJumper>>();
  struct Case {
    const char* name;
    std::function<void()> write;
    std::function<int()> count;
  };
  // The cases run in order on the same two controls. So AllowOpen(false) comes after JumperState
  // has moved to jsRight, and it changes only the flag.
  auto twoCount = [&] { return two->invalidations; };
  auto threeCount = [&] { return three->invalidations; };
  const Case cases[] = {
      {"Closed", [&] { two->SetClosed(true); }, twoCount},
      {"two BaseColor", [&] { two->SetBaseColor(clRed); }, twoCount},
      {"two PinColor", [&] { two->SetPinColor(clRed); }, twoCount},
      {"two JumperColor", [&] { two->SetJumperColor(clRed); }, twoCount},
      {"two BorderStyle", [&] { two->SetBorderStyle(TBorderStyle::bsNone); }, twoCount},
      {"two Orientation", [&] { two->SetOrientation(TOrientationType::otDown); }, twoCount},
      {"JumperState", [&] { three->SetJumperState(TJumperState::jsRight); }, threeCount},
      {"three BaseColor", [&] { three->SetBaseColor(clRed); }, threeCount},
      {"three PinColor", [&] { three->SetPinColor(clRed); }, threeCount},
      {"three JumperColor", [&] { three->SetJumperColor(clRed); }, threeCount},
      {"three BorderStyle", [&] { three->SetBorderStyle(TBorderStyle::bsNone); }, threeCount},
      {"three Orientation", [&] { three->SetOrientation(TOrientationType::otLeft); }, threeCount},
      {"AllowOpen", [&] { three->SetAllowOpen(false); }, threeCount},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const int before = k.count();
    // The second write of the same value must not repaint again.
    k.write();
    k.write();
    EXPECT_EQ(k.count() - before, 1);
  }
  EXPECT_TRUE(two->Closed());
  EXPECT_EQ(two->BaseColor(), clRed);
  EXPECT_EQ(three->JumperState(), TJumperState::jsRight);
  EXPECT_FALSE(three->AllowOpen());
}

TEST_F(Jumpers, BackgroundIsTheExactRadioPanelsColourAndButtonFaceElsewhere) {
  struct Case {
    const char* name;
    TWinControl* parent;
    TColor expected;
  };
  auto* radio = new TRadioPanel(&host);
  auto* derived = new TOtherPanel(&host);
  auto* plain = new TPanel(&host);
  for (TWinControl* p : std::vector<TWinControl*>{radio, derived, plain}) {
    p->SetParent(&host);
    p->SetBounds(0, 0, 100, 100);
    // Every parent gets the same teal colour, so only the exact-class check decides what the
    // jumpers show.
    p->SetColor(clTeal);
  }
  const Case cases[] = {
      {"radio panel", radio, clTeal}, {"derived panel", derived, kFace}, {"panel", plain, kFace}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto* two = new TTwoJumper(&host);
    two->SetParent(k.parent);
    auto* three = new TThreeJumper(&host);
    three->SetParent(k.parent);
    three->SetTop(30);
    EXPECT_EQ(FirstDifference(*PaintedPixels(*two), *TwoPinPicture(34, 18, false, true, kTwoPins, k.expected)), "");
    EXPECT_EQ(FirstDifference(*PaintedPixels(*three), *ThreePinPicture(TJumperState::jsOpen, true, k.expected)), "");
    delete two;
    delete three;
  }
}

TEST_F(Jumpers, DisabledJumpersLookTheSame) {
  auto* two = Make<TTwoJumper>();
  auto enabled = PaintedPixels(*two);
  two->SetEnabled(false);
  // Disabling changes nothing in the picture.
  EXPECT_EQ(FirstDifference(*PaintedPixels(*two), *enabled), "");
}

// ---- size swap (shared by all turned drawings) ----------------------------------------------

TEST_F(Jumpers, QuarterTurnsSwapTheSizeAtThePaintAfterTheFirst) {
  struct Case {
    const char* name;
    std::vector<TOrientationType> writes;
    int width, height;  // after the next paint
  };
  using O = TOrientationType;
  // The pending swap is a flag, not a count: a left write followed by a right write still gives
  // one swap. A half turn to otDown leaves the size alone.
  const Case cases[] = {
      {"up to right", {O::otRight}, 18, 34},
      {"up to down", {O::otDown}, 34, 18},
      {"up to left to right", {O::otLeft, O::otRight}, 18, 34},
      // The setter never clears a pending swap, even when the turn is undone before a paint.
      {"up to right to up", {O::otRight, O::otUp}, 18, 34},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto* j = Make<TTwoJumper>();
    // A first paint, so the writes below fall after it and their swap happens at the next paint.
    PaintedPixels(*j);
    for (O o : k.writes) j->SetOrientation(o);
    EXPECT_EQ(j->Width(), 34);  // only a paint swaps
    auto p = PaintedPixels(*j);
    EXPECT_EQ(j->Width(), k.width);
    EXPECT_EQ(j->Height(), k.height);
    // The paint that swapped the size also cleared the flag.
    EXPECT_FALSE(j->Drawing().SizeSwapPending());
    // Painted again in its new shape, it shows the turned picture.
    if (k.writes.back() == O::otRight) {
      EXPECT_EQ(FirstDifference(*PaintedPixels(*j), *Turned(*TwoPinPicture(34, 18, false, true, kTwoPins), O::otRight)),
                "");
    }
    delete j;
  }
}

TEST_F(Jumpers, AQuarterTurnBeforeTheFirstPaintKeepsTheStoredSize) {
  auto* j = Make<TThreeJumper>();
  j->SetBounds(0, 0, 18, 43);
  // The stored size is already sideways. The turn sets the swap flag, but the first paint clears
  // it without swapping, and a second paint leaves the size alone.
  j->SetOrientation(TOrientationType::otRight);
  EXPECT_TRUE(j->Drawing().SizeSwapPending());
  PaintedPixels(*j);
  PaintedPixels(*j);
  EXPECT_EQ(j->Width(), 18);
  EXPECT_EQ(j->Height(), 43);
  EXPECT_FALSE(j->Drawing().SizeSwapPending());
  EXPECT_TRUE(j->Drawing().HasPainted());
}

// ---- three-pin jumper -------------------------------------------------------------------

TEST_F(Jumpers, NewThreePinJumperHasTheDocumentedDefaults) {
  auto* j = Make<TThreeJumper>();
  EXPECT_EQ(j->Width(), 43);
  EXPECT_EQ(j->Height(), 18);
  EXPECT_EQ(j->JumperState(), TJumperState::jsOpen);
  EXPECT_TRUE(j->AllowOpen());
  EXPECT_EQ(j->Orientation(), TOrientationType::otUp);
  EXPECT_EQ(j->BaseColor(), clGray);
  EXPECT_EQ(j->PinColor(), clYellow);
  EXPECT_EQ(j->JumperColor(), clMaroon);
  EXPECT_EQ(j->BorderStyle(), TBorderStyle::bsSingle);
  EXPECT_TRUE(j->ControlStyle().Contains(TControlStyleKind::csReplicatable));
}

TEST_F(Jumpers, ThreePinUprightPicturesMatchTheWorkedExample) {
  for (TJumperState s : {TJumperState::jsOpen, TJumperState::jsLeft, TJumperState::jsRight}) {
    for (bool single : {true, false}) {
      SCOPED_TRACE(std::string(kJumperStateNames[static_cast<int>(s)]) + (single ? " bsSingle" : " bsNone"));
      auto* j = Make<TThreeJumper>();
      j->SetJumperState(s);
      j->SetBorderStyle(single ? TBorderStyle::bsSingle : TBorderStyle::bsNone);
      EXPECT_EQ(FirstDifference(*PaintedPixels(*j), *ThreePinPicture(s, single)), "");
      delete j;
    }
  }
  // bsNone with jsRight: no black line on the base, the cap keeps its own.
  auto* j = Make<TThreeJumper>();
  j->SetJumperState(TJumperState::jsRight);
  j->SetBorderStyle(TBorderStyle::bsNone);
  auto p = PaintedPixels(*j);
  EXPECT_EQ(PixelAt(*p, 1, 9), clGray);
  // bsNone leaves the base without an outline at x = 1, while the jsRight cap keeps its black
  // edges at x = 15 and x = 42.
  EXPECT_EQ(PixelAt(*p, 15, 9), clBlack);
  EXPECT_EQ(PixelAt(*p, 42, 9), clBlack);
  EXPECT_EQ(PixelAt(*p, 21, 9), clYellow);
}

TEST_F(Jumpers, ThreePinClicksCycleThroughTheAllowedStates) {
  using S = TJumperState;
  struct Case {
    const char* name;
    bool allowOpen;
    S start;
    std::vector<S> afterClicks;
  };
  // With AllowOpen, clicks cycle open, left, right, open; without it, they cycle left, right.
  // OnClick records the state after each click's step.
  const Case cases[] = {
      {"AllowOpen", true, S::jsOpen, {S::jsLeft, S::jsRight, S::jsOpen, S::jsLeft}},
      {"no AllowOpen", false, S::jsLeft, {S::jsRight, S::jsLeft, S::jsRight}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto* j = Make<TThreeJumper>();
    j->SetAllowOpen(k.allowOpen);
    j->SetJumperState(k.start);
    std::vector<S> seen;
    j->SetOnClick(TNotifyEvent::FromFunction([&](TObject*) { seen.push_back(j->JumperState()); }));
    for (std::size_t i = 0; i < k.afterClicks.size(); ++i) j->Click();
    EXPECT_EQ(seen, k.afterClicks);
    delete j;
  }
}

TEST_F(Jumpers, AllowOpenKeepsTheCapOn) {
  auto* j = Make<TCounting<TThreeJumper>>();
  j->SetAllowOpen(false);
  EXPECT_EQ(j->JumperState(), TJumperState::jsLeft);  // moved out of jsOpen
  const int before = j->invalidations;
  j->SetJumperState(TJumperState::jsOpen);  // ignored, no error, no repaint
  EXPECT_EQ(j->JumperState(), TJumperState::jsLeft);
  EXPECT_EQ(j->invalidations, before);
  j->SetJumperState(TJumperState::jsRight);
  // Allowing or disallowing open again leaves a capped state where it is.
  j->SetAllowOpen(true);
  EXPECT_EQ(j->JumperState(), TJumperState::jsRight);
  j->SetAllowOpen(false);
  EXPECT_EQ(j->JumperState(), TJumperState::jsRight);
}

// ---- restoring from a layout ------------------------------------------------------------

TEST_F(Jumpers, LayoutRestoresInDeclaredOrderAndKeepsTheStoredShape) {
  // Registers the setup controls, so the reader can create them by class name.
  RegisterSetupCtrls();
  const char* text = R"(
    Form1: TForm {
      ClientWidth = 200
      ClientHeight = 100
      LoadJumper: TTwoJumper { Orientation = otRight  Left = 4  Top = 4  Width = 18  Height = 34  Closed = True }
      ClockJumper: TThreeJumper { AllowOpen = False  Left = 40  Top = 4 }
      Stated: TThreeJumper { AllowOpen = False  JumperState = jsRight  Left = 40  Top = 40 }
    }
  )";
  std::unique_ptr<TComponent> root(ReadLayoutCreate(text, "jumpers.layout"));
  auto* form = static_cast<TForm*>(root.get());
  auto* load = static_cast<TTwoJumper*>(form->FindComponent("LoadJumper"));
  auto* clock = static_cast<TThreeJumper*>(form->FindComponent("ClockJumper"));
  auto* stated = static_cast<TThreeJumper*>(form->FindComponent("Stated"));
  // AllowOpen = False alone moves ClockJumper off jsOpen to jsLeft. Stated, which also gives its
  // state, ends at jsRight.
  EXPECT_EQ(clock->JumperState(), TJumperState::jsLeft);
  EXPECT_EQ(stated->JumperState(), TJumperState::jsRight);
  EXPECT_TRUE(load->Closed());
  // Painted twice, the control keeps its stored 18 x 34 size, and the picture is the closed
  // upright one turned to otRight.
  auto p = PaintedPixels(*load);
  PaintedPixels(*load);
  EXPECT_EQ(load->Width(), 18);
  EXPECT_EQ(load->Height(), 34);
  EXPECT_EQ(FirstDifference(*p, *Turned(*TwoPinPicture(34, 18, true, true, kTwoPins), TOrientationType::otRight)), "");

  // The declared defaults that decide what a layout stores.
  const TClassInfo& two = TTwoJumper::StaticClassInfo();
  EXPECT_EQ(two.FindProperty("Orientation")->Default, "otUp");
  EXPECT_EQ(two.FindProperty("BaseColor")->Default, "clGray");
  EXPECT_LT(TThreeJumper::StaticClassInfo().PropertyIndex("JumperState"),
            TThreeJumper::StaticClassInfo().PropertyIndex("AllowOpen"));
}

TEST_F(Jumpers, LayoutRejectsUnknownOrientationNames) {
  RegisterSetupCtrls();
  const char* text = "Form1: TForm {\n  J: TTwoJumper {\n    Orientation = otSideways\n  }\n}\n";
  try {
    // The reader returns a new root. It is deleted if no error comes, and the test then fails.
    delete ReadLayoutCreate(text, "bad.layout");
    FAIL() << "no error";
  } catch (const ELayoutError& e) {
    EXPECT_EQ(e.Line(), 3);
    EXPECT_EQ(e.Property(), "Orientation");
  }
}

}  // namespace
