#include "setupctrls/SetupSupporter.h"

#include <exception>

#include "driver/LLZELWDM.h"
#include "platform/controls/Forms.h"
#include "platform/controls/Menus.h"
#include "platform/controls/RichEdit.h"
#include "platform/controls/StdCtrls.h"
#include "platform/core/Errors.h"
#include "platform/layout/Published.h"
#include "setupctrls/HelpForm.h"
#include "setupctrls/PCIForm.h"
#include "setupctrls/SupportTexts.h"
#include "setupctrls/TechForm.h"
#include "setupctrls/TurnedDrawing.h"
#include "setupctrls/WindowFit.h"

namespace {
// The most cards a working driver can report: each card takes at least one device number of the
// PCI bus, and one PCI segment has 256 buses of 32 devices. A larger count comes from a failing
// driver and lists no card, as a negative one does; listing it would hold the program for as
// long as the count is large.
constexpr std::int32_t kMostCards = 256 * 32;
}  // namespace

TSetupSupporter::TSetupSupporter(TComponent* owner) : TComponent(owner) {
  help_pending_ = false;
  calibrating_ = false;
  timer_window_ = platform::AllocateHWnd([this](TMessage& m) { WindowProcedure(m); });
}

TSetupSupporter::~TSetupSupporter() {
  // Both flags go down first, so the re-arm only stops the timer and cannot fail.
  calibrating_ = false;
  help_pending_ = false;
  RearmTimer();
  platform::DeallocateHWnd(timer_window_);
  // A page destroyed before its first idle moment leaves no idle handler behind.
  if (Application && Application->OnIdle().Data() == this) Application->SetOnIdle(TIdleEvent());
}

void TSetupSupporter::SetOnBeginCalib(const TNotifyEvent& e) {
  on_begin_calib_ = e;
  RearmTimer();
}

void TSetupSupporter::SetCalibrating(bool value) {
  if (value == calibrating_) return;
  calibrating_ = value;
  RearmTimer();
}

void TSetupSupporter::Notification(TComponent* component, bool removing) {
  TComponent::Notification(component, removing);
  if (!removing) return;
  if (component == header_label_) header_label_ = nullptr;
  if (component == help_form_) help_form_ = nullptr;
  if (component == tech_form_) tech_form_ = nullptr;
  if (component == pci_form_) pci_form_ = nullptr;
}

void TSetupSupporter::ApplicationIdle(TObject*, bool&) {
  Application->SetOnIdle(TIdleEvent());
  CreateSupportForms();
}

void TSetupSupporter::CreateSupportForms() {
  if (IsDesigning() || help_form_) return;
  TForm* main = Application ? Application->MainForm() : nullptr;
  if (!main) throw EInvalidOperation("The setup supporter needs the application's main window");

  auto* header = new TLabel(main);
  header->SetName("HeaderLabel");
  header->SetParent(main);
  header->SetAlign(TAlign::alTop);
  header->SetAlignment(TAlignment::taCenter);
  TFont font = header->Font();
  font.Name = "Tahoma";
  font.SetSize(18);
  font.Style = TFontStyles{TFontStyle::fsBold};
  font.Color = clBlack;
  header->SetFont(font);
  header_label_ = header;
  FreeNotification(header);

  CreateHelpForm(main);
  CreateTechForm(main);

  bool found = true;
  if (on_get_card_string_) found = SetUpCardsInstalled();
  if (found)
    header->SetCaption(CardName() + SeriesSuffix() + " Settings Program");
  else
    header->SetCaption("No " + CardName() + (b_series_ ? " Series Card" : "") + " Found");

  help_pending_ = true;
  RearmTimer();
}

