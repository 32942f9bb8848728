// A run of user actions on a fresh main window, checked after every action, and the report of a
// run that broke a rule: the seed, the rule and the shortest action list that still breaks it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "random/Invariants.h"
#include "random/UserActions.h"

namespace random_use {

struct TRunResult {
  bool failed = false;
  std::size_t failed_after = 0;  // actions done when the rule broke (0: at start)
  TBreach breach;
  int idle_actions = 0;  // actions that found nothing to act on
};

// Builds the main window as the program does, shows it and waits for the help window, then
// performs the actions; stops at the first broken rule. The window is destroyed at the end.
TRunResult RunActions(const std::vector<TAction>& actions, const TExtraRule& extra = {});

// Shrinks the failing list of `result` to the shortest one found that breaks the same rule.
std::vector<TAction> ShortestFailing(const std::vector<TAction>& actions, const TRunResult& result,
                                     const TExtraRule& extra = {});

// The report of a failed run, with the shortest list in readable form.
std::string FailureReport(std::uint32_t seed, std::size_t count, const TRunResult& result,
                          const std::vector<TAction>& shortest);

}  // namespace random_use
