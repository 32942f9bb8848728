// The highlight circle: its defaults, the shaded ring, the three looks built from what lies
// beneath it, the title's derived names, panel linking, and the highlight group.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/ClassInfo.h"
#include "setupctrls/Register.h"
#include "setupctrls/ShadeRing.h"
#include "support/BoardTesting.h"
#include "support/FakeDialogs.h"

namespace {

using board_testing::FillVaried;
using board_testing::TBoard;
using dialog_testing::TDialogsInPlace;

// One 32-bit pixel in memory order: blue, green, red, then the fourth byte. Defaulted equality and
// the stream operator below let the assertions compare pixels and print them.
struct TPixel {
  int B, G, R, Fourth;
  friend bool operator==(const TPixel&, const TPixel&) = default;
};

std::ostream& operator<<(std::ostream& out, const TPixel& p) {
  return out << "(b " << p.B << ", g " << p.G << ", r " << p.R << ", fourth " << p.Fourth << ")";
}

// Four bytes per pixel, so the test bitmaps must be 32-bit.
TPixel At(const TBitmap& bitmap, int x, int y) {
  const std::uint8_t* p = bitmap.ScanLine(y) + 4 * x;
  return {p[0], p[1], p[2], p[3]};
}

// The ring as its definition reads, one pixel at a time, in single precision; the final sums in
// double, rounded halves to even.
TPixel ReferenceRing(TPixel base, int x, int y, int a, int b, TColor color, float strength, bool core) {
  // Maps x in 0..a and y in 0..b to -1..1. With a = 64, for example, x = 32 gives u = 0 and x = 4
  // gives u = -0.875.
  const float sx = 2.0f / a, sy = 2.0f / b;
  const float u = x * sx - 1.0f, v = y * sy - 1.0f;
  const float d = u * u + v * v;
  // Pixels on or outside the unit circle keep their base, which includes the corners and (0, 32),
  // where u = -1.
  if (d >= 1.0f) return base;
  // Inside radius 0.77 (0.5929 being 0.77 squared) a flat tint weight of 0.16 applies.
  float h = 0.16f;
  if (!(d < 0.5929)) {
    // The ring weight is 1 at radius 0.875 and falls by 8 per unit of radius, reaching 0 at 0.75
    // and at 1.0.
    h = 1.0f - std::fabs(std::sqrt(d) - 0.875f) * 8.0f;
    if (core) {
      h = 2.0f * h;
      // With a core the weight doubles. Within 1/16 of radius 0.875 it exceeds 1, so the base
      // turns white with fourth byte 0 and the weight folds back to 2 - h; at exactly 0.875 that
      // leaves pure white.
      if (h > 1.0f) {
        base = {255, 255, 255, 0};
        h = 2.0f - h;
      }
    }
  }
  const float alpha = h * strength, m = 1.0f - alpha;
  // Mixed in double, with nearbyint rounding halves to even in the default rounding mode; the
  // fourth byte is kept from the base.
  auto mix = [&](int channel, int ring) { return static_cast<int>(std::nearbyint(double(channel) * m + double(ring) * alpha)); };
  return {mix(base.B, GetBValue(color)), mix(base.G, GetGValue(color)), mix(base.R, GetRValue(color)), base.Fourth};
}

struct TLookCase {
  const char* name;
  float strength;
  bool core;
};
// The rest, half and full strengths of the htSettings type; only the full look has the core.
const TLookCase kSettingsLooks[] = {{"rest", 0.5f, false}, {"half", 0.75f, false}, {"full", 1.0f, true}};

TEST(ShadeRing, MatchesTheSinglePrecisionDefinitionOnEveryPixel) {
  for (auto [w, h] : {std::pair{65, 65}, {47, 59}}) {
    for (const TLookCase& look : kSettingsLooks) {
      TBitmap bitmap(w, h), original(w, h);
      // Both bitmaps are filled alike by FillVaried, so the original gives the reference pixel for
      // each position.
      FillVaried(bitmap);
      FillVaried(original);
      // The circle spans a = w - 1 by b = h - 1, just as the later tests pass 46 and 58 for a 47
      // by 59 circle.
      ShadeRing(bitmap, w - 1, h - 1, clYellow, look.strength, look.core);
      int changed = 0;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          const TPixel expected = ReferenceRing(At(original, x, y), x, y, w - 1, h - 1, clYellow, look.strength, look.core);
          // ASSERT stops at the first pixel that differs, so a broken ring reports one position
          // rather than thousands.
          ASSERT_EQ(At(bitmap, x, y), expected) << w << " x " << h << " " << look.name << " at " << x << ", " << y;
          changed += !(At(bitmap, x, y) == At(original, x, y));
        }
      // More than half the pixels must change, so a ring that draws nothing cannot pass.
      EXPECT_GT(changed, w * h / 2) << look.name;
    }
  }
}

