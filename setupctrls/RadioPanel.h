// The container of one setting group: its controls, the drawings of its jumpers or switches and
// its explanation text. It lies hidden on the main window until a highlight circle's pop-up window
// takes it in. With RadioEnabled, the two-pin jumpers placed directly in it form a radio group.
#pragma once

#include <memory>

#include "platform/controls/ExtCtrls.h"
#include "platform/core/Strings.h"

class TTwoJumper;

// Raised by the radio step with the clicked two-pin jumper as Sender.
using TRadioPanelChangeEvent = TMethod<void(TObject* Sender)>;

class TRadioPanel : public TCustomPanel {
  DECLARE_CLASS_INFO()

 public:
  explicit TRadioPanel(TComponent* owner);
  ~TRadioPanel() override;

  bool RadioEnabled() const { return radio_enabled_; }
  void SetRadioEnabled(bool value) { radio_enabled_ = value; }
  // The group's explanation; the panel keeps its own copy and does not display it.
  const TStrings& Lines() const { return *lines_; }
  void SetLines(const TStrings& value);
  // Height of the explanation box that the pop-up window places below the panel.
  int MemoHeight() const { return memo_height_; }
  void SetMemoHeight(int value) { memo_height_ = value; }
  // The anchors the panel takes once it stands in its pop-up window.
  TAnchors FinalAnchors() const { return final_anchors_; }
  void SetFinalAnchors(TAnchors value);
  // Set by the pop-up window once it has taken the panel in; from then on FinalAnchors applies
  // at once.
  bool InPopup() const { return in_popup_; }
  void SetInPopup(bool value) { in_popup_ = value; }

  const TRadioPanelChangeEvent& OnRadioChange() const { return on_radio_change_; }
  void SetOnRadioChange(const TRadioPanelChangeEvent& e) { on_radio_change_ = e; }
  // Handed to the pop-up window, which raises them as its own activation events.
  const TNotifyEvent& OnActivate() const { return on_activate_; }
  void SetOnActivate(const TNotifyEvent& e) { on_activate_ = e; }
  const TNotifyEvent& OnDeactivate() const { return on_deactivate_; }
  void SetOnDeactivate(const TNotifyEvent& e) { on_deactivate_ = e; }

  // The radio step: `jumper` closed, every other two-pin jumper directly in the panel open.
  // OnRadioChange fires once when any jumper found closed was opened. The clicked jumper counts
  // too, as it is found after its click turned it over: it counts exactly when the click opened
  // it, so re-clicking the one closed jumper fires the event, while closing the first jumper of
  // an all-open group does not.
  void SelectJumper(TTwoJumper* jumper);

  // A group named after its window ("IRQ Level"): it holds the focus when its window first shows.
  TAccessibleDescription Describe() const override;

 protected:
  // In a form designer the panel hides itself once; otherwise the platform panel's paint.
  void Paint() override;

 private:
  bool radio_enabled_ = false;
  std::unique_ptr<TStringList> lines_;
  int memo_height_ = 58;
  TAnchors final_anchors_{TAnchorKind::akLeft, TAnchorKind::akTop};
  bool in_popup_ = false;
  bool hidden_in_designer_ = false;
  TRadioPanelChangeEvent on_radio_change_;
  TNotifyEvent on_activate_, on_deactivate_;
};

// The background of a jumper drawing: the colour of a parent of exactly this class, otherwise
// the button face colour, whatever the parent.
TColor JumperBackground(const TControl& jumper);
