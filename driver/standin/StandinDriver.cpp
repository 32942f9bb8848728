// A stand-in for the card maker's driver library, for machines without the card: it exports
// every entry point the binding looks up and touches no hardware. GetNumCards reports the
// count given in VELA_STANDIN_CARDS (a decimal number, default 0; a negative count stands for
// a driver that fails), so that demos and tests can vary it. The card entry points report an
// error (-1), reads from ports give all bits set, as an empty bus does, and writes go nowhere.
//
// Built with VELA_STANDIN_WITHOUT_GETNUMCARDS or VELA_STANDIN_WITHOUT_RELOUTPORTDWORD it lacks
// that entry point: the tests' incomplete libraries.
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <type_traits>

#include "driver/LLZELWDM.h"

using std::int32_t;
using std::uint16_t;
using std::uint32_t;
using std::uint8_t;

namespace {

constexpr int32_t kNoCard = -1;

[[maybe_unused]] int32_t CardsFromEnvironment() {
  const char* text = std::getenv("VELA_STANDIN_CARDS");
  if (!text || !*text) return 0;
  char* end = nullptr;
  errno = 0;
  long count = std::strtol(text, &end, 10);
  if (*end != '\0' || errno == ERANGE || count < INT32_MIN || count > INT32_MAX) return 0;
  return static_cast<int32_t>(count);
}

}  // namespace

// Each definition is checked against the binding's reference type, so the two cannot drift.
#define STANDIN_MATCHES(name) \
  static_assert(std::is_same_v<decltype(&name), driver::T##name>, #name " differs from the binding")

extern "C" {

#ifndef VELA_STANDIN_WITHOUT_GETNUMCARDS
int32_t GetNumCards() { return CardsFromEnvironment(); }
STANDIN_MATCHES(GetNumCards);
#endif

int32_t QueryCardInfo(int32_t, char*, int32_t) { return kNoCard; }
uint32_t QueryBARBase(int32_t, int32_t) { return 0; }
int32_t WaitForIRQ(int32_t, uint32_t) { return kNoCard; }
int32_t COSWaitForIRQ(int32_t, uint32_t) { return kNoCard; }
int32_t WDGHandleIRQ(int32_t) { return kNoCard; }
int32_t AbortRequest(int32_t) { return kNoCard; }
int32_t CloseCard(int32_t) { return kNoCard; }
int32_t WDGInit(int32_t) { return kNoCard; }
int32_t WDGSetTimeout(int32_t, uint32_t) { return kNoCard; }
int32_t WDGSetResetDuration(int32_t, uint32_t) { return kNoCard; }
int32_t WDGPet(int32_t) { return kNoCard; }
int32_t WDGReadTemp(int32_t, int32_t*) { return kNoCard; }
int32_t WDGReadStatus(int32_t, uint32_t*) { return kNoCard; }
int32_t WDGStart(int32_t) { return kNoCard; }
int32_t WDGStop(int32_t) { return kNoCard; }
int32_t EmergencyReboot(int32_t) { return kNoCard; }
uint8_t InPortB(uint32_t) { return 0xFF; }
void OutPortB(uint32_t, uint8_t) {}
uint16_t InPort(uint32_t) { return 0xFFFF; }
void OutPort(uint32_t, uint16_t) {}
uint32_t InPortL(uint32_t) { return 0xFFFFFFFF; }
void OutPortL(uint32_t, uint32_t) {}
uint32_t InPortDWord(uint32_t) { return 0xFFFFFFFF; }
void OutPortDWord(uint32_t, uint32_t) {}
uint8_t RelInPortB(int32_t, uint32_t) { return 0xFF; }
void RelOutPortB(int32_t, uint32_t, uint8_t) {}
uint16_t RelInPort(int32_t, uint32_t) { return 0xFFFF; }
void RelOutPort(int32_t, uint32_t, uint16_t) {}
uint32_t RelInPortL(int32_t, uint32_t) { return 0xFFFFFFFF; }
void RelOutPortL(int32_t, uint32_t, uint32_t) {}
uint32_t RelInPortDWord(int32_t, uint32_t) { return 0xFFFFFFFF; }

#ifndef VELA_STANDIN_WITHOUT_RELOUTPORTDWORD
void RelOutPortDWord(int32_t, uint32_t, uint32_t) {}
STANDIN_MATCHES(RelOutPortDWord);
#endif

}  // extern "C"

STANDIN_MATCHES(QueryCardInfo);
STANDIN_MATCHES(QueryBARBase);
STANDIN_MATCHES(WaitForIRQ);
STANDIN_MATCHES(COSWaitForIRQ);
STANDIN_MATCHES(WDGHandleIRQ);
STANDIN_MATCHES(AbortRequest);
STANDIN_MATCHES(CloseCard);
STANDIN_MATCHES(WDGInit);
STANDIN_MATCHES(WDGSetTimeout);
STANDIN_MATCHES(WDGSetResetDuration);
STANDIN_MATCHES(WDGPet);
STANDIN_MATCHES(WDGReadTemp);
STANDIN_MATCHES(WDGReadStatus);
STANDIN_MATCHES(WDGStart);
STANDIN_MATCHES(WDGStop);
STANDIN_MATCHES(EmergencyReboot);
STANDIN_MATCHES(InPortB);
STANDIN_MATCHES(OutPortB);
STANDIN_MATCHES(InPort);
STANDIN_MATCHES(OutPort);
STANDIN_MATCHES(InPortL);
STANDIN_MATCHES(OutPortL);
STANDIN_MATCHES(InPortDWord);
STANDIN_MATCHES(OutPortDWord);
STANDIN_MATCHES(RelInPortB);
STANDIN_MATCHES(RelOutPortB);
STANDIN_MATCHES(RelInPort);
STANDIN_MATCHES(RelOutPort);
STANDIN_MATCHES(RelInPortL);
STANDIN_MATCHES(RelOutPortL);
STANDIN_MATCHES(RelInPortDWord);
