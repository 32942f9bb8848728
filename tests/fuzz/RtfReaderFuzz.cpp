// Feeds arbitrary bytes to the rich-text reader: it must give a document or its own error, and
// never crash, hang or read outside its input (the sanitizers watch the last).
#include <cstddef>
#include <cstdint>

#include "platform/text/RtfReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    TRtfDocument doc = ReadRtf(data, size);
    if (doc.Paragraphs.empty()) __builtin_trap();
  } catch (const ERtfError&) {
  }
  return 0;
}