TEST(ShadeRing, WorkedExampleOnA65By65Circle) {
  const TPixel grey{100, 100, 100, 7};
  TBitmap bitmap(65, 65);
  auto fill = [&] {
    for (int y = 0; y < 65; ++y)
      for (int x = 0; x < 65; ++x) {
        std::uint8_t* p = bitmap.ScanLine(y) + 4 * x;
        p[0] = p[1] = p[2] = 100;
        // The fourth byte is set to 7 to show whether the ring keeps it or, in the core, clears
        // it.
        p[3] = 7;
      }
  };
  // At (4, 32) the radius is exactly 0.875: halfway to yellow, three quarters yellow, pure white.
  // The centre gets the tint 0.16 x strength; (0, 32) and the corners are outside.
  struct TExpect {
    float strength;
    bool core;
    TPixel atRing;
    TPixel atCentre;
  };
  // Yellow has no blue, so at the centre blue is 100 x m, while green and red mix toward 255 with
  // alpha 0.16 x s.
  const auto tint = [](float s) {
    const float a = 0.16f * s, m = 1.0f - a;
    const int grey100 = static_cast<int>(std::nearbyint(100.0 * m));
    const int full = static_cast<int>(std::nearbyint(100.0 * m + 255.0 * a));
    return TPixel{grey100, full, full, 7};
  };
  // At (4, 32) the weight is 1. At s = 0.5, blue is 50 and green and red are 50 + 127.5 = 177.5,
  // which rounds to the even 178. At s = 0.75, blue is 25 and green and red are 25 + 191.25, which
  // gives 216. The core case turns the pixel white.
  for (const TExpect& e : {TExpect{0.5f, false, {50, 178, 178, 7}, tint(0.5f)},
                           TExpect{0.75f, false, {25, 216, 216, 7}, tint(0.75f)},
                           TExpect{1.0f, true, {255, 255, 255, 0}, tint(1.0f)}}) {
    fill();
    ShadeRing(bitmap, 64, 64, clYellow, e.strength, e.core);
    EXPECT_EQ(At(bitmap, 4, 32), e.atRing) << e.strength;
    EXPECT_EQ(At(bitmap, 32, 32), e.atCentre) << e.strength;
    // Pixels outside the circle keep the grey and its fourth byte 7.
    for (auto [x, y] : {std::pair{0, 32}, {0, 0}, {64, 0}, {0, 64}, {64, 64}})
      EXPECT_EQ(At(bitmap, x, y), grey) << e.strength << " at " << x << ", " << y;
  }
}

TEST(ShadeRing, ACircleBelowTwoPixelsKeepsItsPixels) {
  // When w - 1 or h - 1 is below 1, no pixel changes; zero sizes are included.
  for (auto [w, h] : {std::pair{1, 1}, {1, 40}, {40, 1}, {0, 0}, {0, 5}}) {
    TBitmap bitmap(w, h), original(w, h);
    FillVaried(bitmap);
    FillVaried(original);
    ShadeRing(bitmap, w - 1, h - 1, clYellow, 1.0f, true);
    // The w > 0 guard skips the row comparison for bitmaps of zero width.
    for (int y = 0; w > 0 && y < h; ++y)
      EXPECT_EQ(std::memcmp(bitmap.ScanLine(y), original.ScanLine(y), 4 * w), 0) << w << " x " << h;
  }
  // Told a larger size than the bitmap has, it stays inside the bitmap.
  TBitmap small(3, 3);
  // No assertion follows: the test passes if the call returns.
  ShadeRing(small, 64, 64, clYellow, 1.0f, true);
}

