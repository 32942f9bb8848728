/*
 * Implements the base control behaviour: geometry clamped by size constraints with auto-size
 * measuring that may wait until the control is in view, visibility, colour and font taken from the
 * parent, repaint requests routed through the parent, mouse press, click and capture tracking, and
 * lending a canvas during painting. Most setters store the value, call a virtual *Changed hook and
 * then Invalidate, so subclasses react before the repaint is scheduled. Two file-level pointers
 * hold the capturing control and the tracked mouse control, and the destructor clears both so
 * neither outlives its control. Painting runs through TCanvasBinding, which exposes the canvas
 * only while Paint runs.
 */
#include "platform/controls/Controls.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Errors.h"
#include "platform/controls/Forms.h"
#include "platform/layout/Published.h"

namespace {
// Only one control holds the mouse at a time; SetMouseCapture sets it, and a left-button release
// or the holder's destruction clears it.
TControl* gCaptureControl = nullptr;
// Written only through SetTrackedMouseControl and cleared when that control is destroyed.
TControl* gMouseControl = nullptr;

// Lends a control the canvas for one paint: the control reaches it through `slot`, and the
// canvas gets its pen, brush and font back afterwards, also when the paint fails.
class TCanvasBinding {
 public:
  // The pen, brush and font members are value copies taken before the control changes anything,
  // and the slot is pointed at the canvas for the control to use.
  TCanvasBinding(TCanvas& canvas, TCanvas*& slot)
      : canvas_(canvas), slot_(slot), pen_(canvas.Pen()), brush_(canvas.Brush()), font_(canvas.Font()) {
    slot_ = &canvas;
  }
  // Runs during exception unwinding too, so a failed Paint still leaves the slot null, which makes
  // a later Canvas() call throw.
  ~TCanvasBinding() {
    slot_ = nullptr;
    canvas_.Pen() = pen_;
    canvas_.Brush() = brush_;
    canvas_.Font() = font_;
  }
  TCanvasBinding(const TCanvasBinding&) = delete;
  TCanvasBinding& operator=(const TCanvasBinding&) = delete;

 private:
  TCanvas& canvas_;
  // A reference to the control's own canvas_ pointer, so the binding writes that pointer directly.
  TCanvas*& slot_;
  TPen pen_;
  TBrush brush_;
  TFont font_;
};
}  // namespace

TControl* MouseControl() { return gMouseControl; }
void SetTrackedMouseControl(TControl* control) { gMouseControl = control; }

// ---- TControl ----------------------------------------------------------------------------

TControl::TControl(TComponent* owner) : TComponent(owner) {}

// Accessibility is told first, then both global pointers are cleared, then the control leaves its
// parent's list so the parent keeps no pointer to it.
TControl::~TControl() {
  platform::AccessibleControlGone(*this);
  if (gCaptureControl == this) gCaptureControl = nullptr;
  if (gMouseControl == this) gMouseControl = nullptr;
  if (parent_) parent_->RemoveControl(this);
}

// Setting the same parent does nothing and making the control its own parent throws. parent_ is
// not assigned here. The control leaves the old parent before joining the new one, then takes the
// new parent's colour and font if it follows them, and finally measures a waiting size if it is
// now in view.
void TControl::SetParent(TWinControl* parent) {
  if (parent == parent_) return;
  if (parent == this) throw EInvalidOperation("A control cannot have itself as its parent");
  if (parent_) parent_->RemoveControl(this);
  if (parent) parent->InsertControl(this);
  platform::AccessibleParentChanged(*this);
  ParentChanged();
  if (parent) {
    if (parent_color_) ParentColorChanged();
    if (parent_font_) ParentFontChanged();
  }
  Invalidate();
  if (size_unsettled_ && InView()) SettleSize();
}

// Maximums are applied before minimums, so a minimum wins when the two conflict: with MinWidth 100
// and MaxWidth 80, a width of 120 becomes 80 and then 100. A zero limit is skipped.
void TControl::ApplyConstraints(int& width, int& height) const {
  const TSizeConstraints& c = constraints_;
  if (c.MaxWidth > 0 && width > c.MaxWidth) width = c.MaxWidth;
  if (c.MaxHeight > 0 && height > c.MaxHeight) height = c.MaxHeight;
  if (c.MinWidth > 0 && width < c.MinWidth) width = c.MinWidth;
  if (c.MinHeight > 0 && height < c.MinHeight) height = c.MinHeight;
}

