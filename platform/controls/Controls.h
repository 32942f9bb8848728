// Controls: window-less ones (painted by their parent onto the parent's own pixels) and windowed
// ones (backed by a real widget of the window system).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Events.h"
#include "platform/graphics/Graphics.h"
#include "platform/core/Types.h"

class TWinControl;
class TWidgetHandle;  // the window system's widget behind a windowed control (platform/qt)

enum class TControlStyleKind {
  csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csOpaque, csReplicatable, csNoStdEvents
};
using TControlStyle = TSet<TControlStyleKind>;

using TMouseEvent = TMethod<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = TMethod<void(TObject* Sender, TShiftState Shift, int X, int Y)>;

struct TSizeConstraints {
  int MinWidth = 0, MinHeight = 0, MaxWidth = 0, MaxHeight = 0;  // 0: no limit
  friend bool operator==(const TSizeConstraints&, const TSizeConstraints&) = default;
};

class TControl : public TComponent {
  DECLARE_CLASS_INFO()

 public:
  explicit TControl(TComponent* owner);
  ~TControl() override;

  TWinControl* Parent() const { return parent_; }
  virtual void SetParent(TWinControl* parent);

  int Left() const { return left_; }
  int Top() const { return top_; }
  // A size still to be measured (see MeasuresWhenInView) is measured when first read.
  int Width() const {
    SettleSize();
    return width_;
  }
  int Height() const {
    SettleSize();
    return height_;
  }
  void SetLeft(int v) { SetBounds(v, top_, Width(), Height()); }
  void SetTop(int v) { SetBounds(left_, v, Width(), Height()); }
  void SetWidth(int v) { SetBounds(left_, top_, v, Height()); }
  void SetHeight(int v) { SetBounds(left_, top_, Width(), v); }
  virtual void SetBounds(int left, int top, int width, int height);
  TRect BoundsRect() const { return Bounds(left_, top_, Width(), Height()); }
  virtual int ClientWidth() const { return Width(); }
  virtual int ClientHeight() const { return Height(); }
  TRect ClientRect() const { return Rect(0, 0, ClientWidth(), ClientHeight()); }
  void SetClientWidth(int v);
  void SetClientHeight(int v);

  bool Visible() const { return visible_; }
  virtual void SetVisible(bool value);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible and every parent visible.
  bool Showing() const;
  bool Enabled() const { return enabled_; }
  virtual void SetEnabled(bool value);

  TAlign Align() const { return align_; }
  void SetAlign(TAlign value);
  TAnchors Anchors() const { return anchors_; }
  void SetAnchors(TAnchors value);
  const TSizeConstraints& Constraints() const { return constraints_; }
  void SetConstraints(const TSizeConstraints& c);
  bool AutoSize() const { return auto_size_; }
  virtual void SetAutoSize(bool value);

