// The example card page: its layout with the calibration set, the Start and Stop roles of its
// button, and the simulated channels with their switch in the environment.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "examples/ExampleForm.h"
#include "examples/SimulatedChannels.h"
#include "platform/controls/StdCtrls.h"
#include "platform/core/Errors.h"
#include "setupctrls/Register.h"
#include "setupctrls/SetupSupporter.h"
#include "support/EnvironmentVariable.h"
#include "support/FakeDialogs.h"

namespace {

// Each test builds the page itself, after the fixture has registered the setup controls, so that a
// test can set the channel variable before the page exists.
class ExamplePageTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterSetupCtrls(); }
  // Deleting a null page is harmless; the idle handler is reset to an empty one so that nothing
  // left by this test runs at a later idle.
  void TearDown() override {
    delete page;
    Application->SetOnIdle(TIdleEvent());
  }
  // Drives one pass by hand: a timer message carrying the supporter timer's id is sent straight to
  // that timer's window, with no real timer involved.
  void Pass() {
    TMessage m{WM_TIMER, TSupporterTimer::kId, 0, 0};
    platform::SendMessageTo(page->SetSup->Timer().Window(), m);
  }

  // The fake dialogs answer every box with IDCANCEL.
  dialog_testing::TDialogsInPlace dialogs{IDCANCEL};
  EnvironmentVariable channels{"VELA_EXAMPLE_CHANNELS"};
  TExampleForm* page = nullptr;
};

TEST_F(ExamplePageTest, StartRunsPassesOverTheChannelsAndStopEndsTheRun) {
  page = new TExampleForm(Application);
  TButton* button = page->CalibButton;
  // There is exactly one calibration set, bound to the page's channel list and hint.
  ASSERT_EQ(page->SetSup->CalibSets().size(), 1u);
  EXPECT_EQ(page->SetSup->CalibSets()[0].ChannelList(), page->ChannelList);
  EXPECT_EQ(page->SetSup->CalibSets()[0].HideControl(), page->CalibHint);
  EXPECT_EQ(page->SetSup->OnGetCardString()(page->SetSup, 2), "VELA-AD card 2");

  button->Click();
  EXPECT_EQ(button->Caption(), "Stop");
  EXPECT_TRUE(page->SetSup->Calibrating());
  Pass();
  EXPECT_TRUE(dialogs->Shown.empty());
  EXPECT_FALSE(page->CalibHint->Visible());
  ASSERT_EQ(page->ChannelList->Lines().Count(), 8);
  EXPECT_EQ(page->ChannelList->Lines()[7].rfind("Channel 7\t", 0), 0u) << page->ChannelList->Lines()[7];
  EXPECT_NE(page->ChannelList->Lines()[7].find(" counts"), std::string::npos);

  // Stop ends the run and gives the button back its Start role, so a second click starts again.
  button->Click();
  EXPECT_EQ(button->Caption(), "Start");
  EXPECT_FALSE(page->SetSup->Calibrating());
  button->Click();
  EXPECT_TRUE(page->SetSup->Calibrating()) << "the Start role is back";
}

// With "bad", every channel gives no answer, so the first pass alone ends the run with the failure
// box.
TEST_F(ExamplePageTest, ChannelsThatAllReadBadEndInTheTotalFailureBox) {
  channels.Set("bad");
  page = new TExampleForm(Application);
  page->CalibButton->Click();
  Pass();
  EXPECT_EQ(dialogs->Captions(), std::vector<std::string>{"Total A/D failure"});
  EXPECT_EQ(page->ChannelList->Lines()[0], "Channel 0\tno answer");
  EXPECT_EQ(page->CalibButton->Caption(), "Start");
  EXPECT_FALSE(page->SetSup->Calibrating());
}

// An empty value and "good" both count as good, and an unset variable also gives readings. Any
// other value, even one that differs only in case or a trailing space, throws EConvertError
// quoting the value.
TEST(SimulatedChannels, TheEnvironmentChoosesGoodOrBadAndNothingElse) {
  EnvironmentVariable variable("VELA_EXAMPLE_CHANNELS");
  for (const char* good : {"", "good"}) {
    variable.Set(good);
    EXPECT_FALSE(TSimulatedChannels().AllBad()) << good;
  }
  variable.Unset();
  EXPECT_TRUE(TSimulatedChannels().Read(3).has_value());
  variable.Set("bad");
  EXPECT_FALSE(TSimulatedChannels().Read(0).has_value());
  for (const char* wrong : {"BAD", "bad ", "0"}) {
    variable.Set(wrong);
    try {
      TSimulatedChannels channels;
      ADD_FAILURE() << "accepted '" << wrong << "'";
    } catch (const EConvertError& e) {
      EXPECT_EQ(std::string(e.what()),
                std::string("VELA_EXAMPLE_CHANNELS must be \"good\" or \"bad\", not \"") + wrong + "\"");
    }
  }
}

}  // namespace