// Constraints are applied first, then negative sizes are clamped to zero, and an unchanged
// rectangle returns early. The old rectangle is invalidated in the parent before the move so the
// vacated area repaints. Moving from (0,0,50,20) to (10,10,50,20) repaints but does not raise
// OnResize.
void TControl::SetBounds(int left, int top, int width, int height) {
  size_unsettled_ = false;  // a size set from outside replaces one still to be measured
  ApplyConstraints(width, height);
  if (width < 0) width = 0;
  if (height < 0) height = 0;
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  bool resized = width != width_ || height != height_;
  if (parent_ && visible_) parent_->InvalidateRect(BoundsRect());
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  anchor_right_ = anchor_bottom_ = -1;  // taken again from the new place
  BoundsChanged();
  Invalidate();
  if (resized) Resize();
}

void TControl::Resize() { Raise(on_resize_, this); }

// Adds the frame to the requested client size: with Width 100 and ClientWidth 96,
// SetClientWidth(200) calls SetWidth(204).
void TControl::SetClientWidth(int v) { SetWidth(v + (Width() - ClientWidth())); }
void TControl::SetClientHeight(int v) { SetHeight(v + (Height() - ClientHeight())); }

// The old area is invalidated only if it was visible. The parent realigns only when this control
// takes part in alignment.
void TControl::SetVisible(bool value) {
  if (value == visible_) return;
  if (parent_ && visible_) parent_->InvalidateRect(BoundsRect());
  visible_ = value;
  VisibleChanged();
  Invalidate();
  if (parent_ && align_ != TAlign::alNone) parent_->AlignControls();
}

// Checks this control and every ancestor, including the topmost one.
bool TControl::Showing() const {
  for (const TControl* c = this; c; c = c->parent_)
    if (!c->visible_) return false;
  return true;
}

void TControl::SetEnabled(bool value) {
  if (value == enabled_) return;
  enabled_ = value;
  EnabledChanged();
  Invalidate();
}

void TControl::SetAlign(TAlign value) {
  if (value == align_) return;
  align_ = value;
  if (parent_) parent_->AlignControls();
}

// Resetting the stored distances to -1 makes the next layout take them again from the current
// position.
void TControl::SetAnchors(TAnchors value) {
  anchors_ = value;
  anchor_right_ = anchor_bottom_ = -1;
  anchor_center_x_ = anchor_center_y_ = -1;
}

// Reapplies the current size through SetBounds so the new limits take effect at once. Width() and
// Height() settle any waiting measurement first.
void TControl::SetConstraints(const TSizeConstraints& c) {
  constraints_ = c;
  ConstraintsChanged();
  SetBounds(left_, top_, Width(), Height());
}

// Turning AutoSize off keeps the current size.
void TControl::SetAutoSize(bool value) {
  if (value == auto_size_) return;
  auto_size_ = value;
  if (value) AdjustSize();
}

// By default the size passed in is accepted unchanged.
bool TControl::CanAutoSize(int&, int&) { return true; }

// There are three cases. With AutoSize off, any waiting measurement is dropped. With AutoSize on
// for a control that measures lazily, is out of view and is not being forced, the measurement is
// marked as waiting. Otherwise CanAutoSize adjusts a copy of the current size, and SetBounds
// applies it.
void TControl::AdjustSize() {
  if (!auto_size_) {
    size_unsettled_ = false;
    return;
  }
  if (!measuring_ && MeasuresWhenInView() && !InView()) {
    size_unsettled_ = true;
    return;
  }
  size_unsettled_ = false;
  int w = width_, h = height_;
  if (CanAutoSize(w, h)) SetBounds(left_, top_, w, h);
}

// measuring_ forces AdjustSize past the waiting check. It is reset on exceptions too, so later
// calls can wait again.
void TControl::MeasureNow() {
  measuring_ = true;
  try {
    AdjustSize();
  } catch (...) {
    measuring_ = false;
    throw;
  }
  measuring_ = false;
}

// The loop stops at the topmost ancestor, so neither that ancestor's visibility nor this control's
// own is checked. A control without a parent counts as in view.
bool TControl::InView() const {
  for (const TWinControl* c = parent_; c && c->parent_; c = c->parent_)
    if (!c->visible_) return false;
  return true;
}

