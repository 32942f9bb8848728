/*
 * Builds the watchdog page from WatchdogForm.layout and keeps the reset box and the reset jumper
 * in step, with box index 1 standing for a closed jumper and index 0 for an open one.
 */
#include "thirdpage/WatchdogForm.h"

#include "platform/layout/Published.h"

TWatchdogForm::TWatchdogForm(TComponent* owner) : TCardPage(owner) { ReadPage("WatchdogForm.layout"); }

void TWatchdogForm::ResetPanelEnter(TObject*) { ResetBox->SetItemIndex(ResetJumper->Closed() ? 1 : 0); }

void TWatchdogForm::ResetBoxChange(TObject*) { ResetJumper->SetClosed(ResetBox->ItemIndex() == 1); }

void TWatchdogForm::ResetJumperClick(TObject*) { ResetBox->SetItemIndex(ResetJumper->Closed() ? 1 : 0); }

const TClassInfo& TWatchdogForm::StaticClassInfo() {
  // Registers the page under its class name, derived from TCardPage, and publishes the three reset
  // handlers.
  static const TClassInfo info = MakeClassInfo<TWatchdogForm, TCardPage>("TWatchdogForm", [](auto& b) {
    b.template PublishedMethods<&TWatchdogForm::ResetPanelEnter, &TWatchdogForm::ResetBoxChange,
                                &TWatchdogForm::ResetJumperClick>();
  });
  return info;
}
