// The card page's main window: the card photograph under its menu bar.
#pragma once

#include "platform/controls/Forms.h"

class TBoardImage;
class TMainMenu;
class TMenuItem;
class TSetupSupporter;

class TMainForm : public TForm {
  DECLARE_CLASS_INFO()

 public:
  // Builds the window from its compiled-in layout.
  explicit TMainForm(TComponent* owner);

  TMainMenu* MainMenu1 = nullptr;
  TMenuItem* File1 = nullptr;
  TMenuItem* Help1 = nullptr;
  TMenuItem* Howtousethisprogram1 = nullptr;
  TMenuItem* Exit2 = nullptr;
  TMenuItem* TechnicalSupport1 = nullptr;
  TBoardImage* BoardImage1 = nullptr;
  TSetupSupporter* SetSup = nullptr;

  void Howtousethisprogram1Click(TObject* Sender);
  void TechnicalSupport1Click(TObject* Sender);
  void Exit2Click(TObject* Sender);
  void FormCreate(TObject* Sender);

 private:
  template <class T>
  T* Field(const char* name);
};

extern TMainForm* MainForm;
