// Panels and the status bar.
#pragma once

#include <string>
#include <vector>

#include "platform/controls/Controls.h"

// A painted panel with an outer and an inner bevel ring separated by BorderWidth, and a caption
// aligned horizontally inside the inner ring.
class TCustomPanel : public TCustomControl {
  DECLARE_CLASS_INFO()

 public:
  explicit TCustomPanel(TComponent* owner);
  TBevelCut BevelOuter() const { return bevel_outer_; }
  void SetBevelOuter(TBevelCut value);
  TBevelCut BevelInner() const { return bevel_inner_; }
  void SetBevelInner(TBevelCut value);
  int BevelWidth() const { return bevel_width_; }
  void SetBevelWidth(int value);
  int BorderWidth() const { return border_width_; }
  void SetBorderWidth(int value);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment value);
  bool FullRepaint() const { return full_repaint_; }
  void SetFullRepaint(bool value) { full_repaint_ = value; }

 protected:
  void Paint() override;

 private:
  TBevelCut bevel_outer_ = TBevelCut::bvRaised;
  TBevelCut bevel_inner_ = TBevelCut::bvNone;
  int bevel_width_ = 1;
  int border_width_ = 0;
  TAlignment alignment_ = TAlignment::taCenter;
  bool full_repaint_ = true;
};

class TPanel : public TCustomPanel {
  DECLARE_CLASS_INFO()

 public:
  using TCustomPanel::TCustomPanel;
};

// Maps onto the panel bevel cuts when a status panel is painted.
enum class TStatusPanelBevel { pbNone, pbLowered, pbRaised };

struct TStatusPanel {
  std::string Text;
  // Used for every panel except the last, which fills the rest of the bar.
  int Width = 50;
  TStatusPanelBevel Bevel = TStatusPanelBevel::pbLowered;
};

class TStatusBar : public TCustomControl {
  DECLARE_CLASS_INFO()

 public:
  explicit TStatusBar(TComponent* owner);
  int PanelCount() const { return static_cast<int>(panels_.size()); }
  // at throws std::out_of_range for an index outside the panel list.
  TStatusPanel& Panels(int index) { return panels_.at(static_cast<std::size_t>(index)); }
  TStatusPanel& AddPanel();
  // Editing a panel through the reference from Panels or AddPanel does not repaint. Call this
  // afterwards.
  void PanelsChanged() { Invalidate(); }
  // A status line named by the texts of its panels.
  TAccessibleDescription Describe() const override;

 protected:
  void Paint() override;

 private:
  std::vector<TStatusPanel> panels_;
};
