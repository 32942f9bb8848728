/*
 * Carries out the setup supporter's life: the card page hooks ApplicationIdle, which unhooks
 * itself and builds the header line and windows once. Each built window is watched with
 * FreeNotification, so Notification nulls its pointer when it is destroyed. The timer runs while
 * help_pending_ or calibrating_ is set: its first tick shows the help window, and later ticks run
 * calibration passes.
 */
#include "setupctrls/SetupSupporter.h"

#include "platform/controls/Forms.h"
#include "platform/controls/StdCtrls.h"
#include "platform/core/Errors.h"
#include "platform/layout/Published.h"
#include "setupctrls/HeaderLabel.h"
#include "setupctrls/HelpForm.h"
#include "setupctrls/PCIForm.h"
#include "setupctrls/SupportTexts.h"
#include "setupctrls/TechForm.h"
#include "setupctrls/TextForm.h"

TSetupSupporter::TSetupSupporter(TComponent* owner) : TComponent(owner) {}

TSetupSupporter::~TSetupSupporter() {
  // Both flags go down first, so the re-arm only stops the timer and cannot fail.
  calibrating_ = false;
  help_pending_ = false;
  RearmTimer();
  // A page destroyed before its first idle moment leaves no idle handler behind.
  if (Application && Application->OnIdle().Data() == this) Application->SetOnIdle(TIdleEvent());
}

void TSetupSupporter::SetOnBeginCalib(const TNotifyEvent& e) {
  on_begin_calib_ = e;
  RearmTimer();
}

// Writing the same value returns early, so repeated writes do not restart the timer's period.
void TSetupSupporter::SetCalibrating(bool value) {
  if (value == calibrating_) return;
  calibrating_ = value;
  RearmTimer();
}

// The timer reads both flags itself to decide whether it runs, so callers set the flags first and
// re-arm afterwards.
void TSetupSupporter::RearmTimer() { timer_.Rearm(); }

// Each pointer is cleared when its window is destroyed; a cleared help_form_ lets a later
// CreateSupportForms call build the windows again.
void TSetupSupporter::Notification(TComponent* component, bool removing) {
  TComponent::Notification(component, removing);
  if (!removing) return;
  if (component == header_label_) header_label_ = nullptr;
  if (component == help_form_) help_form_ = nullptr;
  if (component == tech_form_) tech_form_ = nullptr;
  if (component == pci_form_) pci_form_ = nullptr;
}

// The handler unhooks itself before building, so later idle moments never repeat the set-up, even
// when the set-up throws.
void TSetupSupporter::ApplicationIdle(TObject*, bool&) {
  Application->SetOnIdle(TIdleEvent());
  CreateSupportForms();
}

void TSetupSupporter::CreateSupportForms() {
  // A designer builds nothing; an existing help window means the set-up has already run.
  if (IsDesigning() || help_form_) return;
  TForm* main = Application ? Application->MainForm() : nullptr;
  if (!main) throw EInvalidOperation("The setup supporter needs the application's main window");

  header_label_ = CreateHeaderLabel(*main);
  FreeNotification(header_label_);
  help_form_ = CreateHelpForm(*main, HelpText(*this));
  FreeNotification(help_form_);
  tech_form_ = CreateTechForm(*main, SupportText(*this), TNotifyEvent::Of<&TSetupSupporter::CloseButtonClick>(this));
  FreeNotification(tech_form_);

  // A page without OnGetCardString counts as found. With card name "X" and bSeries set, the header
  // reads "X Series Settings Program", or "No X Series Card Found" when no card was listed.
  bool found = true;
  if (on_get_card_string_) found = SetUpCardsInstalled();
  if (found)
    header_label_->SetCaption(CardName() + SeriesSuffix() + " Settings Program");
  else
    header_label_->SetCaption("No " + CardName() + (b_series_ ? " Series Card" : "") + " Found");

  // Starting the timer here means the help window appears on the first tick after the set-up, not
  // during it.
  help_pending_ = true;
  RearmTimer();
}

// Reached only from CreateSupportForms, after it has checked that the main window exists.
bool TSetupSupporter::SetUpCardsInstalled() {
  TForm& main = *Application->MainForm();
  AddDisplayPCIItem(main, CardName(), TNotifyEvent::Of<&TSetupSupporter::DisplayPCIClick>(this));
  pci_form_ = CreatePCIForm(main, CardName(), TNotifyEvent::Of<&TSetupSupporter::CloseButtonClick>(this));
  FreeNotification(pci_form_);
  // Each card index is passed to the page's handler with the supporter as Sender.
  return ListInstalledCards(*pci_form_->Memo, [this](int card) { return on_get_card_string_(this, card); });
}

void TSetupSupporter::DisplayPCIClick(TObject*) {
  if (pci_form_) pci_form_->Show();
}

void TSetupSupporter::TimerTick() {
  // The first tick shows the help window and clears the flag; the re-arm then stops the timer
  // unless calibration is running.
  if (help_pending_) {
    if (help_form_) help_form_->Show();
    help_pending_ = false;
    RearmTimer();
    return;
  }
  CalibrationPass();
}

void TSetupSupporter::CloseButtonClick(TObject* Sender) {
  // The Close button's parent window is only hidden, so the Display item or the next timer tick
  // can show it again; a Sender that is not a control does nothing.
  auto* control = dynamic_cast<TControl*>(Sender);
  if (control && control->Parent()) control->Parent()->Hide();
}

const TClassInfo& TSetupSupporter::StaticClassInfo() {
  static const TClassInfo info = MakeClassInfo<TSetupSupporter, TComponent>("TSetupSupporter", [](auto& b) {
    b.String("CompanyName", &TSetupSupporter::SetCompanyName);
    b.String("CardNameA", &TSetupSupporter::SetCardNameA);
    b.String("CardNameB", &TSetupSupporter::SetCardNameB);
    b.Boolean("UseCardNameB", &TSetupSupporter::SetUseCardNameB, false);
    b.String("CallHow", &TSetupSupporter::SetCallHow);
    b.Boolean("MultiPort", &TSetupSupporter::SetMultiPort, false);
    // The range 0 to 255 keeps the value within the uint8_t that SetChannelCount casts it to.
    b.Integer("Channels", &TSetupSupporter::SetChannelCount, 8, 0, 255);
    b.Boolean("ChangeButtons", &TSetupSupporter::SetChangeButtons, true);
    b.Boolean("bSeries", &TSetupSupporter::SetbSeries, true);
    b.Event("OnBeginCalib", &TSetupSupporter::SetOnBeginCalib);
    b.Event("OnGetCardString", &TSetupSupporter::SetOnGetCardString);
    b.Event("OnGetCalibString", &TSetupSupporter::SetOnGetCalibString);
    b.Event("OnStopButtonClick", &TSetupSupporter::SetOnStopButtonClick);
    b.Event("OnStartButtonClick", &TSetupSupporter::SetOnStartButtonClick);
  });
  return info;
}
