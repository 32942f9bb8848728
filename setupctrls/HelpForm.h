// The help window: a title line, the rich help text that explains the highlight circles, and the
// Start button that opens the first circle's pop-up window. Built in code by CreateHelpForm.
#pragma once

#include <string>

#include "platform/controls/Forms.h"

class TButton;
class TLabel;
class TRichEdit;

class THelpForm : public TForm {
  DECLARE_CLASS_INFO()

 public:
  explicit THelpForm(TComponent* owner);

  TRichEdit* HelpRich = nullptr;
  TLabel* HelpLabel = nullptr;
  TButton* StartButton = nullptr;

  // Hides the window, then sends the start message straight to the first board image on the
  // application's main window.
  void StartButtonClick(TObject* Sender);
};

// "HelpForm", owned by `main`, hidden: stays on top, centred on the main window when first
// shown; the title, the rich text `helpRtf` and the Start button, fitted to them and then grown
// with the screen (WindowFit.h).
THelpForm* CreateHelpForm(TForm& main, const std::string& helpRtf);
