// The cards-installed window that the supporter builds for a card page that lists cards: its
// menu entry, its window and the listing from the driver library's card count.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/LLZELWDM.h"
#include "platform/controls/Forms.h"
#include "platform/controls/Menus.h"
#include "platform/controls/StdCtrls.h"
#include "setupctrls/TextForm.h"
#include "setupctrls/Register.h"
#include "setupctrls/SetupSupporter.h"
#include "setupctrls/SupportTexts.h"
#include "support/EnvironmentVariable.h"

namespace {

const std::string kStandinDir = VELA_STANDIN_DRIVER_DIR;
const std::string kWithoutGetNumCards = VELA_DRIVER_VARIANTS_DIR "/without-GetNumCards";
// A folder that does not exist, so the driver library cannot be found at all.
const std::string kNowhere = "/nonexistent-driver-folder";

// A card page's main window with a File and a Help menu and a supporter that lists the cards
// named in `texts` (an index past the end gives an empty text).
class CardsInstalledTest : public ::testing::Test {
 protected:
  // Builds a fresh fixture; the loop tests call it again after TearDown, so it must not rely on
  // earlier state. Unbinding first lets each case start without driver entry points, which the
  // last test checks through GetNumCards.
  void SetUp() override {
    RegisterSetupCtrls();
    driver::UnbindDriverLibrary();
    Application->CreateForm(main);
    main->SetName("Main");
    menu = new TMainMenu(main);
    // File is always item 0, so File() finds it and the supporter's entry is looked for there.
    for (const char* caption : {"&File", "&Help"}) {
      auto* item = new TMenuItem(main);
      item->SetCaption(caption);
      menu->Items()->Add(item);
    }
    // Exit is added to File first; a listing page's entry must go in before it, as the first test
    // checks.
    exit = new TMenuItem(main);
    exit->SetCaption("E&xit");
    menu->Items()->Items(0)->Add(exit);
    main->SetMenu(menu);
    sup = new TSetupSupporter(main);
    sup->SetCardNameA("VELA-S");
    // The callback checks it is called by the supporter, records each index asked for and gives an
    // empty text past the end of `texts`, so a test can tell which indexes were asked and how
    // often.
    sup->SetOnGetCardString(TPCIEvent::FromFunction([this](TObject* sender, int index) {
      EXPECT_EQ(sender, sup);
      asked.push_back(index);
      return index < static_cast<int>(texts.size()) ? texts[static_cast<size_t>(index)] : std::string();
    }));
  }
  // Deleting the main window also removes what it owns, including the supporter and its cards
  // window. The idle handler is cleared because it points at that supporter.
  void TearDown() override {
    delete main;
    Application->SetOnIdle(TIdleEvent());
    driver::UnbindDriverLibrary();
  }
  void Driver(const std::string& folder, const std::string& cards) {
    path.Set(folder);
    count.Set(cards);
  }
  // One idle pass runs the supporter's idle handler, which is where the tests find the cards
  // listed, the window built and the menu entry added.
  void FirstIdle() {
    Application->SetOnIdle(TIdleEvent::Of<&TSetupSupporter::ApplicationIdle>(sup));
    Application->Idle();
  }
  TTextForm* Window() const { return sup->PCIForm(); }
  TMenuItem* File() const { return menu->Items()->Items(0); }

