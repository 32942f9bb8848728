// Made-up readings of the example card's A/D channels, so that the calibration run can be seen
// without a card: each channel answers with a steady level and a little noise, or, with
// VELA_EXAMPLE_CHANNELS=bad in the environment, no channel answers at all.
#pragma once

#include <cstdint>
#include <optional>

class TSimulatedChannels {
 public:
  // Reads VELA_EXAMPLE_CHANNELS: unset, empty or "good" for answering channels, "bad" for none;
  // any other value is refused with an error that names it.
  TSimulatedChannels();

  bool AllBad() const { return all_bad_; }
  // One reading in counts, or nothing when the channel does not answer.
  std::optional<int> Read(std::uint8_t channel);

 private:
  bool all_bad_ = false;
  unsigned readings_ = 0;
};
