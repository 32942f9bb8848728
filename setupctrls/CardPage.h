// The base of a card page: the main window of a card's settings program, read from the layout
// compiled into the program. A page class names the components its handlers use, one line each
// (`TComboBox* LoadBox = Field(LoadBox, "LoadBox");`, which checks the component's class, so the
// page's header includes its fields' class headers), lists its handlers once by member pointer
// in its class information, and reads its layout with ReadPage in its constructor.
//
// The base carries what every card page has: the supporter SetSup, started at the first idle
// moment by FormCreate; the File menu's Exit2 and the Help menu's Howtousethisprogram1 and
// TechnicalSupport1 with their handlers. docs/new-card-page.md tells how to make a page.
//
// The component and handler names (Exit2, Howtousethisprogram1, Label13, ...) are the ones the
// layouts give, read by the layout's event bindings, by tests and by tools that find components
// by name, so they stay as a layout has them rather than being made tidier here.
#pragma once

#include <functional>
#include <vector>

#include "platform/controls/Forms.h"
#include "platform/controls/Menus.h"
#include "platform/layout/CompiledLayout.h"
#include "setupctrls/SetupSupporter.h"

class TCardPage : public TForm {
 private:
  // Declared first, so that it exists when the fields below are initialised.
  struct TFieldBinding {
    const char* Name;
    std::function<void(TComponent* page, const char* layoutName)> Bind;
  };
  std::vector<TFieldBinding> fields_;

  DECLARE_CLASS_INFO()

 public:
  TMainMenu* MainMenu1 = Field(MainMenu1, "MainMenu1");
  TMenuItem* File1 = Field(File1, "File1");
  TMenuItem* Exit2 = Field(Exit2, "Exit2");
  TMenuItem* Help1 = Field(Help1, "Help1");
  TMenuItem* Howtousethisprogram1 = Field(Howtousethisprogram1, "Howtousethisprogram1");
  TMenuItem* TechnicalSupport1 = Field(TechnicalSupport1, "TechnicalSupport1");
  TSetupSupporter* SetSup = Field(SetSup, "SetSup");

  // The supporter sets up the header line and its windows at the first idle moment.
  void FormCreate(TObject* Sender);
  void Exit2Click(TObject* Sender);
  void Howtousethisprogram1Click(TObject* Sender);
  void TechnicalSupport1Click(TObject* Sender);

 protected:
  explicit TCardPage(TComponent* owner) : TForm(owner) {}

  // A field of the page, bound by ReadPage to the layout's component `name`, which must be of
  // class T or of a class derived from it; null until then.
  template <class T>
  T* Field(T*& field, const char* name) {
    fields_.push_back({name, [&field, name](TComponent* page, const char* layoutName) {
                         field = LayoutField<T>(page, layoutName, name);
                       }});
    return nullptr;
  }

  // Reads the compiled-in layout `layoutName` into the page, then binds every field; a missing
  // component or one of another class is an EComponentError that names both.
  void ReadPage(const char* layoutName);
};
