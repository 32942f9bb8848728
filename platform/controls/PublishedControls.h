// Property declarations shared by the control classes; each class lists its own in its order.
#pragma once

#include <algorithm>

#include "platform/controls/Controls.h"
#include "platform/layout/Published.h"

namespace published {

// The names of the enumerations' values, in the order of the values.
inline const std::vector<const char*> AlignNames{"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient"};
inline const std::vector<const char*> AnchorKindNames{"akLeft", "akTop", "akRight", "akBottom"};
inline const std::vector<const char*> AlignmentNames{"taLeftJustify", "taRightJustify", "taCenter"};
// Only bsNone and bsSingle have names here, in the order of their values.
inline const std::vector<const char*> BorderStyleNames{"bsNone", "bsSingle"};
inline const std::vector<const char*> BevelCutNames{"bvNone", "bvLowered", "bvRaised", "bvSpace"};
inline const std::vector<const char*> FontStyleNames{"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};
inline const std::vector<const char*> ScrollStyleNames{"ssNone", "ssHorizontal", "ssVertical", "ssBoth"};

// Tag, Left, Top, Width and Height, which every control stores first.
template <class C>
void Bounds(TClassBuilder<C>& b) {
  b.Integer("Tag", &C::SetTag, 0);
  // Left and Top go through ToPosition rather than a plain integer, so they are read with that
  // conversion's rules.
  b.Custom("Left", "Integer", "0",
           [](C* c, const TLayoutValue& v, TLoadContext&) { c->SetLeft(published::ToPosition(v)); });
  b.Custom("Top", "Integer", "0",
           [](C* c, const TLayoutValue& v, TLoadContext&) { c->SetTop(published::ToPosition(v)); });
  b.Custom("Width", "Integer", "0", [](C* c, const TLayoutValue& v, TLoadContext&) {
    const int width = published::ToSide(v);
    // Width is checked against the Height already set, and a later Height against this width.
    // Whichever comes last in the layout, the area check sees both sides.
    published::CheckArea(width, c->Height());
    c->SetWidth(width);
  });
  b.Custom("Height", "Integer", "0", [](C* c, const TLayoutValue& v, TLoadContext&) {
    const int height = published::ToSide(v);
    published::CheckArea(c->Width(), height);
    c->SetHeight(height);
  });
}

// The outer size is the client size plus the frame, and it is the outer size that is limited.
template <class C>
void ClientSize(TClassBuilder<C>& b) {
  b.Custom("ClientWidth", "Integer", "0", [](C* c, const TLayoutValue& v, TLoadContext&) {
    // The frame is the outer size minus the client size. With Width 300 and ClientWidth 284 the
    // frame is 16, so a ClientWidth of 400 checks an outer width of 416 against Height.
    const int frame = c->Width() - c->ClientWidth();
    const int width = published::ToSide(v, frame);
    published::CheckArea(width + frame, c->Height());
    c->SetClientWidth(width);
  });
  b.Custom("ClientHeight", "Integer", "0", [](C* c, const TLayoutValue& v, TLoadContext&) {
    // The height's frame can include more than a border; for a form, Forms.h says its client area
    // excludes the menu bar as well.
    const int frame = c->Height() - c->ClientHeight();
    const int height = published::ToSide(v, frame);
    published::CheckArea(c->Width(), height + frame);
    c->SetClientHeight(height);
  });
}

template <class C>
void Align(TClassBuilder<C>& b) {
  // Controls that are not aligned use the default alNone.
  b.template Enum<TAlign>("Align", "TAlign", &C::SetAlign, AlignNames, TAlign::alNone);
}

template <class C>
void Anchors(TClassBuilder<C>& b, const char* name = "Anchors") {
  // The name parameter lets a class publish the same set under another property name. The default
  // set is akLeft and akTop.
  b.template Set<TAnchorKind>(name, "TAnchors", &C::SetAnchors, AnchorKindNames,
                              TAnchors{TAnchorKind::akLeft, TAnchorKind::akTop});
}

// A minimum size enlarges the control at once, so it is held to the same limits as the size.
template <class C>
void Constraints(TClassBuilder<C>& b) {
  // Builds one handler per field through a pointer to member. Each handler copies the constraints,
  // changes one field, checks the area and stores the whole set. With Width 50, Height 100 and
  // MinWidth 200, the check sees 200 by 100.
  auto limit = [](int TSizeConstraints::*field) {
    return [field](C* c, const TLayoutValue& v, TLoadContext&) {
      TSizeConstraints k = c->Constraints();
      k.*field = published::ToSide(v);
      // A maximum goes through the same check, but only a minimum can make the checked area larger
      // than the size.
      published::CheckArea(std::max(c->Width(), k.MinWidth), std::max(c->Height(), k.MinHeight));
      c->SetConstraints(k);
    };
  };
  b.Custom("Constraints.MinWidth", "Integer", "0", limit(&TSizeConstraints::MinWidth));
  b.Custom("Constraints.MinHeight", "Integer", "0", limit(&TSizeConstraints::MinHeight));
  b.Custom("Constraints.MaxWidth", "Integer", "0", limit(&TSizeConstraints::MaxWidth));
  b.Custom("Constraints.MaxHeight", "Integer", "0", limit(&TSizeConstraints::MaxHeight));
}

template <class C>
void Font(TClassBuilder<C>& b) {
  b.Custom("Font.Charset", "TFontCharset", "DEFAULT_CHARSET", [](C*, const TLayoutValue& v, TLoadContext&) {
    // The charset must be an identifier, and nothing is stored from it.
    published::Expect(v, TLayoutValue::Kind::Identifier, "a character set name");
  });
  b.Custom("Font.Color", "TColor", "clWindowText", [](C* c, const TLayoutValue& v, TLoadContext&) {
    // Each font handler copies the control's font, alters one field and sets the whole font back,
    // so SetFont sees every change.
    TFont f = c->Font();
    f.Color = published::ToColor(v);
    c->SetFont(f);
  });
  b.Custom("Font.Height", "Integer", "-11", [](C* c, const TLayoutValue& v, TLoadContext&) {
    TFont f = c->Font();
    // Values outside -1000 to 1000 are refused by ToInt.
    f.Height = published::ToInt(v, -1000, 1000);
    c->SetFont(f);
  });
  b.Custom("Font.Name", "TFontName", "MS Sans Serif", [](C* c, const TLayoutValue& v, TLoadContext&) {
    published::Expect(v, TLayoutValue::Kind::String, "a font name");
    TFont f = c->Font();
    f.Name = v.Text;
    c->SetFont(f);
  });
  b.Custom("Font.Style", "TFontStyles", "[]", [](C* c, const TLayoutValue& v, TLoadContext&) {
    TFont f = c->Font();
    // Style names are turned into bits in the order of FontStyleNames, then into the font's style
    // set.
    f.Style = TFontStyles::FromBits(published::ToSetBits(v, FontStyleNames));
    c->SetFont(f);
  });
}

// BevelInner, BevelOuter, BevelWidth and BorderWidth of a panel, in that order.
template <class C>
void Bevels(TClassBuilder<C>& b) {
  b.template Enum<TBevelCut>("BevelInner", "TBevelCut", &C::SetBevelInner, BevelCutNames, TBevelCut::bvNone);
  b.template Enum<TBevelCut>("BevelOuter", "TBevelCut", &C::SetBevelOuter, BevelCutNames, TBevelCut::bvRaised);
  // BevelWidth defaults to 1 and BorderWidth to 0, each with the range given after its default.
  b.Integer("BevelWidth", &C::SetBevelWidth, 1, 1, 100);
  b.Integer("BorderWidth", &C::SetBorderWidth, 0, 0, 100);
}

template <class C>
void Common(TClassBuilder<C>& b) {
  // Enabled and Visible default to true, ShowHint to false, and ParentShowHint to true.
  b.Boolean("Enabled", &C::SetEnabled, true);
  b.Boolean("ParentShowHint", &C::SetParentShowHint, true);
  b.Boolean("ShowHint", &C::SetShowHint, false);
  b.Boolean("Visible", &C::SetVisible, true);
}

template <class C>
void Hint(TClassBuilder<C>& b) {
  b.String("Hint", &C::SetHint);
  // Cursor is published next to Hint, with a default of 0.
  b.Integer("Cursor", &C::SetCursor, 0);
}

template <class C>
void MouseEvents(TClassBuilder<C>& b) {
  // Only the handlers are stored here; the events are raised by the control.
  b.Event("OnMouseDown", &C::SetOnMouseDown);
  b.Event("OnMouseMove", &C::SetOnMouseMove);
  b.Event("OnMouseUp", &C::SetOnMouseUp);
}

}  // namespace published
