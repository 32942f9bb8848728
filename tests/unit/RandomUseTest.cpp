// The card page used at random: a seeded stream of user actions on the real main window (the
// pointer tracked at idle time, clicks and keys through the window system, the Settings menu's
// items, the help window's Start), every rule checked after each action. A run that breaks a
// rule prints its seed, the rule and the shortest action list that still breaks it.
//
//   build/tests/RandomUseTest --gtest_filter='*Seeded*' --actions=20000 --seed=13
//
// (or VELA_RANDOM_ACTIONS and VELA_RANDOM_SEED in the environment); without them it runs
// kDefaultActions actions with kDefaultSeed.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/MainForm.h"
#include "random/Invariants.h"
#include "random/RandomRun.h"
#include "random/Shrink.h"
#include "setupctrls/BoardHighlight.h"
#include "setupctrls/BaseAddress.h"
#include "setupctrls/PopupForm.h"
#include "setupctrls/Register.h"
#include "setupctrls/ThreeJumper.h"

namespace {

using namespace random_use;

constexpr std::uint32_t kDefaultSeed = 13;
constexpr int kDefaultActions = 3000;

// --name=N on the command line, else the environment variable, else the default.
long Option(const char* flag, const char* variable, long fallback) {
  const std::string prefix = std::string("--") + flag + "=";
  for (const std::string& arg : ::testing::internal::GetArgvs())
    if (arg.rfind(prefix, 0) == 0) return std::strtol(arg.c_str() + prefix.size(), nullptr, 10);
  if (const char* value = std::getenv(variable)) return std::strtol(value, nullptr, 10);
  return fallback;
}

TEST(RandomUse, SeededActionsKeepEveryRule) {
  const auto seed = static_cast<std::uint32_t>(Option("seed", "VELA_RANDOM_SEED", kDefaultSeed));
  const auto count = static_cast<int>(Option("actions", "VELA_RANDOM_ACTIONS", kDefaultActions));
  const std::vector<TAction> actions = RandomActions(seed, count);
  const TRunResult result = RunActions(actions);
  if (result.failed) {
    const std::vector<TAction> shortest = ShortestFailing(actions, result);
    ADD_FAILURE() << FailureReport(seed, actions.size(), result, shortest);
    return;
  }
  std::printf("%d actions with seed %u, %d of them with nothing to act on\n", count, seed, result.idle_actions);
  // Most actions find their target: a stream that mostly missed would prove little.
  EXPECT_LT(result.idle_actions, count / 3) << "actions that found nothing to act on";
}

// Lists that once broke a rule; each must now keep every rule.
TEST(RandomUse, FoundListsKeepEveryRule) {
  const struct {
    const char* what;
    std::vector<TAction> actions;
  } found[] = {
      // The pointer left the clock circle for a spot within the clock window's bounds where
      // another pop-up window covers it: the clock window must not hold on to the pointer.
      {"circle, another window over its own, circle",
       {{TKind::SettingsItem, 3}, {TKind::HelpStart}, {TKind::MoveToCircle, 1, 3}, {TKind::MoveIntoWindow, 1, 5},
        {TKind::MoveToCircle, 5, 2}}},
      // Start left the pointer over the IRQ circle, whose window opened and held it; the help
      // window came up over it, and the pointer went on to a circle: the held window must close.
      {"held window covered by the help window",
       {{TKind::HelpStart}, {TKind::HelpItem}, {TKind::MoveToCircle, 4, 1}}},
      // The pointer went from a circle onto the frame of the window it opened, then onto another
      // circle of the group: the held window must close before the circle opens it again.
      {"circle, window frame, circle",
       {{TKind::MoveToCircle, 7, 1}, {TKind::MoveIntoWindow, 2, 4}, {TKind::MoveToCircle, 5, 1}}},
      // Text typed into the termination box closed the jumper; the focus left the panel and came
      // back, and the entry selected "None" beside the closed jumper.
      {"termination box typed into, left and entered again",
       {{TKind::ClickCircle, 0}, {TKind::ClickField, 1}, {TKind::PressKey, 6}, {TKind::PressKey, 13},
        {TKind::PressKey, 14}}},
  };
  for (const auto& row : found) {
    SCOPED_TRACE(row.what);
    const TRunResult result = RunActions(row.actions);
    EXPECT_FALSE(result.failed) << result.breach.invariant << ": " << result.breach.detail;
  }
}

// The run's model of the address field against texts typed one after the other and what the
// switches and the feedback label must then show, worked out by hand: a fault shared by the page
// and the model would show here.
TEST(RandomUse, TheAddressFieldModelAgreesWithTypedTexts) {
  RegisterSetupCtrls();
  TMainForm* form = nullptr;
  Application->CreateForm(form);
  TInvariants invariants(form);
  const struct {
    const char* typed;
    const char* switches;
    const char* label;
  } rows[] = {
      {"3f0", "3F0", ""},           {"3F0", "3F0", ""},          {" 3f0\t", "3F0", ""},
      {"03F0", "3F0", "3F0"},       {"3 f0", "3F0", "3F0"},      {"x3f0", "3F0", "3F0"},
      {"201", "200", "200"},        {"", "200", "200"},          {"zz", "200", "200"},
      {"7", "0", "0"},              {"0", "0", ""},              {"000", "0", "0"},
      {"123456789", "0", "0"},      {"12345678", "278", "278"},  {"3FF", "3F8", "3F8"},
      {"\x01" "2a8\x1f", "2A8", ""}, {"2A8 h", "2A8", "2A8"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string("typed '") + row.typed + "'");
    form->BaseEdit->SetText(row.typed);
    EXPECT_EQ(form->BaseBA->BaseAddressStr(), row.switches);
    EXPECT_EQ(form->BaseFeedbackLabel->Caption(), row.label);
    const std::optional<TBreach> breach = invariants.Check();
    EXPECT_FALSE(breach) << breach->invariant << ": " << breach->detail;
  }
  delete form;
  Application->SetOnIdle(TIdleEvent());
}

TEST(RandomUse, ShrinkingKeepsWhatTheFailureNeeds) {
  const struct {
    const char* what;
    std::function<bool(const std::vector<int>&)> fails;
    std::vector<int> shortest;
  } rows[] = {
      {"one item", [](const std::vector<int>& l) { return std::count(l.begin(), l.end(), 5) > 0; }, {5}},
      {"two items in order",
       [](const std::vector<int>& l) {
         auto three = std::find(l.begin(), l.end(), 3);
         return three != l.end() && std::find(three, l.end(), 11) != l.end();
       },
       {3, 11}},
      {"three of a kind", [](const std::vector<int>& l) { return std::count(l.begin(), l.end(), 7) >= 3; },
       {7, 7, 7}},
  };
  const std::vector<int> list = {1, 7, 2, 3, 7, 4, 5, 6, 8, 7, 9, 10, 11, 12, 7, 13};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    ASSERT_TRUE(row.fails(list));
    EXPECT_EQ(Shrink<int>(list, row.fails), row.shortest);
  }
}

