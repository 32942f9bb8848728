// The watchdog card's page: one setting, the reset output, chosen in a box or on its jumper.
#pragma once

#include "platform/controls/StdCtrls.h"
#include "setupctrls/BoardHighlight.h"
#include "setupctrls/BoardImage.h"
#include "setupctrls/CardPage.h"
#include "setupctrls/RadioPanel.h"
#include "setupctrls/TwoJumper.h"

class TWatchdogForm : public TCardPage {
  DECLARE_CLASS_INFO()

 public:
  explicit TWatchdogForm(TComponent* owner);

  TBoardImage* BoardImage1 = Field(BoardImage1, "BoardImage1");
  TBoardHighlight* Reset = Field(Reset, "Reset");
  TRadioPanel* ResetPanel = Field(ResetPanel, "ResetPanel");
  TTwoJumper* ResetJumper = Field(ResetJumper, "ResetJumper");
  TComboBox* ResetBox = Field(ResetBox, "ResetBox");

  // Each entry shows what the jumper shows; the box and the jumper follow each other.
  void ResetPanelEnter(TObject* Sender);
  void ResetBoxChange(TObject* Sender);
  void ResetJumperClick(TObject* Sender);
};
