// A card page's calibration run, as the supporter drives it: the page's calibration sets, one
// pass over the channels, the channel lines, and the end of a run that gives the buttons their
// Start role back.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

class TButton;
class TControl;
class TMemo;
class TSetupSupporter;

// A reference to a card page's field that holds a control of class Base or of a class derived
// from it; reading it gives what the field holds at that moment.
template <class Base>
class TFieldRef {
 public:
  TFieldRef() = default;
  template <class T>
    requires std::is_base_of_v<Base, T>
  TFieldRef(T*& field)  // NOLINT: a field converts to its reference
      : field_(&field), read_([](void* f) -> Base* { return *static_cast<T**>(f); }) {}
  Base* operator()() const { return field_ ? read_(field_) : nullptr; }

 private:
  void* field_ = nullptr;
  Base* (*read_)(void*) = nullptr;
};

// One calibration set of a card page. The references point at the page's fields, not at the
// controls, so the run always finds the control that a field holds at the moment of use.
struct TCalibSet {
  TFieldRef<TMemo> ChannelList;     // a line per channel, written by every pass
  TFieldRef<TButton> CalibButton;   // starts and stops the run; gets its Start role back at the end
  TFieldRef<TControl> HideControl;  // hidden by every pass
  std::int32_t Tag = 0;             // the page's own; the run never reads or writes it
};

class TCalibrationRun {
 public:
  // The run takes its settings and events from the supporter, and is the Sender of its events.
  explicit TCalibrationRun(TSetupSupporter& supporter) : supporter_(supporter) {}

  // Empty at creation; filled by a page that calibrates.
  std::vector<TCalibSet>& Sets() { return sets_; }
  // One pass: asks the page for every channel's text and shows it; stops the run and offers
  // Retry when no channel reads good. An error from the pass is shown and ends the run.
  void Pass();
  // Replaces line `channel` of every set's channel list with "Channel <n>", a tab and the text.
  void ShowChannelLine(std::uint8_t channel, const std::string& text);
  // Ends the run: the buttons get the Start handler and caption back (with ChangeButtons), and
  // the passes stop.
  void End();

 private:
  void PassOverChannels();
  TSetupSupporter& supporter_;
  std::vector<TCalibSet> sets_;
};