// A deliberately false rule on the real page: the shrunk list is the one the failure needs, and
// the report names the seed, the rule and the actions.
TEST(RandomUse, AFailingRunReportsTheShortestList) {
  const TExtraRule x4WhileLoadOpen = [](TMainForm* form) -> std::optional<TBreach> {
    TPopupForm* load = form->Load->Popup();
    if (load && load->Visible() && form->ClockJumper->JumperState() == TJumperState::jsRight)
      return TBreach{"X4 only while the termination window is closed", ""};
    return std::nullopt;
  };
  const std::vector<TAction> actions = {
      {TKind::MoveToCircle, 2, 0},  {TKind::SettingsItem, 1},    {TKind::PressKey, 4},
      {TKind::MoveAway, 0, 1},      {TKind::ClickJumper, 1},     {TKind::MoveToCircle, 5, 0},
      {TKind::SettingsItem, 0},     {TKind::PressKey, 2},        {TKind::ClickCircle, 3},
  };
  const TRunResult result = RunActions(actions, x4WhileLoadOpen);
  ASSERT_TRUE(result.failed);
  ASSERT_EQ(result.breach.invariant, "X4 only while the termination window is closed");
  const std::vector<TAction> shortest = ShortestFailing(actions, result, x4WhileLoadOpen);
  EXPECT_EQ(shortest, (std::vector<TAction>{{TKind::SettingsItem, 1}, {TKind::ClickJumper, 1}, {TKind::SettingsItem, 0}}));
  const std::string report = FailureReport(77, actions.size(), result, shortest);
  for (const char* part : {"seed 77", "X4 only while the termination window is closed",
                           "1. choose Settings > &CLKX1/CLKX4", "2. click ClockJumper",
                           "3. choose Settings > Termination &Load"})
    EXPECT_NE(report.find(part), std::string::npos) << part << " in\n" << report;
}

}  // namespace
