// A stand-in for the card maker's driver library, for machines without the card: it exports
// every entry point of the binding's list (driver/LLZELWDM.h) and touches no hardware.
// GetNumCards reports the count given in VELA_STANDIN_CARDS (a decimal number, default 0; a
// negative count stands for a driver that fails), so that demos and tests can vary it. The other
// entry points give the list's answer for a driver without cards: the card entry points an error
// (-1), QueryBARBase 0, reads from ports all bits set, as an empty bus does; writes go nowhere.
// Variants that lack an entry point are made by the build (vela_standin_driver ... WITHOUT).
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <type_traits>

#include "driver/LLZELWDM.h"

namespace {

template <typename Result>
Result Count() {
  const char* text = std::getenv("VELA_STANDIN_CARDS");
  if (!text || !*text) return 0;
  char* end = nullptr;
  errno = 0;
  long count = std::strtol(text, &end, 10);
  if (*end != '\0' || errno == ERANGE || count < INT32_MIN || count > INT32_MAX) return 0;
  return static_cast<Result>(count);
}

template <typename Result>
Result Failure() {
  return -1;
}

template <typename Result>
Result Zero() {
  return 0;
}

template <typename Result>
Result AllBits() {
  return static_cast<Result>(~Result{0});
}

template <typename Result>
void Nothing() {}

}  // namespace

// The parameters are named in the list for its readers; the stand-in reads none of them.
#pragma GCC diagnostic ignored "-Wunused-parameter"

// Each definition has the binding's reference type, checked at compile time, so the two cannot
// drift.
#define STANDIN_DEFINE(Result, Name, Parameters, Answer)                                    \
  extern "C" Result Name Parameters { return Answer<Result>(); }                           \
  static_assert(std::is_same_v<decltype(&Name), driver::T##Name>, #Name " differs from the binding");
VELA_DRIVER_ENTRY_POINTS(STANDIN_DEFINE)
