// A highlight circle: a shaded ring over the board photograph at a jumper or switch position.
// Circles with the same title and type on one board image form a highlight group: they light up
// and go dark together, share one pop-up window (which shows the group's radio panel) and one
// item in the board image's menu.
//
// Sections: construction and properties; painting (ShadeRing, looks); the group; mouse notices,
// click and pinning; the pop-up window (HighlightPopup.cpp); menus (HighlightMenus.cpp).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/controls/Controls.h"
#include "platform/controls/Forms.h"
#include "platform/controls/KeptBitmaps.h"
#include "platform/graphics/Graphics.h"

class TRadioPanel;
class TPopupForm;
class TMainMenu;
class TMenuItem;

enum class THighlightType { htOptions, htSettings, htCalibration };

// The identifier made of a title for its menu item's name: the title itself when it already is
// one (or empty); otherwise leading characters up to the first ASCII letter or underscore are
// dropped, then every later character that is no ASCII letter, digit or underscore.
std::string TitleToIdent(const std::string& title);

class TBoardHighlight : public TGraphicControl {
  DECLARE_CLASS_INFO()

 public:
  explicit TBoardHighlight(TComponent* owner);
  ~TBoardHighlight() override;

  bool CreatePopup() const { return create_popup_; }
  void SetCreatePopup(bool value) { create_popup_ = value; }
  THighlightType HighlightType() const { return highlight_type_; }
  void SetHighlightType(THighlightType value);
  TRadioPanel* RadioPanel() const { return radio_panel_; }
  // Refused while a circle of another group on the same parent links the panel.
  void SetRadioPanel(TRadioPanel* value);
  const std::string& Title() const { return title_; }
  void SetTitle(const std::string& value);

  // Derived from Title: without its ampersands (the pop-up window's caption), and as an identifier.
  const std::string& PopupCaption() const { return popup_caption_; }
  const std::string& TitleIdent() const { return title_ident_; }

  TColor RingColor() const { return ring_color_; }
  float RestStrength() const { return rest_strength_; }
  float HalfStrength() const { return half_strength_; }
  float FullStrength() const { return full_strength_; }
  bool Lit() const { return lit_; }
  bool PopupActive() const { return popup_active_; }
  bool Pinned() const { return pinned_; }
  TPopupForm* Popup() const { return popup_; }
  TMainMenu* BoardMenu() const { return board_menu_; }
  bool FirstPaintDone() const { return first_paint_done_; }
  const TBitmap& RestBitmap() const { return *rest_bitmap_; }
  const TBitmap& HalfBitmap() const { return *half_bitmap_; }
  const TBitmap& FullBitmap() const { return *full_bitmap_; }

  // The members of this circle's highlight group in child order, this circle included; none
  // unless the parent is exactly a board image and this circle exactly of this class.
  std::vector<TBoardHighlight*> GroupMembers() const;
  bool SameGroup(const TBoardHighlight& other) const;

  void Dispatch(TMessage& message) override;
  // The platform's click handling (OnClick), then PinGroup.
  void Click() override;
  void PinGroup();
  void PinAndFocus();
  // The group's pop-up window became (or stopped being) the active window.
  void SetGroupActive(bool value, bool withGroup);
  void Unlight();
  // Stores the panel without checks or questions.
  void LinkPanel(TRadioPanel* panel) { SetPanelLink(panel); }

  // Shows the group's pop-up window, creating it when the group has none yet.
  void ShowPopup();
  // Handlers of the pop-up window's close event and buttons.
  void PopupClosed(TObject* Sender, TCloseAction& Action);
  void DoneClick(TObject* Sender);
  void PreviousClick(TObject* Sender);
  void NextClick(TObject* Sender);

  // Menus: the group's item in the board image's menu.
  void JoinMenu();
  void MenuItemClick(TObject* Sender);
  void CheckMenuItem(bool value);
  // "&Options", "&Settings" or "&Calibration".
  const char* TypeCaption() const;

 protected:
  void Paint() override;
  void BuildLooks();
  void FirstPaintSetup();
  void Notification(TComponent* component, bool removing) override;

 private:
  void MouseEnter(std::uintptr_t word);
  void MouseLeave(std::uintptr_t word);
  void SetPanelLink(TRadioPanel* panel);
  void CreatePopupForm();
  // The group item in BoardMenu: the first item captioned Title in the first type menu that has one.
  TMenuItem* GroupItem() const;
  void Walk(int step);

  bool create_popup_ = true;
  THighlightType highlight_type_ = THighlightType::htSettings;
  TRadioPanel* radio_panel_ = nullptr;
  std::string title_;
  std::string popup_caption_;
  std::string title_ident_;

  std::unique_ptr<TBitmap> rest_bitmap_ = std::make_unique<TBitmap>();
  std::unique_ptr<TBitmap> half_bitmap_ = std::make_unique<TBitmap>();
  std::unique_ptr<TBitmap> full_bitmap_ = std::make_unique<TBitmap>();
  TKeptPixels kept_;  // the three looks, against their window's budget
  // The look of htSettings, the type at creation, as SetHighlightType fills it.
  TColor ring_color_ = clYellow;
  float rest_strength_ = 0.5f, half_strength_ = 0.75f, full_strength_ = 1.0f;
  bool lit_ = false;
  bool popup_active_ = false;
  bool pinned_ = false;
  TPopupForm* popup_ = nullptr;
  TMainMenu* board_menu_ = nullptr;
  bool first_paint_done_ = false;
};
