// Numbered messages, dispatched to a handler by number.
#pragma once

#include <cstdint>

// Dispatch picks the handler by Msg. Every field is pointer-sized, with WParam unsigned and the
// others signed, so a pointer fits in any of them.
struct TMessage {
  std::uint32_t Msg = 0;
  std::uintptr_t WParam = 0;
  std::intptr_t LParam = 0;
  std::intptr_t Result = 0;
};

constexpr std::uint32_t WM_ACTIVATE = 0x0006;
constexpr std::uint32_t WM_TIMER = 0x0113;
constexpr std::uint32_t WM_QUERYNEWPALETTE = 0x030F;
constexpr std::uint32_t WM_USER = 0x0400;
constexpr std::uint32_t CM_MOUSEENTER = 0xB013;
constexpr std::uint32_t CM_MOUSELEAVE = 0xB014;

// WM_ACTIVATE's word parameter.
constexpr std::uintptr_t WA_INACTIVE = 0;
constexpr std::uintptr_t WA_ACTIVE = 1;
constexpr std::uintptr_t WA_CLICKACTIVE = 2;