  TColor Color() const { return color_; }
  void SetColor(TColor value);
  bool ParentColor() const { return parent_color_; }
  void SetParentColor(bool value);
  TFont& Font() { return font_; }
  const TFont& Font() const { return font_; }
  void SetFont(const TFont& font);
  bool ParentFont() const { return parent_font_; }
  void SetParentFont(bool value);
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& value);
  const std::string& Hint() const { return hint_; }
  void SetHint(const std::string& value) { hint_ = value; }
  bool ShowHint() const { return show_hint_; }
  void SetShowHint(bool v) { show_hint_ = v; }
  bool ParentShowHint() const { return parent_show_hint_; }
  void SetParentShowHint(bool v) { parent_show_hint_ = v; }
  int Cursor() const { return cursor_; }
  void SetCursor(int v) { cursor_ = v; }

  TControlStyle ControlStyle() const { return control_style_; }
  void SetControlStyle(TControlStyle s) { control_style_ = s; }

  void SetName(const std::string& name) override;

  // Schedules a repaint; Repaint paints at once.
  virtual void Invalidate();
  virtual void Repaint();
  virtual void Update();
  void BringToFront();
  void SendToBack();

  TPoint ClientToScreen(TPoint p) const;
  TPoint ScreenToClient(TPoint p) const;
  // Position of the client area's origin within the parent's client area (controls: Left, Top).
  virtual TPoint ClientOrigin() const;

  // Sends a message to this control and returns its result.
  std::intptr_t Perform(std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam);
  void Dispatch(TMessage& message) override;
  // Mouse-enter and mouse-leave notices that a control does not handle go to its parent.
  void DefaultHandler(TMessage& message) override;

  // The control holds the mouse: it gets every mouse event and the enter/leave notices.
  bool MouseCapture() const;
  void SetMouseCapture(bool value);

  // A click: the platform's handling raises OnClick.
  virtual void Click();
  virtual void DblClick();
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  void MouseMove(TShiftState shift, int x, int y);
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y);

  const TNotifyEvent& OnClick() const { return on_click_; }
  void SetOnClick(const TNotifyEvent& e) { on_click_ = e; }
  void SetOnDblClick(const TNotifyEvent& e) { on_dbl_click_ = e; }
  void SetOnMouseDown(const TMouseEvent& e) { on_mouse_down_ = e; }
  void SetOnMouseUp(const TMouseEvent& e) { on_mouse_up_ = e; }
  void SetOnMouseMove(const TMouseMoveEvent& e) { on_mouse_move_ = e; }
  void SetOnResize(const TNotifyEvent& e) { on_resize_ = e; }

  // The size the control wants when AutoSize is set; false refuses the resize.
  virtual bool CanAutoSize(int& newWidth, int& newHeight);
  void AdjustSize();

 protected:
  friend class TWinControl;
  virtual void ColorChanged() { Invalidate(); }
  virtual void FontChanged() { Invalidate(); }
  virtual void TextChanged() { Invalidate(); }
  virtual void VisibleChanged() {}
  virtual void EnabledChanged() {}
  virtual void BoundsChanged() {}
  virtual void ConstraintsChanged() {}
  virtual void ParentChanged() {}
  // The parent's client area changed size, after its anchored and aligned children moved.
  virtual void ParentResized() {}
  virtual void Resize();
  // Parent's colour and font reach children that follow their parent.
  void ParentColorChanged();
  void ParentFontChanged();
  void Notification(TComponent* component, bool removing) override;
  // A property setter's usual work: store a changed value and repaint.
  template <class T>
  void StoreAndInvalidate(T& field, const T& value) {
    if (field == value) return;
    field = value;
    Invalidate();
  }
  // Sets the flag alone: a new control keeps its size until its text or font changes.
  void InitAutoSize(bool value) { auto_size_ = value; }
  // True for a control whose automatic size may wait while it is out of view: inside a hidden
  // container on its form. It is measured when it comes into view or its size is first read, so
  // every reader sees the measured size; measuring text is the costly part of reading a form.
  virtual bool MeasuresWhenInView() const { return false; }
  // Visible along the parents between the control and its form (the form's own state aside).
  bool InView() const;
  // Measures a size that waited, now.
  void SettleSize() const {
    if (size_unsettled_) const_cast<TControl*>(this)->MeasureNow();
  }

  TControlStyle control_style_ = {TControlStyleKind::csCaptureMouse, TControlStyleKind::csClickEvents,
                                  TControlStyleKind::csSetCaption};

 private:
  void ApplyConstraints(int& width, int& height) const;
  void MeasureNow();
  bool size_unsettled_ = false;
  bool measuring_ = false;

  TWinControl* parent_ = nullptr;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  bool visible_ = true;
  bool enabled_ = true;
  TAlign align_ = TAlign::alNone;
  TAnchors anchors_ = {TAnchorKind::akLeft, TAnchorKind::akTop};
  TSizeConstraints constraints_;
  bool auto_size_ = false;
  TColor color_ = clWindow;
  bool parent_color_ = false;
  TFont font_;
  bool parent_font_ = true;
  std::string caption_;
  std::string hint_;
  bool show_hint_ = false;
  bool parent_show_hint_ = true;
  int cursor_ = 0;
  bool pressed_ = false;

  TNotifyEvent on_click_, on_dbl_click_, on_resize_;
  TMouseEvent on_mouse_down_, on_mouse_up_;
  TMouseMoveEvent on_mouse_move_;

 public:
  // Anchor distances taken when the anchors are set or the parent last laid out.
  int anchor_right_ = -1, anchor_bottom_ = -1;
  double anchor_center_x_ = -1, anchor_center_y_ = -1;
};

// A control without a widget: its parent paints it, in child order, onto the parent's own pixels
// through a canvas translated and clipped to it, so it can read what was painted beneath it.
class TGraphicControl : public TControl {
  DECLARE_CLASS_INFO()

 public:
  explicit TGraphicControl(TComponent* owner);
  ~TGraphicControl() override;

  // Valid while the control paints.
  TCanvas& Canvas();
  // Called by the parent with a canvas whose origin is this control's top-left corner.
  void PaintOn(TCanvas& canvas);

 protected:
  virtual void Paint() {}

 private:
  TCanvas* canvas_ = nullptr;
};

class TWinControl : public TControl {
  DECLARE_CLASS_INFO()

