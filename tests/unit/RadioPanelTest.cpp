// The radio panel: defaults, its explanation lines, the final anchors, the radio step of the
// two-pin jumpers placed in it, hiding itself once in a form designer, and its streaming rules.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/controls/Forms.h"
#include "platform/layout/LayoutReader.h"
#include "platform/layout/Published.h"
#include "platform/controls/StdCtrls.h"
#include "setupctrls/RadioPanel.h"
#include "setupctrls/Register.h"
#include "setupctrls/ThreeJumper.h"
#include "setupctrls/TwoJumper.h"
#include "support/PictureTesting.h"

namespace {

using namespace picture_testing;

// kLeftTop is what a new panel starts with for both FinalAnchors and Anchors; kAll adds the right
// and bottom sides, so a change from one set to the other shows in Anchors.
const TAnchors kLeftTop{TAnchorKind::akLeft, TAnchorKind::akTop};
const TAnchors kAll{TAnchorKind::akLeft, TAnchorKind::akTop, TAnchorKind::akRight, TAnchorKind::akBottom};

// Derived classes take no part in the exact-class tests of the radio step.
class TDerivedJumper : public TTwoJumper {
  DECLARE_CLASS_INFO()

 public:
  using TTwoJumper::TTwoJumper;
};

// Registering TDerivedJumper with TTwoJumper as its parent, under its own name and with an empty
// property callback, gives it a class of its own, so a check for exactly TTwoJumper no longer
// matches it.
const TClassInfo& TDerivedJumper::StaticClassInfo() {
  static const TClassInfo info = MakeClassInfo<TDerivedJumper, TTwoJumper>("TDerivedJumper", [](auto&) {});
  return info;
}

// TDerivedPanel has its own class in the same way, so a radio step that runs only in an exact
// TRadioPanel skips it.
class TDerivedPanel : public TRadioPanel {
  DECLARE_CLASS_INFO()

 public:
  using TRadioPanel::TRadioPanel;
};

const TClassInfo& TDerivedPanel::StaticClassInfo() {
  static const TClassInfo info = MakeClassInfo<TDerivedPanel, TRadioPanel>("TDerivedPanel", [](auto&) {});
  return info;
}

// A bare panel is 194 by 100, hidden, without outer bevel, with MemoHeight 58 and left-top
// anchors. Setting its name leaves the caption empty.
TEST(RadioPanel, NewPanelIsAHiddenPlainContainer) {
  TRadioPanel panel(nullptr);
  panel.SetName("IRQPanel");
  EXPECT_EQ(panel.Width(), 194);
  EXPECT_EQ(panel.Height(), 100);
  EXPECT_FALSE(panel.Visible());
  EXPECT_EQ(panel.BevelOuter(), TBevelCut::bvNone);
  EXPECT_EQ(panel.Caption(), "");  // naming it gives it no caption
  EXPECT_EQ(panel.MemoHeight(), 58);
  EXPECT_EQ(panel.FinalAnchors(), kLeftTop);
  EXPECT_EQ(panel.Anchors(), kLeftTop);
  EXPECT_FALSE(panel.RadioEnabled());
  EXPECT_FALSE(panel.InPopup());
  EXPECT_EQ(panel.Lines().Count(), 0);
  EXPECT_EQ(panel.Color(), clBtnFace);
}

// SetLines copies the list. Changing item 0 and adding a third item to the source afterwards
// leaves the panel at two items, and a second SetLines replaces the contents rather than
// appending.
TEST(RadioPanel, LinesAreThePanelsOwnCopy) {
  TRadioPanel panel(nullptr);
  TStringList list;
  list.Add("first");
  list.Add("second");
  panel.SetLines(list);
  list.SetStrings(0, "changed");
  list.Add("third");
  EXPECT_EQ(panel.Lines().Items(), (std::vector<std::string>{"first", "second"}));
  TStringList one;
  one.Add("only");
  panel.SetLines(one);  // replaces the contents
  EXPECT_EQ(panel.Lines().Items(), (std::vector<std::string>{"only"}));
}

// Outside the pop-up, SetFinalAnchors only stores the set and Anchors stays left-top. Once InPopup
// is true, each SetFinalAnchors also copies the set into Anchors. The kLeftTop call first shows
// that setting InPopup by itself moves nothing.
TEST(RadioPanel, FinalAnchorsApplyOnlyOnceInThePopup) {
  TRadioPanel panel(nullptr);
  panel.SetFinalAnchors(kAll);
  EXPECT_EQ(panel.FinalAnchors(), kAll);
  EXPECT_EQ(panel.Anchors(), kLeftTop);
  panel.SetInPopup(true);
  panel.SetFinalAnchors(kLeftTop);
  EXPECT_EQ(panel.Anchors(), kLeftTop);
  panel.SetFinalAnchors(kAll);
  EXPECT_EQ(panel.Anchors(), kAll);
}

// A panel with three two-pin jumpers A, B, C and a record of the events in their order.
class RadioStep : public ::testing::Test {
 protected:
  // Panel and jumpers are created with the host as owner, and the jumpers are parented to the
  // panel. Each jumper's OnClick logs "click <name>" and the panel's OnRadioChange logs "radio
  // <sender>", so the events vector shows that the radio step reports before the jumper's own
  // handler runs.
  RadioStep() {
    panel = new TRadioPanel(&host);
    panel->SetParent(&host);
    panel->SetVisible(true);
    for (const char* name : {"A", "B", "C"}) {
      auto* j = new TCounting<TTwoJumper>(&host);
      j->SetName(name);
      j->SetParent(panel);
      j->SetOnClick(TNotifyEvent::FromFunction([this, j](TObject*) { events.push_back("click " + j->Name()); }));
      jumpers.push_back(j);
    }
    panel->SetOnRadioChange(TRadioPanelChangeEvent::FromFunction(
        [this](TObject* sender) { events.push_back("radio " + static_cast<TComponent*>(sender)->Name()); }));
  }
  // The closed flags in A, B, C order, the same order as Case::before and Case::after.
  std::vector<bool> States() const {
    std::vector<bool> s;
    for (auto* j : jumpers) s.push_back(j->Closed());
    return s;
  }

