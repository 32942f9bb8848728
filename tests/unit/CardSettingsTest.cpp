// The card page's handlers through the real layout: each setting can be worked from its box or
// from its drawing, and the other side follows. The panels lie hidden on the main window; their
// events are raised as the platform raises them (entry, a jumper's click, a user's change).
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/MainForm.h"
#include "platform/controls/StdCtrls.h"
#include "platform/core/Messages.h"
#include "platform/qt/WidgetHandle.h"
#include "setupctrls/BaseAddress.h"
#include "setupctrls/BoardHighlight.h"
#include "setupctrls/PopupForm.h"
#include "setupctrls/RadioPanel.h"
#include "setupctrls/Register.h"
#include "setupctrls/ThreeJumper.h"
#include "setupctrls/TwoJumper.h"

namespace {

class CardSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterSetupCtrls();
    form = std::make_unique<TMainForm>(nullptr);
  }
  void TearDown() override {
    if (form->Visible()) form->Hide();
  }

  // What the platform does for a user's choice from the list, or for typing into the box.
  static void Choose(TComboBox* box, int index) {
    box->SetItemIndex(index);
    box->UserChanged();
  }
  static void Type(TComboBox* box, const std::string& text) {
    box->SetText(text);
    box->UserChanged();
  }

  // The indexes k of the closed jumpers of the interrupt bank.
  std::set<int> ClosedIRQJumpers() const {
    std::set<int> closed;
    for (int k = 1; k <= TMainForm::kIRQJumperCount; ++k)
      if (form->IRQJumpers(k)->Closed()) closed.insert(k);
    return closed;
  }

  std::unique_ptr<TMainForm> form;
};

TEST_F(CardSettingsTest, TerminationFollowsTheBoxAndTheJumper) {
  form->LoadPanel->DoEnter();
  EXPECT_EQ(form->LoadBox->ItemIndex(), 0);
  EXPECT_FALSE(form->LoadJumper->Closed());

  Choose(form->LoadBox, 1);
  EXPECT_TRUE(form->LoadJumper->Closed());
  form->LoadJumper->Click();
  EXPECT_FALSE(form->LoadJumper->Closed());
  EXPECT_EQ(form->LoadBox->Text(), "None");
  form->LoadJumper->Click();
  EXPECT_TRUE(form->LoadJumper->Closed());
  EXPECT_EQ(form->LoadBox->Text(), "120 Ohm TRx+ to TRx-");

  // Text that names no item counts as "not None".
  Type(form->LoadBox, "None");
  EXPECT_FALSE(form->LoadJumper->Closed());
  Type(form->LoadBox, "Non");
  EXPECT_EQ(form->LoadBox->ItemIndex(), -1);
  EXPECT_TRUE(form->LoadJumper->Closed());

  // A later entry selects what the drawing shows and leaves the drawing alone.
  form->LoadPanel->DoEnter();
  EXPECT_EQ(form->LoadBox->Text(), "120 Ohm TRx+ to TRx-");
  EXPECT_TRUE(form->LoadJumper->Closed());
  form->LoadJumper->Click();
  form->LoadPanel->DoEnter();
  EXPECT_EQ(form->LoadBox->Text(), "None");
  EXPECT_FALSE(form->LoadJumper->Closed());
}

TEST_F(CardSettingsTest, ClockJumperClicksWalkTheCapAndTheBoxReadsTheClock) {
  form->ClockPanel->DoEnter();
  ASSERT_EQ(form->ClockBox->Text(), "X1");
  ASSERT_EQ(form->ClockJumper->JumperState(), TJumperState::jsLeft);
  // The cap taken off reads "X1" and stays off: selecting the item from code starts no handler.
  const struct {
    TJumperState state;
    const char* text;
  } clicks[] = {{TJumperState::jsRight, "X4"}, {TJumperState::jsOpen, "X1"}, {TJumperState::jsLeft, "X1"}};
  for (const auto& expected : clicks) {
    form->ClockJumper->Click();
    EXPECT_EQ(form->ClockJumper->JumperState(), expected.state);
    EXPECT_EQ(form->ClockBox->Text(), expected.text);
    EXPECT_EQ(form->ClockBox->ItemIndex(), std::string(expected.text) == "X4" ? 1 : 0);
  }
}