 public:
  explicit TWinControl(TComponent* owner);
  ~TWinControl() override;

  int ControlCount() const { return static_cast<int>(controls_.size()); }
  TControl* Controls(int index) const { return controls_.at(static_cast<std::size_t>(index)); }
  int IndexOfControl(const TControl* control) const;
  void InsertControl(TControl* control);
  void RemoveControl(TControl* control);
  // Moves a child to the top (end) or bottom (start) of the stacking order.
  void SetChildOrder(TControl* control, bool toFront);

  // The topmost visible child whose rectangle holds the point (client coordinates).
  TControl* ControlAtPos(TPoint p, bool allowDisabled, bool allowWinControls = false) const;

  // Focus.
  virtual bool CanFocus() const;
  virtual void SetFocus();
  bool Focused() const;
  int TabOrder() const;
  void SetTabOrder(int order);
  bool TabStop() const { return tab_stop_; }
  void SetTabStop(bool value) { tab_stop_ = value; }
  void SetOnEnter(const TNotifyEvent& e) { on_enter_ = e; }
  void SetOnExit(const TNotifyEvent& e) { on_exit_ = e; }
  const TNotifyEvent& OnEnter() const { return on_enter_; }

  // Paints this control and its window-less children into a bitmap (as on screen).
  void PaintTo(TBitmap& target);
  // The same for one rectangle of the client area: the bitmap holds just that rectangle.
  void PaintAreaTo(TBitmap& target, const TRect& area);
  // The smallest rectangle holding every visible window-less child that overlaps `rect`.
  TRect GraphicChildrenTouching(const TRect& rect) const;
  // True when the control's own pixels are its background colour alone (no Paint of its own).
  virtual bool PaintsOnlyBackground() const { return true; }
  // The pixels that the window-less controls in this window keep between paints
  // (KeptBitmaps.h); it counts on a control that has no parent.
  std::shared_ptr<long long> KeptPixels() const;

  // Platform side.
  TWidgetHandle* Handle();
  // False while the widget has not been needed yet (see Handle).
  bool HandleAllocated() const { return handle_ != nullptr; }
  // Lays out the children after a change of this control's client size.
  void AlignControls();
  // Called by the platform when the focus moves into (or out of) this control from outside.
  virtual void DoEnter();
  virtual void DoExit();

  void Invalidate() override;
  void InvalidateRect(const TRect& rect);
  void Repaint() override;
  void Update() override;
  void SetBounds(int left, int top, int width, int height) override;
  TPoint ClientOrigin() const override;
  // Lays out the children and applies their tab order, where reading the layout held them back.
  void Loaded() override;

 protected:
  friend class TWidgetHandle;
  friend class TControl;
  // Creates the widget; classes backed by a native widget create their own kind.
  virtual std::unique_ptr<TWidgetHandle> CreateHandle();
  // Paints the control's own pixels (before its window-less children).
  virtual void PaintWindow(TCanvas& canvas);
  void VisibleChanged() override;
  void EnabledChanged() override;
  void ColorChanged() override;
  void FontChanged() override;
  void BoundsChanged() override;
  void ParentChanged() override;
  // Keeps the widget tree in step when the parent changes.
  void UpdateHandleParent();
  void ApplyTabOrder();
  void SettleChildSizes();
  void ClientResized(int oldWidth, int oldHeight);

  std::unique_ptr<TWidgetHandle> handle_;

 private:
  std::vector<TControl*> controls_;
  std::vector<TWinControl*> tab_list_;
  bool layout_pending_ = false;  // aligning or the tab order waits for Loaded
  bool destroying_ = false;      // the children go with this control
  mutable std::shared_ptr<long long> kept_pixels_;
  bool tab_stop_ = false;
  TNotifyEvent on_enter_, on_exit_;
};

// A windowed control that paints itself on a canvas.
class TCustomControl : public TWinControl {
  DECLARE_CLASS_INFO()

 public:
  explicit TCustomControl(TComponent* owner);
  TCanvas& Canvas();
  bool PaintsOnlyBackground() const override { return false; }

 protected:
  virtual void Paint();
  void PaintWindow(TCanvas& canvas) override;

 private:
  TCanvas* canvas_ = nullptr;
};

// The control under the window system's cursor that the idle-time tracker last reported; while
// the control the pointer left gets its leave notice, already the one it entered.
TControl* MouseControl();
void SetTrackedMouseControl(TControl* control);
// The control that holds the mouse, or null.
TControl* CaptureControl();
TPoint GetCursorPos();
void SetCursorPos(TPoint p);
