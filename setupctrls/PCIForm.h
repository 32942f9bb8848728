// The cards-installed window: one line per installed card of the maker's, or "No Card Found",
// and a Close button. The supporter builds its contents for a card page that lists cards.
#pragma once

#include "platform/controls/Forms.h"

class TButton;
class TMemo;

class TPCIForm : public TForm {
  DECLARE_CLASS_INFO()

 public:
  explicit TPCIForm(TComponent* owner);

  TMemo* PCIMemo = nullptr;
  TButton* CloseButton = nullptr;
};