TEST(BoardHighlight, NewCircleAndPublishedList) {
  TBoardHighlight circle(nullptr);
  EXPECT_EQ(circle.Width(), 65);
  EXPECT_EQ(circle.Height(), 65);
  EXPECT_EQ(circle.HighlightType(), THighlightType::htSettings);
  EXPECT_EQ(circle.RingColor(), clYellow);
  EXPECT_EQ(circle.RestStrength(), 0.5f);
  EXPECT_EQ(circle.HalfStrength(), 0.75f);
  EXPECT_EQ(circle.FullStrength(), 1.0f);
  EXPECT_TRUE(circle.CreatePopup());
  EXPECT_EQ(circle.RadioPanel(), nullptr);
  EXPECT_EQ(circle.Title(), "");
  EXPECT_FALSE(circle.Lit() || circle.PopupActive() || circle.Pinned() || circle.FirstPaintDone());
  EXPECT_EQ(circle.Popup(), nullptr);
  EXPECT_TRUE(circle.ControlStyle().Contains(TControlStyleKind::csReplicatable));

  std::vector<std::string> names;
  // The published properties in their listed order, collected by name from the class information.
  for (const TPropInfo& p : TBoardHighlight::StaticClassInfo().Properties()) names.push_back(p.Name);
  EXPECT_EQ(names, (std::vector<std::string>{
                       "Tag", "Left", "Top", "Width", "Height", "Hint", "Cursor", "CreatePopup", "HighlightType",
                       "RadioPanel", "Title", "Align", "Anchors", "Enabled", "Constraints.MinWidth",
                       "Constraints.MinHeight", "Constraints.MaxWidth", "Constraints.MaxHeight", "ParentShowHint",
                       "ShowHint", "Visible", "OnClick", "OnMouseDown", "OnMouseMove", "OnMouseUp"}));
  const TClassInfo& info = TBoardHighlight::StaticClassInfo();
  // Defaults are stored as text.
  EXPECT_EQ(info.FindProperty("CreatePopup")->Default, "True");
  EXPECT_EQ(info.FindProperty("HighlightType")->Default, "htSettings");
  // Once registered, a lookup by class name returns the same class information.
  RegisterSetupCtrls();
  EXPECT_EQ(FindClass("TBoardHighlight"), &TBoardHighlight::StaticClassInfo());

  struct TTypeRow {
    THighlightType type;
    TColor ring;
    float rest, half, full;
  };
  // The type alone sets the ring colour and all three strengths; htOptions is blue, with a rest
  // strength of 0.25.
  for (const TTypeRow& row : {TTypeRow{THighlightType::htOptions, clBlue, 0.25f, 0.5f, 1.0f},
                              TTypeRow{THighlightType::htCalibration, clRed, 0.5f, 0.75f, 1.0f},
                              TTypeRow{THighlightType::htSettings, clYellow, 0.5f, 0.75f, 1.0f}}) {
    circle.SetHighlightType(row.type);
    EXPECT_EQ(circle.RingColor(), row.ring);
    EXPECT_EQ(circle.RestStrength(), row.rest);
    EXPECT_EQ(circle.HalfStrength(), row.half);
    EXPECT_EQ(circle.FullStrength(), row.full);
  }
}

TEST(BoardHighlight, TitleGivesCaptionAndIdentifier) {
  struct TRow {
    const char* title;
    const char* caption;
    const char* ident;
  };
  TBoardHighlight circle(nullptr);
  // The caption drops every "&". The identifier keeps only letters, digits and underscores, and
  // drops digits at its start: "12/34" leaves "1234", which is all digits and so comes out empty.
  for (const TRow& row : {TRow{"Termination &Load", "Termination Load", "TerminationLoad"},
                          {"&CLKX1/CLKX4", "CLKX1/CLKX4", "CLKX1CLKX4"},
                          {"&IRQ Level", "IRQ Level", "IRQLevel"},
                          {"&Base Address", "Base Address", "BaseAddress"},
                          {"_ok9", "_ok9", "_ok9"},
                          {"9 lives & more", "9 lives  more", "livesmore"},
                          {"&&", "", ""},
                          {"12/34", "12/34", ""},
                          {"", "", ""}}) {
    circle.SetTitle(row.title);
    EXPECT_EQ(circle.PopupCaption(), row.caption) << row.title;
    EXPECT_EQ(circle.TitleIdent(), row.ident) << row.title;
  }
}

