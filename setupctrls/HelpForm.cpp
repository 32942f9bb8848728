#include "setupctrls/HelpForm.h"

#include "platform/controls/StdCtrls.h"
#include "platform/layout/Published.h"
#include "setupctrls/BoardImage.h"
#include "setupctrls/Messages.h"

THelpForm::THelpForm(TComponent* owner) : TForm(owner) {}

void THelpForm::StartButtonClick(TObject*) {
  Hide();
  TForm* main = Application ? Application->MainForm() : nullptr;
  if (!main) return;
  for (int i = 0; i < main->ControlCount(); ++i) {
    if (auto* image = dynamic_cast<TBoardImage*>(main->Controls(i))) {
      image->Perform(WM_STARTWALK, 0, 0);
      return;
    }
  }
}

const TClassInfo& THelpForm::StaticClassInfo() {
  static const TClassInfo info = MakeClassInfo<THelpForm, TForm>("THelpForm", [](auto& b) {
    b.template PublishedMethods<&THelpForm::StartButtonClick>();
  });
  return info;
}