  THost host;
  TRadioPanel* panel;
  std::vector<TCounting<TTwoJumper>*> jumpers;
  std::vector<std::string> events;
};

// A click toggles the clicked jumper. With radio on, the step then opens every other closed jumper
// and leaves the clicked one closed. "radio X" is logged only when the step changed something.
TEST_F(RadioStep, ClickingOneClosesItAndOpensTheOthers) {
  struct Case {
    const char* name;
    bool radioEnabled;
    std::vector<bool> before;
    int clicked;
    std::vector<bool> after;
    std::vector<std::string> events;
  };
  // Worked row 2: B is closed and A is clicked; A closes, the step opens B, so "radio A" is
  // logged. Row 5: all are open; B closes, nothing else moves, so only "click B" is logged.
  const Case cases[] = {
      {"radio off: only the clicked one turns", false, {false, true, false}, 0, {true, true, false}, {"click A"}},
      {"radio on: B closed, click A", true, {false, true, false}, 0, {true, false, false}, {"radio A", "click A"}},
      {"radio on: several closed", true, {true, true, true}, 2, {false, false, true}, {"radio C", "click C"}},
      // The clicked jumper counts as changed exactly when its click opened it.
      {"radio on: click the closed one", true, {false, true, false}, 1, {false, true, false}, {"radio B", "click B"}},
      {"radio on: first closed of an open group", true, {false, false, false}, 1, {false, true, false}, {"click B"}},
  };
  // The fixture lives across all rows, so each row sets the radio mode and all three states first,
  // and clears the log just before the click.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    panel->SetRadioEnabled(k.radioEnabled);
    for (std::size_t i = 0; i < jumpers.size(); ++i) jumpers[i]->SetClosed(k.before[i]);
    events.clear();
    jumpers[static_cast<std::size_t>(k.clicked)]->Click();
    EXPECT_EQ(States(), k.after);
    EXPECT_EQ(events, k.events);
  }
}

// Counts are taken after setup, because SetClosed in setup may already repaint. Clicking A opens
// B, which gains one invalidation; C was already open and gains none.
TEST_F(RadioStep, OnlyJumpersThatChangeAreRepainted) {
  panel->SetRadioEnabled(true);
  jumpers[1]->SetClosed(true);
  std::vector<int> before;
  for (auto* j : jumpers) before.push_back(j->invalidations);
  jumpers[0]->Click();
  EXPECT_EQ(jumpers[1]->invalidations - before[1], 1);
  EXPECT_EQ(jumpers[2]->invalidations - before[2], 0);
}

// With an empty OnRadioChange the step still runs: A closes and C opens.
TEST_F(RadioStep, WorksWithoutOnRadioChange) {
  panel->SetRadioEnabled(true);
  panel->SetOnRadioChange({});
  jumpers[2]->SetClosed(true);
  jumpers[0]->Click();
  EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
}

// The panel also holds a three-pin jumper, a closed jumper of a derived class and a label, and a
// second panel holds a closed plain two-pin jumper. A click on A touches only A, B and C.
TEST_F(RadioStep, LeavesEverythingButExactTwoPinJumpersOfThisPanelAlone) {
  panel->SetRadioEnabled(true);
  auto* three = new TThreeJumper(&host);
  three->SetParent(panel);
  three->SetJumperState(TJumperState::jsRight);
  auto* derived = new TDerivedJumper(&host);
  derived->SetName("D");
  derived->SetParent(panel);
  derived->SetClosed(true);
  auto* label = new TLabel(&host);
  label->SetParent(panel);
  auto* other = new TRadioPanel(&host);
  other->SetParent(&host);
  auto* elsewhere = new TTwoJumper(&host);
  elsewhere->SetParent(other);
  elsewhere->SetClosed(true);

  jumpers[1]->SetClosed(true);
  jumpers[0]->Click();
  EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(three->JumperState(), TJumperState::jsRight);
  EXPECT_TRUE(derived->Closed());
  EXPECT_TRUE(elsewhere->Closed());

  // Clicking the three-pin jumper runs no radio step.
  events.clear();
  three->Click();
  EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(events, std::vector<std::string>{});
  // A derived jumper inherits the click, so it runs the step too; the step, which only sets
  // exact two-pin jumpers, opens them all and leaves the derived one as its click left it.
  derived->Click();
  EXPECT_FALSE(derived->Closed());
  EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
  // The derived jumper got no OnClick from the fixture, so only the step's "radio D" is logged.
  // The step changed A from closed to open.
  EXPECT_EQ(events, std::vector<std::string>{"radio D"});
}

