#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "platform/controls/Controls.h"
#include "platform/core/Errors.h"
#include "platform/controls/Forms.h"
#include "platform/layout/Published.h"
#include "platform/qt/PaintWidget.h"
#include "platform/qt/WidgetHandle.h"

namespace {
// Children mostly go newest first (a parent frees them from the back), so the search starts there.
template <class T>
void EraseNewestFirst(std::vector<T*>& list, const T* item) {
  auto it = std::find(list.rbegin(), list.rend(), item);
  if (it != list.rend()) list.erase(std::next(it).base());
}
}  // namespace

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {
  control_style_.Include(TControlStyleKind::csAcceptsControls);
  SetColor(clBtnFace);
}

TWinControl::~TWinControl() {
  // Children go with their parent, whoever owns them; each leaves its owner's list as it goes.
  // Their widgets go from within this one's: moving each out of the window first would walk the
  // window's whole focus chain once per child.
  destroying_ = true;
  while (!controls_.empty()) {
    TControl* child = controls_.back();
    RemoveControl(child);
    delete child;
  }
  handle_.reset();
}

int TWinControl::IndexOfControl(const TControl* control) const {
  auto it = std::find(controls_.begin(), controls_.end(), control);
  return it == controls_.end() ? -1 : static_cast<int>(it - controls_.begin());
}

void TWinControl::InsertControl(TControl* control) {
  controls_.push_back(control);
  control->parent_ = this;
  if (auto* win = dynamic_cast<TWinControl*>(control)) {
    tab_list_.push_back(win);
    win->UpdateHandleParent();
  }
  if (control->Align() != TAlign::alNone) AlignControls();
}

void TWinControl::RemoveControl(TControl* control) {
  // A size still to be measured belongs to a control out of view: nothing to repaint.
  if (!destroying_ && control->Visible() && !control->size_unsettled_) InvalidateRect(control->BoundsRect());
  EraseNewestFirst(controls_, control);
  control->parent_ = nullptr;
  if (auto* win = dynamic_cast<TWinControl*>(control)) {
    EraseNewestFirst(tab_list_, win);
    if (!destroying_) win->UpdateHandleParent();
  }
}

void TWinControl::SetChildOrder(TControl* control, bool toFront) {
  auto it = std::find(controls_.begin(), controls_.end(), control);
  if (it == controls_.end()) return;
  controls_.erase(it);
  if (toFront) controls_.push_back(control);
  else controls_.insert(controls_.begin(), control);
  if (auto* win = dynamic_cast<TWinControl*>(control); win && win->handle_) {
    if (toFront) win->handle_->Widget()->raise();
    else win->handle_->Widget()->lower();
  }
  InvalidateRect(control->BoundsRect());
}

TControl* TWinControl::ControlAtPos(TPoint p, bool allowDisabled, bool allowWinControls) const {
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    TControl* c = *it;
    if (!allowWinControls && dynamic_cast<TWinControl*>(c)) continue;
    if (!c->Visible() || c->IsDesigning()) continue;
    if (!allowDisabled && !c->Enabled()) continue;
    if (c->BoundsRect().Contains(p)) return c;
  }
  return nullptr;
}

bool TWinControl::CanFocus() const {
  for (const TControl* c = this; c; c = c->Parent())
    if (!c->Visible() || !c->Enabled()) return false;
  return true;
}