void TSetupSupporter::CreateHelpForm(TForm* main) {
  auto* form = new THelpForm(main);
  help_form_ = form;
  FreeNotification(form);
  form->SetName("HelpForm");
  form->SetCaption("Instructions for Settings utility");
  form->SetFormStyle(TFormStyle::fsStayOnTop);
  form->SetPosition(TPosition::poMainFormCenter);

  auto* label = new TLabel(form);
  label->SetName("HelpLabel");
  label->SetParent(form);
  label->SetAlign(TAlign::alTop);
  label->SetAlignment(TAlignment::taCenter);
  label->SetCaption("How to use this program");
  TFont font = label->Font();
  font.Name = "Verdana";
  font.SetSize(12);
  font.Style = TFontStyles{TFontStyle::fsBold};
  label->SetFont(font);
  form->HelpLabel = label;

  auto* rich = new TRichEdit(form);
  rich->SetName("HelpRich");
  rich->SetParent(form);
  rich->SetBounds(0, 24, 305, 73);
  rich->SetReadOnly(true);
  rich->SetScrollBars(TScrollStyle::ssVertical);
  rich->SetColor(RGB(221, 221, 221));
  rich->LoadFromRtf(HelpText(*this));
  form->HelpRich = rich;

  auto* start = new TButton(form);
  start->SetName("StartButton");
  start->SetParent(form);
  start->SetDefault(true);
  start->SetCancel(true);
  start->SetBounds(0, 105, 173, 25);
  start->SetCaption("Start");
  start->SetTabOrder(0);
  start->SetOnClick(TNotifyEvent::Of<&THelpForm::StartButtonClick>(form));
  form->StartButton = start;
  form->SetActiveControl(start);

  form->SetClientWidth(305);
  FitToControls(*form);
  form->SetClientHeight(form->ClientHeight() + 8);
  rich->SetAnchors(TAnchors{TAnchorKind::akLeft, TAnchorKind::akTop, TAnchorKind::akRight, TAnchorKind::akBottom});
  start->SetLeft((form->ClientWidth() - start->Width()) / 2);
  start->SetAnchors(TAnchors{TAnchorKind::akBottom});

  double f = HelpWindowScale(Screen->Width(), Screen->Height());
  form->SetClientWidth(RoundHalfEven(form->ClientWidth() * f));
  form->SetClientHeight(RoundHalfEven(form->ClientHeight() * f));
}

namespace {
// The read-only text of a support window, at its designed place.
TMemo* AddSupportMemo(TForm* form, const char* name) {
  auto* memo = new TMemo(form);
  memo->SetName(name);
  memo->SetParent(form);
  memo->SetBounds(8, 8, 305, 89);
  memo->SetReadOnly(true);
  memo->SetScrollBars(TScrollStyle::ssVertical);
  return memo;
}

// A support window's Close button: its cancel button, first in tab order and focused.
TButton* AddCloseButton(TForm* form, int left, const TNotifyEvent& onClick) {
  auto* close = new TButton(form);
  close->SetName("CloseButton");
  close->SetParent(form);
  close->SetBounds(left, 105, 73, 25);
  close->SetCancel(true);
  close->SetCaption("Close");
  close->SetTabOrder(0);
  close->SetOnClick(onClick);
  form->SetActiveControl(close);
  return close;
}
}  // namespace

void TSetupSupporter::CreateTechForm(TForm* main) {
  auto* form = new TTechForm(main);
  tech_form_ = form;
  FreeNotification(form);
  form->SetName("TechForm");
  form->SetCaption("Technical Support");
  form->SetFormStyle(TFormStyle::fsStayOnTop);

  auto* memo = AddSupportMemo(form, "TechMemo");
  memo->Lines().SetText(SupportText(*this));
  form->TechMemo = memo;

  auto* close = AddCloseButton(form, 165, TNotifyEvent::Of<&TSetupSupporter::CloseButtonClick>(this));
  form->CloseButton = close;

  FitToControls(*form);
  memo->SetAnchors(TAnchors{TAnchorKind::akLeft, TAnchorKind::akTop, TAnchorKind::akRight, TAnchorKind::akBottom});
  close->SetLeft((form->ClientWidth() - close->Width()) / 2);
  close->SetAnchors(TAnchors{TAnchorKind::akBottom});
}

bool TSetupSupporter::SetUpCardsInstalled() {
  TForm* main = Application->MainForm();
  // The entry goes only into a menu captioned exactly "&File".
  if (TMainMenu* menu = main->Menu()) {
    TMenuItem* top = menu->Items();
    for (int i = 0; i < top->Count(); ++i) {
      TMenuItem* file = top->Items(i);
      if (file->Caption() != "&File") continue;
      auto* item = new TMenuItem(file);
      item->SetName("DisplayPCI");
      item->SetCaption("Display " + CardName() + " Cards Installed");
      item->SetOnClick(TNotifyEvent::Of<&TSetupSupporter::DisplayPCIClick>(this));
      file->Insert(0, item);
      break;
    }
  }

  auto* form = new TPCIForm(main);
  pci_form_ = form;
  FreeNotification(form);
  form->SetName("PCIForm");
  form->SetCaption(CardName() + " Cards installed");
  form->SetFormStyle(TFormStyle::fsStayOnTop);
  form->Show();

  auto* memo = AddSupportMemo(form, "PCIMemo");
  TFont font = memo->Font();
  font.Name = "Tahoma";
  font.SetSize(10);
  font.Style = TFontStyles{TFontStyle::fsBold};
  memo->SetFont(font);
  form->PCIMemo = memo;

  // Centred on the new window's outer width, and not again after fitting.
  auto* close =
      AddCloseButton(form, (form->Width() - 73) / 2, TNotifyEvent::Of<&TSetupSupporter::CloseButtonClick>(this));
  form->CloseButton = close;

  FitToControls(*form);
  memo->SetAnchors(TAnchors{TAnchorKind::akLeft, TAnchorKind::akTop, TAnchorKind::akRight, TAnchorKind::akBottom});
  close->SetAnchors(TAnchors{TAnchorKind::akBottom});

  driver::LoadDriverLibrary();
  const std::int32_t count = driver::GetNumCards ? driver::GetNumCards() : 0;
  bool found = false;
  if (count > 0 && count <= kMostCards) {
    memo->Lines().Clear();
    for (std::int32_t i = 0; i < count; ++i) {
      const std::string text = on_get_card_string_(this, i);
      if (text.empty()) continue;
      memo->Lines().Add(text);
      found = true;
    }
  }
  if (!found) memo->Lines().SetText("No Card Found");
  return found;
}

