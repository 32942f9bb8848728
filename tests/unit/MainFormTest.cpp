// The main window as its compiled-in layout builds it: window settings, the photograph, the
// hidden setting panels with their controls, and the menu.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/MainForm.h"
#include "platform/controls/Menus.h"
#include "platform/controls/StdCtrls.h"
#include "platform/graphics/JPEGImage.h"
#include "setupctrls/BaseAddress.h"
#include "setupctrls/BoardHighlight.h"
#include "setupctrls/BoardImage.h"
#include "setupctrls/RadioPanel.h"
#include "setupctrls/Register.h"
#include "setupctrls/ThreeJumper.h"
#include "setupctrls/TwoJumper.h"

namespace {

class MainFormTest : public ::testing::Test {
 protected:
  // Registers the setup control classes before the form is built from its compiled-in layout,
  // which names those classes.
  void SetUp() override {
    RegisterSetupCtrls();
    form = std::make_unique<TMainForm>(nullptr);
  }
  void TearDown() override {
    // Hides a form that a test showed before the unique_ptr destroys it.
    if (form->Visible()) form->Hide();
  }
  std::unique_ptr<TMainForm> form;
};

// Returns the captions of the direct children only, in menu order.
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
  EXPECT_EQ(image->First(), form->Base1);
  auto* photo = dynamic_cast<TJPEGImage*>(image->Picture().Graphic());
  ASSERT_NE(photo, nullptr);
  EXPECT_TRUE(photo->Progressive());
  EXPECT_EQ(photo->Width(), 599);
  EXPECT_EQ(photo->Height(), 221);
  // Decoded off the GUI thread, it is read to its last scan without a fault.
  const TBitmap* pixels = photo->Bitmap();
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(pixels->Width(), 599);
  EXPECT_DOUBLE_EQ(image->AspectRatio(), 221.0 / 599.0);
}

TEST_F(MainFormTest, ThePhotographCentresItselfAndKeepsItsLayoutPosition) {
  TBitmap target;
  form->BoardImage1->PaintTo(target);
  EXPECT_EQ(form->BoardImage1->DesignedLeft(), 166);
  EXPECT_EQ(form->BoardImage1->DesignedTop(), 122);
  // The photograph is centred on the form while its designed position stays at 166,122. For a
  // width of 831, for example, Left would be (831 - 600) / 2 = 115.
  EXPECT_EQ(form->BoardImage1->Left(), (form->Width() - 600) / 2);
  EXPECT_EQ(form->BoardImage1->Top(), (form->Height() - 221) / 2);
}

// The first paint also brings the circles' settings menu between "&File" and "&Help".
TEST_F(MainFormTest, ShowingTheWindowPaintsThePhotographAndTheCircles) {
  // The layout maximizes the window, so it is set back to the normal state before being shown.
  form->SetWindowState(TWindowState::wsNormal);
  form->Show();
  // Pumps messages until Base8, the last circle created, reports its first paint, giving up after
  // 200 rounds.
  for (int i = 0; i < 200 && !form->Base8->FirstPaintDone(); ++i) Application->ProcessMessages();
  EXPECT_TRUE(form->BoardImage1->DesignedPositionKnown()) << "the photograph was never painted";
  EXPECT_EQ(form->BoardImage1->DesignedLeft(), 166);
  EXPECT_EQ(form->BoardImage1->DesignedTop(), 122);
  EXPECT_TRUE(form->Base8->FirstPaintDone()) << "the circles were never painted";
  const TMenuItem* root = form->MainMenu1->Items();
  // Before the first paint the menu holds only File and Help, as HasTheFileAndHelpMenus shows; the
  // settings menu is added at index 1.
  ASSERT_EQ(Captions(root), (std::vector<std::string>{"&File", "&Settings", "&Help"}));
  EXPECT_EQ(Captions(root->Items(1)),
            (std::vector<std::string>{"Termination &Load", "&CLKX1/CLKX4", "&Base Address", "&IRQ Level"}));
  for (TRadioPanel* panel : {form->LoadPanel, form->ClockPanel, form->BasePanel, form->IRQPanel})
    EXPECT_FALSE(panel->Showing()) << panel->Name();
}

TEST_F(MainFormTest, CreatesItsComponentsInLayoutOrder) {
  std::vector<std::string> names;
  for (int i = 0; i < form->ComponentCount(); ++i) names.push_back(form->Components(i)->Name());
  const std::vector<std::string> expected{
      "BoardImage1", "Load", "Clock", "Base4", "IRQ", "Base2", "Base3", "Base1", "Base5", "Base6", "Base7",
      "Base8", "LoadPanel", "LoadJumper", "LoadBox", "ClockPanel", "ClockJumper", "Label13", "Label14",
      "ClockBox", "BasePanel", "BaseBA", "BaseFeedbackLabel", "BaseEdit", "IRQPanel", "IRQBox", "MainMenu1",
      "File1", "Exit2", "Help1", "Howtousethisprogram1", "TechnicalSupport1", "SetSup"};
  EXPECT_EQ(names, expected);
}

