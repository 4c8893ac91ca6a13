#!/usr/bin/python3
"""The window as a screen reader sees it, over AT-SPI.

Usage: tests/ui/shell/screen_reader_check.py [PROGRAM]     (default: build/kvarelo)

Starts PROGRAM in a private X server with its own session bus and accessibility bus, then reads
the window's accessibility tree in each mode (BUILD, DESIGN, RUN, switched by pressing the mode
buttons through AT-SPI). It fails when a button, field, list, check box, slider or drop-down has
no name (a drop-down may instead be labelled by its field label), or when the status message
with the example's counts and the toolbar's summary line cannot be read as text.

Then it walks the board as a keyboard and screen reader user does, with real key presses
(xdotool): Tab to the board, three arrow moves (each focusing and selecting a card), Enter into
DESIGN on a question's card, back to the board ("← Nazad na dijagram"), Ctrl+Down to the first
link of the card, Delete, and reads the document that results (one link fewer, and that link
gone from under its card).

Needs Xvfb, dbus-x11, at-spi2-core, python3-pyatspi and xdotool (Debian package names); runs
with the system's Python, where pyatspi lives.
"""
import os
import signal
import subprocess
import sys
import time

pyatspi = None  # imported once the session bus is set, since it connects on import

CONTROLS = {"push button", "toggle button", "check box", "radio button", "text", "entry",
            "combo box", "list", "spin button", "slider", "table", "tree", "tree table",
            "page tab", "password text"}
STATUS = "Primer učitan: 25 blokova · 24 veza · 2 zaključnih pravila."
SUMMARY = "25 blokova · 24 veza · 2 zaključnih pravila"
SUMMARY_AFTER_DELETE = "25 blokova · 23 veza · 2 zaključnih pravila"
BOARD = "Mreža pitanja i pravila"
KINDS = ("PITANJE: ", "PONUĐENI ODGOVOR: ", "ZAKLJUČAK / REZULTAT: ")
# From the example's first question: down to its offered answer "DR" (the nearest card below it
# that lies more below than beside it), up to "MR", and left back to the question, whose screen
# Enter then opens.
ARROWS = ("Down", "Up", "Left")


def labelled_by(acc):
    for relation in acc.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY and relation.getNTargets():
            return relation.getTarget(0).name
    return ""


def walk(acc, path=()):
    """Every accessible under acc, with the names of its ancestors."""
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is None:
            continue
        yield child, path
        yield from walk(child, path + (child.name or child.getRoleName(),))


def find_app(name, timeout_s=15):
    desktop = pyatspi.Registry.getDesktop(0)
    end = time.monotonic() + timeout_s
    while time.monotonic() < end:
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == name and app.childCount:
                return app
        time.sleep(0.1)
    sys.exit(f"no application {name!r} on the accessibility bus")


def unnamed_controls(app):
    problems = []
    for acc, path in walk(app):
        role = acc.getRoleName()
        if role not in CONTROLS or acc.name.strip():
            continue
        if role == "combo box" and labelled_by(acc):
            continue
        problems.append(f"{role} without a name in {' / '.join(p for p in path if p)}")
    return problems


def texts(app):
    return {acc.name for acc, _ in walk(app) if acc.getRoleName() in ("label", "static")}


def press(app, name):
    for acc, _ in walk(app):
        if acc.name == name and acc.getRoleName() in ("push button", "check box",
                                                      "toggle button"):
            acc.queryAction().doAction(0)
            time.sleep(0.4)
            return
    sys.exit(f"no button {name!r}")


def wait_for(what, probe, timeout_s=5):
    """probe() until it gives something true; None after the timeout."""
    end = time.monotonic() + timeout_s
    while True:
        found = probe()
        if found or time.monotonic() > end:
            return found
        time.sleep(0.1)


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "60", *names], check=True)
    time.sleep(0.3)


def focused(acc):
    return acc.getState().contains(pyatspi.STATE_FOCUSED)


def selected(acc):
    return acc.getState().contains(pyatspi.STATE_SELECTED)


def board_of(app):
    for acc, _ in walk(app):
        if acc.getRoleName() == "list" and acc.name == BOARD:
            return acc
    return None


def children(acc):
    return [c for c in (acc.getChildAtIndex(i) for i in range(acc.childCount)) if c is not None]


def focused_item(board):
    """The card (or the link under a card) a screen reader presents as focused."""
    for card in children(board):
        if card.getRoleName() != "list item":
            continue
        for link in children(card):
            if focused(link):
                return link
        if focused(card):
            return card
    return None


def tab_to_board(app):
    board = board_of(app)
    for _ in range(80):
        if board is not None and focused(board):
            return board
        keys("Tab")
        board = board_of(app)
    return None


