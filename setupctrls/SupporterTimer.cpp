#include "setupctrls/SupporterTimer.h"

#include <exception>
#include <utility>

#include "platform/controls/Forms.h"
#include "platform/core/Errors.h"

TSupporterTimer::TSupporterTimer(std::function<bool()> wanted, std::function<void()> tick)
    : wanted_(std::move(wanted)),
      tick_(std::move(tick)),
      window_(platform::AllocateHWnd([this](TMessage& m) { WindowProcedure(m); })) {}

TSupporterTimer::~TSupporterTimer() {
  Stop();
  platform::DeallocateHWnd(window_);
}

void TSupporterTimer::Stop() {
  platform::KillTimer(window_, kId);
  running_ = false;
}

void TSupporterTimer::Rearm() {
  Stop();
  if (!wanted_()) return;
  if (!platform::SetTimer(window_, kId, kPeriod)) throw EOutOfResources("Not enough timers available");
  running_ = true;
}

void TSupporterTimer::WindowProcedure(TMessage& message) {
  if (message.Msg != WM_TIMER) {
    platform::DefWindowProc(window_, message);
    return;
  }
  message.Result = 0;
  try {
    tick_();
  } catch (...) {
    // The error box runs a message loop of its own: a timer left running would start a pass in
    // it every 100 ms, and a failing pass would stack box upon box. The timer rests while the
    // box is open and runs on afterwards as its owner wants.
    const bool wasRunning = running_;
    Stop();
    const std::exception_ptr error = std::current_exception();
    Application->Guarded([&] { std::rethrow_exception(error); });
    if (wasRunning) Application->Guarded([this] { Rearm(); });
  }
}
