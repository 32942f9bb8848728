// The base-address switch block: the address text rules, the switch count, the picture of the
// worked example and its variants, the turned pictures and the size swap, and layout restore.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Errors.h"
#include "platform/controls/Forms.h"
#include "platform/layout/LayoutReader.h"
#include "setupctrls/BaseAddress.h"
#include "setupctrls/Register.h"
#include "support/PictureTesting.h"
#include "support/TextTesting.h"

namespace {

using namespace picture_testing;
using text_testing::FromColor;
using text_testing::InkShare;

// ---- address text -------------------------------------------------------------------------

TEST(BaseAddress, NewBlockHasTheDocumentedDefaults) {
  // A block made with no owner, no parent and no layout; the seven-switch mask 0x3F8 is bits 3
  // through 9 of a ten-bit address, which matches the A3 to A9 labels drawn in the pictures below.
  TBaseAddress block(nullptr);
  EXPECT_EQ(block.Width(), 102);
  EXPECT_EQ(block.Height(), 61);
  EXPECT_EQ(block.Orientation(), TOrientationType::otUp);
  EXPECT_EQ(block.BaseAddressStr(), "0");
  EXPECT_EQ(block.AddressValue(), 0u);
  EXPECT_EQ(block.NumSwitches(), 7);
  EXPECT_EQ(block.SwitchMask(), 0x3F8u);
  EXPECT_EQ(block.SwitchColor(), clWhite);
  EXPECT_FALSE(block.OnIsOne());
  EXPECT_FALSE(block.LeftToRight());
  EXPECT_TRUE(block.ControlStyle().Contains(TControlStyleKind::csReplicatable));
  EXPECT_FALSE(block.Drawing().SizeSwapPending());
  EXPECT_FALSE(block.Drawing().HasPainted());
}

// Each case writes an optional first text, then the tested text, and checks the stored text, its
// value and the repaints caused by the tested write alone. For example, "1234" converts to 0x1234,
// and 0x1234 & 0x3F8 gives 0x230. "7" loses all its bits to the mask, and "  $-3f8h " shows that
// spaces, "$", "-" and a trailing "h" are dropped.
TEST(BaseAddress, TextIsFilteredConvertedAndMasked) {
  struct Case {
    std::string before;  // written first ("" for none)
    std::string text;
    std::string expected;
    std::uint32_t value;
    bool repaint;
  };
  const Case cases[] = {
      {"", "200", "200", 0x200, true},
      {"", "0x2f8", "2F8", 0x2F8, true},
      {"", "3FF", "3F8", 0x3F8, true},
      {"", "1234", "230", 0x230, true},
      {"", "FFFFFFFF", "3F8", 0x3F8, true},
      {"", "  $-3f8h ", "3F8", 0x3F8, true},
      {"200", "7", "0", 0, true},
      {"200", "xyz", "200", 0x200, false},
      {"200", "", "200", 0x200, false},
      {"200", "0200", "200", 0x200, false},
      {"2F8", "2fc", "2F8", 0x2F8, false},  // same masked value: the text stays as it was
      {"", "000000000200", "200", 0x200, true},
      {"", "80000000", "0", 0, false},  // the top bit converts, then falls to the mask
  };
  // A fresh counting block for each case, so that repaints counted in one case never carry into
  // the next.
  for (const Case& k : cases) {
    SCOPED_TRACE("'" + k.before + "' then '" + k.text + "'");
    TCounting<TBaseAddress> block(nullptr);
    if (!k.before.empty()) block.SetBaseAddressStr(k.before);
    // The baseline is taken after the optional first write, so only the tested write is counted.
    const int before = block.invalidations;
    block.SetBaseAddressStr(k.text);
    EXPECT_EQ(block.BaseAddressStr(), k.expected);
    EXPECT_EQ(block.AddressValue(), k.value);
    EXPECT_EQ(block.invalidations - before, k.repaint ? 1 : 0);
  }
}

// Only significant digits count toward the eight. "000000000200" is accepted above, but
// "1FFFFFFFF" has nine significant digits. The message quotes the number behind a "$", as the
// second case shows.
TEST(BaseAddress, MoreThanEightSignificantDigitsRaiseAndChangeNothing) {
  const std::pair<std::string, std::string> cases[] = {
      {"123456789", "'$123456789' is not a valid integer value"},
      {"0x0000001FFFFFFFF", "'$00000001FFFFFFFF' is not a valid integer value"},
  };
  for (const auto& [text, message] : cases) {
    TCounting<TBaseAddress> block(nullptr);
    block.SetBaseAddressStr("200");
    const int before = block.invalidations;
    // The write is expected to throw; if it returns, the loop records a failure and goes on to the
    // next case.
    try {
      block.SetBaseAddressStr(text);
      ADD_FAILURE() << "no error for " << text;
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), message);
    }
    // After the error the text, the value and the repaint count are still those of the "200"
    // write.
    EXPECT_EQ(block.BaseAddressStr(), "200");
    EXPECT_EQ(block.AddressValue(), 0x200u);
    EXPECT_EQ(block.invalidations, before);
  }
}

