// The card page's supporter: its values from the layout, the creation handler's hook and the Help
// menu's items.
#include <gtest/gtest.h>

#include "app/MainForm.h"
#include "platform/controls/Menus.h"
#include "platform/controls/StdCtrls.h"
#include "setupctrls/HelpForm.h"
#include "setupctrls/Register.h"
#include "setupctrls/SetupSupporter.h"
#include "setupctrls/TextForm.h"
#include "support/CardPageFixture.h"

namespace {

using PageSupporterTest = CardPageFixture<TMainForm>;

// Each check reads a value the fixture's page layout gave the supporter. Both event handlers stay
// unset, and the call-how text only has to contain the number fragment, not equal it. Component
// order is checked because the supporter looks up the main menu, so it must come later in
// creation.
TEST_F(PageSupporterTest, TheLayoutFillsTheSupporter) {
  TSetupSupporter* sup = page->SetSup;
  ASSERT_NE(sup, nullptr);
  EXPECT_EQ(sup->CompanyName(), "ARNIX");
  EXPECT_EQ(sup->CardNameA(), "VELA-S");
  EXPECT_EQ(sup->CardNameB(), "VELA/QX");
  EXPECT_FALSE(sup->UseCardNameB());
  EXPECT_TRUE(sup->MultiPort());
  EXPECT_TRUE(sup->ChangeButtons());
  EXPECT_TRUE(sup->bSeries());
  EXPECT_EQ(sup->Channels(), 8);
  EXPECT_FALSE(sup->OnGetCardString());
  EXPECT_FALSE(sup->OnBeginCalib());
  EXPECT_NE(sup->CallHow().find("555-01"), std::string::npos) << sup->CallHow();
  // Created after the main menu.
  EXPECT_GT(sup->ComponentIndex(), page->MainMenu1->ComponentIndex());
}

// Creation points the application's idle handler at the supporter. Until that first idle there is
// no help window. The first Idle call builds the help and technical windows, clears the handler so
// later idles do nothing, and sets the header caption from card name A.
TEST_F(PageSupporterTest, CreationHooksTheFirstIdleAndTheHelpMenuShowsTheWindows) {
  EXPECT_EQ(Application->OnIdle().Data(), page->SetSup);
  EXPECT_EQ(page->SetSup->HelpForm(), nullptr);
  Application->Idle();
  EXPECT_FALSE(Application->OnIdle());
  EXPECT_EQ(page->SetSup->HeaderLabel()->Caption(), "VELA-S Series Settings Program");

  THelpForm* help = page->SetSup->HelpForm();
  TTextForm* tech = page->SetSup->TechForm();
  ASSERT_NE(help, nullptr);
  ASSERT_NE(tech, nullptr);
  EXPECT_FALSE(help->Visible());
  // Each Help menu item shows only its own window: the help click leaves the technical window
  // hidden, and the technical window's close button hides it again.
  page->Howtousethisprogram1->Click();
  EXPECT_TRUE(help->Visible());
  EXPECT_FALSE(tech->Visible());
  page->TechnicalSupport1->Click();
  EXPECT_TRUE(tech->Visible());
  tech->CloseButton->Click();
  EXPECT_FALSE(tech->Visible());
}

}  // namespace
