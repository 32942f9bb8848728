/*
 * Gives each message window a procedure and a map from the caller's timer ids to Qt timer ids; Qt
 * timer events come back through timerEvent, which delivers a WM_TIMER message carrying the
 * caller's id. SetTimer replaces any timer already set under that id and refuses once the global
 * running count reaches a non-negative limit. A window freed while its procedure runs stops its
 * timers at once and deletes itself when the outermost Deliver returns.
 */
#include "platform/system/Timers.h"

#include <QObject>
#include <QTimerEvent>
#include <map>

#include "platform/controls/Forms.h"

namespace platform {

struct TMessageWindow : QObject {
  explicit TMessageWindow(TWindowProcedure p) : procedure(std::move(p)) {}
  TWindowProcedure procedure;
  std::map<std::uintptr_t, int> timers;  // our id -> the window system's id
  // KillTimer never lowers these counts, so TimerInfo reports how often an id was set over the
  // window's life.
  std::map<std::uintptr_t, unsigned> sets;  // our id -> successful SetTimer calls
  // The procedure may free its own window; the window then lives until the procedure returns.
  int running = 0;
  bool freed = false;

  // Runs the procedure; false when the window was freed meanwhile (and is gone now).
  bool Deliver(TMessage& m, bool guarded) {
    ++running;
    if (guarded) Application->RunTimerStep([&] { procedure(m); });  // errors reach the exception display
    else procedure(m);
    // Only the outermost call deletes, since a nested Deliver leaves running above zero.
    if (--running == 0 && freed) {
      delete this;
      return false;
    }
    return true;
  }

  void timerEvent(QTimerEvent* event) override {
    for (auto& [id, qtId] : timers) {
      if (qtId != event->timerId()) continue;
      // The loop ends right after delivery because the procedure may kill timers or free the
      // window, which would leave the iterator invalid.
      TMessage m{WM_TIMER, id, 0, 0};
      Deliver(m, true);
      return;
    }
  }
};

namespace {
// A negative value means there is no limit.
int gTimerLimit = -1;
int gRunningTimers = 0;
}  // namespace

HWND AllocateHWnd(TWindowProcedure procedure) { return new TMessageWindow(std::move(procedure)); }

void DeallocateHWnd(HWND window) {
  if (!window || window->freed) return;
  // The map is cleared below, so KillTimer cannot subtract these timers a second time.
  gRunningTimers -= static_cast<int>(window->timers.size());
  if (window->running == 0) {
    delete window;
    return;
  }
  window->freed = true;
  for (auto& [id, qtId] : window->timers) window->killTimer(qtId);
  window->timers.clear();
}

std::intptr_t DefWindowProc(HWND, TMessage& message) {
  message.Result = 0;
  return 0;
}

bool SetTimer(HWND window, std::uintptr_t id, unsigned ms) {
  if (!window || window->freed) return false;
  // Killing first frees this id's place in the count before the limit check: with a limit of 1 and
  // id 5 running, SetTimer(5) still succeeds.
  KillTimer(window, id);
  if (gTimerLimit >= 0 && gRunningTimers >= gTimerLimit) return false;
  int qtId = window->startTimer(static_cast<int>(ms));
  // Qt's startTimer returns 0 when it cannot start a timer.
  if (qtId == 0) return false;
  window->timers[id] = qtId;
  ++window->sets[id];
  ++gRunningTimers;
  return true;
}

bool KillTimer(HWND window, std::uintptr_t id) {
  if (!window) return false;
  auto it = window->timers.find(id);
  if (it == window->timers.end()) return false;
  window->killTimer(it->second);
  window->timers.erase(it);
  --gRunningTimers;
  return true;
}

void SendMessageTo(HWND window, TMessage& message) {
  if (window && !window->freed) window->Deliver(message, false);
}

TTimerInfo TimerInfo(HWND window, std::uintptr_t id) {
  TTimerInfo info;
  if (!window) return info;
  info.Running = window->timers.count(id) != 0;
  if (auto it = window->sets.find(id); it != window->sets.end()) info.Sets = it->second;
  return info;
}

void SetTimerLimit(int limit) { gTimerLimit = limit; }

}  // namespace platform
