// The calibration run: passes driven by the supporter's timer, the channel lines, the failure
// boxes with Retry and Cancel, and the Start role coming back to the buttons.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/controls/Forms.h"
#include "platform/controls/StdCtrls.h"
#include "platform/system/Timers.h"
#include "setupctrls/HelpForm.h"
#include "setupctrls/Register.h"
#include "setupctrls/SetupSupporter.h"
#include "support/FakeDialogs.h"

namespace {

// A box with the run's state while it stood open.
struct TShownBox {
  std::string Text, Caption;
  unsigned Flags;
  bool CalibratingWhileOpen;
  bool TimerRunningWhileOpen;
};

const std::string kTotalText =
    "Total A/D failure. The card may not be installed, or it may be installed at a different base address.";
constexpr unsigned kTotalFlags = MB_RETRYCANCEL | MB_ICONWARNING | MB_DEFBUTTON2 | MB_TOPMOST | MB_SETFOREGROUND;
constexpr unsigned kUnassignedFlags = MB_OK | MB_ICONWARNING | MB_TOPMOST | MB_SETFOREGROUND;

// A card page with one calibration set in its fields: a channel list with a line per channel,
// a button in its Stop role and a hint hidden during passes.
class CalibrationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterSetupCtrls();
    dialogs->WhileOpen = [this](const dialog_testing::TShownBox& box) {
      shown.push_back({box.Text, box.Caption, box.Flags, sup->Calibrating(), TimerRunning()});
    };
    Application->CreateForm(main);
    sup = new TSetupSupporter(main);
    list = new TMemo(main);
    list->SetParent(main);
    button = new TButton(main);
    button->SetParent(main);
    button->SetCaption("Stop");
    button->SetOnClick(stop);
    hint = new TLabel(main);
    hint->SetParent(main);
    sup->SetOnStartButtonClick(start);
    sup->CalibSets().push_back({list, button, hint, 7});
  }
  void TearDown() override {
    delete main;
    Application->SetOnIdle(TIdleEvent());
  }
  // The page's channel handler: every channel reads "bad" except `good`, which clears ItsAllBad.
  void ReadChannels(int good) {
    sup->SetOnGetCalibString(TCalibEvent::FromFunction([this, good](TObject* sender, std::uint8_t c, bool& allBad) {
      EXPECT_EQ(sender, sup);
      asked.push_back(c);
      if (c == good) allBad = false;
      return std::string(c == good ? "good" : "bad");
    }));
  }
  void CountBegins() {
    sup->SetOnBeginCalib(TNotifyEvent::FromFunction([this](TObject* sender) {
      EXPECT_EQ(sender, sup);
      ++begins;
    }));
  }
  void Tick() {
    TMessage m{WM_TIMER, TSupporterTimer::kId, 0, 0};
    platform::SendMessageTo(sup->Timer().Window(), m);
  }
  bool TimerRunning() const { return platform::TimerInfo(sup->Timer().Window(), TSupporterTimer::kId).Running; }

  int startClicks = 0, stopClicks = 0;
  TNotifyEvent start = TNotifyEvent::FromFunction([this](TObject*) { ++startClicks; });
  TNotifyEvent stop = TNotifyEvent::FromFunction([this](TObject*) { ++stopClicks; });
  // Answers from its script (IDOK when the script is empty).
  dialog_testing::TDialogsInPlace dialogs;
  std::vector<TShownBox> shown;
  TForm* main = nullptr;
  TSetupSupporter* sup = nullptr;
  TMemo* list = nullptr;
  TButton* button = nullptr;
  TLabel* hint = nullptr;
  std::vector<int> asked;
  int begins = 0;
};

