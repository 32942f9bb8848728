/*
 * Gives TTextForm a constructor that adds nothing to TForm's, and class info registered as
 * "TTextForm" with TForm as base.
 */
#include "setupctrls/TextForm.h"

TTextForm::TTextForm(TComponent* owner) : TForm(owner) {}

const TClassInfo& TTextForm::StaticClassInfo() {
  static const TClassInfo info = NewClassInfo<TTextForm, TForm>("TTextForm");
  return info;
}