  EnvironmentVariable path{"LD_LIBRARY_PATH"};
  EnvironmentVariable count{"VELA_STANDIN_CARDS"};
  TForm* main = nullptr;
  TMainMenu* menu = nullptr;
  TMenuItem* exit = nullptr;
  TSetupSupporter* sup = nullptr;
  std::vector<std::string> texts;
  std::vector<int> asked;
};

// With a count of 3 all three indexes are asked for, but the empty text at index 1 is left out of
// the memo, giving "A\r\nC\r\n".
TEST_F(CardsInstalledTest, ListsTheCardsWithTextAndBuildsTheWindowAndMenuEntry) {
  Driver(kStandinDir, "3");
  texts = {"A", "", "C"};
  FirstIdle();
  EXPECT_EQ(asked, (std::vector<int>{0, 1, 2}));
  // With cards found, the header keeps the program title.
  EXPECT_EQ(sup->HeaderLabel()->Caption(), "VELA-S Series Settings Program");

  TTextForm* form = Window();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->Name(), "PCIForm");
  EXPECT_EQ(form->Owner(), main);
  EXPECT_EQ(form->Caption(), "VELA-S Cards installed");
  EXPECT_EQ(form->FormStyle(), TFormStyle::fsStayOnTop);
  EXPECT_TRUE(form->Visible()) << "shown at once";
  EXPECT_EQ(form->ClientWidth(), 305);
  // The button's top of 97 plus its height of 25 reaches the client height of 122, and the memo
  // fills the 89 pixels above it.
  EXPECT_EQ(form->ClientHeight(), 122);

  TMemo* memo = form->Memo;
  ASSERT_NE(memo, nullptr);
  EXPECT_EQ(memo->Name(), "PCIMemo");
  EXPECT_EQ(memo->BoundsRect(), Bounds(0, 0, 305, 89));
  EXPECT_EQ(memo->Font().Name, "Tahoma");
  EXPECT_EQ(memo->Font().Size(), 10);
  EXPECT_EQ(memo->Font().Style, TFontStyles{TFontStyle::fsBold});
  EXPECT_TRUE(memo->ReadOnly());
  EXPECT_EQ(memo->ScrollBars(), TScrollStyle::ssVertical);
  EXPECT_EQ(memo->Anchors(),
            (TAnchors{TAnchorKind::akLeft, TAnchorKind::akTop, TAnchorKind::akRight, TAnchorKind::akBottom}));
  EXPECT_EQ(memo->Lines().Text(), "A\r\nC\r\n");

  TButton* close = form->CloseButton;
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->Name(), "CloseButton");
  EXPECT_EQ(close->Caption(), "Close");
  EXPECT_TRUE(close->Cancel());
  EXPECT_EQ(close->TabOrder(), 0);
  EXPECT_EQ(close->BoundsRect(), Bounds(115, 97, 73, 25)) << "centred on the new window, not again";
  EXPECT_EQ(close->Anchors(), TAnchors{TAnchorKind::akBottom});

  ASSERT_EQ(File()->Count(), 2);
  TMenuItem* entry = File()->Items(0);
  EXPECT_EQ(entry->Name(), "DisplayPCI");
  EXPECT_EQ(entry->Owner(), File());
  EXPECT_EQ(entry->Caption(), "Display VELA-S Cards Installed");
  // Exit moves to index 1, so the entry is inserted before it rather than appended.
  EXPECT_EQ(File()->Items(1), exit);
  EXPECT_NE(HelpText(*sup).find("To see a list of VELA-S cards installed"), std::string::npos);
}

