#include "setupctrls/PCIForm.h"

#include "platform/controls/StdCtrls.h"
#include "platform/layout/Published.h"

TPCIForm::TPCIForm(TComponent* owner) : TForm(owner) {}

const TClassInfo& TPCIForm::StaticClassInfo() {
  static const TClassInfo info = MakeClassInfo<TPCIForm, TForm>("TPCIForm", [](auto&) {});
  return info;
}