TEST_F(CardSettingsTest, ClockBoxSetsTheCap) {
  form->ClockPanel->DoEnter();
  form->ClockJumper->Click();
  form->ClockJumper->Click();  // cap off
  Choose(form->ClockBox, 0);
  EXPECT_EQ(form->ClockJumper->JumperState(), TJumperState::jsLeft);
  Choose(form->ClockBox, 1);
  EXPECT_EQ(form->ClockJumper->JumperState(), TJumperState::jsRight);
  // A later entry selects what the cap shows.
  form->ClockPanel->DoEnter();
  EXPECT_EQ(form->ClockBox->Text(), "X4");
  EXPECT_EQ(form->ClockJumper->JumperState(), TJumperState::jsRight);
  Type(form->ClockBox, "X1");
  EXPECT_EQ(form->ClockJumper->JumperState(), TJumperState::jsLeft);
  Type(form->ClockBox, "X2");  // no item: like any item but the first
  EXPECT_EQ(form->ClockJumper->JumperState(), TJumperState::jsRight);
}

TEST_F(CardSettingsTest, FirstEntryIntoTheIRQPanelBuildsTheBank) {
  EXPECT_EQ(form->IRQJumpers(1), nullptr);
  const int before = form->ComponentCount();
  form->IRQPanel->DoEnter();
  EXPECT_EQ(form->ComponentCount(), before + 2 * TMainForm::kIRQJumperCount);
  const char* captions[] = {"IRQ2", "IRQ3", "IRQ4", "IRQ5", "IRQ6", "IRQ7", "IRQ10", "IRQ11", "IRQ12", "IRQ14", "IRQ15"};
  for (int k = 1; k <= TMainForm::kIRQJumperCount; ++k) {
    SCOPED_TRACE(k);
    TTwoJumper* jumper = form->IRQJumpers(k);
    ASSERT_NE(jumper, nullptr);
    EXPECT_EQ(jumper->Owner(), form.get());
    EXPECT_EQ(jumper->Parent(), form->IRQPanel);
    EXPECT_EQ(jumper->Tag(), k);
    EXPECT_EQ(jumper->BoundsRect(), Bounds(120, 17 * k + 2, 34, 18));
    EXPECT_EQ(jumper->Orientation(), TOrientationType::otUp);
    EXPECT_FALSE(jumper->Closed());
    EXPECT_TRUE(jumper->OnClick());
    TLabel* label = form->IRQLabels(k);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Owner(), form.get());
    EXPECT_EQ(label->Parent(), form->IRQPanel);
    EXPECT_EQ(label->Left(), 160);
    EXPECT_EQ(label->Top(), 17 * k + 4);
    EXPECT_EQ(label->Caption(), captions[k - 1]);
    EXPECT_TRUE(label->AutoSize());
    EXPECT_GT(label->Width(), 0);
    EXPECT_EQ(label->Font(), form->IRQPanel->Font());
  }
  EXPECT_EQ(form->IRQJumpers(0), nullptr);
  EXPECT_EQ(form->IRQJumpers(12), nullptr);
  EXPECT_EQ(form->IRQBox->ItemIndex(), 0);
  EXPECT_EQ(form->IRQBox->Text(), "None");
}

// The mouse over a circle opens the group's pop-up window with the panel in it; the panel's first
// showing gives it the focus, and its entry handler sets the box to match the drawing.
TEST_F(CardSettingsTest, HoveringACircleOpensItsWindowAndEntersThePanel) {
  form->SetWindowState(TWindowState::wsNormal);
  form->Show();
  const struct {
    TBoardHighlight* circle;
    TRadioPanel* panel;
    const char* caption;
    TComboBox* box;
  } rows[] = {
      {form->Load, form->LoadPanel, "Termination Load", form->LoadBox},
      {form->Clock, form->ClockPanel, "CLKX1/CLKX4", form->ClockBox},
      {form->IRQ, form->IRQPanel, "IRQ Level", form->IRQBox},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.caption);
    row.circle->Perform(CM_MOUSEENTER, 0, 0);
    for (int i = 0; i < 100 && row.box->ItemIndex() != 0; ++i) Application->ProcessMessages();
    TPopupForm* popup = row.circle->Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->Visible());
    EXPECT_EQ(popup->Caption(), row.caption);
    EXPECT_EQ(row.panel->Parent(), popup);
    EXPECT_TRUE(row.panel->Showing());
    EXPECT_EQ(row.box->ItemIndex(), 0);
    popup->Close();
  }
  ASSERT_NE(form->IRQJumpers(11), nullptr);
  EXPECT_EQ(ClosedIRQJumpers(), std::set<int>{});

  // Each of the eight address-switch circles opens the one "Base Address" window.
  std::set<TForm*> windows;
  for (TBoardHighlight* circle : {form->Base1, form->Base2, form->Base3, form->Base4, form->Base5, form->Base6,
                                  form->Base7, form->Base8}) {
    SCOPED_TRACE(circle->Name());
    circle->Perform(CM_MOUSEENTER, 0, 0);
    TForm* shown = nullptr;
    for (int i = 0; i < Screen->FormCount(); ++i)
      if (Screen->Forms(i)->Visible() && Screen->Forms(i)->Caption() == "Base Address") shown = Screen->Forms(i);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(form->BasePanel->Parent(), shown);
    windows.insert(shown);
    shown->Close();
    EXPECT_FALSE(circle->Lit());
  }
  EXPECT_EQ(windows.size(), 1u);
}

