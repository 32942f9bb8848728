#include "app/MainForm.h"

#include <string_view>

#include "platform/core/Errors.h"
#include "platform/layout/LayoutReader.h"
#include "platform/controls/Menus.h"
#include "platform/layout/Published.h"
#include "platform/system/Resources.h"
#include "setupctrls/BoardImage.h"
#include "setupctrls/HelpForm.h"
#include "setupctrls/SetupSupporter.h"
#include "setupctrls/TechForm.h"

TMainForm* MainForm = nullptr;

namespace {
constexpr const char* kLayoutName = "MainForm.layout";

std::string_view LayoutText() {
  const platform::TResource* layout = platform::FindResource(kLayoutName);
  if (!layout) throw EComponentError(std::string("The program carries no resource '") + kLayoutName + "'");
  return {reinterpret_cast<const char*>(layout->Data), layout->Size};
}
}  // namespace

TMainForm::TMainForm(TComponent* owner) : TForm(owner) {
  ReadLayout(this, LayoutText(), kLayoutName);
  MainMenu1 = Field<TMainMenu>("MainMenu1");
  File1 = Field<TMenuItem>("File1");
  Help1 = Field<TMenuItem>("Help1");
  Howtousethisprogram1 = Field<TMenuItem>("Howtousethisprogram1");
  Exit2 = Field<TMenuItem>("Exit2");
  TechnicalSupport1 = Field<TMenuItem>("TechnicalSupport1");
  BoardImage1 = Field<TBoardImage>("BoardImage1");
  SetSup = Field<TSetupSupporter>("SetSup");
}

template <class T>
T* TMainForm::Field(const char* name) {
  TComponent* found = FindComponent(name);
  if (!found) throw EComponentError(std::string(kLayoutName) + " has no component '" + name + "'");
  T* field = As<T>(found);
  if (!field)
    throw EComponentError(std::string(kLayoutName) + ": '" + name + "' is a " + found->ClassName() + ", not a " +
                          ClassNameOf<T>());
  return field;
}

void TMainForm::Howtousethisprogram1Click(TObject*) {
  if (SetSup->HelpForm()) SetSup->HelpForm()->SetVisible(true);
}

void TMainForm::TechnicalSupport1Click(TObject*) {
  if (SetSup->TechForm()) SetSup->TechForm()->SetVisible(true);
}

void TMainForm::Exit2Click(TObject*) { Close(); }

// The supporter sets up the header line and its windows at the first idle moment.
void TMainForm::FormCreate(TObject*) {
  Application->SetOnIdle(TIdleEvent::Of<&TSetupSupporter::ApplicationIdle>(SetSup));
}

const TClassInfo& TMainForm::StaticClassInfo() {
  static const TClassInfo info = MakeClassInfo<TMainForm, TForm>("TMainForm", [](auto& b) {
    b.template PublishedMethod<&TMainForm::Howtousethisprogram1Click>("Howtousethisprogram1Click");
    b.template PublishedMethod<&TMainForm::TechnicalSupport1Click>("TechnicalSupport1Click");
    b.template PublishedMethod<&TMainForm::Exit2Click>("Exit2Click");
    b.template PublishedMethod<&TMainForm::FormCreate>("FormCreate");
  });
  return info;
}