TEST(BaseAddress, SwitchCountSetsTheMaskOfLaterWritesAndIsClampedToOneToTen) {
  TBaseAddress block(nullptr);
  block.SetBaseAddressStr("3F8");
  // The new count changes the mask at once but leaves the stored address as it was.
  block.SetNumSwitches(4);
  EXPECT_EQ(block.BaseAddressStr(), "3F8");  // not re-masked until the next write
  EXPECT_EQ(block.AddressValue(), 0x3F8u);
  // Writing the same text again applies the four-switch mask 0x3C0 (bits 6 to 9), so 0x3F8 becomes
  // 0x3C0.
  block.SetBaseAddressStr("3F8");
  EXPECT_EQ(block.BaseAddressStr(), "3C0");

  struct Case {
    int written, stored;
    std::uint32_t mask;
  };
  // Counts are clamped to 1 through 10, and the mask keeps the top n of ten bits: n = 1 gives
  // 0x200 and n = 10 gives 0x3FF.
  const Case cases[] = {{1, 1, 0x200}, {10, 10, 0x3FF}, {0, 1, 0x200}, {-3, 1, 0x200}, {11, 10, 0x3FF}, {255, 10, 0x3FF}};
  for (const Case& k : cases) {
    block.SetNumSwitches(k.written);
    EXPECT_EQ(block.NumSwitches(), k.stored) << k.written;
    EXPECT_EQ(block.SwitchMask(), k.mask) << k.written;
  }
  // The last case leaves ten switches, so 0xFFFF masks to 0x3FF.
  block.SetBaseAddressStr("FFFF");
  EXPECT_EQ(block.BaseAddressStr(), "3FF");
}

TEST(BaseAddress, SettersRepaintOnlyOnChange) {
  TCounting<TBaseAddress> block(nullptr);
  // One block serves every entry, so each entry must write a value that differs from what the
  // entries before it left. In "beyond ten", for instance, the first run repaints once on 10, then
  // 12 clamps to 10 and does not repaint; the second run repaints for neither.
  const std::vector<std::pair<const char*, std::function<void()>>> writes = {
      {"SwitchColor", [&] { block.SetSwitchColor(clRed); }},
      {"OnIsOne", [&] { block.SetOnIsOne(true); }},
      {"LeftToRight", [&] { block.SetLeftToRight(true); }},
      {"NumSwitches", [&] { block.SetNumSwitches(4); }},
      {"NumSwitches beyond ten", [&] { block.SetNumSwitches(10); block.SetNumSwitches(12); }},
      {"Orientation", [&] { block.SetOrientation(TOrientationType::otDown); }},
  };
  // Each write runs twice: the first run must repaint exactly once, and the second, which writes
  // the same value, must not repaint.
  for (const auto& [name, write] : writes) {
    const int before = block.invalidations;
    write();
    write();
    EXPECT_EQ(block.invalidations - before, 1) << name;
  }
}

// ---- pictures -------------------------------------------------------------------------------

// The upright picture as the worked example measures it, drawn with the canvas's primitives:
// switch i at x[i], sw wide, labelled A<bits[i]>, its lever at the "ON" edge when on[i].
struct Layout {
  std::vector<int> x;
  int sw;
  std::vector<int> bits;
  std::vector<bool> on;
};

// Picture size, the offset of the second label line, the top row of the green band and the lever
// height, as the expected picture uses them.
constexpr int kW = 102, kH = 61, kFh = 11, kY2 = 38, kLever = 9;

