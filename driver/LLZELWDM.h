// Run-time binding of the card maker's driver library. The program does not link against the
// library: LoadDriverLibrary loads it by name when a caller needs it, so that the program runs
// where neither the card nor its driver is installed. One reference per entry point, null
// until bound; a caller checks the reference (or DriverAvailable for the whole set) first.
#pragma once

#include <cstdint>

// The entry points, in lookup order, written once: the binding's references, the stand-in
// library's definitions and the count are all made from this list. Each line is
//   X(Result, Name, (Parameters), Answer)
// with the platform's C calling convention. Ports and offsets are I/O addresses, `card` is a
// card's index counted from 0, status results are 0 for success and negative for an error.
// Answer is what a driver that finds no card gives: Count (the number of cards found), Failure
// (-1), Zero, AllBits (a read from an empty bus) or Nothing (the call returns nothing).
#define VELA_DRIVER_ENTRY_POINTS(X)                                                                    \
  /* The number of the maker's cards that the driver finds; 0 or less means none. */                 \
  X(std::int32_t, GetNumCards, (), Count)                                                              \
  /* Writes a NUL-terminated description of a card into `text`, at most `size` bytes. */              \
  X(std::int32_t, QueryCardInfo, (std::int32_t card, char* text, std::int32_t size), Failure)          \
  /* The I/O base of one of the card's address ranges; 0 when it has none. */                         \
  X(std::uint32_t, QueryBARBase, (std::int32_t card, std::int32_t bar), Zero)                          \
  X(std::int32_t, WaitForIRQ, (std::int32_t card, std::uint32_t timeoutMs), Failure)                   \
  X(std::int32_t, COSWaitForIRQ, (std::int32_t card, std::uint32_t timeoutMs), Failure)                \
  X(std::int32_t, WDGHandleIRQ, (std::int32_t card), Failure)                                          \
  X(std::int32_t, AbortRequest, (std::int32_t card), Failure)                                          \
  X(std::int32_t, CloseCard, (std::int32_t card), Failure)                                             \
  X(std::int32_t, WDGInit, (std::int32_t card), Failure)                                               \
  X(std::int32_t, WDGSetTimeout, (std::int32_t card, std::uint32_t timeoutMs), Failure)                \
  X(std::int32_t, WDGSetResetDuration, (std::int32_t card, std::uint32_t durationMs), Failure)         \
  X(std::int32_t, WDGPet, (std::int32_t card), Failure)                                                \
  /* Board temperature in degrees Celsius. */                                                         \
  X(std::int32_t, WDGReadTemp, (std::int32_t card, std::int32_t* celsius), Failure)                    \
  X(std::int32_t, WDGReadStatus, (std::int32_t card, std::uint32_t* status), Failure)                  \
  X(std::int32_t, WDGStart, (std::int32_t card), Failure)                                              \
  X(std::int32_t, WDGStop, (std::int32_t card), Failure)                                               \
  X(std::int32_t, EmergencyReboot, (std::int32_t card), Failure)                                       \
  X(std::uint8_t, InPortB, (std::uint32_t port), AllBits)                                              \
  X(void, OutPortB, (std::uint32_t port, std::uint8_t value), Nothing)                                 \
  X(std::uint16_t, InPort, (std::uint32_t port), AllBits)                                              \
  X(void, OutPort, (std::uint32_t port, std::uint16_t value), Nothing)                                 \
  X(std::uint32_t, InPortL, (std::uint32_t port), AllBits)                                             \
  X(void, OutPortL, (std::uint32_t port, std::uint32_t value), Nothing)                                \
  X(std::uint32_t, InPortDWord, (std::uint32_t port), AllBits)                                         \
  X(void, OutPortDWord, (std::uint32_t port, std::uint32_t value), Nothing)                            \
  /* The Rel forms address a port by its offset from the card's I/O base. */                          \
  X(std::uint8_t, RelInPortB, (std::int32_t card, std::uint32_t offset), AllBits)                      \
  X(void, RelOutPortB, (std::int32_t card, std::uint32_t offset, std::uint8_t value), Nothing)         \
  X(std::uint16_t, RelInPort, (std::int32_t card, std::uint32_t offset), AllBits)                      \
  X(void, RelOutPort, (std::int32_t card, std::uint32_t offset, std::uint16_t value), Nothing)         \
  X(std::uint32_t, RelInPortL, (std::int32_t card, std::uint32_t offset), AllBits)                     \
  X(void, RelOutPortL, (std::int32_t card, std::uint32_t offset, std::uint32_t value), Nothing)        \
  X(std::uint32_t, RelInPortDWord, (std::int32_t card, std::uint32_t offset), AllBits)                 \
  X(void, RelOutPortDWord, (std::int32_t card, std::uint32_t offset, std::uint32_t value), Nothing)

namespace driver {

// The reference types: TGetNumCards, TQueryCardInfo, ...
#define VELA_DRIVER_REFERENCE_TYPE(Result, Name, Parameters, Answer) \
  extern "C" {                                                      \
  typedef Result(*T##Name) Parameters;                              \
  }
VELA_DRIVER_ENTRY_POINTS(VELA_DRIVER_REFERENCE_TYPE)
#undef VELA_DRIVER_REFERENCE_TYPE

#define VELA_DRIVER_COUNT(Result, Name, Parameters, Answer) +1
constexpr int kEntryPointCount = 0 VELA_DRIVER_ENTRY_POINTS(VELA_DRIVER_COUNT);
#undef VELA_DRIVER_COUNT

// Binds the library: does nothing once every entry point is bound; otherwise loads the
// library (see platform::LoadLibrary for where it is looked for) and looks up every name,
// storing each result, bound or null. A library that does not load changes nothing, and the
// next call tries again. No message, no error: the outcome is the references and the flag.
// The library stays loaded until the process ends.
void LoadDriverLibrary();

// True after a load that found every entry point.
extern bool DriverAvailable;

// The references: GetNumCards, QueryCardInfo, ...
#define VELA_DRIVER_REFERENCE(Result, Name, Parameters, Answer) extern T##Name Name;
VELA_DRIVER_ENTRY_POINTS(VELA_DRIVER_REFERENCE)
#undef VELA_DRIVER_REFERENCE

// Back to the unbound state, for tests that bind different libraries in one process. Libraries
// already loaded stay loaded.
void UnbindDriverLibrary();

}  // namespace driver
