// The circles' menus: where the type menus go in the menu bar, how the items are named, what a
// click on an item does, and the walk of Previous and Next through the items.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/controls/StdCtrls.h"
#include "setupctrls/Messages.h"
#include "support/BoardTesting.h"

namespace {

using board_testing::TBoard;

// Names of the menu's direct items, in order.
std::vector<std::string> Names(TMenuItem* menu) {
  std::vector<std::string> names;
  for (int i = 0; i < menu->Count(); ++i) names.push_back(menu->Items(i)->Name());
  return names;
}

// Null when the circle's pop-up has no component of that name or it is not a button; the pop-up
// itself must exist.
TButton* Button(TBoardHighlight* circle, const char* name) {
  return dynamic_cast<TButton*>(circle->Popup()->FindComponent(name));
}

// Options is added first yet ends up last: the type menus always sit in the order Settings,
// Calibration, Options between File and Help, whatever order the circles were made in.
TEST(HighlightMenus, TypeMenusStandBeforeHelpInTheirOrder) {
  TBoard board;
  const std::vector<std::pair<THighlightType, std::vector<std::string>>> steps{
      {THighlightType::htOptions, {"&File", "&Options", "&Help"}},
      {THighlightType::htSettings, {"&File", "&Settings", "&Options", "&Help"}},
      {THighlightType::htCalibration, {"&File", "&Settings", "&Calibration", "&Options", "&Help"}},
  };
  int n = 0;
  for (const auto& [type, bar] : steps) {
    ++n;
    board.Circle("C" + std::to_string(n), "Group", Bounds(n * 20, 0, 20, 20), nullptr, type);
    board.Paint();
    EXPECT_EQ(board.MenuBar(), bar);
  }
  std::vector<std::string> names;
  for (int i = 1; i < 4; ++i) names.push_back(board.menu->Items()->Items(i)->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"Settings1", "Calibration1", "Options1"}));
  // Without a help menu a type menu goes to the end.
  TBoard bare;
  // Item 1 of a fresh board is its help menu, as the bar File, Calibration that follows shows.
  delete bare.menu->Items()->Items(1);
  bare.Circle("C", "Group", Bounds(0, 0, 20, 20), nullptr, THighlightType::htCalibration);
  bare.Paint();
  EXPECT_EQ(bare.MenuBar(), (std::vector<std::string>{"&File", "&Calibration"}));
}

// An item's name is its title without '&', spaces or '/', plus the smallest number no component of
// the form already uses, compared without case. Here Settings2 is used because settings1 is taken,
// and BaseAddress2 because BASEADDRESS1 is taken. "Base &Address" is a group of its own but has
// the same letters, so it gets BaseAddress3. "12/34" and "&&" fall back to Item1 and Item2, and
// the untitled circle gets no item.
TEST(HighlightMenus, OneItemPerGroupNamedByTheSmallestFreeNumber) {
  TBoard board;
  auto* taken = new TMenuItem(board.form);
  taken->SetName("settings1");  // names compare without case
  auto* alsoTaken = new TMenuItem(board.form);
  alsoTaken->SetName("BASEADDRESS1");
  board.Circle("Base1", "&Base Address", Bounds(0, 0, 20, 20));
  board.Circle("Base2", "&Base Address", Bounds(20, 0, 20, 20));  // same group: no second item
  board.Circle("Other", "Base &Address", Bounds(40, 0, 20, 20));
  board.Circle("Numbers", "12/34", Bounds(60, 0, 20, 20));
  board.Circle("Signs", "&&", Bounds(80, 0, 20, 20));
  board.Circle("Untitled", "", Bounds(100, 0, 20, 20));
  board.Paint();
  TMenuItem* settings = board.menu->Items()->Items(1);
  EXPECT_EQ(settings->Name(), "Settings2");
  EXPECT_EQ(Names(settings), (std::vector<std::string>{"BaseAddress2", "BaseAddress3", "Item1", "Item2"}));
  std::vector<std::string> captions;
  for (int i = 0; i < settings->Count(); ++i) captions.push_back(settings->Items(i)->Caption());
  EXPECT_EQ(captions, (std::vector<std::string>{"&Base Address", "Base &Address", "12/34", "&&"}));
  // The items are owned by the form, which is why their names must be free among the form's
  // components.
  for (int i = 0; i < settings->Count(); ++i) EXPECT_EQ(settings->Items(i)->Owner(), board.form);

  // A later change of title leaves the item; lookups use the new title.
  TBoardHighlight* base1 = dynamic_cast<TBoardHighlight*>(board.form->FindComponent("Base1"));
  base1->SetTitle("Renamed");
  EXPECT_EQ(settings->Items(0)->Caption(), "&Base Address");
}