void TSetupSupporter::DisplayPCIClick(TObject*) {
  if (pci_form_) pci_form_->Show();
}

void TSetupSupporter::RearmTimer() {
  platform::KillTimer(timer_window_, kTimerId);
  timer_running_ = false;
  if (!calibrating_ && !help_pending_) return;
  if (!platform::SetTimer(timer_window_, kTimerId, kTimerPeriod))
    throw EOutOfResources("Not enough timers available");
  timer_running_ = true;
}

void TSetupSupporter::WindowProcedure(TMessage& message) {
  if (message.Msg != WM_TIMER) {
    platform::DefWindowProc(timer_window_, message);
    return;
  }
  message.Result = 0;
  try {
    TimerTick();
  } catch (...) {
    // The error box runs a message loop of its own: a timer left running would start a pass in
    // it every 100 ms, and a failing pass would stack box upon box. The timer rests while the
    // box is open and runs on afterwards as the flags say.
    const bool wasRunning = timer_running_;
    platform::KillTimer(timer_window_, kTimerId);
    timer_running_ = false;
    const std::exception_ptr error = std::current_exception();
    Application->Guarded([&] { std::rethrow_exception(error); });
    if (wasRunning) Application->Guarded([this] { RearmTimer(); });
  }
}

void TSetupSupporter::TimerTick() {
  if (help_pending_) {
    if (help_form_) help_form_->Show();
    help_pending_ = false;
    RearmTimer();
    return;
  }
  CalibrationPass();
}

void TSetupSupporter::CalibrationPass() {
  Raise(on_begin_calib_, this);
  if (!on_get_calib_string_) {
    SetCalibrating(false);
    Application->MessageBox("Error: calibration begun, but OnGetCalibString isn't assigned.",
                            "OnGetCalibString Not Assigned", MB_OK | MB_ICONWARNING | MB_TOPMOST | MB_SETFOREGROUND);
    EndCalibration();
    return;
  }
  for (const TCalibSet& set : calib_sets_)
    if (TControl* control = set.HideControl()) control->Hide();

  bool itsAllBad = true;
  for (unsigned c = 0; c < channels_; ++c) {
    const auto channel = static_cast<std::uint8_t>(c);
    ShowChannelLine(channel, on_get_calib_string_(this, channel, itsAllBad));
  }
  if (!itsAllBad) return;

  // The run stops before the box shows, so no pass runs while it is open.
  SetCalibrating(false);
  const int answer = Application->MessageBox(
      "Total A/D failure. The card may not be installed, or it may be installed at a different base address.",
      "Total A/D failure", MB_RETRYCANCEL | MB_ICONWARNING | MB_DEFBUTTON2 | MB_TOPMOST | MB_SETFOREGROUND);
  if (answer == IDRETRY) SetCalibrating(true);
  else EndCalibration();
}

void TSetupSupporter::ShowChannelLine(std::uint8_t channel, const std::string& text) {
  const std::string line = "Channel " + std::to_string(channel) + "\t" + text;
  for (const TCalibSet& set : calib_sets_)
    if (TMemo* list = set.ChannelList()) list->Lines().SetStrings(channel, line);
}

void TSetupSupporter::EndCalibration() {
  if (change_buttons_) {
    for (const TCalibSet& set : calib_sets_) {
      TButton* button = set.CalibButton();
      if (!button) continue;
      button->SetOnClick(on_start_button_click_);
      button->SetCaption("Start");
    }
  }
  SetCalibrating(false);
}

void TSetupSupporter::CloseButtonClick(TObject* Sender) {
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
