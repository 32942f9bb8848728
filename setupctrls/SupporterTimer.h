// The supporter's timer: timer 1 at 100 ms on a hidden window of its own. It runs exactly while
// its owner wants it, and each tick runs the owner's tick inside the application's exception
// guard.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/Messages.h"
#include "platform/system/Timers.h"

class TSupporterTimer {
 public:
  static constexpr std::uintptr_t kId = 1;
  static constexpr unsigned kPeriod = 100;

  // `wanted` says whether the timer should run; `tick` is one tick's work.
  TSupporterTimer(std::function<bool()> wanted, std::function<void()> tick);
  ~TSupporterTimer();
  TSupporterTimer(const TSupporterTimer&) = delete;
  TSupporterTimer& operator=(const TSupporterTimer&) = delete;

  // Stops the timer, then sets it again when it is wanted, which restarts its period. A refused
  // timer is an EOutOfResources for the caller.
  void Rearm();
  bool Running() const { return running_; }
  // The hidden window that receives the timer's messages.
  platform::HWND Window() const { return window_; }

 private:
  void WindowProcedure(TMessage& message);
  void Stop();

  std::function<bool()> wanted_;
  std::function<void()> tick_;
  platform::HWND window_ = nullptr;
  bool running_ = false;
};
