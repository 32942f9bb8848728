#include "examples/SimulatedChannels.h"

#include <cstdlib>
#include <string>

#include "platform/core/Errors.h"

TSimulatedChannels::TSimulatedChannels() {
  const char* value = std::getenv("VELA_EXAMPLE_CHANNELS");
  const std::string mode = value ? value : "";
  if (mode == "bad") all_bad_ = true;
  else if (!mode.empty() && mode != "good")
    throw EConvertError("VELA_EXAMPLE_CHANNELS must be \"good\" or \"bad\", not \"" + mode + "\"");
}

std::optional<int> TSimulatedChannels::Read(std::uint8_t channel) {
  if (all_bad_) return std::nullopt;
  // Channel c sits at 1024 + 256 c counts, wandering by up to 4 counts from reading to reading.
  const unsigned n = readings_++;
  const int noise = static_cast<int>((n * 7 + channel * 3) % 9) - 4;
  return 1024 + 256 * channel + noise;
}
