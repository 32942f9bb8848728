/*
 * Reads a card page's compiled layout and binds its fields, names any board photograph that has no
 * listener name after the card, hands idle time to the supporter, and wires the File and Help menu
 * handlers, which the class information publishes by member pointer so the layout's event bindings
 * can find them.
 */
#include "setupctrls/CardPage.h"

#include "platform/layout/Published.h"
#include "setupctrls/BoardImage.h"
#include "setupctrls/HelpForm.h"
#include "setupctrls/TextForm.h"

void TCardPage::ReadPage(const char* layoutName) {
  ReadCompiledLayout(this, layoutName);
  // Each binding looks up its field's component by name; the list is cleared afterwards, so a
  // second ReadPage binds nothing and the lambdas that refer to the fields are dropped.
  for (const TFieldBinding& field : fields_) field.Bind(this, layoutName);
  fields_.clear();
  // A listener hears the photograph named after the card.
  for (int i = 0; i < ComponentCount(); ++i)
    if (auto* image = dynamic_cast<TBoardImage*>(Components(i)); image && image->AccessibleName().empty())
      image->SetAccessibleName(SetSup->CardName());
}

void TCardPage::FormCreate(TObject*) {
  Application->SetOnIdle(TIdleEvent::Of<&TSetupSupporter::ApplicationIdle>(SetSup));
}

void TCardPage::Exit2Click(TObject*) { Close(); }

void TCardPage::Howtousethisprogram1Click(TObject*) {
  if (SetSup->HelpForm()) SetSup->HelpForm()->SetVisible(true);
}

void TCardPage::TechnicalSupport1Click(TObject*) {
  if (SetSup->TechForm()) SetSup->TechForm()->SetVisible(true);
}

const TClassInfo& TCardPage::StaticClassInfo() {
  static const TClassInfo info = MakeClassInfo<TCardPage, TForm>("TCardPage", [](auto& b) {
    b.template PublishedMethods<&TCardPage::FormCreate, &TCardPage::Exit2Click, &TCardPage::Howtousethisprogram1Click,
                                &TCardPage::TechnicalSupport1Click>();
  });
  return info;
}
