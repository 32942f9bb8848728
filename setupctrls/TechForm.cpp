#include "setupctrls/TechForm.h"

#include "platform/controls/StdCtrls.h"
#include "platform/layout/Published.h"

TTechForm::TTechForm(TComponent* owner) : TForm(owner) {}

const TClassInfo& TTechForm::StaticClassInfo() {
  static const TClassInfo info = MakeClassInfo<TTechForm, TForm>("TTechForm", [](auto&) {});
  return info;
}
