// The example card page: a card that lists the maker's installed cards and calibrates its A/D
// channels. Its window is read from its own layout; the handlers below tie the supporter to a
// simulated channel source.
#pragma once

#include <cstdint>
#include <string>

#include "examples/SimulatedChannels.h"
#include "platform/controls/Forms.h"

class TButton;
class TLabel;
class TMainMenu;
class TMemo;
class TMenuItem;
class TPanel;
class TSetupSupporter;

class TExampleForm : public TForm {
  DECLARE_CLASS_INFO()

 public:
  // Builds the window from its compiled-in layout and registers the calibration set.
  explicit TExampleForm(TComponent* owner);

  TMainMenu* MainMenu1 = nullptr;
  TMenuItem* File1 = nullptr;
  TMenuItem* Exit1 = nullptr;
  TMenuItem* Help1 = nullptr;
  TMenuItem* Howtousethisprogram1 = nullptr;
  TMenuItem* TechnicalSupport1 = nullptr;
  TPanel* CalibPanel = nullptr;
  TMemo* ChannelList = nullptr;
  TLabel* CalibHint = nullptr;
  TButton* CalibButton = nullptr;
  TSetupSupporter* SetSup = nullptr;

  void FormCreate(TObject* Sender);
  void Exit1Click(TObject* Sender);
  void Howtousethisprogram1Click(TObject* Sender);
  void TechnicalSupport1Click(TObject* Sender);
  // One line per installed card, naming its index.
  std::string SetSupGetCardString(TObject* Sender, int CardIndex);
  // One channel's reading; a channel that answers clears ItsAllBad.
  std::string SetSupGetCalibString(TObject* Sender, std::uint8_t Channel, bool& ItsAllBad);
  // Start: the button turns into Stop and the passes begin. Stop ends the run.
  void SetSupStartButtonClick(TObject* Sender);
  void SetSupStopButtonClick(TObject* Sender);

 private:
  template <class T>
  T* Field(const char* name);

  TSimulatedChannels channels_;
};

extern TExampleForm* ExampleForm;
