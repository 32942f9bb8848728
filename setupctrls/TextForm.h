// A window of read-only text and a Close button: the technical support window and the
// cards-installed window, which the supporter builds in code.
#pragma once

#include "platform/controls/Forms.h"

class TButton;
class TMemo;

class TTextForm : public TForm {
  DECLARE_CLASS_INFO()

 public:
  explicit TTextForm(TComponent* owner);

  TMemo* Memo = nullptr;
  TButton* CloseButton = nullptr;
};
