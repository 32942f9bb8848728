// The card page's main window: the card photograph under its menu bar, the highlight circles over
// it, the four hidden setting panels, and the handlers that keep each setting's words and drawing
// in step.
#pragma once

#include <array>

#include "platform/controls/Forms.h"

class TBaseAddress;
class TBoardHighlight;
class TBoardImage;
class TComboBox;
class TEdit;
class TLabel;
class TMainMenu;
class TMenuItem;
class TRadioPanel;
class TSetupSupporter;
class TThreeJumper;
class TTwoJumper;

class TMainForm : public TForm {
  DECLARE_CLASS_INFO()

 public:
  // Number of jumpers in the interrupt bank; jumper k stands for item k of IRQBox.
  static constexpr int kIRQJumperCount = 11;

  // Builds the window from its compiled-in layout.
  explicit TMainForm(TComponent* owner);

  TMainMenu* MainMenu1 = nullptr;
  TMenuItem* File1 = nullptr;
  TMenuItem* Help1 = nullptr;
  TMenuItem* Howtousethisprogram1 = nullptr;
  TMenuItem* Exit2 = nullptr;
  TMenuItem* TechnicalSupport1 = nullptr;
  TBoardImage* BoardImage1 = nullptr;
  TBoardHighlight* Load = nullptr;
  TTwoJumper* LoadJumper = nullptr;
  TComboBox* LoadBox = nullptr;
  TBoardHighlight* Clock = nullptr;
  TRadioPanel* ClockPanel = nullptr;
  TThreeJumper* ClockJumper = nullptr;
  TLabel* Label13 = nullptr;
  TLabel* Label14 = nullptr;
  TComboBox* ClockBox = nullptr;
  TRadioPanel* BasePanel = nullptr;
  TBaseAddress* BaseBA = nullptr;
  TEdit* BaseEdit = nullptr;
  TRadioPanel* IRQPanel = nullptr;
  TComboBox* IRQBox = nullptr;
  TBoardHighlight* Base4 = nullptr;
  TBoardHighlight* IRQ = nullptr;
  TRadioPanel* LoadPanel = nullptr;
  TBoardHighlight* Base2 = nullptr;
  TBoardHighlight* Base3 = nullptr;
  TBoardHighlight* Base1 = nullptr;
  TBoardHighlight* Base5 = nullptr;
  TBoardHighlight* Base6 = nullptr;
  TBoardHighlight* Base7 = nullptr;
  TBoardHighlight* Base8 = nullptr;
  TSetupSupporter* SetSup = nullptr;
  TLabel* BaseFeedbackLabel = nullptr;

  void Howtousethisprogram1Click(TObject* Sender);
  void TechnicalSupport1Click(TObject* Sender);
  void ClockBoxChange(TObject* Sender);
  void ClockJumperClick(TObject* Sender);
  void ClockPanelEnter(TObject* Sender);
  // Builds the interrupt bank at the first entry; every later entry reuses it. Each entry leaves
  // all eleven jumpers open and "None" selected.
  void IRQPanelEnter(TObject* Sender);
  void IRQJumperClick(TObject* Sender);
  void IRQBoxChange(TObject* Sender);
  void LoadBoxChange(TObject* Sender);
  void LoadJumperClick(TObject* Sender);
  void LoadPanelEnter(TObject* Sender);
  void Exit2Click(TObject* Sender);
  void FormCreate(TObject* Sender);
  // Hands the typed address to the switch block; the feedback label shows the address the
  // switches really encode when the text spells another. Text the block cannot convert turns the
  // field to the panel's colour and changes nothing else.
  void BaseEditChange(TObject* Sender);

  // The interrupt bank, k from 1 to 11; null until IRQPanel is first entered.
  TTwoJumper* IRQJumpers(int k) const;
  TLabel* IRQLabels(int k) const;

 private:
  template <class T>
  T* Field(const char* name);
  void BuildIRQBank();

  std::array<TTwoJumper*, kIRQJumperCount + 1> irq_jumpers_{};
  std::array<TLabel*, kIRQJumperCount + 1> irq_labels_{};
};

extern TMainForm* MainForm;
