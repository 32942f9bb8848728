/*
 * Registers the layout classes and installs the hook that turns nesting in a layout into
 * parenthood. A menu item joins its menu's root item or its parent item. A control takes a
 * windowed parent that accepts controls. Any other component only keeps its place in the order.
 */
#include "platform/controls/StandardClasses.h"

#include "platform/core/Errors.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Forms.h"
#include "platform/layout/LayoutReader.h"
#include "platform/controls/Menus.h"
#include "platform/controls/RichEdit.h"
#include "platform/controls/StdCtrls.h"

namespace {

void SetLayoutParent(TComponent* child, TComponent* parent) {
  if (auto* item = dynamic_cast<TMenuItem*>(child)) {
    // Add appends, so items appear in the order they are nested in the layout.
    if (auto* menu = dynamic_cast<TMainMenu*>(parent)) menu->Items()->Add(item);
    else if (auto* parentItem = dynamic_cast<TMenuItem*>(parent)) parentItem->Add(item);
    else throw Exception("a menu item must stand inside a menu or another menu item");
    return;
  }
  auto* control = dynamic_cast<TControl*>(child);
  if (!control) return;  // non-visual components only follow the order
  auto* win = dynamic_cast<TWinControl*>(parent);
  // A window-less parent such as a label cannot hold a control.
  if (!win) throw Exception(child->ClassName() + " cannot stand inside " + parent->ClassName());
  if (!win->ControlStyle().Contains(TControlStyleKind::csAcceptsControls))
    throw Exception(parent->ClassName() + " cannot hold controls");
  control->SetParent(win);
}

}  // namespace

void RegisterStandardClasses() {
  // The static flag makes every later call return at once, so each class is registered only once.
  static bool done = false;
  if (done) return;
  done = true;
  for (const TClassInfo* info :
       {&TForm::StaticClassInfo(), &TLabel::StaticClassInfo(), &TEdit::StaticClassInfo(),
        &TComboBox::StaticClassInfo(), &TButton::StaticClassInfo(), &TMemo::StaticClassInfo(),
        &TRichEdit::StaticClassInfo(), &TPanel::StaticClassInfo(), &TStatusBar::StaticClassInfo(),
        &TMainMenu::StaticClassInfo(), &TMenuItem::StaticClassInfo()})
    RegisterClass(*info);
  // The hook is installed after the classes, so nesting is resolved by SetLayoutParent above.
  SetLayoutParentHook(SetLayoutParent);
}
