#include "setupctrls/PCIForm.h"

#include <cstdint>

#include "driver/LLZELWDM.h"
#include "platform/controls/Menus.h"
#include "platform/controls/StdCtrls.h"
#include "setupctrls/SupportWindowParts.h"
#include "setupctrls/TextForm.h"
#include "setupctrls/WindowFit.h"

void AddDisplayPCIItem(TForm& main, const std::string& cardName, const TNotifyEvent& onClick) {
  TMainMenu* menu = main.Menu();
  if (!menu) return;
  TMenuItem* top = menu->Items();
  for (int i = 0; i < top->Count(); ++i) {
    TMenuItem* file = top->Items(i);
    if (file->Caption() != "&File") continue;
    auto* item = new TMenuItem(file);
    item->SetName("DisplayPCI");
    item->SetCaption("Display " + cardName + " Cards Installed");
    item->SetOnClick(onClick);
    file->Insert(0, item);
    return;
  }
}

TTextForm* CreatePCIForm(TForm& main, const std::string& cardName, const TNotifyEvent& onClose) {
  auto* form = new TTextForm(&main);
  form->SetName("PCIForm");
  form->SetCaption(cardName + " Cards installed");
  form->SetFormStyle(TFormStyle::fsStayOnTop);
  form->Show();

  TMemo* memo = AddTextBox(*form, "PCIMemo");
  memo->SetFont(BoldFont(memo->Font(), "Tahoma", 10));
  form->Memo = memo;
  TButton* close = AddCloseButton(*form, (form->Width() - 73) / 2, onClose);
  form->CloseButton = close;

  FitToControls(*form);
  memo->SetAnchors(TAnchors{TAnchorKind::akLeft, TAnchorKind::akTop, TAnchorKind::akRight, TAnchorKind::akBottom});
  close->SetAnchors(TAnchors{TAnchorKind::akBottom});
  return form;
}

namespace {
// The most cards a working driver can report: each card takes at least one device number of the
// PCI bus, and one PCI segment has 256 buses of 32 devices. A larger count comes from a failing
// driver and lists no card, as a negative one does; listing it would hold the program for as
// long as the count is large.
constexpr std::int32_t kMostCards = 256 * 32;
}  // namespace

bool ListInstalledCards(TMemo& memo, const std::function<std::string(int cardIndex)>& cardText) {
  driver::LoadDriverLibrary();
  const std::int32_t count = driver::GetNumCards ? driver::GetNumCards() : 0;
  bool found = false;
  if (count > 0 && count <= kMostCards) {
    memo.Lines().Clear();
    for (std::int32_t i = 0; i < count; ++i) {
      const std::string text = cardText(i);
      if (text.empty()) continue;
      memo.Lines().Add(text);
      found = true;
    }
  }
  if (!found) memo.Lines().SetText("No Card Found");
  return found;
}