def walk_the_board(app):
    """The keyboard walk over the board; gives the problems found."""
    press(app, "BUILD")
    window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Kvarelo$"],
                            capture_output=True, text=True, check=True).stdout.split()[0]
    subprocess.run(["xdotool", "windowfocus", "--sync", window], check=False)
    board = tab_to_board(app)
    if board is None:
        return ["walk: Tab never reached the board"]
    problems = []
    card = wait_for("focused card", lambda: focused_item(board))
    if card is None or not card.name.startswith(KINDS):
        return ["walk: the board took the focus without a focused card"]
    names = [card.name]
    for arrow in ARROWS:
        keys(arrow)
        card = wait_for("moved", lambda: (lambda c: c if c and c.name != names[-1] else None)(
            focused_item(board)))
        if card is None:
            return problems + [f"walk: {arrow} focused no other card after {names[-1]!r}"]
        if not selected(card):
            problems.append(f"walk: {card.name!r} focused by {arrow} but not selected")
        if not card.description:
            problems.append(f"walk: {card.name!r} has no description of its links")
        names.append(card.name)
    if not names[-1].startswith("PITANJE: "):
        return problems + [f"walk: the arrows ended on {names[-1]!r}, not on a question"]
    keys("Return")
    if not wait_for("DESIGN", lambda: any(acc.name == "← Nazad na dijagram" and
                                          acc.getState().contains(pyatspi.STATE_SHOWING)
                                          for acc, _ in walk(app))):
        return problems + ["walk: Enter on a question's card did not open DESIGN"]
    press(app, "← Nazad na dijagram")
    board = tab_to_board(app)
    if board is None:
        return problems + ["walk: back from DESIGN, Tab never reached the board"]
    card = wait_for("focused card", lambda: focused_item(board))
    if card is None or card.name != names[-1]:
        problems.append(f"walk: back on the board the focus is on "
                        f"{card.name if card else None!r}, not {names[-1]!r}")
    keys("ctrl+Down")
    link = wait_for("link", lambda: (lambda l: l if l and l.getRoleName() == "link" else None)(
        focused_item(board)))
    if link is None:
        return problems + ["walk: Ctrl+Down focused no link"]
    link_name = link.name
    if " → " not in link_name or not selected(link):
        problems.append(f"walk: the link {link_name!r} is not named from → to or not selected")
    keys("Delete")
    if not wait_for("summary", lambda: SUMMARY_AFTER_DELETE in texts(app)):
        problems.append(f"walk: after Delete the summary line is not {SUMMARY_AFTER_DELETE!r}")
    left = [c.name for card in children(board) for c in children(card)]
    if link_name in left:
        problems.append(f"walk: the deleted link {link_name!r} is still under its card")
    print("walked:", " → ".join(names), "| deleted:", link_name)
    return problems


def check():
    app = find_app("Kvarelo")
    problems = []
    # The status message lasts 1600 ms, so it is read first.
    shown = texts(app)
    if STATUS not in shown:
        problems.append(f"status message {STATUS!r} not readable")
    if SUMMARY not in shown:
        problems.append(f"summary line {SUMMARY!r} not readable")
    for mode in ("BUILD", "DESIGN", "RUN"):
        press(app, mode)
        problems += [f"{mode}: {p}" for p in unnamed_controls(app)]
    problems += walk_the_board(app)
    return sorted(set(problems))


def main():
    program = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/kvarelo")
    display = ":%d" % (50 + os.getpid() % 9)
    started = []
    try:
        started.append(subprocess.Popen(["Xvfb", display, "-screen", "0", "1600x1000x24",
                                          "-nolisten", "tcp"], stdout=subprocess.DEVNULL,
                                         stderr=subprocess.DEVNULL))
        time.sleep(0.5)
        os.environ["DISPLAY"] = display
        bus = subprocess.run(["dbus-launch", "--sh-syntax"], capture_output=True, text=True,
                             check=True).stdout
        for line in bus.splitlines():
            if "=" in line and line.startswith("DBUS_SESSION_BUS_"):
                key, value = line.rstrip(";").split("=", 1)
                os.environ[key] = value.strip("'")
        started.append(subprocess.Popen(["/usr/libexec/at-spi-bus-launcher",
                                         "--launch-immediately"],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        time.sleep(0.5)
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        env.pop("QT_QPA_PLATFORM", None)
        started.append(subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL))
        global pyatspi
        import pyatspi as atspi
        pyatspi = atspi
        problems = check()
    finally:
        for p in reversed(started):
            p.terminate()
            p.wait()
        if "DBUS_SESSION_BUS_PID" in os.environ:
            os.kill(int(os.environ["DBUS_SESSION_BUS_PID"]), signal.SIGTERM)
    for p in problems:
        print(p)
    print("screen reader check:", "failed" if problems else
          "every control is named and the board walks from the keyboard")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