// Any explicit colour stops following the parent, even a colour equal to the current one.
void TControl::SetColor(TColor value) {
  parent_color_ = false;
  if (value == color_) return;
  color_ = value;
  ColorChanged();
}

// Turning this on copies the parent's colour now. Turning it off keeps the current colour.
void TControl::SetParentColor(bool value) {
  parent_color_ = value;
  if (value) ParentColorChanged();
}

// ColorChanged is called only when the copied colour actually differs.
void TControl::ParentColorChanged() {
  if (!parent_color_ || !parent_) return;
  if (color_ != parent_->Color()) {
    color_ = parent_->Color();
    ColorChanged();
  }
}

void TControl::SetFont(const TFont& font) {
  parent_font_ = false;
  if (font == font_) return;
  font_ = font;
  FontChanged();
}

void TControl::SetParentFont(bool value) {
  parent_font_ = value;
  if (value) ParentFontChanged();
}

void TControl::ParentFontChanged() {
  if (!parent_font_ || !parent_) return;
  if (!(font_ == parent_->Font())) {
    font_ = parent_->Font();
    FontChanged();
  }
}

void TControl::SetCaption(const std::string& value) {
  if (value == caption_) return;
  caption_ = value;
  TextChanged();
}

// The caption follows the name only if it still equals the old name and no layout is being read.
// The check runs before the base SetName changes Name(). For example, renaming Panel1 with caption
// "Panel1" to Panel2 also sets the caption to "Panel2".
void TControl::SetName(const std::string& name) {
  bool followName = control_style_.Contains(TControlStyleKind::csSetCaption) && caption_ == Name() && !IsReading();
  TComponent::SetName(name);
  if (followName) SetCaption(name);
}

// The parent repaints this rectangle only while the whole chain is visible. Accessibility is
// notified in every case.
void TControl::Invalidate() {
  if (parent_ && Showing()) parent_->InvalidateRect(BoundsRect());
  AccessibleChanged();
}

// An explicitly set accessible name wins over the one the control supplies itself.
TAccessibleDescription TControl::Describe() const {
  TAccessibleDescription d;
  d.Name = accessible_name_.empty() ? OwnAccessibleName() : accessible_name_;
  d.States.Disabled = !enabled_;
  d.States.Invisible = !visible_;
  return d;
}

void TControl::SetAccessibleName(const std::string& value) {
  if (value == accessible_name_) return;
  accessible_name_ = value;
  AccessibleChanged();
}

void TControl::AccessibleChanged() const { platform::AccessibleChanged(*this); }

// A window-less control has no pixels of its own, so Repaint and Update act on the parent.
void TControl::Repaint() {
  if (parent_) parent_->Repaint();
}

void TControl::Update() {
  if (parent_) parent_->Update();
}

void TControl::BringToFront() {
  if (parent_) parent_->SetChildOrder(this, true);
}

void TControl::SendToBack() {
  if (parent_) parent_->SetChildOrder(this, false);
}

// Adds left and top along the parent chain: a parent origin of (20,30) plus Left 5 and Top 7 gives
// (25,37). Without a parent the result is the control's own Left and Top.
TPoint TControl::ClientOrigin() const {
  TPoint p{left_, top_};
  if (parent_) {
    TPoint o = parent_->ClientOrigin();
    return {o.X + left_, o.Y + top_};
  }
  return p;
}

TPoint TControl::ClientToScreen(TPoint p) const {
  TPoint o = ClientOrigin();
  return {p.X + o.X, p.Y + o.Y};
}

TPoint TControl::ScreenToClient(TPoint p) const {
  TPoint o = ClientOrigin();
  return {p.X - o.X, p.Y - o.Y};
}

// Result starts at 0 and holds whatever the handlers leave in it.
std::intptr_t TControl::Perform(std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam) {
  TMessage m{msg, wParam, lParam, 0};
  Dispatch(m);
  return m.Result;
}

void TControl::Dispatch(TMessage& message) { DefaultHandler(message); }

// Enter and leave notices bubble to the parent. Every other message stops here unhandled.
void TControl::DefaultHandler(TMessage& message) {
  if ((message.Msg == CM_MOUSEENTER || message.Msg == CM_MOUSELEAVE) && parent_) parent_->Dispatch(message);
}

bool TControl::MouseCapture() const { return gCaptureControl == this; }

