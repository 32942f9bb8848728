#include "app/MainForm.h"

#include <string>

#include "platform/core/Errors.h"
#include "platform/layout/Published.h"

TMainForm* MainForm = nullptr;

namespace {
// Places of the interrupt bank's rows in IRQPanel.
constexpr int kIRQJumperLeft = 120;
constexpr int kIRQLabelLeft = 160;
int IRQJumperTop(int k) { return 17 * k + 2; }
int IRQLabelTop(int k) { return 17 * k + 4; }

// The text as the switch block would spell it: no surrounding blanks or control characters,
// letters in upper case.
std::string Normalised(const std::string& text) {
  std::size_t begin = 0, end = text.size();
  while (begin < end && static_cast<unsigned char>(text[begin]) <= ' ') ++begin;
  while (end > begin && static_cast<unsigned char>(text[end - 1]) <= ' ') --end;
  std::string result = text.substr(begin, end - begin);
  for (char& c : result)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return result;
}
}  // namespace

TMainForm::TMainForm(TComponent* owner) : TCardPage(owner) { ReadPage("MainForm.layout"); }

// ---- termination ----------------------------------------------------------------------------

// The first entry finds the jumper open and selects "None". A later entry (the focus coming back
// into the panel) selects what the drawing shows: "None" beside a closed jumper would read as the
// wrong setting.
void TMainForm::LoadPanelEnter(TObject*) { LoadBox->SetItemIndex(LoadJumper->Closed() ? 1 : 0); }

// Typed text that matches no item (index -1) counts as a choice other than "None".
void TMainForm::LoadBoxChange(TObject*) { LoadJumper->SetClosed(LoadBox->ItemIndex() != 0); }

void TMainForm::LoadJumperClick(TObject*) { LoadBox->SetItemIndex(LoadJumper->Closed() ? 1 : 0); }

// ---- clock ----------------------------------------------------------------------------------

// As for the termination: "X1" at the first entry (cap on the left), later what the cap shows.
void TMainForm::ClockPanelEnter(TObject*) {
  ClockBox->SetItemIndex(ClockJumper->JumperState() == TJumperState::jsRight ? 1 : 0);
}

void TMainForm::ClockBoxChange(TObject*) {
  ClockJumper->SetJumperState(ClockBox->ItemIndex() == 0 ? TJumperState::jsLeft : TJumperState::jsRight);
}

// A cap taken off (jsOpen) reads as "X1", the card's clock without the jumper.
void TMainForm::ClockJumperClick(TObject*) {
  ClockBox->SetItemIndex(ClockJumper->JumperState() == TJumperState::jsRight ? 1 : 0);
}

// ---- interrupt line -------------------------------------------------------------------------

TTwoJumper* TMainForm::IRQJumpers(int k) const {
  return k >= 1 && k <= kIRQJumperCount ? irq_jumpers_[static_cast<std::size_t>(k)] : nullptr;
}

TLabel* TMainForm::IRQLabels(int k) const {
  return k >= 1 && k <= kIRQJumperCount ? irq_labels_[static_cast<std::size_t>(k)] : nullptr;
}

void TMainForm::BuildIRQBank() {
  const TStrings& items = IRQBox->Items();
  for (int k = 1; k <= kIRQJumperCount; ++k) {
    auto* jumper = new TTwoJumper(this);
    jumper->SetTag(k);
    jumper->SetLeft(kIRQJumperLeft);
    jumper->SetTop(IRQJumperTop(k));
    jumper->SetParent(IRQPanel);
    jumper->SetClosed(false);
    jumper->SetOnClick(TNotifyEvent::Of<&TMainForm::IRQJumperClick>(this));
    irq_jumpers_[static_cast<std::size_t>(k)] = jumper;

    auto* label = new TLabel(this);
    label->SetLeft(kIRQLabelLeft);
    label->SetTop(IRQLabelTop(k));
    // The captions are the box's items, not a second copy of them.
    label->SetCaption(k < items.Count() ? items[k] : std::string());
    label->SetParent(IRQPanel);
    irq_labels_[static_cast<std::size_t>(k)] = label;
  }
}

// The first entry builds the bank, all open, and selects "None". A later entry (the focus coming
// back into the panel) keeps the bank as the user set it and selects what it shows: the closed
// jumper's item, or "None" when every jumper is open.
void TMainForm::IRQPanelEnter(TObject* Sender) {
  if (!irq_jumpers_[1]) {
    BuildIRQBank();
    IRQBox->SetItemIndex(0);
    IRQBoxChange(Sender);
    return;
  }
  int closed = 0;
  for (int k = 1; k <= kIRQJumperCount && closed == 0; ++k)
    if (IRQJumpers(k)->Closed()) closed = k;
  IRQBox->SetItemIndex(closed);
}

void TMainForm::IRQJumperClick(TObject* Sender) {
  auto* jumper = dynamic_cast<TTwoJumper*>(Sender);
  if (!jumper) return;
  IRQBox->SetItemIndex(jumper->Closed() ? jumper->Tag() : 0);
  IRQBoxChange(Sender);
}

// Item k closes jumper k alone; "None" and typed text that matches no item (-1) open them all.
void TMainForm::IRQBoxChange(TObject*) {
  const int selected = IRQBox->ItemIndex();
  for (int k = 1; k <= kIRQJumperCount; ++k)
    if (TTwoJumper* jumper = IRQJumpers(k)) jumper->SetClosed(k == selected);
}

// ---- base address ---------------------------------------------------------------------------

void TMainForm::BaseEditChange(TObject*) {
  try {
    BaseBA->SetBaseAddressStr(BaseEdit->Text());
    const std::string& shown = BaseBA->BaseAddressStr();
    BaseFeedbackLabel->SetCaption(Normalised(BaseEdit->Text()) != shown ? shown : std::string());
    BaseEdit->SetColor(clWindow);
  } catch (const EConvertError&) {
    // Text the switches cannot hold: the field shows it by its colour alone, no message.
    BaseEdit->SetParentColor(true);
  }
}

const TClassInfo& TMainForm::StaticClassInfo() {
  static const TClassInfo info = MakeClassInfo<TMainForm, TCardPage>("TMainForm", [](auto& b) {
    b.template PublishedMethods<&TMainForm::ClockBoxChange, &TMainForm::ClockJumperClick, &TMainForm::ClockPanelEnter,
                                &TMainForm::IRQPanelEnter, &TMainForm::IRQJumperClick, &TMainForm::IRQBoxChange,
                                &TMainForm::LoadBoxChange, &TMainForm::LoadJumperClick, &TMainForm::LoadPanelEnter,
                                &TMainForm::BaseEditChange>();
  });
  return info;
}
