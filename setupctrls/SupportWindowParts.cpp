/*
 * Gives the supporter's code-built windows a common look: a bold font, a read-only scrolling text
 * box at fixed bounds, and a Close button wired to the caller's handler. Each control is created
 * with the form as both owner and parent.
 */
#include "setupctrls/SupportWindowParts.h"

#include "platform/controls/Forms.h"
#include "platform/controls/StdCtrls.h"

// Takes the font by value, so the caller's font stays as it was and a changed copy is returned.
TFont BoldFont(TFont font, const char* name, int points) {
  font.Name = name;
  font.SetSize(points);
  font.Style = TFontStyles{TFontStyle::fsBold};
  return font;
}

TMemo* AddTextBox(TForm& form, const char* name) {
  auto* memo = new TMemo(&form);
  memo->SetName(name);
  memo->SetParent(&form);
  memo->SetBounds(8, 8, 305, 89);
  memo->SetReadOnly(true);
  memo->SetScrollBars(TScrollStyle::ssVertical);
  return memo;
}

TButton* AddCloseButton(TForm& form, int left, const TNotifyEvent& onClick) {
  auto* close = new TButton(&form);
  close->SetName("CloseButton");
  close->SetParent(&form);
  close->SetBounds(left, 105, 73, 25);
  close->SetCancel(true);
  close->SetCaption("Close");
  close->SetTabOrder(0);
  close->SetOnClick(onClick);
  // Being the cancel button lets Escape click it, and being the active control gives it the focus.
  form.SetActiveControl(close);
  return close;
}