// Taking capture replaces any other holder. Releasing clears it only if this control is the
// holder.
void TControl::SetMouseCapture(bool value) {
  if (value) gCaptureControl = this;
  else if (gCaptureControl == this) gCaptureControl = nullptr;
}

TControl* CaptureControl() { return gCaptureControl; }

void TControl::Click() { Raise(on_click_, this); }
void TControl::DblClick() { Raise(on_dbl_click_, this); }

// A left press with csCaptureMouse takes capture. pressed_ stays false for the second press of a
// double-click, so releasing that press gives no Click.
void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == TMouseButton::mbLeft && control_style_.Contains(TControlStyleKind::csCaptureMouse))
    SetMouseCapture(true);
  if (button == TMouseButton::mbLeft) pressed_ = !shift.Contains(TShiftStateKind::ssDouble);
  Raise(on_mouse_down_, this, button, shift, x, y);
}

// Without the double-click style, the press is handled as a plain MouseDown. With it, ssDouble is
// added and DblClick is raised before MouseDown.
void TControl::DoubleClickDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (!control_style_.Contains(TControlStyleKind::csDoubleClicks)) {
    MouseDown(button, shift, x, y);
    return;
  }
  shift.Include(TShiftStateKind::ssDouble);
  if (button == TMouseButton::mbLeft && control_style_.Contains(TControlStyleKind::csClickEvents)) DblClick();
  MouseDown(button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) { Raise(on_mouse_move_, this, shift, x, y); }

// The click test runs before pressed_ is cleared, and the release must fall inside the control:
// with Width 80, releasing at x=80 gives no click. Click is raised before OnMouseUp.
void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  bool click = button == TMouseButton::mbLeft && pressed_ && x >= 0 && y >= 0 && x < Width() && y < Height() &&
               control_style_.Contains(TControlStyleKind::csClickEvents);
  if (button == TMouseButton::mbLeft) {
    pressed_ = false;
    SetMouseCapture(false);
  }
  if (click) Click();
  Raise(on_mouse_up_, this, button, shift, x, y);
}

void TControl::Notification(TComponent* component, bool removing) { TComponent::Notification(component, removing); }

// ---- TGraphicControl ---------------------------------------------------------------------

TGraphicControl::TGraphicControl(TComponent* owner) : TControl(owner) {}
TGraphicControl::~TGraphicControl() = default;

TCanvas& TGraphicControl::Canvas() {
  if (!canvas_) throw EInvalidOperation("Control '" + Name() + "' has no canvas outside painting");
  return *canvas_;
}

// The control's font and colour are loaded into the canvas before Paint, and the binding restores
// the caller's pen, brush and font afterwards.
void TGraphicControl::PaintOn(TCanvas& canvas) {
  TCanvasBinding binding(canvas, canvas_);
  canvas.Font() = Font();
  canvas.Brush().Color = Color();
  Paint();
}

// ---- TCustomControl ----------------------------------------------------------------------

TCustomControl::TCustomControl(TComponent* owner) : TWinControl(owner) {}

TCanvas& TCustomControl::Canvas() {
  if (!canvas_) throw EInvalidOperation("Control '" + Name() + "' has no canvas outside painting");
  return *canvas_;
}

void TCustomControl::Paint() {}

// The base paints the window's own pixels first. The binding then lends the canvas, and Paint
// draws on top.
void TCustomControl::PaintWindow(TCanvas& canvas) {
  TWinControl::PaintWindow(canvas);
  TCanvasBinding binding(canvas, canvas_);
  canvas.Font() = Font();
  canvas.Brush().Color = Color();
  Paint();
}

// ---- published properties ----------------------------------------------------------------

const TClassInfo& TControl::StaticClassInfo() {
  // The class info is built once, on the first call, and adds no published properties of its own.
  static const TClassInfo info = MakeClassInfo<TControl, TComponent>("TControl", [](auto&) {});
  return info;
}

const TClassInfo& TGraphicControl::StaticClassInfo() {
  static const TClassInfo info = MakeClassInfo<TGraphicControl, TControl>("TGraphicControl", [](auto&) {});
  return info;
}

const TClassInfo& TCustomControl::StaticClassInfo() {
  static const TClassInfo info = MakeClassInfo<TCustomControl, TWinControl>("TCustomControl", [](auto&) {});
  return info;
}
