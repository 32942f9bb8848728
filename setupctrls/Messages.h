// Messages of the component set's own.
#pragma once

#include <cstdint>

#include "platform/core/Messages.h"

// Sent by the help window's Start button to the board image: open and pin the first circle's
// pop-up window. Parameters 0 and 0.
constexpr std::uint32_t WM_STARTWALK = 0x04A2;