// The circles lie over the photograph in creation order; the eight base-address circles form one
// group with one panel, which the layout links only once every circle has its title.
TEST_F(MainFormTest, TheCirclesLieOverThePhotographInLayoutOrder) {
  struct Row {
    TBoardHighlight* circle;
    TRect bounds;
    TRadioPanel* panel;
    const char* title;
  };
  // The rows follow creation order, so row i must be the photograph's i-th child control.
  const Row rows[] = {
      {form->Load, Bounds(518, 16, 47, 59), form->LoadPanel, "Termination &Load"},
      {form->Clock, Bounds(266, 44, 23, 19), form->ClockPanel, "&CLKX1/CLKX4"},
      {form->Base4, Bounds(8, 33, 41, 21), form->BasePanel, "&Base Address"},
      {form->IRQ, Bounds(196, 110, 105, 75), form->IRQPanel, "&IRQ Level"},
      {form->Base2, Bounds(8, 109, 41, 21), form->BasePanel, "&Base Address"},
      {form->Base3, Bounds(8, 71, 41, 21), form->BasePanel, "&Base Address"},
      {form->Base1, Bounds(8, 148, 41, 21), form->BasePanel, "&Base Address"},
      {form->Base5, Bounds(309, 148, 41, 21), form->BasePanel, "&Base Address"},
      {form->Base6, Bounds(309, 109, 41, 21), form->BasePanel, "&Base Address"},
      {form->Base7, Bounds(309, 71, 41, 21), form->BasePanel, "&Base Address"},
      {form->Base8, Bounds(309, 33, 41, 21), form->BasePanel, "&Base Address"},
  };
  ASSERT_EQ(form->BoardImage1->ControlCount(), 11);
  for (int i = 0; i < 11; ++i) {
    const Row& row = rows[i];
    SCOPED_TRACE(row.title);
    EXPECT_EQ(form->BoardImage1->Controls(i), row.circle);
    EXPECT_EQ(row.circle->Owner(), form.get());
    EXPECT_EQ(row.circle->BoundsRect(), row.bounds);
    EXPECT_EQ(row.circle->RadioPanel(), row.panel);
    EXPECT_EQ(row.circle->Title(), row.title);
    EXPECT_EQ(row.circle->HighlightType(), THighlightType::htSettings);
    EXPECT_TRUE(row.circle->CreatePopup());
  }
  // The group lists the base-address circles in creation order, Base4 first, whichever member is
  // asked.
  EXPECT_EQ(form->Base1->GroupMembers(),
            (std::vector<TBoardHighlight*>{form->Base4, form->Base2, form->Base3, form->Base1, form->Base5,
                                           form->Base6, form->Base7, form->Base8}));
}

// The panels lie hidden on the main window; their places still position the pop-up windows.
TEST_F(MainFormTest, TheFourPanelsLieHiddenAtTheirPlaces) {
  struct Row {
    TRadioPanel* panel;
    TRect bounds;
    int tabOrder;
    const char* lines;
  };
  const Row rows[] = {
      {form->LoadPanel, Bounds(28, 25, 244, 72), 1,
       "Set the termination load jumpers for any port that is the terminal port on an RS-485 line.  Only one port "
       "per RS-485 bus should have termination installed."},
      {form->ClockPanel, Bounds(21, 382, 204, 68), 2,
       "A crystal oscillator is located on the card. This oscillator permits selection of baud rates up to "
       "115,200. 460,800 (4X UART clock) can be achieved by requesting this option through the factory."},
      {form->BasePanel, Bounds(558, 344, 161, 116), 3,
       "Enter the base address(in hex, from 100 to 3F0) on the left, then set the card's address switch to match "
       "the one on the right."},
      {form->IRQPanel, Bounds(240, 347, 217, 222), 4,
       "Set these jumpers to specify what IRQ the VELA-S generates interrupts on. If either port is set to "
       "\"None\", no interrupts will be generated on that port."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.panel->Name());
    EXPECT_EQ(row.panel->Parent(), form.get());
    EXPECT_FALSE(row.panel->Visible());
    EXPECT_EQ(row.panel->BoundsRect(), row.bounds);
    EXPECT_EQ(row.panel->TabOrder(), row.tabOrder);
    EXPECT_EQ(row.panel->BevelOuter(), TBevelCut::bvNone);
    // Each panel holds its text as a single string in Lines.
    EXPECT_EQ(row.panel->Lines().Items(), std::vector<std::string>{row.lines});
    EXPECT_FALSE(row.panel->RadioEnabled());
  }
  // Only the two panels whose entry sets a drawing have an entry handler.
  EXPECT_TRUE(form->LoadPanel->OnEnter());
  EXPECT_TRUE(form->ClockPanel->OnEnter());
  EXPECT_TRUE(form->IRQPanel->OnEnter());
  EXPECT_FALSE(form->BasePanel->OnEnter());
}