// Builds the expected bitmap: a black body, a green band from row kY2 down, "ON" at the top left,
// and grey slots from row 13 to kY2 - 3. Each slot has "A" and its bit number centred below it,
// and a white lever of kLever rows at the top when on, or at the bottom when off.
std::unique_ptr<TBitmap> SwitchPicture(const Layout& l) {
  auto b = Blank(kW, kH, clBlack);
  TCanvas& c = b->Canvas();
  c.Pen().Color = clBlack;
  c.Brush().Color = clBlack;
  // Pen and brush are both black, so the body rectangle gets no outline of another colour.
  c.Rectangle(0, 0, kW, kY2);
  c.Brush().Color = clGreen;
  c.FillRect(Rect(0, kY2, kW, kH));
  c.Font() = SwitchLabelFont();
  // The clear brush keeps the text from painting a background; the solid brush comes back for the
  // slots.
  c.Brush().Style = TBrushStyle::bsClear;
  c.TextOut(0, 0, "ON");
  c.Brush().Style = TBrushStyle::bsSolid;
  c.Brush().Color = clGray;
  for (int x : l.x) c.Rectangle(x, 13, x + l.sw, kY2 - 3);
  // The width of "A" centres both label lines on the slot's middle, at x + sw/2 - a/2; the digit
  // line uses the same offset.
  const int a = c.TextWidth("A");
  for (std::size_t i = 0; i < l.x.size(); ++i) {
    const int x = l.x[i];
    c.Brush().Style = TBrushStyle::bsClear;
    c.TextOut(x + l.sw / 2 - a / 2, kY2, "A");
    c.TextOut(x + l.sw / 2 - a / 2, kY2 + kFh - 1, std::to_string(l.bits[i]));
    c.Brush().Style = TBrushStyle::bsSolid;
    c.Brush().Color = clWhite;
    // An on lever covers rows 13 to 13 + kLever; an off lever ends at kY2 - 3, the bottom of the
    // slot.
    if (l.on[i]) c.Rectangle(x, 13, x + l.sw, 13 + kLever);
    else c.Rectangle(x, kY2 - 3 - kLever, x + l.sw, kY2 - 3);
  }
  return b;
}

// The seven slot positions of the worked example, 14 pixels apart.
const std::vector<int> kSevenX{3, 17, 31, 45, 59, 73, 87};

class Pictures : public ::testing::Test {
 protected:
  // Each block is owned and parented by the fixture's host and starts at 0x200. Under the
  // seven-switch mask only bit 9 is set, so with OnIsOne false A3 to A8 show their levers at the
  // "ON" edge and A9 does not.
  TBaseAddress* Make() {
    auto* block = new TBaseAddress(&host);
    block->SetParent(&host);
    block->SetBaseAddressStr("200");
    return block;
  }
  THost host;
};

