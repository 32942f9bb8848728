/*
 * Binds the example page to its calibration supporter: the constructor reads the layout and
 * registers one calibration set of list, button and hint, and the four handlers, published in the
 * class info, supply card lines, simulated readings and the start and stop clicks.
 */
#include "examples/ExampleForm.h"

#include "platform/layout/Published.h"

TExampleForm* ExampleForm = nullptr;

TExampleForm::TExampleForm(TComponent* owner) : TCardPage(owner) {
  ReadPage("ExampleForm.layout");
  // The set refers to the fields, which the supporter reads at each use.
  SetSup->CalibSets().push_back({ChannelList, CalibButton, CalibHint, 0});
}

std::string TExampleForm::SetSupGetCardString(TObject*, int CardIndex) {
  return SetSup->CardName() + " card " + std::to_string(CardIndex);
}

std::string TExampleForm::SetSupGetCalibString(TObject*, std::uint8_t Channel, bool& ItsAllBad) {
  const std::optional<int> counts = channels_.Read(Channel);
  // ItsAllBad is only ever cleared, so a channel that gives no answer leaves the caller's value as
  // it was.
  if (!counts) return "no answer";
  ItsAllBad = false;
  return std::to_string(*counts) + " counts";
}

void TExampleForm::SetSupStartButtonClick(TObject*) {
  CalibButton->SetCaption("Stop");
  // From here on the same button calls the supporter's stop handler.
  CalibButton->SetOnClick(SetSup->OnStopButtonClick());
  SetSup->SetCalibrating(true);
}

void TExampleForm::SetSupStopButtonClick(TObject*) { SetSup->EndCalibration(); }

const TClassInfo& TExampleForm::StaticClassInfo() {
  static const TClassInfo info = MakeClassInfo<TExampleForm, TCardPage>("TExampleForm", [](auto& b) {
    b.template PublishedMethods<&TExampleForm::SetSupGetCardString, &TExampleForm::SetSupGetCalibString,
                                &TExampleForm::SetSupStartButtonClick, &TExampleForm::SetSupStopButtonClick>();
  });
  return info;
}
