// What must hold on the card page after every user action: the groups' windows, check marks and
// lit circles agree, and each setting's box agrees with its drawing. The base-address field is
// followed with a model of its own (what the switches must show and what the feedback label must
// read), fed with every text the field takes.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class TMainForm;

namespace random_use {

struct TBreach {
  std::string invariant;  // the rule's name: shrinking keeps a list that breaks the same rule
  std::string detail;
};

// An extra rule given by a test; returns a breach or nothing.
using TExtraRule = std::function<std::optional<TBreach>(TMainForm*)>;

class TInvariants {
 public:
  explicit TInvariants(TMainForm* form);
  std::optional<TBreach> Check();
  // After an action that asks to show the group's window: the window, when open, is in the
  // normal state, whatever the window manager did to it before.
  std::optional<TBreach> CheckShownWindow(int group);

 private:
  std::optional<TBreach> CheckGroups();
  std::optional<TBreach> CheckBoxes();
  std::optional<TBreach> CheckBaseAddress();

  TMainForm* form_;
  // The model of the address field: the text last seen, the address the switches hold, the label.
  std::string text_;
  std::uint32_t address_ = 0x200;
  std::string label_;
  bool convertible_ = true;
};

}  // namespace random_use
