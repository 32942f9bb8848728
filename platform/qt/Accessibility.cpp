// Our controls in Qt's accessibility tree. A widget that paints a control of ours (TPaintWidget)
// gets an interface that takes the control's role and name and lists, after its child widgets in
// tab order, the control's window-less children; each of those is an interface of its own,
// without a QObject, made when first asked for and kept until its control goes. Qt's bridge
// (AT-SPI on Linux) hands them on to assistive technology.
#include "platform/qt/Accessibility.h"

#include <QAccessibleWidget>
#include <QWindow>

#include <algorithm>
#include <utility>
#include <unordered_map>
#include <vector>

#include "platform/controls/Forms.h"
#include "platform/qt/FormWindow.h"
#include "platform/qt/PaintWidget.h"
#include "platform/qt/WidgetHandle.h"

namespace {

// Qt has no role for arNone, so it maps to NoRole, as does any value the switch does not name;
// callers read NoRole as "nothing of our own to give".
QAccessible::Role RoleOf(TAccessibleRole role) {
  switch (role) {
    case TAccessibleRole::arImage: return QAccessible::Graphic;
    case TAccessibleRole::arButton: return QAccessible::Button;
    case TAccessibleRole::arCheckBox: return QAccessible::CheckBox;
    case TAccessibleRole::arSpinButton: return QAccessible::SpinBox;
    case TAccessibleRole::arStaticText: return QAccessible::StaticText;
    case TAccessibleRole::arStatusBar: return QAccessible::StatusBar;
    case TAccessibleRole::arGroup: return QAccessible::Grouping;
    case TAccessibleRole::arNone: break;
  }
  return QAccessible::NoRole;
}

// Expanded and collapsed are set only when the description is expandable: Expandable false with
// Expanded true gives neither flag, and Expandable true with Expanded false gives collapsed alone.
QAccessible::State StateOf(const TAccessibleStates& s) {
  QAccessible::State state;
  state.checkable = s.Checkable;
  state.checked = s.Checked;
  state.pressed = s.Pressed;
  state.expandable = s.Expandable;
  state.expanded = s.Expandable && s.Expanded;
  state.collapsed = s.Expandable && !s.Expanded;
  state.disabled = s.Disabled;
  state.invisible = s.Invisible;
  return state;
}

// The states that differ between two descriptions, as Qt's change event wants them.
QAccessible::State ChangedStates(const TAccessibleStates& a, const TAccessibleStates& b) {
  // The comparison is between the Qt states, so an Expanded flip on a control that is not
  // expandable changes no bit; checkable and expandable are not compared at all.
  const QAccessible::State x = StateOf(a), y = StateOf(b);
  QAccessible::State changed;
  changed.checked = x.checked != y.checked;
  changed.pressed = x.pressed != y.pressed;
  changed.expanded = x.expanded != y.expanded;
  changed.collapsed = x.collapsed != y.collapsed;
  changed.disabled = x.disabled != y.disabled;
  changed.invisible = x.invisible != y.invisible;
  return changed;
}

// What the text interface reads: a label's caption, another control's value.
QString TextOf(const TAccessibleDescription& d) {
  // A static text with Name "Total" reads "Total", while a button reads its Value; an empty result
  // makes interface_cast withhold the text interface.
  return ToQString(d.Role == TAccessibleRole::arStaticText ? d.Name : d.Value);
}

// The widget that a window-less control is painted on: its parent's, once the parent has one.
QWidget* PaintedOn(const TControl& control) {
  // Null while the control has no parent or the parent has no handle yet; window, parent and rect
  // then answer null or an empty rectangle.
  TWinControl* parent = control.Parent();
  if (!parent || !parent->HandleAllocated()) return nullptr;
  return parent->Handle()->Client();
}

// The window-less children that a listener hears of, in the order in which they were placed.
std::vector<const TControl*> ListedChildren(const TWinControl& control) {
  // Windowed children are skipped because Qt lists their widgets itself, and children with role
  // arNone are skipped because they get no interface; the stable sort keeps ControlCount order
  // among equal PlacementOrder values.
  std::vector<const TControl*> listed;
  for (int i = 0; i < control.ControlCount(); ++i) {
    const TControl* child = control.Controls(i);
    if (dynamic_cast<const TWinControl*>(child)) continue;
    if (child->Describe().Role != TAccessibleRole::arNone) listed.push_back(child);
  }
  std::stable_sort(listed.begin(), listed.end(),
                   [](const TControl* a, const TControl* b) { return a->PlacementOrder() < b->PlacementOrder(); });
  return listed;
}

// One of these stands for one window-less control, with no QObject behind it; every method checks
// control_, so after Forget it answers invalid, null or empty, and last_ starts as the description
// at construction.
class TWindowlessAccessible : public QAccessibleInterface,
                              public QAccessibleActionInterface,
                              public QAccessibleTextInterface {
 public:
  explicit TWindowlessAccessible(const TControl* control) : control_(control), last_(control->Describe()) {}

  // Called by AccessibleControlGone just before Qt deletes the interface, so that any call in
  // between finds no control.
  void Forget() { control_ = nullptr; }
  const TControl* Control() const { return control_; }
  // The description the listener last heard of; returns the one before.
  TAccessibleDescription Remember(const TAccessibleDescription& now) { return std::exchange(last_, now); }

  // False once forgotten, which tells Qt the object is gone.
  bool isValid() const override { return control_ != nullptr; }
  QObject* object() const override { return nullptr; }
  // The top-level window of the widget the control is painted on, not a window of the control's
  // own.
  QWindow* window() const override {
    QWidget* on = control_ ? PaintedOn(*control_) : nullptr;
    return on ? on->window()->windowHandle() : nullptr;
  }
  // Qt's interface for the painting widget, so the tree leads back up through the widgets.
  QAccessibleInterface* parent() const override {
    QWidget* on = control_ ? PaintedOn(*control_) : nullptr;
    return on ? QAccessible::queryAccessibleInterface(on) : nullptr;
  }
  // A window-less control is a leaf: no children, and no index for any interface.
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  // Describe is called afresh on each request, so the answers are current even before
  // AccessibleChanged has run.
  QString text(QAccessible::Text t) const override {
    if (!control_) return {};
    const TAccessibleDescription d = control_->Describe();
    switch (t) {
      case QAccessible::Name: return ToQString(d.Name);
      case QAccessible::Value: return ToQString(d.Value);
      case QAccessible::Description: return ToQString(d.Description);
      default: return {};
    }
  }
  // The text is read only; writes are ignored.
  void setText(QAccessible::Text, const QString&) override {}
  // BoundsRect is in the painting widget's coordinates and is mapped to the screen: bounds at
  // (10,20), 100 wide and 25 high, on a widget whose origin is at (300,200) give a rectangle at
  // (310,220) of 100 by 25.
  QRect rect() const override {
    QWidget* on = control_ ? PaintedOn(*control_) : nullptr;
    if (!on) return {};
    const TRect b = control_->BoundsRect();
    return QRect(on->mapToGlobal(QPoint(b.Left, b.Top)), QSize(b.Width(), b.Height()));
  }
  QAccessible::Role role() const override {
    return control_ ? RoleOf(control_->Describe().Role) : QAccessible::NoRole;
  }
  QAccessible::State state() const override {
    return control_ ? StateOf(control_->Describe().States) : QAccessible::State();
  }
  // The action interface is offered only while the control has an action, and the text interface
  // only while TextOf is not empty; every other type, and a forgotten control, gets null.
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (!control_) return nullptr;
    const TAccessibleDescription d = control_->Describe();
    if (type == QAccessible::ActionInterface && d.Action != TAccessibleAction::aaNone)
      return static_cast<QAccessibleActionInterface*>(this);
    if (type == QAccessible::TextInterface && !TextOf(d).isEmpty()) return static_cast<QAccessibleTextInterface*>(this);
    return nullptr;
  }