// The three looks from the board image's pixels under the circle, and the one that paints.
// The pixels of the board image under the circle's rectangle with the circle itself not painted.
void Beneath(TBoard& board, TBoardHighlight& circle, TBitmap& beneath) {
  // The circle is hidden so that PaintTo renders the board image without it, and it is shown again
  // afterwards.
  circle.SetVisible(false);
  TBitmap withoutCircle;
  board.image->PaintTo(withoutCircle);
  const TRect r = circle.BoundsRect();
  beneath.SetSize(r.Width(), r.Height());
  // Copies the circle's bounds out of that render into a bitmap of the circle's size.
  beneath.Canvas().CopyRect(Rect(0, 0, r.Width(), r.Height()), withoutCircle.Canvas(), r);
  circle.SetVisible(true);
}

TEST(BoardHighlight, LooksAreBuiltOnceFromThePixelsBeneathAndPaintByLitAndActive) {
  TBoard board;
  TBoardHighlight* below = board.Circle("Below", "&Below", Bounds(10, 10, 65, 65));
  // Below spans 10 to 75 and so overlaps Circle; the pixels beneath Circle therefore include
  // Below's ring.
  TBoardHighlight* circle = board.Circle("Circle", "&Ring", Bounds(40, 30, 47, 59));
  // Popups are off, so that entering a circle opens no window.
  below->SetCreatePopup(false);
  circle->SetCreatePopup(false);

  // What the circle covers before it paints: the picture with the earlier circle's ring on it.
  board.Paint();
  TBitmap beneath;
  Beneath(board, *circle, beneath);
  ASSERT_TRUE(circle->FirstPaintDone());
  struct TLook {
    const TBitmap& bitmap;
    float strength;
    bool core;
  };
  // Each look must equal the pixels beneath shaded with the yellow settings ring at that look's
  // strength, with a = 46 and b = 58 for the 47 by 59 circle.
  for (const TLook& look : {TLook{circle->RestBitmap(), 0.5f, false}, TLook{circle->HalfBitmap(), 0.75f, false},
                            TLook{circle->FullBitmap(), 1.0f, true}}) {
    TBitmap expected;
    expected.Assign(beneath);
    ShadeRing(expected, 46, 58, clYellow, look.strength, look.core);
    ASSERT_EQ(look.bitmap.Width(), 47);
    for (int y = 0; y < 59; ++y)
      ASSERT_EQ(std::memcmp(look.bitmap.ScanLine(y), expected.ScanLine(y), 4 * 47), 0) << look.strength << " row " << y;
  }

  // A later change of type keeps the colours drawn at the first paint.
  circle->SetHighlightType(THighlightType::htOptions);
  struct TState {
    bool lit, active;
    const TBitmap& look;
  };
  // Neither lit nor active paints the rest look, either one alone paints the half look, and both
  // together paint the full look.
  for (const TState& s : {TState{false, false, circle->RestBitmap()}, TState{true, false, circle->HalfBitmap()},
                          TState{false, true, circle->HalfBitmap()}, TState{true, true, circle->FullBitmap()}}) {
    // Word 1 keeps the notice within this circle, as the group test shows, so only this circle
    // lights.
    if (s.lit) circle->Perform(CM_MOUSEENTER, 1, 0);
    else circle->Unlight();
    circle->SetGroupActive(s.active, false);
    board.Paint();
    const TRect r = circle->BoundsRect();
    // The board surface at the circle's position must match the chosen look row by row.
    for (int y = 0; y < r.Height(); ++y)
      ASSERT_EQ(std::memcmp(board.surface.ScanLine(r.Top + y) + 4 * r.Left, s.look.ScanLine(y), 4 * r.Width()), 0)
          << "lit " << s.lit << " active " << s.active << " row " << y;
  }
}