TEST_F(Pictures, UprightPicturesMatchTheWorkedExampleAndItsVariants) {
  struct Case {
    const char* name;
    bool onIsOne, leftToRight;
    Layout layout;
  };
  const Case cases[] = {
      {"worked example: A3..A8 on, A9 off", false, false,
       {kSevenX, 12, {3, 4, 5, 6, 7, 8, 9}, {true, true, true, true, true, true, false}}},
      {"OnIsOne: A9 on, the others off", true, false,
       {kSevenX, 12, {3, 4, 5, 6, 7, 8, 9}, {false, false, false, false, false, false, true}}},
      {"LeftToRight: A9 first, off", false, true,
       {kSevenX, 12, {9, 8, 7, 6, 5, 4, 3}, {false, true, true, true, true, true, true}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto* block = Make();
    block->SetOnIsOne(k.onIsOne);
    block->SetLeftToRight(k.leftToRight);
    // FirstDifference gives an empty string when the two pictures match; otherwise its text
    // appears in the failure.
    EXPECT_EQ(FirstDifference(*PaintedPixels(*block), *SwitchPicture(k.layout)), "");
    // Deleted before the next case, so that only one block is painted on the host at a time.
    delete block;
  }
}

TEST_F(Pictures, LeversAndLabelsStandWhereTheMeasuresSay) {
  auto* block = Make();
  auto p = PaintedPixels(*block);
  // Lever of A3 at the "ON" edge (rows 13 to 21), of A9 at the far edge (rows 26 to 34).
  for (int y = 14; y <= 20; ++y) EXPECT_EQ(PixelAt(*p, 9, y), clWhite) << y;
  // The lever's bottom outline is drawn by the black pen, so the white ends at row 20.
  EXPECT_EQ(PixelAt(*p, 9, 21), clBlack);
  // Column 9 lies inside A3's slot (columns 3 to 14); below the lever the slot's grey runs to row
  // 33, and row 34 is the slot's outline.
  for (int y = 22; y <= 33; ++y) EXPECT_EQ(PixelAt(*p, 9, y), clGray) << y;
  // Column 93 lies inside A9's slot (columns 87 to 98): grey down to row 25, the lever's top
  // outline at row 26, then white.
  for (int y = 14; y <= 25; ++y) EXPECT_EQ(PixelAt(*p, 93, y), clGray) << y;
  for (int y = 27; y <= 33; ++y) EXPECT_EQ(PixelAt(*p, 93, y), clWhite) << y;
  EXPECT_EQ(PixelAt(*p, 93, 34), clBlack);
  // The green band from row 38 to the bottom; the body above it black outside the slots.
  EXPECT_EQ(PixelAt(*p, 101, 37), clBlack);
  EXPECT_EQ(PixelAt(*p, 101, 38), clGreen);
  EXPECT_EQ(PixelAt(*p, 0, 60), clGreen);
  EXPECT_EQ(PixelAt(*p, 2, 20), clBlack);
  // A3's slot ends before column 15 and A4's starts at 17, so column 15 is in the black gap.
  EXPECT_EQ(PixelAt(*p, 15, 20), clBlack);  // the gap between the first two slots
  // Outside the slots and the label band the body is black but for "ON" at the left above the
  // slots: white, its edges in shades of grey.
  text_testing::InkTally on;
  for (int y = 0; y < kY2; ++y) {
    for (int x = 0; x < kW; ++x) {
      const TColor c = PixelAt(*p, x, y);
      // The slot rows, gaps between slots included, are skipped; they are checked against the
      // drawn picture elsewhere.
      const bool inSlots = y >= 13 && y < 35 && x >= 3;
      const bool inOn = y < 13 && x < 30;
      if (inSlots) continue;
      if (!inOn) {
        EXPECT_EQ(c, clBlack) << x << ", " << y;
        continue;
      }
      // InkShare places the colour between black and white; the test requires a share that is not
      // negative.
      const int share = InkShare(FromColor(c), FromColor(clBlack), FromColor(clWhite));
      EXPECT_GE(share, 0) << x << ", " << y;
      on.Add(share);
    }
  }
  // Some ink must be found, so the check cannot pass on a body with no "ON" drawn.
  EXPECT_GT(on.ink + on.shades, 10);
}

TEST_F(Pictures, FourSwitchesAfterTheAddressWasSet) {
  auto* block = Make();
  block->SetBaseAddressStr("3F8");
  // The count changes after the address, so the stored 0x3F8 keeps bits 6 to 9 at 1, which puts
  // every lever at the far edge.
  block->SetNumSwitches(4);
  // sw = trunc(99 / 5) = 19, g = trunc((99 - 76) / 4) = 5: switches at 6, 30, 54 and 78,
  // labelled A6 to A9, all showing a bit of 1 at the far edge.
  const Layout four{{6, 30, 54, 78}, 19, {6, 7, 8, 9}, {false, false, false, false}};
  // Consecutive switches are sw + g = 24 apart, so they sit at 6, 30, 54 and 78.
  EXPECT_EQ(FirstDifference(*PaintedPixels(*block), *SwitchPicture(four)), "");
}

TEST_F(Pictures, OddSizesAndSwitchCountsPaintInsideTheBlock) {
  // Counts 0 and 200 clamp to 1 and 10; sizes down to zero width, combined with a sideways
  // orientation, must paint without raising.
  for (int n : {0, 1, 10, 200}) {
    for (auto [w, h] : {std::pair{102, 61}, {5, 5}, {0, 30}, {1, 1}, {300, 20}}) {
      SCOPED_TRACE(std::to_string(n) + " switches, " + std::to_string(w) + " x " + std::to_string(h));
      auto* block = Make();
      block->SetNumSwitches(n);
      block->SetBounds(0, 0, w, h);
      block->SetOrientation(TOrientationType::otLeft);
      EXPECT_NO_THROW(PaintedPixels(*block));
      delete block;
    }
  }
}

TEST_F(Pictures, EveryOrientationShowsTheUprightPictureTurned) {
  auto* upright = Make();
  // The upright picture is painted once as the reference, and its block is deleted before the
  // turned cases.
  auto expected = PaintedPixels(*upright);
  delete upright;
  for (TOrientationType o : {TOrientationType::otDown, TOrientationType::otLeft, TOrientationType::otRight}) {
    SCOPED_TRACE(kOrientationNames[static_cast<int>(o)]);
    auto* block = Make();
    // Quarter turns first get the swapped 61 x 102 size, so their picture has the same size as the
    // turned reference.
    if (IsSideways(o)) block->SetBounds(0, 0, kH, kW);
    block->SetOrientation(o);
    EXPECT_EQ(FirstDifference(*PaintedPixels(*block), *Turned(*expected, o)), "");
    delete block;
  }
}

TEST_F(Pictures, SizeSwapsOnlyOnQuarterTurnsAfterTheFirstPaint) {
  using O = TOrientationType;
  struct Case {
    O from, to;
    int width, height;
  };
  // Only a change between upright and sideways swaps the size: up to right gives 61 x 102. Right
  // to left and up to down keep 102 x 61, because the first paint with otRight did not swap.
  const Case cases[] = {{O::otUp, O::otRight, 61, 102}, {O::otRight, O::otLeft, 102, 61}, {O::otUp, O::otDown, 102, 61}};
  for (const Case& k : cases) {
    auto* block = Make();
    block->SetOrientation(k.from);
    PaintedPixels(*block);  // the first paint keeps the size, whatever the orientation
    EXPECT_EQ(block->Width(), 102);
    block->SetOrientation(k.to);
    // The new size is expected once the block has painted in its new orientation.
    PaintedPixels(*block);
    EXPECT_EQ(block->Width(), k.width);
    EXPECT_EQ(block->Height(), k.height);
    delete block;
  }
}

// In the layout text the address comes before the switch count, yet the stored text comes out
// masked with four switches: 0x3F8 & 0x3C0 = 0x3C0.
TEST(BaseAddress, LayoutMasksTheStoredAddressWithTheStoredSwitchCount) {
  // Registers the control classes, so the layout reader can create TBaseAddress by its name.
  RegisterSetupCtrls();
  const char* text = R"(
    Form1: TForm {
      ClientWidth = 200
      ClientHeight = 150
      BaseBA: TBaseAddress {
        BaseAddressStr = "3F8"
        Orientation = otRight
        Left = 88  Top = 8  Width = 61  Height = 102
        NumSwitches = 4
      }
      Default: TBaseAddress { Top = 120  Height = 20  BaseAddressStr = "200" }
    }
  )";
  // The root returned by the reader is held in a unique_ptr, which deletes the form it owns.
  std::unique_ptr<TComponent> root(ReadLayoutCreate(text, "base.layout"));
  auto* block = static_cast<TBaseAddress*>(root->FindComponent("BaseBA"));
  EXPECT_EQ(block->BaseAddressStr(), "3C0");
  PaintedPixels(*block);
  PaintedPixels(*block);
  // The layout already gives the sideways block its 61 x 102 size, and two paints leave that size
  // as it is.
  EXPECT_EQ(block->Width(), 61);
  EXPECT_EQ(block->Height(), 102);
  // A block with no NumSwitches in the layout keeps the seven-switch mask, so "200" stays
  // unchanged.
  EXPECT_EQ(static_cast<TBaseAddress*>(root->FindComponent("Default"))->BaseAddressStr(), "200");

  // Where the setter clamps 255 to 10, a count of 256 in a layout makes reading fail with a layout
  // error.
  const char* bad = "Form1: TForm {\n  B: TBaseAddress {\n    NumSwitches = 256\n  }\n}\n";
  // The call is wrapped in delete, so a read that succeeded would not leave its form behind.
  EXPECT_THROW(delete ReadLayoutCreate(bad, "bad.layout"), ELayoutError);
}

}  // namespace