  // ---- the action: what a click does ----
  QStringList actionNames() const override {
    // One name for a control that presses or toggles, none for aaNone or a forgotten control;
    // doAction accepts only names from this list.
    if (!control_) return {};
    switch (control_->Describe().Action) {
      case TAccessibleAction::aaPress: return {pressAction()};
      case TAccessibleAction::aaToggle: return {toggleAction()};
      case TAccessibleAction::aaNone: break;
    }
    return {};
  }
  // An unknown name is ignored. The control goes into the lambda by pointer, and Guarded shows or
  // queues whatever the action throws; while the application is closing down, Guarded runs
  // nothing.
  void doAction(const QString& name) override {
    if (!control_ || !actionNames().contains(name)) return;
    const TControl* control = control_;
    Application->Guarded([control] { const_cast<TControl*>(control)->DoAccessibleAction(); });
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

  // ---- the text: read only, no caret, no selection ----
  QString text(int start, int end) const override { return Text().mid(start, end < 0 ? -1 : end - start); }
  // Counts the UTF-16 units of the QString, the same units as the offsets that text(start, end)
  // takes.
  int characterCount() const override { return static_cast<int>(Text().size()); }
  // There is never a selection: both ends are 0 and the count is 0.
  void selection(int, int* start, int* end) const override { *start = *end = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  // With no caret the cursor stays at 0, and moving it does nothing.
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QRect characterRect(int) const override { return {}; }
  // No character is found under any point.
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  // An empty run at the offset: no attributes anywhere.
  QString attributes(int offset, int* start, int* end) const override {
    *start = *end = offset;
    return {};
  }

 private:
  // Read through TextOf, so the text interface and AccessibleChanged agree on which field counts.
  QString Text() const { return control_ ? TextOf(control_->Describe()) : QString(); }

  // Not owned; null after Forget.
  const TControl* control_;
  // Compared with the current description by AccessibleChanged to decide which events to send.
  TAccessibleDescription last_;
};

// The id is what deleteAccessibleInterface needs when the control goes.
struct TRegistered {
  TWindowlessAccessible* Interface;
  QAccessible::Id Id;
};

// Keyed by the control's address, with at most one entry per control; a function-local static, so
// it exists from the first use.
std::unordered_map<const TControl*, TRegistered>& Registry() {
  static std::unordered_map<const TControl*, TRegistered> registry;
  return registry;
}

// Null for a control that was never asked for or has already gone.
TWindowlessAccessible* Registered(const TControl& control) {
  auto it = Registry().find(&control);
  return it == Registry().end() ? nullptr : it->second.Interface;
}

// A widget that paints one of our controls: the control's role and name where it gives them,
// its child widgets in tab order, then its window-less children.
class TPaintWidgetAccessible : public QAccessibleWidget {
 public:
  explicit TPaintWidgetAccessible(TPaintWidget* widget) : QAccessibleWidget(widget) {}

  // The control's own role when it describes one, otherwise what Qt gives the widget.
  QAccessible::Role role() const override {
    const QAccessible::Role own = RoleOf(Control().Describe().Role);
    return own == QAccessible::NoRole ? QAccessibleWidget::role() : own;
  }
  // Only the name is overridden, and only when the control has a role and a non-empty name;
  // anything else comes from the widget as Qt sees it.
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) {
      const TAccessibleDescription own = Control().Describe();
      if (own.Role != TAccessibleRole::arNone && !own.Name.empty()) return ToQString(own.Name);
    }
    return QAccessibleWidget::text(t);
  }
  // The list is rebuilt on every call, here and in child and indexOfChild, so an index stays
  // meaningful only while the children do not change between calls.
  int childCount() const override { return static_cast<int>(Children().size()); }
  // An index out of range gives null.
  QAccessibleInterface* child(int index) const override {
    const auto children = Children();
    return index >= 0 && index < static_cast<int>(children.size()) ? children[static_cast<std::size_t>(index)] : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    const auto children = Children();
    auto it = std::find(children.begin(), children.end(), child);
    return it == children.end() ? -1 : static_cast<int>(it - children.begin());
  }
  // Qt passes screen coordinates, which are mapped into the widget; a window-less control with a
  // role under the point answers, and otherwise (no hit, a windowed control, or role arNone) Qt's
  // own widget search runs.
  QAccessibleInterface* childAt(int x, int y) const override {
    const TWinControl& control = Control();
    const QPoint local = widget()->mapFromGlobal(QPoint(x, y));
    if (TControl* hit = control.ControlAtPos({local.x(), local.y()}, true))
      if (QAccessibleInterface* iface = platform::WindowlessAccessible(hit)) return iface;
    return QAccessibleWidget::childAt(x, y);
  }

