// The card page's main window: the card photograph under its menu bar, the highlight circles over
// it, the four hidden setting panels, and the handlers that keep each setting's words and drawing
// in step. The menus, the supporter and their handlers come with the card page base.
#pragma once

#include <array>

#include "platform/controls/StdCtrls.h"
#include "setupctrls/BaseAddress.h"
#include "setupctrls/BoardHighlight.h"
#include "setupctrls/BoardImage.h"
#include "setupctrls/CardPage.h"
#include "setupctrls/RadioPanel.h"
#include "setupctrls/ThreeJumper.h"
#include "setupctrls/TwoJumper.h"

class TMainForm : public TCardPage {
  DECLARE_CLASS_INFO()

 public:
  // Number of jumpers in the interrupt bank; jumper k stands for item k of IRQBox.
  static constexpr int kIRQJumperCount = 11;

  // Builds the window from its compiled-in layout.
  explicit TMainForm(TComponent* owner);

  TBoardImage* BoardImage1 = Field(BoardImage1, "BoardImage1");
  TBoardHighlight* Load = Field(Load, "Load");
  TTwoJumper* LoadJumper = Field(LoadJumper, "LoadJumper");
  TComboBox* LoadBox = Field(LoadBox, "LoadBox");
  TBoardHighlight* Clock = Field(Clock, "Clock");
  TRadioPanel* ClockPanel = Field(ClockPanel, "ClockPanel");
  TThreeJumper* ClockJumper = Field(ClockJumper, "ClockJumper");
  TLabel* Label13 = Field(Label13, "Label13");
  TLabel* Label14 = Field(Label14, "Label14");
  TComboBox* ClockBox = Field(ClockBox, "ClockBox");
  TRadioPanel* BasePanel = Field(BasePanel, "BasePanel");
  TBaseAddress* BaseBA = Field(BaseBA, "BaseBA");
  TEdit* BaseEdit = Field(BaseEdit, "BaseEdit");
  TRadioPanel* IRQPanel = Field(IRQPanel, "IRQPanel");
  TComboBox* IRQBox = Field(IRQBox, "IRQBox");
  TBoardHighlight* Base4 = Field(Base4, "Base4");
  TBoardHighlight* IRQ = Field(IRQ, "IRQ");
  TRadioPanel* LoadPanel = Field(LoadPanel, "LoadPanel");
  TBoardHighlight* Base2 = Field(Base2, "Base2");
  TBoardHighlight* Base3 = Field(Base3, "Base3");
  TBoardHighlight* Base1 = Field(Base1, "Base1");
  TBoardHighlight* Base5 = Field(Base5, "Base5");
  TBoardHighlight* Base6 = Field(Base6, "Base6");
  TBoardHighlight* Base7 = Field(Base7, "Base7");
  TBoardHighlight* Base8 = Field(Base8, "Base8");
  TLabel* BaseFeedbackLabel = Field(BaseFeedbackLabel, "BaseFeedbackLabel");

  void ClockBoxChange(TObject* Sender);
  void ClockJumperClick(TObject* Sender);
  void ClockPanelEnter(TObject* Sender);
  // Builds the interrupt bank at the first entry and selects "None"; a later entry reuses it and
  // selects the item of the closed jumper ("None" when none is), leaving the jumpers as they are.
  void IRQPanelEnter(TObject* Sender);
  void IRQJumperClick(TObject* Sender);
  void IRQBoxChange(TObject* Sender);
  void LoadBoxChange(TObject* Sender);
  void LoadJumperClick(TObject* Sender);
  void LoadPanelEnter(TObject* Sender);
  // Hands the typed address to the switch block; the feedback label shows the address the
  // switches really encode when the text spells another. Text the block cannot convert turns the
  // field to the panel's colour and changes nothing else.
  void BaseEditChange(TObject* Sender);

  // The interrupt bank, k from 1 to 11; null until IRQPanel is first entered.
  TTwoJumper* IRQJumpers(int k) const;
  TLabel* IRQLabels(int k) const;

 private:
  void BuildIRQBank();

  std::array<TTwoJumper*, kIRQJumperCount + 1> irq_jumpers_{};
  std::array<TLabel*, kIRQJumperCount + 1> irq_labels_{};
};

extern TMainForm* MainForm;
