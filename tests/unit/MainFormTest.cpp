// The main window as its compiled-in layout builds it: window settings, the photograph and the menu.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/MainForm.h"
#include "platform/graphics/JPEGImage.h"
#include "platform/controls/Menus.h"
#include "setupctrls/BoardImage.h"
#include "setupctrls/Register.h"

namespace {

class MainFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterSetupCtrls();
    form = std::make_unique<TMainForm>(nullptr);
  }
  void TearDown() override {
    if (form->Visible()) form->Hide();
  }
  std::unique_ptr<TMainForm> form;
};

std::vector<std::string> Captions(const TMenuItem* item) {
  std::vector<std::string> captions;
  for (int i = 0; i < item->Count(); ++i) captions.push_back(item->Items(i)->Caption());
  return captions;
}

TEST_F(MainFormTest, TakesTheWindowSettingsOfItsLayout) {
  EXPECT_EQ(form->Name(), "MainForm");
  EXPECT_EQ(form->Caption(), "Setup");
  EXPECT_EQ(form->Left(), 188);
  EXPECT_EQ(form->Top(), 90);
  EXPECT_EQ(form->Width(), 831);
  EXPECT_EQ(form->Height(), 645);
  EXPECT_EQ(form->Color(), clWhite);
  EXPECT_EQ(form->WindowState(), TWindowState::wsMaximized);
  EXPECT_EQ(form->Position(), TPosition::poScreenCenter);
  EXPECT_EQ(form->Font().Name, "MS Sans Serif");
  EXPECT_EQ(form->Font().Height, -11);
  EXPECT_EQ(form->Menu(), form->MainMenu1);
  EXPECT_FALSE(form->Visible());
}

TEST_F(MainFormTest, CarriesTheStretchedPhotograph) {
  TBoardImage* image = form->BoardImage1;
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->Parent(), form.get());
  EXPECT_EQ(image->Owner(), form.get());
  EXPECT_EQ(image->BoundsRect(), Bounds(166, 122, 600, 221));
  EXPECT_FALSE(image->AutoSize());
  EXPECT_TRUE(image->Stretch());
  EXPECT_TRUE(image->CenterOnForm());
  EXPECT_TRUE(image->Scale());
  EXPECT_EQ(image->Menu(), form->MainMenu1);
  EXPECT_EQ(image->First(), nullptr);
  auto* photo = dynamic_cast<TJPEGImage*>(image->Picture().Graphic());
  ASSERT_NE(photo, nullptr);
  EXPECT_TRUE(photo->Progressive());
  EXPECT_EQ(photo->Width(), 599);
  EXPECT_EQ(photo->Height(), 221);
  EXPECT_DOUBLE_EQ(image->AspectRatio(), 221.0 / 599.0);
}

TEST_F(MainFormTest, ThePhotographCentresItselfAndKeepsItsLayoutPosition) {
  TBitmap target;
  form->BoardImage1->PaintTo(target);
  EXPECT_EQ(form->BoardImage1->DesignedLeft(), 166);
  EXPECT_EQ(form->BoardImage1->DesignedTop(), 122);
  EXPECT_EQ(form->BoardImage1->Left(), (form->Width() - 600) / 2);
  EXPECT_EQ(form->BoardImage1->Top(), (form->Height() - 221) / 2);
}

TEST_F(MainFormTest, ShowingTheWindowPaintsThePhotograph) {
  form->SetWindowState(TWindowState::wsNormal);
  form->Show();
  for (int i = 0; i < 200 && !form->BoardImage1->DesignedPositionKnown(); ++i) Application->ProcessMessages();
  EXPECT_TRUE(form->BoardImage1->DesignedPositionKnown()) << "the photograph was never painted";
  EXPECT_EQ(form->BoardImage1->DesignedLeft(), 166);
  EXPECT_EQ(form->BoardImage1->DesignedTop(), 122);
}

TEST_F(MainFormTest, HasTheFileAndHelpMenus) {
  ASSERT_NE(form->MainMenu1, nullptr);
  const TMenuItem* root = form->MainMenu1->Items();
  EXPECT_EQ(Captions(root), (std::vector<std::string>{"&File", "&Help"}));
  EXPECT_EQ(root->Items(0), form->File1);
  EXPECT_EQ(root->Items(1), form->Help1);
  EXPECT_EQ(Captions(form->File1), std::vector<std::string>{"&Exit"});
  EXPECT_EQ(form->File1->Items(0), form->Exit2);
  EXPECT_EQ(Captions(form->Help1), (std::vector<std::string>{"H&ow to use this program", "&Technical Support"}));
  EXPECT_EQ(form->Help1->Items(0), form->Howtousethisprogram1);
  EXPECT_EQ(form->Help1->Items(1), form->TechnicalSupport1);
  EXPECT_TRUE(form->Howtousethisprogram1->OnClick());
  EXPECT_TRUE(form->TechnicalSupport1->OnClick());
}

TEST_F(MainFormTest, ExitClosesTheWindow) {
  form->Show();
  ASSERT_TRUE(form->Visible());
  form->Exit2->Click();
  EXPECT_FALSE(form->Visible());
}

}  // namespace