 private:
  // Factory builds this class only for a TPaintWidget, which makes the cast sound; the control is
  // taken to be non-null.
  const TWinControl& Control() const { return *static_cast<TPaintWidget*>(widget())->Control(); }

  // Qt's child interfaces are ordered by the tab order of our child control that owns each one:
  // owners with tab orders 2 and 0 plus one plain Qt widget, with ControlCount 3, get keys 2, 0
  // and 3 and come out as 0, 2, 3. Window-less children follow.
  std::vector<QAccessibleInterface*> Children() const {
    const TWinControl& control = Control();
    std::vector<std::pair<int, QAccessibleInterface*>> widgets;
    for (int i = 0; i < QAccessibleWidget::childCount(); ++i) {
      QAccessibleInterface* iface = QAccessibleWidget::child(i);
      if (!iface) continue;
      // A child control's widget takes its place in the tab order; Qt's own widgets stay last.
      int order = control.ControlCount();
      // Only a widget whose owner is a direct child of this control takes that owner's tab order.
      if (auto* w = qobject_cast<QWidget*>(iface->object()))
        if (TWinControl* owner = TWidgetHandle::ControlInWindowOf(w); owner && owner->Parent() == &control)
          order = owner->TabOrder();
      widgets.emplace_back(order, iface);
    }
    // Stable, so widgets with equal keys keep Qt's order.
    std::stable_sort(widgets.begin(), widgets.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<QAccessibleInterface*> children;
    for (const auto& entry : widgets) children.push_back(entry.second);
    // Window-less children come after all widgets, in placement order; any that yield no interface
    // are left out.
    for (const TControl* child : ListedChildren(control))
      if (QAccessibleInterface* iface = platform::WindowlessAccessible(child)) children.push_back(iface);
    return children;
  }
};

// Qt asks for every QObject; returning null leaves anything that is neither a paint widget nor a
// form window to Qt's own interfaces.
QAccessibleInterface* Factory(const QString&, QObject* object) {
  if (auto* widget = dynamic_cast<TPaintWidget*>(object)) return new TPaintWidgetAccessible(widget);
  // A form's window is a window to a listener, which hears when it becomes the active one.
  if (auto* window = dynamic_cast<TFormWindow*>(object)) return new QAccessibleWidget(window, QAccessible::Window);
  return nullptr;
}

// Every event goes here; SetAccessibleEventSink can replace it.
platform::TAccessibleEventSink gSink = &QAccessible::updateAccessibility;

void Send(QAccessibleEvent& event) { gSink(&event); }

}  // namespace