// A and B share a title and a panel, so they form one group with one item, and that item's check
// follows whether the group's window is pinned.
TEST(HighlightMenus, ItemOpensThePinnedWindowAndTheCheckedItemClosesIt) {
  TBoard board;
  board.form->Show();
  TRadioPanel* panel = board.Panel("Panel", Bounds(300, 200, 150, 60));
  TBoardHighlight* a = board.Circle("A", "&Group", Bounds(0, 0, 20, 20), panel);
  TBoardHighlight* b = board.Circle("B", "&Group", Bounds(30, 0, 20, 20), panel);
  board.Paint();
  TMenuItem* item = board.menu->Items()->Items(1)->Items(0);

  // Made by A, which paints first; the window is B's, as the mouse entered B first.
  b->Perform(CM_MOUSEENTER, 0, 0);
  // The mouse alone opens B's pop-up; it is closed again so that the item's click is what opens
  // and pins it.
  ASSERT_NE(b->Popup(), nullptr);
  EXPECT_FALSE(item->Checked()) << "a window opened by the mouse alone";
  b->Popup()->Close();
  item->Click();
  EXPECT_TRUE(b->Popup()->Visible() && b->Pinned() && b->Popup()->Active());
  EXPECT_TRUE(item->Checked());
  EXPECT_TRUE(a->Lit() && b->Lit());
  // A second click on the checked item closes the window and puts out every circle of the group.
  item->Click();
  EXPECT_FALSE(b->Popup()->Visible());
  EXPECT_FALSE(item->Checked());
  EXPECT_FALSE(a->Lit() || b->Lit());
}

// The card's circles in their layout order give the menu's order; Next and Previous wrap.
TEST(HighlightMenus, PreviousAndNextWalkTheItemsAndWrapAround) {
  TBoard board;
  board.form->Show();
  struct TCircleRow {
    const char* name;
    const char* title;
  };
  std::vector<TBoardHighlight*> circles;
  int x = 0;
  for (const TCircleRow& row : {TCircleRow{"Load", "Termination &Load"}, {"Clock", "&CLKX1/CLKX4"},
                                {"Base4", "&Base Address"}, {"IRQ", "&IRQ Level"}, {"Base2", "&Base Address"},
                                {"Base1", "&Base Address"}}) {
    circles.push_back(board.Circle(row.name, row.title, Bounds(x, 0, 20, 20)));
    x += 25;
  }
  // Making Base1 first starts the walk at the Base Address group. That group's three circles share
  // one item, so the menu has four items, ordered by the circles' layout.
  board.image->SetFirst(circles.back());
  board.Paint();
  TMenuItem* settings = board.menu->Items()->Items(1);
  EXPECT_EQ(Names(settings), (std::vector<std::string>{"TerminationLoad1", "CLKX1CLKX41", "BaseAddress1", "IRQLevel1"}));

  // The open window: the one visible pop-up, its caption, pinned, with only its item checked.
  auto open = [&]() -> std::string {
    std::string caption;
    int visible = 0;
    for (TBoardHighlight* c : circles) {
      if (!c->Popup() || !c->Popup()->Visible()) continue;
      ++visible;
      caption = c->Popup()->Caption() + (c->Pinned() ? "" : " (not pinned)");
    }
    int checked = 0;
    for (int i = 0; i < settings->Count(); ++i) checked += settings->Items(i)->Checked();
    if (visible != 1 || checked != 1) return "windows " + std::to_string(visible) + ", checks " + std::to_string(checked);
    return caption;
  };
  // Finds the circle whose visible pop-up has this caption; null if there is none.
  auto showing = [&](const char* caption) {
    for (TBoardHighlight* c : circles)
      if (c->Popup() && c->Popup()->Visible() && c->Popup()->Caption() == caption) return c;
    return static_cast<TBoardHighlight*>(nullptr);
  };
  board.image->Perform(WM_STARTWALK, 0, 0);
  EXPECT_EQ(open(), "Base Address");
  for (const char* next : {"IRQ Level", "Termination Load", "CLKX1/CLKX4", "Base Address"}) {
    TBoardHighlight* current = showing(open().c_str());
    // Stops the test here rather than clicking through a null circle.
    ASSERT_NE(current, nullptr);
    Button(current, "NextButton")->Click();
    EXPECT_EQ(open(), next);
  }
  // Previous retraces Next's order backwards, and from Base Address it wraps round to CLKX1/CLKX4.
  for (const char* previous : {"CLKX1/CLKX4", "Termination Load", "IRQ Level", "Base Address"}) {
    Button(showing(open().c_str()), "PreviousButton")->Click();
    EXPECT_EQ(open(), previous);
  }
}

// One case has an image with no menu, the other a circle with an empty title, whose Settings menu
// still appears but stays empty. In both, Next and Previous leave the single window open, and Done
// closes it and puts the circle out.
TEST(HighlightMenus, WithoutMenuOrTitleTheWalkDoesNothing) {
  struct TRow {
    bool menu;
    const char* title;
  };
  for (const TRow& row : {TRow{false, "&Group"}, TRow{true, ""}}) {
    TBoard board;
    if (!row.menu) board.image->SetMenu(nullptr);
    TBoardHighlight* circle = board.Circle("Circle", row.title, Bounds(0, 0, 20, 20));
    board.Paint();
    const std::vector<std::string> bar =
        row.menu ? std::vector<std::string>{"&File", "&Settings", "&Help"} : std::vector<std::string>{"&File", "&Help"};
    EXPECT_EQ(board.MenuBar(), bar);
    if (row.menu) {
      EXPECT_EQ(board.menu->Items()->Items(1)->Count(), 0);
    }
    board.image->SetFirst(circle);
    board.image->Perform(WM_STARTWALK, 0, 0);
    ASSERT_NE(circle->Popup(), nullptr);
    Button(circle, "NextButton")->Click();
    Button(circle, "PreviousButton")->Click();
    EXPECT_TRUE(circle->Popup()->Visible()) << row.title;
    Button(circle, "DoneButton")->Click();
    EXPECT_FALSE(circle->Popup()->Visible()) << row.title;
    EXPECT_FALSE(circle->Lit());
  }
}

}  // namespace