// The lit looks may be shaded after the first paint (at the first idle moment, or when first
// needed): still from the pixels and the ring of that paint, whatever changed since.
TEST(BoardHighlight, LitLooksKeepThePixelsAndRingOfTheFirstPaint) {
  // Runs once with the lit looks built at the idle moment, and once with them built when first
  // read.
  for (const bool idleFirst : {false, true}) {
    SCOPED_TRACE(idleFirst ? "idle moment first" : "looks read first");
    TBoard board;
    TBoardHighlight* circle = board.Circle("Circle", "&Ring", Bounds(40, 30, 47, 59));
    circle->SetCreatePopup(false);
    board.Paint();
    ASSERT_TRUE(circle->FirstPaintDone());
    TBitmap beneath;
    Beneath(board, *circle, beneath);

    // After the first paint both the type and the image change, yet the expected looks below still
    // use the first paint's pixels and the yellow settings strengths.
    circle->SetHighlightType(THighlightType::htOptions);  // another ring colour and strengths
    board.image->Picture().SetGraphic(std::make_unique<TBitmap>(300, 200));  // other pixels beneath
    board.Paint();
    if (idleFirst) Application->Idle();
    // Only the half and full looks are checked; the rest look is not among them.
    for (const TLookCase& look : {kSettingsLooks[1], kSettingsLooks[2]}) {
      const TBitmap& bitmap = look.core ? circle->FullBitmap() : circle->HalfBitmap();
      TBitmap expected;
      expected.Assign(beneath);
      ShadeRing(expected, 46, 58, clYellow, look.strength, look.core);
      ASSERT_EQ(bitmap.Width(), 47);
      for (int y = 0; y < 59; ++y)
        ASSERT_EQ(std::memcmp(bitmap.ScanLine(y), expected.ScanLine(y), 4 * 47), 0) << look.name << " row " << y;
    }
  }
}

TEST(BoardHighlight, InTheDesignerTheLooksFollowEveryPaint) {
  TBoard board;
  TBoardHighlight* circle = board.Circle("Circle", "&Ring", Bounds(10, 10, 65, 65));
  board.form->SetDesigning(true);
  board.Paint();
  // In the designer the looks follow the current type, so the ring pixel at (4, 32) changes after
  // the switch to htOptions, and FirstPaintDone stays false.
  const TPixel yellowish = At(circle->RestBitmap(), 4, 32);
  circle->SetHighlightType(THighlightType::htOptions);
  board.Paint();
  EXPECT_NE(At(circle->RestBitmap(), 4, 32), yellowish);
  EXPECT_FALSE(circle->FirstPaintDone());
  EXPECT_EQ(board.menu->Items()->Count(), 2);  // a designed circle enters no menu
}

TEST(BoardHighlight, GroupIsSameTitleAndTypeOfExactCirclesOnOneBoardImage) {
  TBoard board;
  class TDerived : public TBoardHighlight {
   public:
    using TBoardHighlight::TBoardHighlight;
    const TClassInfo& ClassType() const override { return info; }
    TClassInfo info{"TDerivedHighlight", &TBoardHighlight::StaticClassInfo(), nullptr};
  };
  TBoardHighlight* a = board.Circle("A", "&Base Address", Bounds(0, 0, 20, 20));
  TBoardHighlight* b = board.Circle("B", "&Base Address", Bounds(30, 0, 20, 20));
  TBoardHighlight* lower = board.Circle("Lower", "&base Address", Bounds(60, 0, 20, 20));
  TBoardHighlight* options =
      board.Circle("Options", "&Base Address", Bounds(90, 0, 20, 20), nullptr, THighlightType::htOptions);
  auto* derived = new TDerived(board.form);
  derived->SetParent(board.image);
  derived->SetTitle("&Base Address");
  // A group holds only circles whose class is exactly TBoardHighlight, with the same board image,
  // the same type and the same title, case included. This puts "&base Address", htOptions and the
  // derived class outside a's group.
  EXPECT_EQ(a->GroupMembers(), (std::vector<TBoardHighlight*>{a, b}));
  EXPECT_TRUE(lower->GroupMembers() == std::vector<TBoardHighlight*>{lower});
  EXPECT_TRUE(options->GroupMembers() == std::vector<TBoardHighlight*>{options});
  EXPECT_TRUE(derived->GroupMembers().empty());

  // On a parent that is not exactly a board image there is no group, not even the circle itself.
  TPanel plain(nullptr);
  auto* loose = new TBoardHighlight(&plain);
  loose->SetParent(&plain);
  EXPECT_TRUE(loose->GroupMembers().empty());

  // Entering one member lights the group; with no window it stays lit when the mouse leaves.
  for (TBoardHighlight* c : {a, b, lower}) c->SetCreatePopup(false);
  // The notice, sent with word 0, reaches the whole group; without a popup window the group stays
  // lit after the leave.
  b->Perform(CM_MOUSEENTER, 0, 0);
  b->Perform(CM_MOUSELEAVE, 0, 0);
  EXPECT_TRUE(a->Lit() && b->Lit());
  EXPECT_FALSE(lower->Lit());
  // A notice passed on within the group (word 1) goes no further.
  a->Unlight();
  b->Unlight();
  lower->Perform(CM_MOUSEENTER, 1, 0);
  EXPECT_TRUE(lower->Lit());
  EXPECT_FALSE(a->Lit() || b->Lit());
}

