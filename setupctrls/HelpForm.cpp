/*
 * Builds the help window in code and handles its Start button, which hides the window and sends
 * the start message to the first board image among the main window's direct controls. The window
 * is sized in two steps: fitted to its controls at a client width of 305, then scaled by the
 * screen factor after the anchors are set, so the rich text grows with it and the button stays at
 * the bottom.
 */
#include "setupctrls/HelpForm.h"

#include "platform/controls/RichEdit.h"
#include "platform/controls/StdCtrls.h"
#include "platform/layout/Published.h"
#include "setupctrls/BoardImage.h"
#include "setupctrls/Messages.h"
#include "setupctrls/SupportWindowParts.h"
#include "setupctrls/TurnedDrawing.h"
#include "setupctrls/WindowFit.h"

THelpForm::THelpForm(TComponent* owner) : TForm(owner) {}

void THelpForm::StartButtonClick(TObject*) {
  Hide();
  // With no application or main window there is no image to start, and the window simply stays
  // hidden.
  TForm* main = Application ? Application->MainForm() : nullptr;
  if (!main) return;
  for (int i = 0; i < main->ControlCount(); ++i) {
    if (auto* image = dynamic_cast<TBoardImage*>(main->Controls(i))) {
      // Only the first image found gets the message; Perform delivers it at once rather than
      // posting it.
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

THelpForm* CreateHelpForm(TForm& main, const std::string& helpRtf) {
  auto* form = new THelpForm(&main);
  form->SetName("HelpForm");
  form->SetCaption("Instructions for Settings utility");
  form->SetFormStyle(TFormStyle::fsStayOnTop);
  form->SetPosition(TPosition::poMainFormCenter);

  auto* label = new TLabel(form);
  label->SetName("HelpLabel");
  label->SetParent(form);
  label->SetAlign(TAlign::alTop);
  label->SetAlignment(TAlignment::taCenter);
  label->SetCaption("How to use this program");
  label->SetFont(BoldFont(label->Font(), "Verdana", 12));
  form->HelpLabel = label;

  auto* rich = new TRichEdit(form);
  rich->SetName("HelpRich");
  rich->SetParent(form);
  rich->SetBounds(0, 24, 305, 73);
  rich->SetReadOnly(true);
  rich->SetScrollBars(TScrollStyle::ssVertical);
  rich->SetColor(RGB(221, 221, 221));
  rich->LoadFromRtf(helpRtf);
  form->HelpRich = rich;

  auto* start = new TButton(form);
  start->SetName("StartButton");
  start->SetParent(form);
  start->SetDefault(true);
  start->SetCancel(true);
  start->SetBounds(0, 105, 173, 25);
  start->SetCaption("Start");
  start->SetTabOrder(0);
  start->SetOnClick(TNotifyEvent::Of<&THelpForm::StartButtonClick>(form));
  form->StartButton = start;
  form->SetActiveControl(start);

  form->SetClientWidth(305);
  FitToControls(*form);
  // The anchors are set only after the fit, so fitting moves nothing, and the scaling below then
  // stretches the rich text and carries the button down with the bottom edge.
  form->SetClientHeight(form->ClientHeight() + 8);
  rich->SetAnchors(TAnchors{TAnchorKind::akLeft, TAnchorKind::akTop, TAnchorKind::akRight, TAnchorKind::akBottom});
  // Centred at the fitted width; anchored to neither side, the button keeps its relative place as
  // the window widens.
  start->SetLeft((form->ClientWidth() - start->Width()) / 2);
  start->SetAnchors(TAnchors{TAnchorKind::akBottom});

  // RoundHalfEven sends a halfway product to the even neighbour: a width of 305 at factor 1.5
  // gives 457.5, which becomes 458.
  const double f = HelpWindowScale(Screen->Width(), Screen->Height());
  form->SetClientWidth(RoundHalfEven(form->ClientWidth() * f));
  form->SetClientHeight(RoundHalfEven(form->ClientHeight() * f));
  return form;
}
