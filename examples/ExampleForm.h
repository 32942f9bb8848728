// The example card page: a card that lists the maker's installed cards and calibrates its A/D
// channels. Its window is read from its own layout; the handlers below tie the supporter to a
// simulated channel source. The menus, the supporter and their handlers come with the card page
// base.
#pragma once

#include <cstdint>
#include <string>

#include "examples/SimulatedChannels.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/StdCtrls.h"
#include "setupctrls/CardPage.h"

class TExampleForm : public TCardPage {
  DECLARE_CLASS_INFO()

 public:
  // Builds the window from its compiled-in layout and registers the calibration set.
  explicit TExampleForm(TComponent* owner);

  TPanel* CalibPanel = Field(CalibPanel, "CalibPanel");
  TMemo* ChannelList = Field(ChannelList, "ChannelList");
  TLabel* CalibHint = Field(CalibHint, "CalibHint");
  TButton* CalibButton = Field(CalibButton, "CalibButton");

  // One line per installed card, naming its index.
  std::string SetSupGetCardString(TObject* Sender, int CardIndex);
  // One channel's reading; a channel that answers clears ItsAllBad.
  std::string SetSupGetCalibString(TObject* Sender, std::uint8_t Channel, bool& ItsAllBad);
  // Start: the button turns into Stop and the passes begin. Stop ends the run.
  void SetSupStartButtonClick(TObject* Sender);
  void SetSupStopButtonClick(TObject* Sender);

 private:
  TSimulatedChannels channels_;
};

extern TExampleForm* ExampleForm;