// The box can change before its panel was ever entered (a wheel turned over it): with no bank
// yet there is nothing to set, and the first entry still builds the bank and selects "None".
TEST_F(CardSettingsTest, TheIRQBoxBeforeTheFirstEntryChangesNothing) {
  Type(form->IRQBox, "IRQ5");
  EXPECT_EQ(form->IRQJumpers(4), nullptr);
  form->IRQPanel->DoEnter();
  EXPECT_EQ(ClosedIRQJumpers(), std::set<int>{});
  EXPECT_EQ(form->IRQBox->Text(), "None");
}

// A user action on the IRQ bank or box, and the closed jumpers and the box's text it leaves.
struct TBankStep {
  const char* action;
  std::function<void()> act;
  std::set<int> closed;
  const char* text;
};

// One sequence of user actions on the bank and the box, each followed by the state it leaves.
TEST_F(CardSettingsTest, TheBankAndTheBoxActAsOneRadioGroup) {
  form->IRQPanel->DoEnter();
  auto click = [this](int k) { return [this, k] { form->IRQJumpers(k)->Click(); }; };
  auto choose = [this](int i) { return [this, i] { Choose(form->IRQBox, i); }; };
  auto type = [this](const char* t) { return [this, t] { Type(form->IRQBox, t); }; };
  const TBankStep steps[] = {
      {"click jumper 2", click(2), {2}, "IRQ3"},
      {"click jumper 7 while 2 is closed", click(7), {7}, "IRQ10"},
      {"click the closed jumper 7", click(7), {}, "None"},
      {"choose IRQ15", choose(11), {11}, "IRQ15"},
      {"choose None", choose(0), {}, "None"},
      {"type IRQ5", type("IRQ5"), {4}, "IRQ5"},
      {"type a line with no item", type("IRQ9"), {}, "IRQ9"},
      {"click jumper 1 after typing", click(1), {1}, "IRQ2"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.action);
    step.act();
    EXPECT_EQ(ClosedIRQJumpers(), step.closed);
    EXPECT_EQ(form->IRQBox->Text(), step.text);
  }
}

// A later entry (the focus coming back into the panel) keeps the first bank as the user left
// it and selects what it shows, as the termination and clock panels do.
TEST_F(CardSettingsTest, ALaterEntryKeepsTheBankAndSelectsWhatItShows) {
  form->IRQPanel->DoEnter();
  std::vector<TControl*> bank;
  for (int k = 1; k <= TMainForm::kIRQJumperCount; ++k) {
    bank.push_back(form->IRQJumpers(k));
    bank.push_back(form->IRQLabels(k));
  }
  const int components = form->ComponentCount(), children = form->IRQPanel->ControlCount();
  const TBankStep steps[] = {
      {"jumper 4 (IRQ5) clicked", [this] { form->IRQJumpers(4)->Click(); }, {4}, "IRQ5"},
      {"IRQ15 chosen", [this] { Choose(form->IRQBox, 11); }, {11}, "IRQ15"},
      {"the closed jumper clicked open", [this] { form->IRQJumpers(11)->Click(); }, {}, "None"},
      {"text typed that names no item", [this] { Type(form->IRQBox, "IRQ9"); }, {}, "None"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.action);
    step.act();
    form->IRQPanel->DoEnter();
    EXPECT_EQ(ClosedIRQJumpers(), step.closed);
    EXPECT_EQ(form->IRQBox->Text(), step.text);
  }
  EXPECT_EQ(form->ComponentCount(), components);
  EXPECT_EQ(form->IRQPanel->ControlCount(), children);
  for (int k = 1; k <= TMainForm::kIRQJumperCount; ++k) {
    EXPECT_EQ(form->IRQJumpers(k), bank[2 * (k - 1)]);
    EXPECT_EQ(form->IRQLabels(k), bank[2 * (k - 1) + 1]);
  }
  // The bank still acts on the same jumpers.
  form->IRQJumpers(3)->Click();
  EXPECT_EQ(ClosedIRQJumpers(), std::set<int>{3});
  EXPECT_EQ(form->IRQBox->Text(), "IRQ4");
}