namespace platform {

// StartRuntime calls this once the application and Application exist.
void InstallAccessibility() { QAccessible::installFactory(&Factory); }

TAccessibleEventSink SetAccessibleEventSink(TAccessibleEventSink sink) {
  // Null restores Qt's default, so gSink is never null.
  return std::exchange(gSink, sink ? sink : &QAccessible::updateAccessibility);
}

// Windowed controls get null, since their widgets are already in Qt's tree. The registry is
// checked before the role, so a control that loses its role keeps the interface it has; an unknown
// control without a role gets none, and nothing is made.
QAccessibleInterface* WindowlessAccessible(const TControl* control) {
  if (!control || dynamic_cast<const TWinControl*>(control)) return nullptr;
  if (TWindowlessAccessible* known = Registered(*control)) return known;
  if (control->Describe().Role == TAccessibleRole::arNone) return nullptr;
  auto* iface = new TWindowlessAccessible(control);
  const QAccessible::Id id = QAccessible::registerAccessibleInterface(iface);
  Registry()[control] = {iface, id};
  return iface;
}

// Only controls whose interface exists send events; any others are still unknown to listeners.
// Remember stores the new description before anything is sent, and then up to four events go out,
// each for one field that changed.
void AccessibleChanged(const TControl& control) {
  TWindowlessAccessible* iface = Registered(control);
  if (!iface) return;
  const TAccessibleDescription now = control.Describe();
  const TAccessibleDescription before = iface->Remember(now);
  if (now.States != before.States) {
    QAccessibleStateChangeEvent event(iface, ChangedStates(before.States, now.States));
    Send(event);
  }
  if (TextOf(now) != TextOf(before)) {
    // Start 0 with the whole old and new text: the listener replaces all of it.
    QAccessibleTextUpdateEvent event(iface, 0, TextOf(before), TextOf(now));
    Send(event);
  }
  if (now.Name != before.Name) {
    QAccessibleEvent event(iface, QAccessible::NameChanged);
    Send(event);
  }
  if (now.Description != before.Description) {
    QAccessibleEvent event(iface, QAccessible::DescriptionChanged);
    Send(event);
  }
}

// A known control that moves sends ParentChanged, and one left with no parent sends nothing. An
// unknown window-less control is made only while Qt accessibility is active and the control is
// painted on a widget; one without a role gets no interface and sends no event.
void AccessibleParentChanged(const TControl& control) {
  TWindowlessAccessible* iface = Registered(control);
  if (iface && control.Parent()) {
    QAccessibleEvent event(iface, QAccessible::ParentChanged);
    Send(event);
  } else if (!iface && control.Parent() && !dynamic_cast<const TWinControl*>(&control)) {
    // A new child of a control that a listener knows: tell it, so that it reads the list anew.
    if (!QAccessible::isActive() || !PaintedOn(control)) return;
    if (QAccessibleInterface* child = WindowlessAccessible(&control)) {
      QAccessibleEvent event(child, QAccessible::ObjectCreated);
      Send(event);
    }
  }
}

// The entry is erased first, so nothing finds the interface during its deletion, and Forget comes
// before Qt deletes it by id, so gone.Interface is not touched afterwards.
void AccessibleControlGone(const TControl& control) {
  auto it = Registry().find(&control);
  if (it == Registry().end()) return;
  const TRegistered gone = it->second;
  Registry().erase(it);
  gone.Interface->Forget();
  QAccessible::deleteAccessibleInterface(gone.Id);
}

}  // namespace platform