// Radio is enabled, but the panel is a derived class, so the click closes a and b stays closed as
// well.
TEST(RadioPanel, ADerivedPanelRunsNoRadioStep) {
  THost host;
  auto* panel = new TDerivedPanel(&host);
  panel->SetParent(&host);
  panel->SetRadioEnabled(true);
  auto* a = new TTwoJumper(&host);
  a->SetParent(panel);
  auto* b = new TTwoJumper(&host);
  b->SetParent(panel);
  b->SetClosed(true);
  a->Click();
  EXPECT_TRUE(a->Closed());
  EXPECT_TRUE(b->Closed());
}

// At run time painting leaves the panel visible and fills it with its colour, corner to corner at
// (0,0) and (193,99) of the 194 by 100 default. When designing, the first paint hides it; after it
// is shown again, later paints leave it visible.
TEST(RadioPanel, HidesItselfOnceWhenDesigned) {
  TRadioPanel panel(nullptr);
  panel.SetColor(clTeal);
  panel.SetVisible(true);
  TBitmap pixels;
  panel.PaintTo(pixels);  // at run time: the platform panel's plain background
  EXPECT_TRUE(panel.Visible());
  EXPECT_EQ(PixelAt(pixels, 0, 0), clTeal);
  EXPECT_EQ(PixelAt(pixels, 193, 99), clTeal);

  panel.SetDesigning(true);
  panel.PaintTo(pixels);
  EXPECT_FALSE(panel.Visible());
  panel.SetVisible(true);
  panel.PaintTo(pixels);
  EXPECT_TRUE(panel.Visible());
}

// The stored BevelOuter default is bvRaised while a new panel has bvNone, so bvNone is always
// written out. Visible defaults to False, so a layout without Visible reads the panel hidden.
// Anchors and Caption are not published at all.
TEST(RadioPanel, LayoutStoresBevelOuterAndCreatesThePanelHidden) {
  RegisterSetupCtrls();
  const TClassInfo& info = TRadioPanel::StaticClassInfo();
  EXPECT_EQ(info.FindProperty("BevelOuter")->Default, "bvRaised");  // so bvNone is always stored
  EXPECT_EQ(info.FindProperty("Visible")->Default, "False");
  EXPECT_EQ(info.FindProperty("Anchors"), nullptr);  // FinalAnchors stands in its place
  EXPECT_EQ(info.FindProperty("Caption"), nullptr);

  const char* text = R"(
    Form1: TForm {
      ClientWidth = 400
      ClientHeight = 300
      LoadPanel: TRadioPanel {
        Left = 28  Top = 25  Width = 244  Height = 72
        Lines = ("Set the termination load jumpers.")
        BevelOuter = bvNone
        FinalAnchors = [akLeft, akTop, akRight]
        RadioEnabled = True
        MemoHeight = 40
        LoadJumper: TTwoJumper { Left = 187  Top = 23  Width = 18  Height = 34  Orientation = otRight }
      }
    }
  )";
  // The unique_ptr owns the created form. FindComponent is called with "loadpanel" while the
  // layout names it "LoadPanel", so the lookup ignores case. Anchors stays left-top because the
  // panel is not in a pop-up.
  std::unique_ptr<TComponent> root(ReadLayoutCreate(text, "panel.layout"));
  auto* panel = static_cast<TRadioPanel*>(root->FindComponent("loadpanel"));
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->Visible());
  EXPECT_EQ(panel->Caption(), "");
  EXPECT_EQ(panel->BevelOuter(), TBevelCut::bvNone);
  EXPECT_EQ(panel->Lines().Items(), std::vector<std::string>{"Set the termination load jumpers."});
  EXPECT_EQ(panel->FinalAnchors(), (TAnchors{TAnchorKind::akLeft, TAnchorKind::akTop, TAnchorKind::akRight}));
  EXPECT_EQ(panel->Anchors(), kLeftTop);
  EXPECT_TRUE(panel->RadioEnabled());
  EXPECT_EQ(panel->MemoHeight(), 40);
  ASSERT_EQ(panel->ControlCount(), 1);
  EXPECT_EQ(panel->Controls(0)->Name(), "LoadJumper");
}

}  // namespace
