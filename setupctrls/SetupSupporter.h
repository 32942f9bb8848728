// The setup supporter: the frame that every card page shares around its board view. At the
// application's first idle moment it puts a header line on the main window and builds the help
// and support windows (and, for a page that lists cards, the cards-installed window); its timer's
// first tick shows the help window and later ticks drive calibration passes. The component holds
// the published settings and the run state; its parts do the work: the window builders
// (HeaderLabel.h, HelpForm.h, TechForm.h, PCIForm.h), the timer (SupporterTimer.h) and the
// calibration run (CalibrationRun.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Events.h"
#include "setupctrls/CalibrationRun.h"
#include "setupctrls/SupporterTimer.h"

class TLabel;
class THelpForm;
class TTextForm;

// Asked for the text of one installed card, counted from 0.
using TPCIEvent = TMethod<std::string(TObject* Sender, int CardIndex)>;
// Asked for one channel's text in a calibration pass; a handler clears ItsAllBad when its channel
// reads good.
using TCalibEvent = TMethod<std::string(TObject* Sender, std::uint8_t Channel, bool& ItsAllBad)>;

class TSetupSupporter : public TComponent {
  DECLARE_CLASS_INFO()

 public:
  explicit TSetupSupporter(TComponent* owner);
  ~TSetupSupporter() override;

  const std::string& CompanyName() const { return company_name_; }
  void SetCompanyName(const std::string& value) { company_name_ = value; }
  const std::string& CardNameA() const { return card_name_a_; }
  void SetCardNameA(const std::string& value) { card_name_a_ = value; }
  const std::string& CardNameB() const { return card_name_b_; }
  void SetCardNameB(const std::string& value) { card_name_b_ = value; }
  bool UseCardNameB() const { return use_card_name_b_; }
  void SetUseCardNameB(bool value) { use_card_name_b_ = value; }
  const std::string& CallHow() const { return call_how_; }
  void SetCallHow(const std::string& value) { call_how_ = value; }
  bool MultiPort() const { return multi_port_; }
  void SetMultiPort(bool value) { multi_port_ = value; }
  std::uint8_t Channels() const { return channels_; }
  void SetChannels(std::uint8_t value) { channels_ = value; }
  bool ChangeButtons() const { return change_buttons_; }
  void SetChangeButtons(bool value) { change_buttons_ = value; }
  bool bSeries() const { return b_series_; }
  void SetbSeries(bool value) { b_series_ = value; }

  const TNotifyEvent& OnBeginCalib() const { return on_begin_calib_; }
  // Stores the handler and re-arms the timer, which restarts a running timer's period.
  void SetOnBeginCalib(const TNotifyEvent& e);
  const TPCIEvent& OnGetCardString() const { return on_get_card_string_; }
  void SetOnGetCardString(const TPCIEvent& e) { on_get_card_string_ = e; }
  const TCalibEvent& OnGetCalibString() const { return on_get_calib_string_; }
  void SetOnGetCalibString(const TCalibEvent& e) { on_get_calib_string_ = e; }
  const TNotifyEvent& OnStopButtonClick() const { return on_stop_button_click_; }
  void SetOnStopButtonClick(const TNotifyEvent& e) { on_stop_button_click_ = e; }
  const TNotifyEvent& OnStartButtonClick() const { return on_start_button_click_; }
  void SetOnStartButtonClick(const TNotifyEvent& e) { on_start_button_click_ = e; }

  // The card name the texts use, and the suffix that follows it in the header and help title.
  const std::string& CardName() const { return use_card_name_b_ ? card_name_b_ : card_name_a_; }
  std::string SeriesSuffix() const { return b_series_ ? " Series" : ""; }

  // True while calibration passes run. Writing a different value re-arms the timer.
  bool Calibrating() const { return calibrating_; }
  void SetCalibrating(bool value);
  // Set once the windows are built, until the first tick has shown the help window.
  bool HelpPending() const { return help_pending_; }

  // Built by CreateSupportForms, owned by the main window; null before.
  TLabel* HeaderLabel() const { return header_label_; }
  THelpForm* HelpForm() const { return help_form_; }
  TTextForm* TechForm() const { return tech_form_; }
  TTextForm* PCIForm() const { return pci_form_; }

  // The application's idle handler, hooked by the card page: unhooks itself, then sets up once.
  void ApplicationIdle(TObject* Sender, bool& Done);
  // The one-time set-up: header line, help and support windows, then the timer.
  void CreateSupportForms();
  // Runs timer 1 while the help window's first showing is pending or calibration runs.
  void RearmTimer();
  // One tick: shows the pending help window, or else runs one calibration pass.
  void TimerTick();
  // The calibration sets of a page that calibrates; empty at creation.
  std::vector<TCalibSet>& CalibSets() { return calibration_.Sets(); }
  // One calibration pass, the channel lines and the end of a run (CalibrationRun.h).
  void CalibrationPass() { calibration_.Pass(); }
  void ShowChannelLine(std::uint8_t channel, const std::string& text) { calibration_.ShowChannelLine(channel, text); }
  void EndCalibration() { calibration_.End(); }

  // Hides the window that holds the clicked Close button.
  void CloseButtonClick(TObject* Sender);
  // The File menu's cards-installed item: shows the cards-installed window again.
  void DisplayPCIClick(TObject* Sender);

  // Timer 1 at 100 ms on the supporter's hidden window.
  const TSupporterTimer& Timer() const { return timer_; }

 protected:
  void Notification(TComponent* component, bool removing) override;

 private:
  // The cards-installed window for pages that list cards; true when cards were found.
  bool SetUpCardsInstalled();
  void SetChannelCount(int value) { channels_ = static_cast<std::uint8_t>(value); }

  std::string company_name_;
  std::string card_name_a_;
  std::string card_name_b_;
  bool use_card_name_b_ = false;
  std::string call_how_;
  bool multi_port_ = false;
  std::uint8_t channels_ = 8;
  bool change_buttons_ = true;
  bool b_series_ = true;
  TNotifyEvent on_begin_calib_;
  TPCIEvent on_get_card_string_;
  TCalibEvent on_get_calib_string_;
  TNotifyEvent on_stop_button_click_;
  TNotifyEvent on_start_button_click_;

  bool calibrating_ = false;
  bool help_pending_ = false;
  TLabel* header_label_ = nullptr;
  THelpForm* help_form_ = nullptr;
  TTextForm* tech_form_ = nullptr;
  TTextForm* pci_form_ = nullptr;
  TSupporterTimer timer_{[this] { return calibrating_ || help_pending_; }, [this] { TimerTick(); }};
  TCalibrationRun calibration_{*this};
};
