#include "examples/ExampleForm.h"


#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Menus.h"
#include "platform/controls/StdCtrls.h"
#include "platform/layout/CompiledLayout.h"
#include "platform/layout/Published.h"
#include "setupctrls/HelpForm.h"
#include "setupctrls/SetupSupporter.h"
#include "setupctrls/TextForm.h"

TExampleForm* ExampleForm = nullptr;

namespace {
constexpr const char* kLayoutName = "ExampleForm.layout";
}  // namespace

TExampleForm::TExampleForm(TComponent* owner) : TForm(owner) {
  ReadCompiledLayout(this, kLayoutName);
  MainMenu1 = Field<TMainMenu>("MainMenu1");
  File1 = Field<TMenuItem>("File1");
  Exit1 = Field<TMenuItem>("Exit1");
  Help1 = Field<TMenuItem>("Help1");
  Howtousethisprogram1 = Field<TMenuItem>("Howtousethisprogram1");
  TechnicalSupport1 = Field<TMenuItem>("TechnicalSupport1");
  CalibPanel = Field<TPanel>("CalibPanel");
  ChannelList = Field<TMemo>("ChannelList");
  CalibHint = Field<TLabel>("CalibHint");
  CalibButton = Field<TButton>("CalibButton");
  SetSup = Field<TSetupSupporter>("SetSup");
  // The set refers to the fields, which the supporter reads at each use.
  SetSup->CalibSets().push_back({ChannelList, CalibButton, CalibHint, 0});
}

template <class T>
T* TExampleForm::Field(const char* name) {
  return LayoutField<T>(this, kLayoutName, name);
}

void TExampleForm::FormCreate(TObject*) {
  Application->SetOnIdle(TIdleEvent::Of<&TSetupSupporter::ApplicationIdle>(SetSup));
}

void TExampleForm::Exit1Click(TObject*) { Close(); }

void TExampleForm::Howtousethisprogram1Click(TObject*) {
  if (SetSup->HelpForm()) SetSup->HelpForm()->SetVisible(true);
}

void TExampleForm::TechnicalSupport1Click(TObject*) {
  if (SetSup->TechForm()) SetSup->TechForm()->SetVisible(true);
}

std::string TExampleForm::SetSupGetCardString(TObject*, int CardIndex) {
  return SetSup->CardName() + " card " + std::to_string(CardIndex);
}

std::string TExampleForm::SetSupGetCalibString(TObject*, std::uint8_t Channel, bool& ItsAllBad) {
  const std::optional<int> counts = channels_.Read(Channel);
  if (!counts) return "no answer";
  ItsAllBad = false;
  return std::to_string(*counts) + " counts";
}

void TExampleForm::SetSupStartButtonClick(TObject*) {
  CalibButton->SetCaption("Stop");
  CalibButton->SetOnClick(SetSup->OnStopButtonClick());
  SetSup->SetCalibrating(true);
}

void TExampleForm::SetSupStopButtonClick(TObject*) { SetSup->EndCalibration(); }

const TClassInfo& TExampleForm::StaticClassInfo() {
  static const TClassInfo info = MakeClassInfo<TExampleForm, TForm>("TExampleForm", [](auto& b) {
    b.template PublishedMethods<&TExampleForm::FormCreate>();
    b.template PublishedMethods<&TExampleForm::Exit1Click>();
    b.template PublishedMethods<&TExampleForm::Howtousethisprogram1Click>();
    b.template PublishedMethods<&TExampleForm::TechnicalSupport1Click>();
    b.template PublishedMethods<&TExampleForm::SetSupGetCardString>();
    b.template PublishedMethods<&TExampleForm::SetSupGetCalibString>();
    b.template PublishedMethods<&TExampleForm::SetSupStartButtonClick>();
    b.template PublishedMethods<&TExampleForm::SetSupStopButtonClick>();
  });
  return info;
}