TEST(BoardHighlight, GroupActivationBringsEveryMemberToTheTop) {
  TBoard board;
  TBoardHighlight* a1 = board.Circle("A1", "A", Bounds(0, 0, 20, 20));
  TBoardHighlight* other = board.Circle("Other", "O", Bounds(0, 0, 20, 20));
  TBoardHighlight* a2 = board.Circle("A2", "A", Bounds(0, 0, 20, 20));
  TBoardHighlight* a3 = board.Circle("A3", "A", Bounds(0, 0, 20, 20));
  TBoardHighlight* last = board.Circle("Last", "L", Bounds(0, 0, 20, 20));
  // Activation moves the group to the end of the image's controls, a2 first and then a1 and a3 in
  // their earlier order; it also flags all three as active.
  a2->SetGroupActive(true, true);
  std::vector<TControl*> order;
  for (int i = 0; i < board.image->ControlCount(); ++i) order.push_back(board.image->Controls(i));
  EXPECT_EQ(order, (std::vector<TControl*>{other, last, a2, a1, a3}));
  for (TBoardHighlight* c : {a1, a2, a3}) EXPECT_TRUE(c->PopupActive()) << c->Name();
  EXPECT_FALSE(other->PopupActive() || last->PopupActive());
}

TEST(BoardHighlight, LinkingAPanelOfAnotherGroupIsRefused) {
  TBoard board;
  TRadioPanel* panel = board.Panel("BasePanel", Bounds(0, 0, 100, 50));
  TRadioPanel* spare = board.Panel("SparePanel", Bounds(0, 0, 100, 50));
  // Base1 and Base2 share a title and a type, so they form one group that shares BasePanel.
  TBoardHighlight* base1 = board.Circle("Base1", "&Base Address", Bounds(0, 0, 20, 20), panel);
  TBoardHighlight* base2 = board.Circle("Base2", "&Base Address", Bounds(30, 0, 20, 20), panel);
  TBoardHighlight* irq = board.Circle("IRQ", "&IRQ Level", Bounds(60, 0, 20, 20));
  EXPECT_EQ(base2->RadioPanel(), panel);  // the same group shares it

  {
    TDialogsInPlace dialogs;
    // TDialogsInPlace collects the texts of any boxes shown; at run time the link is refused
    // without showing one.
    irq->SetRadioPanel(panel);  // at run time: silent
    EXPECT_EQ(irq->RadioPanel(), nullptr);
    EXPECT_TRUE(dialogs->Texts().empty());
  }
  board.form->SetDesigning(true);
  {
    TDialogsInPlace dialogs;
    irq->SetRadioPanel(panel);
    EXPECT_EQ(irq->RadioPanel(), nullptr);
    EXPECT_EQ(dialogs->Texts(), std::vector<std::string>{"BasePanel has already been assigned to Base1."});
  }
  // The answer is the box's reply: IDNO leaves Base2 on the old panel, and IDYES moves it to the
  // spare as well.
  for (auto [answer, synchronised] : {std::pair{IDNO, false}, {IDYES, true}}) {
    TDialogsInPlace dialogs(answer);
    base1->SetRadioPanel(spare);
    EXPECT_EQ(base1->RadioPanel(), spare);
    EXPECT_EQ(dialogs->Texts(), std::vector<std::string>{
                                 "Base1's RadioPanel property changed. Synchronize linked component Base2?"});
    EXPECT_EQ(base2->RadioPanel(), synchronised ? spare : panel);
    // Relinking Base1 with the same answer puts both circles back on BasePanel before the next
    // round.
    base1->SetRadioPanel(panel);
  }
  board.form->SetDesigning(false);
  // At run time, clearing Base1's panel asks nothing and leaves Base2 linked.
  base1->SetRadioPanel(nullptr);
  EXPECT_EQ(base1->RadioPanel(), nullptr);
  ASSERT_EQ(base2->RadioPanel(), panel);
  // Deleting the panel clears the reference Base2 held to it.
  delete panel;
  EXPECT_EQ(base2->RadioPanel(), nullptr) << "a destroyed panel is forgotten";
}

}  // namespace
