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

namespace {

class PageSupporterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterSetupCtrls();
    Application->CreateForm(form);  // runs the creation handler
  }
  void TearDown() override {
    delete form;
    Application->SetOnIdle(TIdleEvent());
  }
  TMainForm* form = nullptr;
};

TEST_F(PageSupporterTest, TheLayoutFillsTheSupporter) {
  TSetupSupporter* sup = form->SetSup;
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
  EXPECT_GT(sup->ComponentIndex(), form->MainMenu1->ComponentIndex());
}

TEST_F(PageSupporterTest, CreationHooksTheFirstIdleAndTheHelpMenuShowsTheWindows) {
  EXPECT_EQ(Application->OnIdle().Data(), form->SetSup);
  EXPECT_EQ(form->SetSup->HelpForm(), nullptr);
  Application->Idle();
  EXPECT_FALSE(Application->OnIdle());
  EXPECT_EQ(form->SetSup->HeaderLabel()->Caption(), "VELA-S Series Settings Program");

  THelpForm* help = form->SetSup->HelpForm();
  TTextForm* tech = form->SetSup->TechForm();
  ASSERT_NE(help, nullptr);
  ASSERT_NE(tech, nullptr);
  EXPECT_FALSE(help->Visible());
  form->Howtousethisprogram1->Click();
  EXPECT_TRUE(help->Visible());
  EXPECT_FALSE(tech->Visible());
  form->TechnicalSupport1->Click();
  EXPECT_TRUE(tech->Visible());
  tech->CloseButton->Click();
  EXPECT_FALSE(tech->Visible());
}

}  // namespace
