// What a user does to the card page, one action at a time: pointer moves and clicks, keys, menu
// items and window closes, each carried out on the real windows through the window system's
// input path, and the event loop then run until the application has been idle (which is when
// the pointer tracking looks for the control under the pointer).
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

class TMainForm;

namespace random_use {

enum class TKind {
  MoveToCircle,    // target: circle, detail: spot in it
  MoveIntoWindow,  // target: group, detail: spot in its pop-up window
  MoveAway,        // detail: spot on the main window away from the circles
  ClickCircle,     // target: circle
  ClickJumper,     // target: 0 LoadJumper, 1 ClockJumper, 2..12 IRQ jumper 1..11
  ClickButton,     // target: group, detail: 0 Previous, 1 Next, 2 Done
  ClickField,      // target: 0 BaseEdit, 1 LoadBox, 2 ClockBox, 3 IRQBox; detail: 0 text, 1 arrow
  ChooseFromList,  // target: row of the open list of a box
  PressKey,        // target: key
  SettingsItem,    // target: group (the item of its title in the Settings menu)
  HelpItem,        // the Help menu's item that shows the help window
  CloseWindow,     // target: group, or kHelpWindow
  HelpStart,       // a click on the help window's Start button
  MinimiseWindow,  // target: group; the window manager minimises its open window
  MaximiseWindow,  // target: group; the window manager maximises its open window
  DoubleClickJumper,  // target: as ClickJumper
  DoubleClickCircle,  // target: circle
  ClickHere,       // a click where the pointer rests, without moving it
};

struct TAction {
  TKind kind;
  int target = 0;
  int detail = 0;
  bool operator==(const TAction&) const = default;
};

constexpr int kGroupCount = 4;
constexpr int kCircleCount = 11;
constexpr int kJumperCount = 13;
constexpr int kFieldCount = 4;
constexpr int kHelpWindow = kGroupCount;

// The groups in the Settings menu's order, and each circle's group.
const char* GroupCaption(int group);  // the pop-up window's caption
const char* GroupTitle(int group);    // the menu item's caption
const char* CircleName(int circle);
int GroupOfCircle(int circle);

// "move to circle Base3 (spot 2)", "click Done of the IRQ Level window", "press 'f'".
std::string Describe(const TAction& action);

// A seeded stream of actions, weighted so that every path is taken often.
std::vector<TAction> RandomActions(std::uint32_t seed, int count);

// The group whose window the action asks to show (the Settings item's), or -1.
int GroupShownBy(const TAction& action);

// Carries actions out on one main window.
class TUser {
 public:
  explicit TUser(TMainForm* form) : form_(form) {}
  // Returns false when the action had nothing to act on (its window closed, no focus).
  bool Perform(const TAction& action);

 private:
  bool MoveTo(int x, int y);
  bool ClickAt(int x, int y, bool twice = false);
  TMainForm* form_;
};

// Runs the event loop until the application has gone idle and nothing more is waiting.
void Settle();

}  // namespace random_use
