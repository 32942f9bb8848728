/*
 * Runs a list of user actions on a newly created main window and checks the rules at start and
 * after each action, then shrinks a failing list and writes the report. RunActions builds the
 * window, waits up to three seconds for the help window, and uses one check lambda that stores the
 * first breach in the shared TRunResult and stops the run. ShortestFailing feeds candidate lists
 * back through RunActions, so every replay builds and destroys its own window. FailureReport only
 * formats what those two produced.
 */
#include "random/RandomRun.h"

#include <QCursor>
#include <QElapsedTimer>

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/MainForm.h"
#include "platform/controls/Forms.h"
#include "platform/controls/StdCtrls.h"
#include "platform/core/Errors.h"
#include "platform/qt/WidgetHandle.h"
#include "setupctrls/BoardHighlight.h"
#include "setupctrls/PopupForm.h"
#include "random/Shrink.h"
#include "setupctrls/HelpForm.h"
#include "setupctrls/Register.h"
#include "setupctrls/SetupSupporter.h"
#include "support/FakeDialogs.h"

namespace random_use {

namespace {

// The open windows with their states, the control under the pointer and the focus, for a trace.
std::string PageState(TMainForm* form) {
  std::string state;
  for (int i = 0; i < Screen->FormCount(); ++i) {
    auto* popup = dynamic_cast<TPopupForm*>(Screen->Forms(i));
    if (!popup || !popup->Visible()) continue;
    // Each visible pop-up is tagged held when it closes on leave, else pinned when its Highlight
    // is pinned, else passing.
    state += popup->Caption() + (popup->CloseOnLeave() ? " held" : popup->Highlight()->Pinned() ? " pinned" : " passing") + "; ";
  }
  if (form->SetSup->HelpForm() && form->SetSup->HelpForm()->Visible()) state += "help; ";
  if (QApplication::activePopupWidget()) state += "list open; ";
  state += "boxes " + form->LoadBox->Text() + "/" + form->ClockBox->Text() + "/" + form->IRQBox->Text() + "; ";
  const TPoint p = GetCursorPos();
  state += "pointer " + std::to_string(p.X) + "," + std::to_string(p.Y) + " over " +
           (MouseControl() ? MouseControl()->Name() : std::string("nothing"));
  TWinControl* focused = TWidgetHandle::ControlOf(QApplication::focusWidget());
  return state + ", focus " + (focused ? focused->Name() : std::string("none"));
}

}  // namespace

TRunResult RunActions(const std::vector<TAction>& actions, const TExtraRule& extra) {
  RegisterSetupCtrls();
  // A message box is an error that escaped a handler: the page shows none in ordinary use.
  dialog_testing::TDialogsInPlace boxes;
  // The pointer rests on the main window's bottom right, away from the photograph.
  QCursor::setPos(Screen->Width() - 2, Screen->Height() - 2);
  TMainForm* form = nullptr;
  Application->CreateForm(form);
  form->Show();
  QElapsedTimer clock;
  // The loop below settles until the help window is visible or three seconds pass; when the time
  // runs out the run goes on without it.
  clock.start();
  while (!(form->SetSup->HelpForm() && form->SetSup->HelpForm()->Visible()) && clock.elapsed() < 3000) Settle();

  TRunResult result;
  TInvariants invariants(form);
  TUser user(form);
  // The checks run in a fixed order and only the first breach is kept: an error box, then the
  // invariants, then the shown-window rule for a Settings item, then the extra rule. A breach
  // marks the result failed and returns false, which stops the action loop.
  auto check = [&](const TAction* last) -> bool {
    std::optional<TBreach> breach;
    if (!boxes->Shown.empty()) breach = TBreach{"no error box comes up", boxes->Shown.front().Text};
    if (!breach) breach = invariants.Check();
    if (!breach && last && GroupShownBy(*last) >= 0) breach = invariants.CheckShownWindow(GroupShownBy(*last));
    if (!breach && extra) breach = extra(form);
    if (!breach) return true;
    result.failed = true;
    result.breach = *breach;
    return false;
  };
  const bool trace = std::getenv("VELA_RANDOM_TRACE") != nullptr;
  if (check(nullptr)) {
    for (const TAction& action : actions) {
      const bool acted = user.Perform(action);
      if (!acted) ++result.idle_actions;
      if (trace) std::fprintf(stderr, "%s%s | %s\n", Describe(action).c_str(), acted ? "" : " (nothing to act on)",
                              PageState(form).c_str());
      // This is counted before the check, so a breach after the third action leaves failed_after
      // at 3, and a breach at start leaves it at 0.
      ++result.failed_after;
      if (!check(&action)) break;
    }
  }
  delete form;
  Settle();
  // The idle handler is cleared so that the next run, such as a replay during shrinking, starts
  // without it.
  Application->SetOnIdle(TIdleEvent());
  return result;
}

std::vector<TAction> ShortestFailing(const std::vector<TAction>& actions, const TRunResult& result,
                                     const TExtraRule& extra) {
  // Actions after the breaking one are dropped. With failed_after 0 the list is empty and is
  // returned without shrinking.
  std::vector<TAction> prefix(actions.begin(), actions.begin() + static_cast<std::ptrdiff_t>(result.failed_after));
  if (prefix.empty()) return prefix;
  return Shrink<TAction>(prefix, [&](const std::vector<TAction>& candidate) {
    TRunResult replay = RunActions(candidate, extra);
    // A candidate counts as failing only when it breaks the same rule, compared by invariant name;
    // a different breach is rejected.
    return replay.failed && replay.breach.invariant == result.breach.invariant;
  });
}

std::string FailureReport(std::uint32_t seed, std::size_t count, const TRunResult& result,
                          const std::vector<TAction>& shortest) {
  std::string report = "Random use with seed " + std::to_string(seed) + " broke a rule after action " +
                       std::to_string(result.failed_after) + " of " + std::to_string(count) + ":\n  " +
                       result.breach.invariant + ": " + result.breach.detail + "\nShortest action list (" +
                       std::to_string(shortest.size()) + ") that still breaks it, from a fresh main window:\n";
  for (std::size_t i = 0; i < shortest.size(); ++i)
    report += "  " + std::to_string(i + 1) + ". " + Describe(shortest[i]) + "\n";
  return report;
}

}  // namespace random_use