// Each row types its texts into the field one change at a time, from the layout's "200".
TEST_F(CardSettingsTest, TypedBaseAddressSetsTheSwitchesTheLabelAndTheFieldColour) {
  const struct {
    const char* what;
    std::vector<std::string> texts;
    const char* switches;
    const char* label;
    bool convertible;
  } rows[] = {
      {"201 keeps the switches at 200", {"2", "20", "201"}, "200", "200", true},
      {"3f0 matches the switches", {"3", "3f", "3f0"}, "3F0", "", true},
      {"0200 spells 200 otherwise", {"0", "02", "020", "0200"}, "200", "200", true},
      {"blanks around and lower case", {" 3f0\t"}, "3F0", "", true},
      {"a cleared field keeps the switches", {""}, "200", "200", true},
      {"text without digits after 3f0", {"3f0", "xyz"}, "3F0", "3F0", true},
      {"below the switches' bits", {"7"}, "0", "0", true},
      {"nine digits change nothing", {"201", "123456789"}, "200", "200", false},
      {"one digit deleted converts again", {"123456789", "12345678"}, "278", "278", true},
      {"eight digits with leading zeros", {"000000000200"}, "200", "200", true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    form = std::make_unique<TMainForm>(nullptr);
    for (const std::string& text : row.texts) form->BaseEdit->SetText(text);
    EXPECT_EQ(form->BaseBA->BaseAddressStr(), row.switches);
    EXPECT_EQ(form->BaseFeedbackLabel->Caption(), row.label);
    EXPECT_EQ(form->BaseEdit->ParentColor(), !row.convertible);
    EXPECT_EQ(form->BaseEdit->Color(), row.convertible ? clWindow : clBtnFace);
  }
}

// The user's keys on the real widgets: typed text reaches the handlers once per change.
TEST_F(CardSettingsTest, KeystrokesReachTheHandlers) {
  form->LoadPanel->DoEnter();
  auto* loadEdit = static_cast<QComboBox*>(form->LoadBox->Handle()->Widget())->lineEdit();
  QTest::keyClicks(loadEdit, "x");  // "Nonex" names no item
  EXPECT_EQ(form->LoadBox->ItemIndex(), -1);
  EXPECT_TRUE(form->LoadJumper->Closed());
  QTest::keyClick(loadEdit, Qt::Key_Backspace);
  EXPECT_EQ(form->LoadBox->ItemIndex(), 0);
  EXPECT_FALSE(form->LoadJumper->Closed());

  auto* baseEdit = static_cast<QLineEdit*>(form->BaseEdit->Handle()->Widget());
  baseEdit->selectAll();
  QTest::keyClicks(baseEdit, "3f0");
  EXPECT_EQ(form->BaseEdit->Text(), "3f0");
  EXPECT_EQ(form->BaseBA->BaseAddressStr(), "3F0");
  EXPECT_EQ(form->BaseFeedbackLabel->Caption(), "");
  QTest::keyClick(baseEdit, Qt::Key_Backspace);  // "3f": bits 3 to 5 of 0x3F
  EXPECT_EQ(form->BaseBA->BaseAddressStr(), "38");
  EXPECT_EQ(form->BaseFeedbackLabel->Caption(), "38");
}

// Typing an item's exact text selects that item, whatever was selected before.
TEST_F(CardSettingsTest, TypingAnItemsTextSelectsIt) {
  form->IRQPanel->DoEnter();
  auto* irqEdit = static_cast<QComboBox*>(form->IRQBox->Handle()->Widget())->lineEdit();
  irqEdit->selectAll();
  QTest::keyClicks(irqEdit, "IRQ5");
  EXPECT_EQ(form->IRQBox->ItemIndex(), 4);
  EXPECT_EQ(ClosedIRQJumpers(), std::set<int>{4});
}

}  // namespace