void TWinControl::SetFocus() {
  if (!CanFocus()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
  Handle()->Widget()->setFocus(Qt::OtherFocusReason);
}

bool TWinControl::Focused() const { return handle_ && handle_->Widget()->hasFocus(); }

int TWinControl::TabOrder() const {
  if (!Parent()) return -1;
  auto& list = Parent()->tab_list_;
  return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void TWinControl::SetTabOrder(int order) {
  if (!Parent()) return;
  auto& list = Parent()->tab_list_;
  // Newest first: a layout gives each new child its order as it is added.
  const auto self = std::find(list.rbegin(), list.rend(), this);
  if (self == list.rend()) return;
  const int current = static_cast<int>(list.rend() - self) - 1;
  order = std::clamp(order, 0, static_cast<int>(list.size()) - 1);
  if (order == current) return;
  list.erase(std::next(self).base());
  list.insert(list.begin() + order, this);
  Parent()->ApplyTabOrder();
}

// The window system's focus chain follows the tab order among the children that have widgets;
// a widget made later joins the chain in its place. While a layout is read, that waits for the
// control's Loaded, so that adding a child costs the same however many siblings it has.
void TWinControl::ApplyTabOrder() {
  if (IsLoading()) {
    layout_pending_ = true;
    return;
  }
  QWidget* previous = nullptr;
  for (TWinControl* c : tab_list_) {
    if (!c->handle_) continue;
    if (previous) QWidget::setTabOrder(previous, c->handle_->Widget());
    previous = c->handle_->Widget();
  }
}

void TWinControl::Loaded() {
  TControl::Loaded();
  if (!std::exchange(layout_pending_, false)) return;
  AlignControls();
  ApplyTabOrder();
}

void TWinControl::DoEnter() { Raise(on_enter_, this); }
void TWinControl::DoExit() { Raise(on_exit_, this); }

std::unique_ptr<TWidgetHandle> TWinControl::CreateHandle() {
  auto* widget = new TPaintWidget(this);
  return std::make_unique<TWidgetHandle>(this, widget);
}

// The widget is made when it is first needed: when the control is visible on a parent that has
// its widget, or when something asks for it (focus, a snapshot). Until then the control keeps its
// whole state itself, so hidden controls (the setting panels waiting for their pop-up windows)
// cost no widgets at start-up. A widget made late takes the control's state as it is then.
TWidgetHandle* TWinControl::Handle() {
  if (!handle_) {
    handle_ = CreateHandle();
    handle_->ApplyFont(Font());
    handle_->ApplyColor(Color());
    handle_->SetEnabled(Enabled());
    UpdateHandleParent();
    if (Parent() && Parent()->handle_) {
      // Its place among the siblings' widgets: below the next sibling that already has one. The
      // search starts from the back, where a new child is.
      const auto& siblings = Parent()->controls_;
      const auto self = std::find(siblings.rbegin(), siblings.rend(), this);
      for (auto it = self.base(); self != siblings.rend() && it != siblings.end(); ++it) {
        auto* win = dynamic_cast<TWinControl*>(*it);
        if (win && win->handle_) {
          handle_->Widget()->stackUnder(win->handle_->Widget());
          break;
        }
      }
      Parent()->ApplyTabOrder();
    }
    // Visible children now get their widgets.
    for (TControl* c : std::vector<TControl*>(controls_))
      if (auto* win = dynamic_cast<TWinControl*>(c)) win->UpdateHandleParent();
    ApplyTabOrder();
  }
  return handle_.get();
}

void TWinControl::UpdateHandleParent() {
  if (!handle_) {
    // Forms make theirs at once; other controls once they are visible on a parent with a widget.
    if (Visible() && Parent() && Parent()->HandleAllocated()) Handle();
    return;
  }
  handle_->SetParentHandle(Parent() && Parent()->HandleAllocated() ? Parent()->handle_.get() : nullptr);
  if (Parent()) {
    handle_->SetGeometry(BoundsRect());
    handle_->SetVisible(Visible());  // the window system shows it with its parent
  } else if (!dynamic_cast<TForm*>(this)) {
    handle_->SetVisible(false);
  }
}

void TWinControl::ParentChanged() { UpdateHandleParent(); }

void TWinControl::VisibleChanged() {
  if (handle_ && Parent()) handle_->SetVisible(Visible());
  else if (!handle_) UpdateHandleParent();
  if (Visible()) SettleChildSizes();
}

// Children whose sizes waited while this control was hidden are measured as it comes into view.
void TWinControl::SettleChildSizes() {
  for (TControl* c : std::vector<TControl*>(controls_)) {
    auto* win = dynamic_cast<TWinControl*>(c);
    if (win && !win->Visible()) continue;  // still out of view
    c->SettleSize();
    if (win) win->SettleChildSizes();
  }
}

void TWinControl::EnabledChanged() {
  if (handle_) handle_->SetEnabled(Enabled());
}

void TWinControl::ColorChanged() {
  if (handle_) handle_->ApplyColor(Color());
  for (TControl* c : controls_) c->ParentColorChanged();
  Invalidate();
}

void TWinControl::FontChanged() {
  if (handle_) handle_->ApplyFont(Font());
  for (TControl* c : controls_) c->ParentFontChanged();
  Invalidate();
}

void TWinControl::SetBounds(int left, int top, int width, int height) {
  int oldW = ClientWidth(), oldH = ClientHeight();
  TControl::SetBounds(left, top, width, height);
  if (oldW != ClientWidth() || oldH != ClientHeight()) ClientResized(oldW, oldH);
}

void TWinControl::BoundsChanged() {
  if (handle_ && Parent()) handle_->SetGeometry(BoundsRect());
}

void TWinControl::ClientResized(int oldWidth, int oldHeight) {
  // Anchored children keep their distances to the anchored edges.
  int dw = ClientWidth() - oldWidth, dh = ClientHeight() - oldHeight;
  for (TControl* c : std::vector<TControl*>(controls_)) {
    if (c->Align() != TAlign::alNone) continue;
    TAnchors a = c->Anchors();
    int l = c->Left(), t = c->Top(), w = c->Width(), h = c->Height();
    bool left = a.Contains(TAnchorKind::akLeft), right = a.Contains(TAnchorKind::akRight);
    bool top = a.Contains(TAnchorKind::akTop), bottom = a.Contains(TAnchorKind::akBottom);
    if (left && right) w += dw;
    else if (right) l += dw;
    else if (!left) l += dw / 2;
    if (top && bottom) h += dh;
    else if (bottom) t += dh;
    else if (!top) t += dh / 2;
    c->SetBounds(l, t, w, h);
  }
  AlignControls();
  for (TControl* c : std::vector<TControl*>(controls_))
    if (IndexOfControl(c) >= 0) c->ParentResized();
  Invalidate();
}

void TWinControl::AlignControls() {
  if (IsLoading()) {  // as the tab order, once the layout is read
    layout_pending_ = true;
    return;
  }
  TRect area = ClientRect();
  auto place = [&](TAlign which) {
    for (TControl* c : controls_) {
      if (c->Align() != which || !c->Visible()) continue;
      switch (which) {
        case TAlign::alTop:
          c->SetBounds(area.Left, area.Top, area.Width(), c->Height());
          area.Top += c->Height();
          break;
        case TAlign::alBottom:
          c->SetBounds(area.Left, area.Bottom - c->Height(), area.Width(), c->Height());
          area.Bottom -= c->Height();
          break;
        case TAlign::alLeft:
          c->SetBounds(area.Left, area.Top, c->Width(), area.Height());
          area.Left += c->Width();
          break;
        case TAlign::alRight:
          c->SetBounds(area.Right - c->Width(), area.Top, c->Width(), area.Height());
          area.Right -= c->Width();
          break;
        case TAlign::alClient:
          c->SetBounds(area.Left, area.Top, area.Width(), area.Height());
          break;
        case TAlign::alNone:
          break;
      }
    }
  };
  for (TAlign a : {TAlign::alTop, TAlign::alBottom, TAlign::alLeft, TAlign::alRight, TAlign::alClient}) place(a);
}

void TWinControl::PaintWindow(TCanvas& canvas) {
  canvas.Brush().Color = Color();
  canvas.Brush().Style = TBrushStyle::bsSolid;
  canvas.FillRect(ClientRect());
}

void TWinControl::PaintTo(TBitmap& target) {
  PaintAreaTo(target, Rect(0, 0, std::max(ClientWidth(), 0), std::max(ClientHeight(), 0)));
}

void TWinControl::PaintAreaTo(TBitmap& target, const TRect& area) {
  const int w = std::max(area.Width(), 0), h = std::max(area.Height(), 0);
  if (target.Width() != w || target.Height() != h) target.SetSize(w, h);
  const TPoint shift{-area.Left, -area.Top};
  TCanvas canvas(&target);
  canvas.Font() = Font();
  canvas.SetOrigin(shift);
  PaintWindow(canvas);
  for (TControl* c : std::vector<TControl*>(controls_)) {
    auto* g = dynamic_cast<TGraphicControl*>(c);
    if (!g || !g->Visible() || IndexOfControl(g) < 0) continue;
    if (g->IsDesigning() && !IsDesigning()) continue;
    TRect r = g->BoundsRect();
    if (Intersect(r, area).IsEmpty()) continue;
    canvas.SetOrigin({r.Left + shift.X, r.Top + shift.Y});
    canvas.SetClipRect(Rect(0, 0, r.Width(), r.Height()));
    g->PaintOn(canvas);
    canvas.ClearClip();
    canvas.SetOrigin(shift);
  }
}

std::shared_ptr<long long> TWinControl::KeptPixels() const {
  if (!kept_pixels_) kept_pixels_ = std::make_shared<long long>(0);
  return kept_pixels_;
}

TRect TWinControl::GraphicChildrenTouching(const TRect& rect) const {
  TRect bounds{};
  for (TControl* c : controls_) {
    if (!c->Visible() || !dynamic_cast<TGraphicControl*>(c)) continue;
    if (!Intersect(c->BoundsRect(), rect).IsEmpty()) bounds = Union(bounds, c->BoundsRect());
  }
  return bounds;
}

void TWinControl::Invalidate() {
  if (handle_) handle_->Client()->update();
}

void TWinControl::InvalidateRect(const TRect& rect) {
  if (handle_) handle_->Client()->update(QRect(rect.Left, rect.Top, rect.Width(), rect.Height()));
}

void TWinControl::Repaint() {
  if (handle_) handle_->Client()->repaint();
}

void TWinControl::Update() {
  if (handle_) handle_->Client()->repaint();
}

TPoint TWinControl::ClientOrigin() const {
  if (handle_) {
    QPoint p = handle_->Client()->mapToGlobal(QPoint(0, 0));
    return {p.x(), p.y()};
  }
  return TControl::ClientOrigin();
}

const TClassInfo& TWinControl::StaticClassInfo() {
  static const TClassInfo info = MakeClassInfo<TWinControl, TControl>("TWinControl", [](auto&) {});
  return info;
}