TEST_F(CalibrationTest, OnePassForEachWayARunGoes) {
  struct Case {
    const char* what;
    int channels;
    bool reads;         // OnGetCalibString assigned
    int good;           // the channel that reads good, -1 none
    bool changeButtons;
    bool sets;          // the page registered its calibration set
    int answer;         // to the box
    const char* caption;  // of the box shown, "" none
    bool runsOn;        // Calibrating after the pass
    const char* buttonAfter;
  };
  const Case cases[] = {
      {"Channels 0", 0, true, -1, true, true, IDCANCEL, "Total A/D failure", false, "Start"},
      {"one good channel is enough", 3, true, 1, true, true, 0, "", true, "Stop"},
      {"OnGetCalibString unassigned", 3, false, -1, true, true, IDOK, "OnGetCalibString Not Assigned", false, "Start"},
      {"Cancel", 3, true, -1, true, true, IDCANCEL, "Total A/D failure", false, "Start"},
      {"Retry", 3, true, -1, true, true, IDRETRY, "Total A/D failure", true, "Stop"},
      {"ChangeButtons false", 3, true, -1, false, true, IDCANCEL, "Total A/D failure", false, "Stop"},
      {"ChangeButtons false, unassigned", 3, false, -1, false, true, IDOK, "OnGetCalibString Not Assigned", false,
       "Stop"},
      {"empty CalibSets", 3, true, -1, true, false, IDCANCEL, "Total A/D failure", false, "Stop"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    shown.clear();
    asked.clear();
    begins = startClicks = stopClicks = 0;
    sup->SetChannels(static_cast<std::uint8_t>(c.channels));
    sup->SetChangeButtons(c.changeButtons);
    if (!c.sets) sup->CalibSets().clear();
    list->Lines().Assign(std::vector<std::string>{"a", "b", "c"});
    CountBegins();
    if (c.reads) ReadChannels(c.good);
    if (c.answer) dialogs->Answers.push_back(c.answer);
    sup->SetCalibrating(true);
    Tick();

    EXPECT_EQ(begins, 1);
    EXPECT_EQ(asked.size(), c.reads ? static_cast<size_t>(c.channels) : 0u);
    if (*c.caption) {
      ASSERT_EQ(shown.size(), 1u);
      const bool total = std::string(c.caption) == "Total A/D failure";
      EXPECT_EQ(shown[0].Caption, c.caption);
      EXPECT_EQ(shown[0].Text, total ? kTotalText : "Error: calibration begun, but OnGetCalibString isn't assigned.");
      EXPECT_EQ(shown[0].Flags, total ? kTotalFlags : kUnassignedFlags);
      EXPECT_FALSE(shown[0].CalibratingWhileOpen) << "the run stops before the box shows";
      EXPECT_FALSE(shown[0].TimerRunningWhileOpen);
    } else {
      EXPECT_TRUE(shown.empty());
    }
    EXPECT_EQ(sup->Calibrating(), c.runsOn);
    EXPECT_EQ(TimerRunning(), c.runsOn);
    EXPECT_EQ(button->Caption(), c.buttonAfter);
    button->Click();
    EXPECT_EQ(startClicks, std::string(c.buttonAfter) == "Start" ? 1 : 0);
    EXPECT_EQ(stopClicks, std::string(c.buttonAfter) == "Stop" ? 1 : 0);
    // Lines are replaced, never added; the hint stays hidden once a pass has reached the channels.
    const bool wrote = c.sets && c.reads;
    EXPECT_EQ(hint->Visible(), !wrote);
    std::vector<std::string> lines{"a", "b", "c"};
    if (wrote)
      for (int ch = 0; ch < c.channels; ++ch)
        lines[static_cast<size_t>(ch)] = "Channel " + std::to_string(ch) + "\t" + (ch == c.good ? "good" : "bad");
    EXPECT_EQ(list->Lines().Items(), lines);
    EXPECT_EQ(sup->CalibSets().empty(), !c.sets);
    if (c.sets) {
      EXPECT_EQ(sup->CalibSets()[0].Tag, 7);
    }
  }
}

TEST_F(CalibrationTest, RetryRunsTheNextPassWithTheButtonsAsTheyAreAndEveryPassBeginsOnce) {
  sup->SetChannels(2);
  list->Lines().Assign(std::vector<std::string>{"", ""});
  CountBegins();
  ReadChannels(-1);
  dialogs->Answers = {IDRETRY, IDCANCEL};
  sup->SetCalibrating(true);
  Tick();
  EXPECT_TRUE(sup->Calibrating());
  EXPECT_EQ(button->Caption(), "Stop");
  // The page moves its list to another control between passes: the set follows the field.
  TMemo* first = list;
  list = new TMemo(main);
  list->Lines().Assign(std::vector<std::string>{"", ""});
  ReadChannels(0);
  Tick();
  Tick();
  EXPECT_EQ(begins, 3);
  EXPECT_EQ(shown.size(), 1u);
  EXPECT_EQ(list->Lines().Items(), (std::vector<std::string>{"Channel 0\tgood", "Channel 1\tbad"}));
  EXPECT_EQ(first->Lines().Items(), (std::vector<std::string>{"Channel 0\tbad", "Channel 1\tbad"}));
  EXPECT_TRUE(sup->Calibrating());
}

// An exception in a pass skips the rest of it and is shown by the exception display, once: the
// run stops before the box opens and ends as Cancel ends it, so no pass brings the box back.
TEST_F(CalibrationTest, AnExceptionSkipsTheRestOfThePassIsShownOnceAndEndsTheRun) {
  struct Case {
    const char* what;
    int lines;          // in the channel list before the run
    bool handlerThrows; // at channel 1
    const char* error;
  };
  const Case cases[] = {
      {"from the page's handler", 3, true, "channel 1 is stuck"},
      {"from replacing a line the list lacks", 1, false, "List index out of bounds (1)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    shown.clear();
    asked.clear();
    sup->SetChannels(3);
    list->Lines().Assign(std::vector<std::string>(static_cast<size_t>(c.lines), "-"));
    sup->SetOnGetCalibString(TCalibEvent::FromFunction([&](TObject*, std::uint8_t ch, bool&) -> std::string {
      asked.push_back(ch);
      if (c.handlerThrows && ch == 1) throw std::runtime_error("channel 1 is stuck");
      return "bad";
    }));
    sup->SetCalibrating(true);
    Tick();
    EXPECT_EQ(asked, (std::vector<int>{0, 1}));
    EXPECT_EQ(list->Lines()[0], "Channel 0\tbad");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Text, c.error);
    EXPECT_EQ(shown[0].Flags & 0xF0, static_cast<unsigned>(MB_ICONERROR));
    EXPECT_FALSE(shown[0].CalibratingWhileOpen);
    EXPECT_FALSE(shown[0].TimerRunningWhileOpen) << "no pass while the error box is open";
    EXPECT_FALSE(sup->Calibrating());
    EXPECT_FALSE(TimerRunning()) << "no pass after the box is closed";
    EXPECT_EQ(button->Caption(), "Start");
    const int starts = startClicks;
    button->Click();
    EXPECT_EQ(startClicks, starts + 1) << "the button has its Start role back";
    EXPECT_EQ(stopClicks, 0);
  }
}

TEST_F(CalibrationTest, TheHelpWindowsFirstDisplayComesBeforeThePasses) {
  CountBegins();
  ReadChannels(0);
  sup->SetChannels(3);
  list->Lines().Assign(std::vector<std::string>{"", "", ""});
  Application->SetOnIdle(TIdleEvent::Of<&TSetupSupporter::ApplicationIdle>(sup));
  Application->Idle();
  sup->SetCalibrating(true);
  Tick();
  EXPECT_TRUE(sup->HelpForm()->Visible());
  EXPECT_EQ(begins, 0);
  EXPECT_TRUE(asked.empty());
  EXPECT_TRUE(TimerRunning());
  Tick();
  EXPECT_EQ(begins, 1);
  EXPECT_EQ(asked, (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(shown.empty());
}

TEST_F(CalibrationTest, PassesStopWhenThePageStopsTheRunAndTheDisplaysStayAsTheyAre) {
  sup->SetChannels(3);
  ReadChannels(-1);
  list->Lines().Assign(std::vector<std::string>{"", "", ""});
  dialogs->Answers = {IDRETRY};
  sup->SetCalibrating(true);
  Tick();
  sup->SetCalibrating(false);
  EXPECT_FALSE(TimerRunning());
  EXPECT_EQ(button->Caption(), "Stop");
  EXPECT_FALSE(hint->Visible());
  EXPECT_EQ(list->Lines()[2], "Channel 2\tbad");
}

}  // namespace
