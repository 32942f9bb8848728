// Window timers on hidden message windows.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/Messages.h"

namespace platform {

struct TMessageWindow;
using HWND = TMessageWindow*;
using TWindowProcedure = std::function<void(TMessage&)>;

// A hidden window that passes every message it gets to the procedure.
HWND AllocateHWnd(TWindowProcedure procedure);
void DeallocateHWnd(HWND window);
// The default handling of a message the procedure does not handle: result 0.
std::intptr_t DefWindowProc(HWND window, TMessage& message);
// Starts (or restarts) timer `id`, which then sends WM_TIMER with WParam = id every `ms`
// milliseconds. False when the timer cannot be set.
bool SetTimer(HWND window, std::uintptr_t id, unsigned ms);
bool KillTimer(HWND window, std::uintptr_t id);
// Delivers a message to the window's procedure at once.
void SendMessageTo(HWND window, TMessage& message);

// What a test may ask of a window's timer: whether it runs, and how often it was set.
struct TTimerInfo {
  bool Running = false;
  unsigned Sets = 0;
};
TTimerInfo TimerInfo(HWND window, std::uintptr_t id);
// The window system refuses timers once `limit` of ours run at once; negative: no limit of ours.
// Lets tests meet the refusal that a starved system gives.
void SetTimerLimit(int limit);

}  // namespace platform