TEST_F(MainFormTest, ThePanelsHoldTheirControlsAtTheirPlaces) {
  struct Row {
    TControl* control;
    TRadioPanel* parent;
    TRect bounds;
  };
  const Row rows[] = {
      {form->LoadJumper, form->LoadPanel, Bounds(187, 23, 18, 34)},
      {form->LoadBox, form->LoadPanel, Bounds(13, 28, 156, 21)},
      {form->ClockJumper, form->ClockPanel, Bounds(139, 23, 43, 18)},
      {form->ClockBox, form->ClockPanel, Bounds(15, 20, 96, 21)},
      {form->BaseBA, form->BasePanel, Bounds(88, 8, 61, 102)},
      {form->BaseFeedbackLabel, form->BasePanel, Bounds(8, 64, 73, 17)},
      {form->BaseEdit, form->BasePanel, Bounds(24, 40, 41, 21)},
      {form->IRQBox, form->IRQPanel, Bounds(20, 21, 85, 21)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.control->Name());
    EXPECT_EQ(row.control->Parent(), row.parent);
    EXPECT_EQ(row.control->Owner(), form.get());
    EXPECT_EQ(row.control->BoundsRect(), row.bounds);
    // Each control in the panels uses the form's font.
    EXPECT_EQ(row.control->Font(), form->Font());
  }

  EXPECT_EQ(form->LoadJumper->Orientation(), TOrientationType::otRight);
  EXPECT_FALSE(form->LoadJumper->Closed());
  EXPECT_EQ(form->ClockJumper->JumperState(), TJumperState::jsLeft);
  EXPECT_EQ(form->ClockJumper->Orientation(), TOrientationType::otUp);
  // The clock labels stand over the jumper's ends and size themselves to their text.
  for (TLabel* label : {form->Label13, form->Label14}) {
    EXPECT_EQ(label->Parent(), form->ClockPanel);
    EXPECT_EQ(label->Top(), 6);
    EXPECT_TRUE(label->AutoSize());
    EXPECT_EQ(label->Height(), 13);
  }
  EXPECT_EQ(form->Label13->Left(), 138);
  EXPECT_EQ(form->Label13->Caption(), "X1");
  EXPECT_EQ(form->Label14->Left(), 168);
  EXPECT_EQ(form->Label14->Caption(), "X4");
  EXPECT_EQ(form->BaseBA->Orientation(), TOrientationType::otRight);
  EXPECT_EQ(form->BaseBA->BaseAddressStr(), "200");
  // The address string "200" is read as a hexadecimal number, giving 0x200.
  EXPECT_EQ(form->BaseBA->AddressValue(), 0x200u);
  EXPECT_EQ(form->BaseFeedbackLabel->Alignment(), TAlignment::taCenter);
  EXPECT_FALSE(form->BaseFeedbackLabel->AutoSize());
  EXPECT_EQ(form->BaseFeedbackLabel->Caption(), "");
  EXPECT_EQ(form->BaseEdit->Text(), "200");
  EXPECT_EQ(form->BaseEdit->TabOrder(), 0);
  EXPECT_EQ(form->BaseEdit->Color(), clWindow);
}

// Editable drop-down boxes, none with an item selected until their panel is entered.
TEST_F(MainFormTest, TheComboBoxesCarryTheirItemsWithNothingSelected) {
  struct Row {
    TComboBox* box;
    std::vector<std::string> items;
  };
  const Row rows[] = {
      {form->LoadBox, {"None", "120 Ohm TRx+ to TRx-"}},
      {form->ClockBox, {"X1", "X4"}},
      {form->IRQBox,
       {"None", "IRQ2", "IRQ3", "IRQ4", "IRQ5", "IRQ6", "IRQ7", "IRQ10", "IRQ11", "IRQ12", "IRQ14", "IRQ15"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.box->Name());
    EXPECT_EQ(row.box->Items().Items(), row.items);
    // An ItemIndex of -1 together with empty text means that no item is selected.
    EXPECT_EQ(row.box->ItemIndex(), -1);
    EXPECT_EQ(row.box->Text(), "");
    EXPECT_EQ(row.box->ItemHeight(), 13);
    EXPECT_EQ(row.box->Style(), TComboBoxStyle::csDropDown);
    EXPECT_EQ(row.box->TabOrder(), 0);
  }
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
  // Clicking Exit must leave the form hidden.
  form->Exit2->Click();
  EXPECT_FALSE(form->Visible());
}

}  // namespace
