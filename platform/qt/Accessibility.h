// The controls' descriptions (controls/Accessible.h) as Qt accessibility interfaces. Only platform
// sources and tests that look below the platform include this.
#pragma once

#include <QAccessibleInterface>

class TControl;

namespace platform {
// Makes Qt ask us for the interface of every widget that paints a control of ours; the window-less
// children of that control become children of its interface.
void InstallAccessibility();
// The interface of a window-less control with a role, made when first asked for; null otherwise.
QAccessibleInterface* WindowlessAccessible(const TControl* control);
// Where the change events go: Qt's bridge (QAccessible::updateAccessibility), which drops them
// while no assistive technology listens. Tests put a recorder here; returns the one before.
using TAccessibleEventSink = void (*)(QAccessibleEvent* event);
TAccessibleEventSink SetAccessibleEventSink(TAccessibleEventSink sink);
}  // namespace platform
