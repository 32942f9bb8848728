#include "driver/LLZELWDM.h"

#include "platform/system/Library.h"

namespace driver {

bool DriverAvailable = false;

TGetNumCards GetNumCards = nullptr;
TQueryCardInfo QueryCardInfo = nullptr;
TQueryBARBase QueryBARBase = nullptr;
TWaitForIRQ WaitForIRQ = nullptr;
TCOSWaitForIRQ COSWaitForIRQ = nullptr;
TWDGHandleIRQ WDGHandleIRQ = nullptr;
TAbortRequest AbortRequest = nullptr;
TCloseCard CloseCard = nullptr;
TWDGInit WDGInit = nullptr;
TWDGSetTimeout WDGSetTimeout = nullptr;
TWDGSetResetDuration WDGSetResetDuration = nullptr;
TWDGPet WDGPet = nullptr;
TWDGReadTemp WDGReadTemp = nullptr;
TWDGReadStatus WDGReadStatus = nullptr;
TWDGStart WDGStart = nullptr;
TWDGStop WDGStop = nullptr;
TEmergencyReboot EmergencyReboot = nullptr;
TInPortB InPortB = nullptr;
TOutPortB OutPortB = nullptr;
TInPort InPort = nullptr;
TOutPort OutPort = nullptr;
TInPortL InPortL = nullptr;
TOutPortL OutPortL = nullptr;
TInPortDWord InPortDWord = nullptr;
TOutPortDWord OutPortDWord = nullptr;
TRelInPortB RelInPortB = nullptr;
TRelOutPortB RelOutPortB = nullptr;
TRelInPort RelInPort = nullptr;
TRelOutPort RelOutPort = nullptr;
TRelInPortL RelInPortL = nullptr;
TRelOutPortL RelOutPortL = nullptr;
TRelInPortDWord RelInPortDWord = nullptr;
TRelOutPortDWord RelOutPortDWord = nullptr;

namespace {

constexpr int kEntryPointCount = 33;

// Stores the library's address for `name` in `reference`, null when it is not exported;
// true when bound.
template <typename Reference>
bool Bind(platform::HMODULE library, const char* name, Reference& reference) {
  reference = reinterpret_cast<Reference>(platform::GetProcAddress(library, name));
  return reference != nullptr;
}

// Applies `visit(name, reference)` to every entry point, in lookup order.
template <typename Visit>
void ForEachEntryPoint(Visit&& visit) {
  visit("GetNumCards", GetNumCards);
  visit("QueryCardInfo", QueryCardInfo);
  visit("QueryBARBase", QueryBARBase);
  visit("WaitForIRQ", WaitForIRQ);
  visit("COSWaitForIRQ", COSWaitForIRQ);
  visit("WDGHandleIRQ", WDGHandleIRQ);
  visit("AbortRequest", AbortRequest);
  visit("CloseCard", CloseCard);
  visit("WDGInit", WDGInit);
  visit("WDGSetTimeout", WDGSetTimeout);
  visit("WDGSetResetDuration", WDGSetResetDuration);
  visit("WDGPet", WDGPet);
  visit("WDGReadTemp", WDGReadTemp);
  visit("WDGReadStatus", WDGReadStatus);
  visit("WDGStart", WDGStart);
  visit("WDGStop", WDGStop);
  visit("EmergencyReboot", EmergencyReboot);
  visit("InPortB", InPortB);
  visit("OutPortB", OutPortB);
  visit("InPort", InPort);
  visit("OutPort", OutPort);
  visit("InPortL", InPortL);
  visit("OutPortL", OutPortL);
  visit("InPortDWord", InPortDWord);
  visit("OutPortDWord", OutPortDWord);
  visit("RelInPortB", RelInPortB);
  visit("RelOutPortB", RelOutPortB);
  visit("RelInPort", RelInPort);
  visit("RelOutPort", RelOutPort);
  visit("RelInPortL", RelInPortL);
  visit("RelOutPortL", RelOutPortL);
  visit("RelInPortDWord", RelInPortDWord);
  visit("RelOutPortDWord", RelOutPortDWord);
}

}  // namespace

void LoadDriverLibrary() {
  if (DriverAvailable) return;
  platform::HMODULE library = platform::LoadLibrary(platform::LibraryFileName("ZELWDM"));
  if (!library) return;
  // A missing name does not stop the lookups: what the library has stays usable.
  int bound = 0;
  ForEachEntryPoint([&](const char* name, auto& reference) { bound += Bind(library, name, reference); });
  DriverAvailable = bound == kEntryPointCount;
}

void UnbindDriverLibrary() {
  ForEachEntryPoint([](const char*, auto& reference) { reference = nullptr; });
  DriverAvailable = false;
}

}  // namespace driver