// Every case ends the same way: the window is still built and shown, listing only "No Card Found".
// Only the header changes, and it changes with the series flag alone.
TEST_F(CardsInstalledTest, NoCardFoundForEveryWayOfFindingNone) {
  struct Case {
    const char* what;
    std::string folder;
    const char* cards;
    std::vector<std::string> texts;
    bool series;
    const char* header;
  };
  const std::vector<Case> cases = {
      {"count 0", kStandinDir, "0", {"A"}, true, "No VELA-S Series Card Found"},
      {"negative count", kStandinDir, "-1", {"A"}, true, "No VELA-S Series Card Found"},
      {"no library", kNowhere, "3", {"A"}, true, "No VELA-S Series Card Found"},
      {"no GetNumCards", kWithoutGetNumCards, "3", {"A"}, true, "No VELA-S Series Card Found"},
      {"every text empty", kStandinDir, "2", {"", ""}, true, "No VELA-S Series Card Found"},
      // A count past the most cards a machine can hold comes from a failing driver.
      {"one card past the most", kStandinDir, "8193", {"A"}, true, "No VELA-S Series Card Found"},
      {"the largest count", kStandinDir, "2147483647", {"A"}, true, "No VELA-S Series Card Found"},
      {"not a series", kStandinDir, "0", {"A"}, false, "No VELA-S Found"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // TearDown and SetUp give each case its own main window, supporter and unbound driver.
    TearDown();
    SetUp();
    Driver(c.folder, c.cards);
    texts = c.texts;
    // A false flag drops "Series" from the header, as the last case expects.
    sup->SetbSeries(c.series);
    FirstIdle();
    ASSERT_NE(Window(), nullptr);
    EXPECT_TRUE(Window()->Visible());
    EXPECT_EQ(Window()->Memo->Lines().Text(), "No Card Found\r\n");
    EXPECT_EQ(sup->HeaderLabel()->Caption(), c.header);
    // The series suffix stays out of the window's caption and the menu entry.
    EXPECT_EQ(Window()->Caption(), "VELA-S Cards installed");
    EXPECT_EQ(File()->Items(0)->Caption(), "Display VELA-S Cards Installed");
  }
}

// 8192 is the highest count that is listed; 8193 falls among the no-card cases above.
TEST_F(CardsInstalledTest, ListsAsManyCardsAsAMachineCanHold) {
  Driver(kStandinDir, "8192");
  for (int i = 0; i < 8192; ++i) texts.push_back("card " + std::to_string(i));
  FirstIdle();
  ASSERT_NE(Window(), nullptr);
  EXPECT_EQ(asked.size(), 8192u);
  EXPECT_EQ(Window()->Memo->Lines().Items(), texts);
}

// Captions that differ from "&File" in case, in a trailing space or in where the ampersand is get
// no entry, so File keeps only Exit.
TEST_F(CardsInstalledTest, MenuEntryOnlyInAMenuCaptionedExactlyAmpersandFile) {
  Driver(kStandinDir, "1");
  texts = {"A"};
  for (const char* caption : {"File", "&file", "&File ", "F&ile"}) {
    SCOPED_TRACE(caption);
    TearDown();
    SetUp();
    File()->SetCaption(caption);
    FirstIdle();
    EXPECT_EQ(File()->Count(), 1);
    EXPECT_EQ(main->FindComponent("DisplayPCI"), nullptr);
    ASSERT_NE(Window(), nullptr) << "the window is built without an entry";
    EXPECT_TRUE(Window()->Visible());
  }
  // A window without a menu gets no entry either.
  TearDown();
  SetUp();
  // With no menu set, idle still builds the window, and File is left with only Exit.
  main->SetMenu(nullptr);
  FirstIdle();
  ASSERT_NE(Window(), nullptr);
  EXPECT_EQ(File()->Count(), 1);
}

// Close only hides the window. The menu entry shows it again and makes it active without asking
// for the card texts a second time, so `asked` stays at one.
TEST_F(CardsInstalledTest, CloseHidesTheWindowAndTheMenuEntryShowsItAgain) {
  Driver(kStandinDir, "1");
  texts = {"A"};
  FirstIdle();
  TTextForm* form = Window();
  ASSERT_NE(form, nullptr);
  form->CloseButton->Click();
  EXPECT_FALSE(form->Visible());
  File()->Items(0)->Click();
  EXPECT_TRUE(form->Visible());
  EXPECT_TRUE(form->Active());
  EXPECT_EQ(form->Memo->Lines().Text(), "A\r\n") << "never listed again";
  EXPECT_EQ(asked.size(), 1u);
}

// Without a card-string handler the page lists nothing: no window, no menu entry, no driver load,
// and the header is unchanged.
TEST_F(CardsInstalledTest, PageThatListsNoCardsBuildsNoWindowAndLoadsNoDriver) {
  Driver(kStandinDir, "3");
  sup->SetOnGetCardString(TPCIEvent());
  FirstIdle();
  EXPECT_EQ(sup->PCIForm(), nullptr);
  EXPECT_EQ(File()->Count(), 1);
  EXPECT_EQ(driver::GetNumCards, nullptr);
  EXPECT_EQ(sup->HeaderLabel()->Caption(), "VELA-S Series Settings Program");
}

}  // namespace
