// What the fuzzing programs check for one input, shared with the unit test that replays their
// seeds and the inputs kept from earlier findings. A check returns when the input was handled as
// promised: read, or refused with the reader's own error. A broken promise raises FuzzFailure;
// any other exception that escapes is a fault as well.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace fuzz_checks {

struct FuzzFailure : std::logic_error {
  using std::logic_error::logic_error;
};

using CheckFunction = void (*)(const std::uint8_t* data, std::size_t size);

struct Target {
  const char* name;  // also the name of its seed and regression folders
  CheckFunction check;
};

// Starts the window system's run-time (offscreen unless told otherwise) and registers the
// layout classes. Call once, before any check.
void SetUp(int& argc, char** argv);

// A layout text: read into components (each windowed one then paints its window-less children,
// or refuses with EOutOfResources drawings past its window's budget of kept bitmaps), or refused
// with ELayoutError.
void CheckLayout(const std::uint8_t* data, std::size_t size);
// An RTF document: a document with at least one paragraph whose runs are not empty, differ in
// format from their neighbours and hold the document's text, or ERtfError.
void CheckRtf(const std::uint8_t* data, std::size_t size);
// A JPEG file: a picture within the size limits, or EJPEGError and no picture.
void CheckJpeg(const std::uint8_t* data, std::size_t size);
// A bitmap file: a picture within the size limits, or EInvalidGraphic.
void CheckBitmapFile(const std::uint8_t* data, std::size_t size);
// The first byte sets the switch block's switch count and look; the rest, split at line
// breaks, is written as address texts one after the other. Each result is compared with an
// independent reading of the text, and the block is painted.
void CheckBaseAddress(const std::uint8_t* data, std::size_t size);

const std::vector<Target>& Targets();

}  // namespace fuzz_checks
