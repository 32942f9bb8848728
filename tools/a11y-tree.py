#!/usr/bin/python3
# Prints the accessibility tree of a running program as assistive technology sees it: one line
# per object with its role, name, states, value, description and actions, indented by depth.
#
#   tools/a11y-tree.py [APPLICATION-NAME]      (default: vela-setup)
#
# It needs the program's session: the accessibility bus of the D-Bus session the program runs in,
# and the program started with assistive technology on (a screen reader running, or
# QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1). Debian's /usr/bin/python3 with python3-pyatspi.
import sys
import time

import pyatspi

# The states worth a listener's ear; the others (enabled, sensitive, visible, ...) are the usual.
STATES = {
    pyatspi.STATE_CHECKED: "checked",
    pyatspi.STATE_CHECKABLE: "checkable",
    pyatspi.STATE_PRESSED: "pressed",
    pyatspi.STATE_FOCUSABLE: "focusable",
    pyatspi.STATE_FOCUSED: "focused",
    pyatspi.STATE_SHOWING: "showing",
    pyatspi.STATE_ACTIVE: "active",
    pyatspi.STATE_SELECTED: "selected",
    pyatspi.STATE_EXPANDED: "expanded",
    pyatspi.STATE_COLLAPSED: "collapsed",
    pyatspi.STATE_EDITABLE: "editable",
    pyatspi.STATE_READ_ONLY: "read-only",
}


def find_application(name, seconds=10):
    """The application of that name, waited for while a program just started registers itself."""
    deadline = time.monotonic() + seconds
    while True:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == name:
                return app
        if time.monotonic() >= deadline:
            return None
        time.sleep(0.2)


def text_of(obj):
    try:
        text = obj.queryText()
        return text.getText(0, text.characterCount)
    except NotImplementedError:
        return None


def actions_of(obj):
    try:
        action = obj.queryAction()
        return [action.getName(i) for i in range(action.nActions)]
    except NotImplementedError:
        return []


def describe(obj):
    parts = [obj.getRoleName(), repr(obj.name)]
    states = obj.getState()
    flags = [word for state, word in STATES.items() if states.contains(state)]
    if flags:
        parts.append("[" + " ".join(flags) + "]")
    value = text_of(obj)
    if value and obj.getRole() != pyatspi.ROLE_LABEL:
        parts.append("value=" + repr(value))
    if obj.description:
        parts.append("description=" + repr(obj.description))
    actions = actions_of(obj)
    if actions:
        parts.append("actions=" + ",".join(actions))
    try:
        extents = obj.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        parts.append(f"at {extents.x},{extents.y} {extents.width}x{extents.height}")
    except NotImplementedError:
        pass
    return " ".join(parts)


def dump(obj, depth):
    print("  " * depth + describe(obj))
    for child in obj:
        if child is not None:
            dump(child, depth + 1)


def main():
    name = sys.argv[1] if len(sys.argv) > 1 else "vela-setup"
    app = find_application(name)
    if app is None:
        print(f"a11y-tree: no application '{name}' on the accessibility bus", file=sys.stderr)
        return 1
    dump(app, 0)
    return 0


if __name__ == "__main__":
    sys.exit(main())
