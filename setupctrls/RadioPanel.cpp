/*
 * Builds the panel hidden at 194 by 100 with no outer bevel, keeps the explanation lines in a list
 * it owns, and publishes its properties for layouts. SelectJumper does the radio step over the
 * two-pin jumpers placed directly in the panel and raises OnRadioChange at most once per call.
 * Paint hides the panel the first time it paints in a form designer. FinalAnchors is only stored
 * until InPopup is set; from then on setting it also changes the panel's anchors.
 */
#include "setupctrls/RadioPanel.h"

#include "platform/controls/PublishedControls.h"
#include "setupctrls/PopupForm.h"
#include "setupctrls/TwoJumper.h"

TRadioPanel::TRadioPanel(TComponent* owner) : TCustomPanel(owner) {
  SetAnchors({TAnchorKind::akLeft, TAnchorKind::akTop});
  // Naming the panel must not give it a caption.
  control_style_.Exclude(TControlStyleKind::csSetCaption);
  SetBevelOuter(TBevelCut::bvNone);
  SetHeight(100);
  SetWidth(194);
  lines_ = std::make_unique<TStringList>();
  SetVisible(false);
}

TRadioPanel::~TRadioPanel() { lines_.reset(); }

void TRadioPanel::SetLines(const TStrings& value) { lines_->Assign(value); }

// Until the pop-up window has taken the panel in, the value is only stored, so the panel keeps the
// akLeft and akTop anchors that the constructor gave it while it lies on the main window.
void TRadioPanel::SetFinalAnchors(TAnchors value) {
  if (in_popup_) SetAnchors(value);
  final_anchors_ = value;
}

void TRadioPanel::SelectJumper(TTwoJumper* jumper) {
  bool changed = false;
  for (int i = 0; i < ControlCount(); ++i) {
    // Only children of exactly the two-pin jumper class take part; other controls, and classes
    // derived from it, are skipped and keep their state.
    auto* child = AsExactly<TTwoJumper>(Controls(i));
    if (!child) continue;
    const bool target = child == jumper;
    // The state is compared before it is set, so `changed` records whether any jumper actually
    // turned over in this call.
    if (child->Closed() != target) changed = true;
    child->SetClosed(target);
  }
  // Raised after the loop, so every jumper is already in its new state when the handler runs;
  // Sender is the clicked jumper, not the panel.
  if (changed) Raise(on_radio_change_, jumper);
}

TColor JumperBackground(const TControl& jumper) {
  // A jumper in a radio panel takes the panel's colour so that its drawing blends into the panel.
  if (auto* panel = AsExactly<TRadioPanel>(jumper.Parent())) return panel->Color();
  return clBtnFace;
}

void TRadioPanel::Paint() {
  // The flag makes the panel hide itself only on its first designer paint, so it can be made
  // visible again afterwards and stays that way.
  if (IsDesigning() && !hidden_in_designer_) {
    SetVisible(false);
    hidden_in_designer_ = true;
  }
  TCustomPanel::Paint();
}

// Not published, as the platform has no counterpart: BiDiMode, BorderStyle, Ctl3D,
// ParentBiDiMode, ParentCtl3D, PopupMenu, HelpContext, OnCanResize, OnConstrainedResize.
const TClassInfo& TRadioPanel::StaticClassInfo() {
  static const TClassInfo info = MakeClassInfo<TRadioPanel, TCustomPanel>("TRadioPanel", [](auto& b) {
    published::Bounds(b);
    published::Hint(b);
    // The defaults given here match the constructor and the field initialisers: RadioEnabled
    // false, Visible false, FinalAnchors akLeft and akTop.
    b.Boolean("RadioEnabled", &TRadioPanel::SetRadioEnabled, false);
    b.Strings("Lines", &TRadioPanel::SetLines);
    // Within the sizes a window may have, with the rest of the pop-up window that shows it.
    b.Custom("MemoHeight", "Integer", "58", [](TRadioPanel* c, const TLayoutValue& v, TLoadContext&) {
      c->SetMemoHeight(published::ToSide(v, c->Height() + PopupExtraHeight()));
    });
    published::Align(b);
    b.template Set<TAnchorKind>("FinalAnchors", "TAnchors", &TRadioPanel::SetFinalAnchors, published::AnchorKindNames,
                                TAnchors{TAnchorKind::akLeft, TAnchorKind::akTop});
    // BevelOuter keeps the declared default bvRaised while the constructor sets bvNone: a layout
    // always stores it.
    published::Bevels(b);
    b.Color("Color", &TRadioPanel::SetColor, clBtnFace);
    published::Constraints(b);
    b.Boolean("Enabled", &TRadioPanel::SetEnabled, true);
    b.Boolean("FullRepaint", &TRadioPanel::SetFullRepaint, true);
    b.Boolean("ParentColor", &TRadioPanel::SetParentColor, false);
    b.Boolean("ParentFont", &TRadioPanel::SetParentFont, true);
    b.Boolean("ParentShowHint", &TRadioPanel::SetParentShowHint, true);
    b.Boolean("ShowHint", &TRadioPanel::SetShowHint, false);
    b.Integer("TabOrder", &TRadioPanel::SetTabOrder, -1);
    b.Boolean("TabStop", &TRadioPanel::SetTabStop, false);
    b.Boolean("Visible", &TRadioPanel::SetVisible, false);
    b.Event("OnRadioChange", &TRadioPanel::SetOnRadioChange);
    b.Event("OnActivate", &TRadioPanel::SetOnActivate);
    b.Event("OnDeactivate", &TRadioPanel::SetOnDeactivate);
    b.Event("OnClick", &TRadioPanel::SetOnClick);
    b.Event("OnDblClick", &TRadioPanel::SetOnDblClick);
    b.Event("OnEnter", &TRadioPanel::SetOnEnter);
    b.Event("OnExit", &TRadioPanel::SetOnExit);
    published::MouseEvents(b);
    b.Event("OnResize", &TRadioPanel::SetOnResize);
  });
  return info;
}
