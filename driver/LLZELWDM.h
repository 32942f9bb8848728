// Run-time binding of the card maker's driver library. The program does not link against the
// library: LoadDriverLibrary loads it by name when a caller needs it, so that the program runs
// where neither the card nor its driver is installed. One reference per entry point, null
// until bound; a caller checks the reference (or DriverAvailable for the whole set) first.
#pragma once

#include <cstdint>

namespace driver {

// The entry points, with the platform's C calling convention. Ports and offsets are I/O
// addresses, `card` is a card's index counted from 0, status results are 0 for success and
// negative for an error.
extern "C" {
// The number of the maker's cards that the driver finds; 0 or less means none.
typedef std::int32_t (*TGetNumCards)();
// Writes a NUL-terminated description of a card into `text`, at most `size` bytes.
typedef std::int32_t (*TQueryCardInfo)(std::int32_t card, char* text, std::int32_t size);
// The I/O base of one of the card's address ranges; 0 when it has none.
typedef std::uint32_t (*TQueryBARBase)(std::int32_t card, std::int32_t bar);
typedef std::int32_t (*TWaitForIRQ)(std::int32_t card, std::uint32_t timeoutMs);
typedef std::int32_t (*TCOSWaitForIRQ)(std::int32_t card, std::uint32_t timeoutMs);
typedef std::int32_t (*TWDGHandleIRQ)(std::int32_t card);
typedef std::int32_t (*TAbortRequest)(std::int32_t card);
typedef std::int32_t (*TCloseCard)(std::int32_t card);
typedef std::int32_t (*TWDGInit)(std::int32_t card);
typedef std::int32_t (*TWDGSetTimeout)(std::int32_t card, std::uint32_t timeoutMs);
typedef std::int32_t (*TWDGSetResetDuration)(std::int32_t card, std::uint32_t durationMs);
typedef std::int32_t (*TWDGPet)(std::int32_t card);
// Board temperature in degrees Celsius.
typedef std::int32_t (*TWDGReadTemp)(std::int32_t card, std::int32_t* celsius);
typedef std::int32_t (*TWDGReadStatus)(std::int32_t card, std::uint32_t* status);
typedef std::int32_t (*TWDGStart)(std::int32_t card);
typedef std::int32_t (*TWDGStop)(std::int32_t card);
typedef std::int32_t (*TEmergencyReboot)(std::int32_t card);
typedef std::uint8_t (*TInPortB)(std::uint32_t port);
typedef void (*TOutPortB)(std::uint32_t port, std::uint8_t value);
typedef std::uint16_t (*TInPort)(std::uint32_t port);
typedef void (*TOutPort)(std::uint32_t port, std::uint16_t value);
typedef std::uint32_t (*TInPortL)(std::uint32_t port);
typedef void (*TOutPortL)(std::uint32_t port, std::uint32_t value);
typedef std::uint32_t (*TInPortDWord)(std::uint32_t port);
typedef void (*TOutPortDWord)(std::uint32_t port, std::uint32_t value);
// The Rel forms address a port by its offset from the card's I/O base.
typedef std::uint8_t (*TRelInPortB)(std::int32_t card, std::uint32_t offset);
typedef void (*TRelOutPortB)(std::int32_t card, std::uint32_t offset, std::uint8_t value);
typedef std::uint16_t (*TRelInPort)(std::int32_t card, std::uint32_t offset);
typedef void (*TRelOutPort)(std::int32_t card, std::uint32_t offset, std::uint16_t value);
typedef std::uint32_t (*TRelInPortL)(std::int32_t card, std::uint32_t offset);
typedef void (*TRelOutPortL)(std::int32_t card, std::uint32_t offset, std::uint32_t value);
typedef std::uint32_t (*TRelInPortDWord)(std::int32_t card, std::uint32_t offset);
typedef void (*TRelOutPortDWord)(std::int32_t card, std::uint32_t offset, std::uint32_t value);
}

// Binds the library: does nothing once every entry point is bound; otherwise loads the
// library (see platform::LoadLibrary for where it is looked for) and looks up all 33 names,
// storing each result, bound or null. A library that does not load changes nothing, and the
// next call tries again. No message, no error: the outcome is the references and the flag.
// The library stays loaded until the process ends.
void LoadDriverLibrary();

// True after a load that found all 33 entry points.
extern bool DriverAvailable;

extern TGetNumCards GetNumCards;
extern TQueryCardInfo QueryCardInfo;
extern TQueryBARBase QueryBARBase;
extern TWaitForIRQ WaitForIRQ;
extern TCOSWaitForIRQ COSWaitForIRQ;
extern TWDGHandleIRQ WDGHandleIRQ;
extern TAbortRequest AbortRequest;
extern TCloseCard CloseCard;
extern TWDGInit WDGInit;
extern TWDGSetTimeout WDGSetTimeout;
extern TWDGSetResetDuration WDGSetResetDuration;
extern TWDGPet WDGPet;
extern TWDGReadTemp WDGReadTemp;
extern TWDGReadStatus WDGReadStatus;
extern TWDGStart WDGStart;
extern TWDGStop WDGStop;
extern TEmergencyReboot EmergencyReboot;
extern TInPortB InPortB;
extern TOutPortB OutPortB;
extern TInPort InPort;
extern TOutPort OutPort;
extern TInPortL InPortL;
extern TOutPortL OutPortL;
extern TInPortDWord InPortDWord;
extern TOutPortDWord OutPortDWord;
extern TRelInPortB RelInPortB;
extern TRelOutPortB RelOutPortB;
extern TRelInPort RelInPort;
extern TRelOutPort RelOutPort;
extern TRelInPortL RelInPortL;
extern TRelOutPortL RelOutPortL;
extern TRelInPortDWord RelInPortDWord;
extern TRelOutPortDWord RelOutPortDWord;

// Back to the unbound state, for tests that bind different libraries in one process. Libraries
// already loaded stay loaded.
void UnbindDriverLibrary();

}  // namespace driver
