"""Walks the program's AT-SPI tree as a screen reader or a desktop test tool does: the sheets'
windows by their captions, the texts on them by name, the tool panel's text box by its value, and
the Help button of the tool panel pressed by its name, which opens the help window."""
import sys
import time

import pyatspi

TIMEOUT = 60


def walk(node, depth=0):
    if node is None or depth > 40:
        return
    yield node
    try:
        children = list(node)
    except Exception:
        return
    for child in children:
        yield from walk(child, depth + 1)


def role(node):
    try:
        return node.getRoleName()
    except Exception:
        return "?"


def name(node):
    try:
        return node.name or ""
    except Exception:
        return ""


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and name(app).lower() == "kestrova":
            return app
    return None


def wait_for(what, find):
    end = time.time() + TIMEOUT
    while time.time() < end:
        found = find()
        if found is not None:
            return found
        time.sleep(0.25)
    dump()
    sys.exit("not found: " + what)


def find(root, wanted_role, wanted_name=None, prefix=False):
    roles = wanted_role if isinstance(wanted_role, tuple) else (wanted_role,)
    for node in walk(root):
        if role(node) not in roles:
            continue
        n = name(node)
        if wanted_name is None or n == wanted_name or (prefix and n.startswith(wanted_name)):
            return node
    return None


def dump():
    app = application()
    print("the program's tree:" if app else "the program is not on the accessibility bus")
    for node in walk(app) if app else []:
        print("  %s %r" % (role(node), name(node)))


app = wait_for("the program on the accessibility bus", application)
main = wait_for("the main window", lambda: find(application(), "frame", "Kestrova", prefix=True))

# The sheets, named by their captions, each holding its own texts by name.
for sheet_name, text in (("Simple cover", "Vol. 1, 1999"), ("CD-ROM label", "Track list")):
    sheet = wait_for("the sheet " + sheet_name, lambda: find(main, ("frame", "internal frame"), sheet_name))
    label = wait_for("the text %r on %s" % (text, sheet_name), lambda: find(sheet, "label", text))
    print("found %s: %s %r" % (sheet_name, role(label), name(label)))

# The tool panel's step box: its text as its value.
step = wait_for("the step box", lambda: find(main, "text", "Step in twips"))
value = step.queryText().getText(0, -1)
if value != "10":
    sys.exit("the step box reads %r, not '10'" % value)
print("found the step box reading %r" % value)

# A tool-panel button pressed by its name: Help opens the help window.
help_button = wait_for("the Help button", lambda: find(main, "push button", "Help"))
action = help_button.queryAction()
if not any(action.getName(i) for i in range(action.nActions)):
    sys.exit("the Help button offers no action")
action.doAction(0)
wait_for("the help window", lambda: find(application(), "frame", "Kestrova Help", prefix=True))
print("the Help button opened the help window")
