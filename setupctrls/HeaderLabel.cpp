/*
 * Builds the main window's header label; the font starts as a bold Tahoma copy of the label's own
 * and is made black before it is set back.
 */
#include "setupctrls/HeaderLabel.h"

#include "platform/controls/Forms.h"
#include "platform/controls/StdCtrls.h"
#include "setupctrls/SupportWindowParts.h"

TLabel* CreateHeaderLabel(TForm& main) {
  auto* header = new TLabel(&main);
  header->SetName("HeaderLabel");
  header->SetParent(&main);
  header->SetAlign(TAlign::alTop);
  header->SetAlignment(TAlignment::taCenter);
  TFont font = BoldFont(header->Font(), "Tahoma", 18);
  font.Color = clBlack;
  header->SetFont(font);
  return header;
}
