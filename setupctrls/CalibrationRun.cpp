#include "setupctrls/CalibrationRun.h"

#include <exception>

#include "platform/controls/Forms.h"
#include "platform/controls/StdCtrls.h"
#include "setupctrls/SetupSupporter.h"

// An error that escapes a pass would come back with every pass, 100 ms after its box is closed:
// the run stops before the error is shown, once, and then ends as Cancel ends it.
void TCalibrationRun::Pass() {
  try {
    PassOverChannels();
  } catch (...) {
    supporter_.SetCalibrating(false);
    const std::exception_ptr error = std::current_exception();
    Application->Guarded([&] { std::rethrow_exception(error); });
    End();
  }
}

void TCalibrationRun::PassOverChannels() {
  Raise(supporter_.OnBeginCalib(), &supporter_);
  const TCalibEvent& channelText = supporter_.OnGetCalibString();
  if (!channelText) {
    supporter_.SetCalibrating(false);
    Application->MessageBox("Error: calibration begun, but OnGetCalibString isn't assigned.",
                            "OnGetCalibString Not Assigned", MB_OK | MB_ICONWARNING | MB_TOPMOST | MB_SETFOREGROUND);
    End();
    return;
  }
  for (const TCalibSet& set : sets_)
    if (TControl* control = set.HideControl()) control->Hide();

  bool itsAllBad = true;
  for (unsigned c = 0; c < supporter_.Channels(); ++c) {
    const auto channel = static_cast<std::uint8_t>(c);
    ShowChannelLine(channel, channelText(&supporter_, channel, itsAllBad));
  }
  if (!itsAllBad) return;

  // The run stops before the box shows, so no pass runs while it is open.
  supporter_.SetCalibrating(false);
  const int answer = Application->MessageBox(
      "Total A/D failure. The card may not be installed, or it may be installed at a different base address.",
      "Total A/D failure", MB_RETRYCANCEL | MB_ICONWARNING | MB_DEFBUTTON2 | MB_TOPMOST | MB_SETFOREGROUND);
  if (answer == IDRETRY) supporter_.SetCalibrating(true);
  else End();
}

void TCalibrationRun::ShowChannelLine(std::uint8_t channel, const std::string& text) {
  const std::string line = "Channel " + std::to_string(channel) + "\t" + text;
  for (const TCalibSet& set : sets_)
    if (TMemo* list = set.ChannelList()) list->Lines().SetStrings(channel, line);
}

void TCalibrationRun::End() {
  if (supporter_.ChangeButtons()) {
    for (const TCalibSet& set : sets_) {
      TButton* button = set.CalibButton();
      if (!button) continue;
      button->SetOnClick(supporter_.OnStartButtonClick());
      button->SetCaption("Start");
    }
  }
  supporter_.SetCalibrating(false);
}
