// The technical support window: the maker's support text and a Close button. The supporter
// builds its contents.
#pragma once

#include "platform/controls/Forms.h"

class TButton;
class TMemo;

class TTechForm : public TForm {
  DECLARE_CLASS_INFO()

 public:
  explicit TTechForm(TComponent* owner);

  TMemo* TechMemo = nullptr;
  TButton* CloseButton = nullptr;
};
