/*
 * Builds the technical support window in code from the shared text box and Close button, then
 * sizes it around them.
 */
#include "setupctrls/TechForm.h"

#include "platform/controls/StdCtrls.h"
#include "setupctrls/SupportWindowParts.h"
#include "setupctrls/TextForm.h"
#include "setupctrls/WindowFit.h"

TTextForm* CreateTechForm(TForm& main, const std::string& text, const TNotifyEvent& onClose) {
  auto* form = new TTextForm(&main);
  form->SetName("TechForm");
  form->SetCaption("Technical Support");
  form->SetFormStyle(TFormStyle::fsStayOnTop);

  TMemo* memo = AddTextBox(*form, "TechMemo");
  memo->Lines().SetText(text);
  form->Memo = memo;
  TButton* close = AddCloseButton(*form, 165, onClose);
  form->CloseButton = close;

  // Fitting comes first and the anchors only afterwards, so the text box grows with a resized
  // window and the button keeps to the bottom.
  FitToControls(*form);
  memo->SetAnchors(TAnchors{TAnchorKind::akLeft, TAnchorKind::akTop, TAnchorKind::akRight, TAnchorKind::akBottom});
  // Centres the button in the fitted client width. The text box spans 8 to 313 and the button 165
  // to 238, so the width is 305 and the button's left is (305 - 73) / 2 = 116.
  close->SetLeft((form->ClientWidth() - close->Width()) / 2);
  close->SetAnchors(TAnchors{TAnchorKind::akBottom});
  return form;
}
