#!/usr/bin/python3
# accessibility.py APP-NAME: drives the running program as assistive technology does, through the
# accessibility bus alone (pyatspi), and reads what a screen reader would say. Run by
# accessibility.sh, which starts the bus and the program. Each step waits for its condition
# with a time-out; a failed one prints "FAIL: ..." and ends with status 1.
#
#  1. finds the application and its main window "Setup";
#  2. opens "IRQ Level" from the Settings menu; finds the check box "IRQ5" unchecked, performs
#     its action, hears its "checked" change, sees it checked and the box reading "IRQ5";
#  3. opens "Base Address" from the Settings menu, types "3f0" into the address field and reads
#     "3F0" and "A3 on, A4 off, ..." from the switch block;
#  4. finds the eleven circles under the board image, named after their groups.
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

TIMEOUT = 20
events = []


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


def pump():
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def wait_for(what, probe, timeout=TIMEOUT):
    """Calls probe until it gives a true value, which it returns; fails after the time-out."""
    deadline = time.monotonic() + timeout
    last_error = None
    while time.monotonic() < deadline:
        pump()
        try:
            found = probe()
            if found:
                return found
        except Exception as error:  # an object that went away while it was read: try again
            last_error = error
        time.sleep(0.1)
    fail(f"{what}" + (f" (last error: {last_error})" if last_error else ""))


def walk(obj, depth=0, limit=12):
    if obj is None or depth > limit:
        return
    yield obj
    for child in obj:
        yield from walk(child, depth + 1, limit)


def find(root, role=None, name=None, showing=False):
    for obj in walk(root):
        if role is not None and obj.getRole() != role:
            continue
        if name is not None and obj.name != name:
            continue
        if showing and not obj.getState().contains(pyatspi.STATE_SHOWING):
            continue
        return obj
    return None


def find_all(root, role):
    return [obj for obj in walk(root) if obj.getRole() == role]


def text_of(obj):
    text = obj.queryText()
    return text.getText(0, text.characterCount)


def application(name):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == name:
            return app
    return None


def window(app, caption):
    for top in app:
        if top is not None and top.name == caption and top.getState().contains(pyatspi.STATE_SHOWING):
            return top
    return None


def in_menu(item, caption):
    """True when the item lies in the menu of that caption (its list, then the menu's own item)."""
    menu = item.parent
    return menu is not None and (menu.name == caption or (menu.parent is not None and menu.parent.name == caption))


def choose_from_settings(app, caption):
    """Performs the action of the Settings menu's item, as a screen reader's menu navigation does."""
    setup = window(app, "Setup")
    item = wait_for(f"no item '{caption}' in the Settings menu",
                    lambda: next((m for m in walk(setup) if m.getRole() == pyatspi.ROLE_MENU_ITEM and m.name == caption
                                  and in_menu(m, "Settings")), None))
    item.queryAction().doAction(0)
    return wait_for(f"no window '{caption}' came up", lambda: window(app, caption))


def on_event(event):
    events.append((event.type, event.source, event.detail1))


def main():
    app_name = sys.argv[1]
    app = wait_for(f"no application '{app_name}' on the accessibility bus", lambda: application(app_name), 30)
    setup = wait_for("no main window 'Setup'", lambda: window(app, "Setup"), 30)

    # 4 first, while no pop-up has moved a circle: the board image and its circles.
    image = wait_for("no image named 'VELA-S' on the main window", lambda: find(setup, pyatspi.ROLE_IMAGE, "VELA-S"))
    circles = [child for child in image if child.getRole() == pyatspi.ROLE_PUSH_BUTTON]
    names = sorted(c.name for c in circles)
    expected = sorted(["Termination Load", "CLKX1/CLKX4", "IRQ Level"] + ["Base Address"] * 8)
    if names != expected:
        fail(f"the board image's circles are {names}, not {expected}")
    for circle in circles:
        extents = circle.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        if extents.width <= 0 or extents.height <= 0:
            fail(f"the circle '{circle.name}' has no place on the screen: {extents}")
    print(f"board image: {len(circles)} circles")

    # 2. The interrupt bank.
    irq = choose_from_settings(app, "IRQ Level")
    jumper = wait_for("no check box 'IRQ5' in 'IRQ Level'", lambda: find(irq, pyatspi.ROLE_CHECK_BOX, "IRQ5"))
    if jumper.getState().contains(pyatspi.STATE_CHECKED):
        fail("the check box 'IRQ5' is checked before anything was done")
    pyatspi.Registry.registerEventListener(on_event, "object:state-changed:checked")
    pump()
    jumper.queryAction().doAction(0)
    wait_for("the check box 'IRQ5' did not become checked", lambda: jumper.getState().contains(pyatspi.STATE_CHECKED))
    wait_for("no 'checked' change was announced for 'IRQ5'",
             lambda: any(source == jumper and detail == 1 for _, source, detail in events), 5)
    box = wait_for("no combo box in 'IRQ Level'", lambda: find(irq, pyatspi.ROLE_COMBO_BOX))
    wait_for(f"the combo box does not read 'IRQ5' (it reads '{box.name}')", lambda: box.name == "IRQ5")
    others = [j.name for j in find_all(irq, pyatspi.ROLE_CHECK_BOX)
              if j.name != "IRQ5" and j.getState().contains(pyatspi.STATE_CHECKED)]
    if others:
        fail(f"other check boxes are checked too: {others}")
    print("IRQ Level: IRQ5 checked, the box reads IRQ5")

    # 3. The base address, typed as a user types it.
    base = choose_from_settings(app, "Base Address")
    field = wait_for("no text field in 'Base Address'", lambda: find(base, pyatspi.ROLE_TEXT))
    switch = wait_for("no 'Address switch' in 'Base Address'", lambda: find(base, pyatspi.ROLE_IMAGE, "Address switch"))
    if text_of(switch) != "200":
        fail(f"the switch block reads '{text_of(switch)}' before typing, not '200'")
    field.queryComponent().grabFocus()
    wait_for("the address field did not take the focus", lambda: field.getState().contains(pyatspi.STATE_FOCUSED))
    subprocess.run(["xdotool", "key", "--clearmodifiers", "ctrl+a"], check=True)
    subprocess.run(["xdotool", "type", "--delay", "50", "3f0"], check=True)
    wait_for(f"the switch block does not read '3F0' (it reads '{text_of(switch)}')", lambda: text_of(switch) == "3F0")
    description = switch.description
    if not description.startswith("A3 on, A4 off, "):
        fail(f"the switch block's description is '{description}'")
    if description != "A3 on, A4 off, A5 off, A6 off, A7 off, A8 off, A9 off":
        fail(f"the switch block's description is '{description}'")
    print(f"Base Address: the switch block reads {text_of(switch)}: {description}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
