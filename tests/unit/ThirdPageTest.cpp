// A third card page, made by following docs/new-card-page.md (tests/thirdpage/): it builds on the
// card page base from its own layout, shows its photograph and circle, opens its setting from the
// circle, and has the menus and the supporter of every card page. A page whose layout lacks a
// field, or holds it in another class, is refused with an error that names both.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls/Menus.h"
#include "platform/controls/StdCtrls.h"
#include "platform/core/Errors.h"
#include "platform/core/Messages.h"
#include "platform/graphics/Snapshot.h"
#include "platform/system/Resources.h"
#include "setupctrls/HelpForm.h"
#include "setupctrls/PopupForm.h"
#include "setupctrls/Register.h"
#include "setupctrls/SetupSupporter.h"
#include "setupctrls/TextForm.h"
#include "support/CardPageFixture.h"
#include "thirdpage/WatchdogForm.h"

namespace {

std::vector<std::string> Captions(const TMenuItem* item) {
  std::vector<std::string> captions;
  for (int i = 0; i < item->Count(); ++i) captions.push_back(item->Items(i)->Caption());
  return captions;
}

using ThirdPageTest = CardPageFixture<TWatchdogForm>;

TEST_F(ThirdPageTest, ShowsItsPhotographCircleAndMenus) {
  EXPECT_EQ(page->Name(), "WatchdogForm");
  EXPECT_EQ(page->BoardImage1->First(), page->Reset);
  EXPECT_EQ(page->Reset->RadioPanel(), page->ResetPanel);
  EXPECT_EQ(page->ResetJumper->Parent(), page->ResetPanel);

  page->Show();
  for (int i = 0; i < 200 && !page->Reset->FirstPaintDone(); ++i) Application->ProcessMessages();
  EXPECT_TRUE(page->Visible());
  EXPECT_TRUE(page->BoardImage1->DesignedPositionKnown()) << "the photograph was never painted";
  EXPECT_TRUE(page->Reset->FirstPaintDone()) << "the circle was never painted";
  EXPECT_FALSE(page->ResetPanel->Showing());
  const TMenuItem* root = page->MainMenu1->Items();
  EXPECT_EQ(Captions(root), (std::vector<std::string>{"&File", "&Settings", "&Help"}));
  EXPECT_EQ(Captions(root->Items(1)), std::vector<std::string>{"&Reset Output"});
  // VELA_PAGE_PICTURE=FILE.png keeps a picture of the page to look at.
  if (const char* picture = std::getenv("VELA_PAGE_PICTURE")) {
    std::string error;
    EXPECT_TRUE(platform::SaveControlImage(page, picture, &error)) << error;
  }
}

TEST_F(ThirdPageTest, TheCircleOpensTheSettingAndTheBoxAndTheJumperFollowEachOther) {
  page->Show();
  page->Reset->Perform(CM_MOUSEENTER, 0, 0);
  for (int i = 0; i < 100 && page->ResetBox->ItemIndex() != 0; ++i) Application->ProcessMessages();
  TPopupForm* popup = page->Reset->Popup();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->Visible());
  EXPECT_EQ(popup->Caption(), "Reset Output");
  EXPECT_EQ(page->ResetPanel->Parent(), popup);
  EXPECT_EQ(page->ResetBox->ItemIndex(), 0) << "entering the panel selects what the jumper shows";

  page->ResetBox->SetItemIndex(1);
  page->ResetBox->UserChanged();
  EXPECT_TRUE(page->ResetJumper->Closed());
  page->ResetJumper->Click();
  EXPECT_FALSE(page->ResetJumper->Closed());
  EXPECT_EQ(page->ResetBox->Text(), "Disabled");
  popup->Close();
}

TEST_F(ThirdPageTest, TheMenusAndTheSupporterAreThoseOfEveryCardPage) {
  EXPECT_EQ(Application->OnIdle().Data(), page->SetSup);
  Application->Idle();
  EXPECT_EQ(page->SetSup->HeaderLabel()->Caption(), "VELA-WD Series Settings Program");
  page->Howtousethisprogram1->Click();
  EXPECT_TRUE(page->SetSup->HelpForm()->Visible());
  page->TechnicalSupport1->Click();
  EXPECT_TRUE(page->SetSup->TechForm()->Visible());
  // Exit on the application's main window would end the process's application: another page.
  TWatchdogForm other(nullptr);
  other.Show();
  other.Exit2->Click();
  EXPECT_FALSE(other.Visible());
}

// A page with one field of its own, read from a layout that is registered under `name` here.
class TProbePage : public TCardPage {
 public:
  TProbePage(TComponent* owner, const char* name) : TCardPage(owner) { ReadPage(name); }
  TComboBox* Box = Field(Box, "Box");
};

std::string ProbeLayout(const std::string& box) {
  return "Probe: TForm {\n" + box +
         "  MainMenu1: TMainMenu {\n"
         "    File1: TMenuItem { Exit2: TMenuItem { } }\n"
         "    Help1: TMenuItem { Howtousethisprogram1: TMenuItem { } TechnicalSupport1: TMenuItem { } }\n"
         "  }\n"
         "  SetSup: TSetupSupporter { }\n"
         "}\n";
}

TEST(CardPage, AFieldMissingFromTheLayoutOrOfAnotherClassIsRefused) {
  RegisterSetupCtrls();
  struct Case {
    const char* layout;
    std::string box;
    std::string error;
  };
  static const std::vector<std::string> texts{ProbeLayout("  Box: TComboBox { }\n"), ProbeLayout(""),
                                              ProbeLayout("  Box: TEdit { }\n")};
  const Case cases[] = {{"ProbeWithBox.layout", texts[0], ""},
                        {"ProbeWithoutBox.layout", texts[1], "ProbeWithoutBox.layout has no component 'Box'"},
                        {"ProbeWithEdit.layout", texts[2], "ProbeWithEdit.layout: 'Box' is a TEdit, not a TComboBox"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    platform::RegisterResource(c.layout, reinterpret_cast<const unsigned char*>(c.box.data()), c.box.size());
    try {
      TProbePage probe(nullptr, c.layout);
      EXPECT_EQ(c.error, "");
      EXPECT_NE(probe.Box, nullptr);
      EXPECT_NE(probe.SetSup, nullptr);
    } catch (const EComponentError& e) {
      EXPECT_EQ(e.Message(), c.error);
    }
  }
}

}  // namespace
