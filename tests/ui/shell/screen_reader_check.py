#!/usr/bin/python3
"""The window as a screen reader sees it, over AT-SPI.

Usage: tests/ui/shell/screen_reader_check.py [PROGRAM]     (default: build/kvarelo)

Starts PROGRAM in a private X server with its own session bus and accessibility bus, then reads
the window's accessibility tree the way a screen reader does. It checks:
- the status message with the example's counts and the toolbar's summary line can be read;
- the mode switch is three radio buttons; activating one through its accessible action (as a
  screen reader does) switches the mode: that button alone is checked and that mode's controls
  show;
- the rules panel's tabs are page tabs; activating one selects it and shows its panel;
- in every mode and tab, every expected control is found by its name and role, and no button,
  field, list, check box, slider or drop-down lacks a name (a drop-down may instead be labelled by
  its field label).
Then it walks the board as a keyboard and screen reader user does, with real key presses
(xdotool): Tab to the board, three arrow moves (each focusing and selecting a card), Enter into
DESIGN on a question's card, back by Tab and Space on "← Nazad na dijagram" (the focus then on
the board again, on the same card), Ctrl+Down to the first link of the card, Delete, and reads
the document that results (one link fewer, and that link gone from under its card).
Prints what is wrong and exits with 1 when anything is; gives up after TIMEOUT_S seconds.

Needs Xvfb, dbus-x11, at-spi2-core, python3-pyatspi and xdotool (Debian package names); runs
with the system's Python, where pyatspi lives. Every process it starts is ended by its process
id.
"""
import os
import signal
import subprocess
import sys
import time

pyatspi = None  # imported once the session bus is set, since it connects on import

TIMEOUT_S = 180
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
MODES = ("BUILD", "DESIGN", "RUN")
TABS = ("Veze toka", "Zaključna pravila")

# The controls each mode and tab shows, by role and name (a drop-down's name may be its label).
ALWAYS = [("radio button", m) for m in MODES]
EXPECTED = {
    "BUILD": ALWAYS + [("page tab", t) for t in TABS] + [
        ("push button", "＋ Novo pitanje"), ("push button", "＋ Samostalni odgovor / rezultat"),
        ("push button", "🎨 Dizajniraj ovaj ekran"), ("combo box", "Tip odgovora"),
        ("check box", "Obavezno pitanje"), ("push button", "⧉ Kopiraj celu granu ↓"),
        ("push button", "Izvezi JSON"), ("push button", "Uvezi JSON"),
        ("push button", "Obriši sve"), ("push button", "Učitaj primer"),
        ("push button", "Automatski rasporedi"), ("push button", "Prikaži sve")],
    "Veze toka": [("combo box", "OD BLOKA"), ("combo box", "DO BLOKA"),
                  ("push button", "＋ Dodaj vezu"), ("push button", "Obriši vezu")],
    "Zaključna pravila": [("combo box", "Kombinacija uslova"), ("push button", "＋ Dodaj uslov"),
                          ("push button", "Sačuvaj zaključno pravilo"),
                          ("push button", "Obriši pravilo")],
    "DESIGN": ALWAYS + [
        ("push button", "← Nazad na dijagram"), ("push button", "Prikaži BUILD blok"),
        ("combo box", "Raspored odgovora"), ("combo box", "Stil odgovora"),
        ("slider", "Veličina naslova"), ("slider", "Zaobljenje kartice"),
        ("push button", "Sačuvaj samo za ovaj blok")],
    "RUN": ALWAYS + [("push button", "Pokreni"), ("push button", "Restart")],
}


class TimedOut(Exception):
    pass


def labelled_by(acc):
    for relation in acc.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY and relation.getNTargets():
            return relation.getTarget(0).name
    return ""


class Node:
    """One accessible as read at one moment: role, name, label, states, and where it is."""

    def __init__(self, acc, path):
        self.acc = acc
        self.role = acc.getRoleName()
        self.name = acc.name or ""
        self.label = labelled_by(acc) if self.role == "combo box" else ""
        states = acc.getState()
        self.showing = states.contains(pyatspi.STATE_SHOWING)
        self.checked = states.contains(pyatspi.STATE_CHECKED)
        self.selected = states.contains(pyatspi.STATE_SELECTED)
        self.path = path

    def named(self, name):
        return name in (self.name, self.label)


def read_tree(app):
    """Every accessible under app that shows, with the names of its ancestors."""
    nodes = []

    def walk(acc, path):
        for i in range(acc.childCount):
            child = acc.getChildAtIndex(i)
            if child is None:
                continue
            node = Node(child, path)
            if not node.showing:
                continue
            nodes.append(node)
            walk(child, path + (node.name or node.role,))

    walk(app, ())
    return nodes


def find_app(name, timeout_s=20):
    desktop = pyatspi.Registry.getDesktop(0)
    end = time.monotonic() + timeout_s
    while time.monotonic() < end:
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == name and app.childCount:
                return app
        time.sleep(0.1)
    raise SystemExit(f"no application {name!r} on the accessibility bus")


def activate(app, role, name):
    """Performs the control's first accessible action, as a screen reader's activation does."""
    for node in read_tree(app):
        if node.role == role and node.name == name:
            action = node.acc.queryAction()
            if action.nActions < 1:
                return f"{role} {name!r} has no accessible action"
            action.doAction(0)
            return ""
    return f"no {role} {name!r} to activate"


def wait_for(app, test, timeout_s=5):
    """Reads the tree until test(nodes) holds or the time is up; returns the last reading."""
    end = time.monotonic() + timeout_s
    while True:
        nodes = read_tree(app)
        if test(nodes) or time.monotonic() > end:
            return nodes
        time.sleep(0.2)


def marks(nodes, role, attribute):
    return sorted(n.name for n in nodes if n.role == role and getattr(n, attribute))


def check_controls(nodes, where, expected):
    problems = []
    for role, name in expected:
        if not any(n.role == role and n.named(name) for n in nodes):
            problems.append(f"{where}: no {role} {name!r}")
    for n in nodes:
        if n.role in CONTROLS and not n.name.strip() and not n.label:
            problems.append(f"{where}: {n.role} without a name in "
                            f"{' / '.join(p for p in n.path if p)}")
    return problems


def switch_mode(app, mode):
    problem = activate(app, "radio button", mode)
    if problem:
        return [problem], read_tree(app)
    nodes = wait_for(app, lambda ns: marks(ns, "radio button", "checked") == [mode] and
                     all(any(n.role == r and n.named(m) for n in ns) for r, m in EXPECTED[mode]))
    checked = marks(nodes, "radio button", "checked")
    problems = [] if checked == [mode] else [f"after activating {mode!r} the checked mode "
                                             f"buttons are {checked}"]
    return problems, nodes


def switch_tab(app, tab):
    problem = activate(app, "page tab", tab)
    if problem:
        return [problem], read_tree(app)
    nodes = wait_for(app, lambda ns: marks(ns, "page tab", "selected") == [tab] and
                     all(any(n.role == r and n.named(m) for n in ns) for r, m in EXPECTED[tab]))
    selected = marks(nodes, "page tab", "selected")
    problems = [] if selected == [tab] else [f"after activating {tab!r} the selected tabs are "
                                             f"{selected}"]
    return problems, nodes


def check():
    app = find_app("Kvarelo")
    problems = []
    # The status message lasts 1600 ms, so it is read first.
    shown = {n.name for n in read_tree(app) if n.role in ("label", "static")}
    for text, what in ((STATUS, "status message"), (SUMMARY, "summary line")):
        if text not in shown:
            problems.append(f"{what} {text!r} not readable")

    # Each mode entered from another one, BUILD last, then both tabs from the one shown.
    for mode in ("DESIGN", "RUN", "BUILD"):
        found, nodes = switch_mode(app, mode)
        problems += found + check_controls(nodes, mode, EXPECTED[mode])
    for tab in ("Zaključna pravila", "Veze toka"):
        found, nodes = switch_tab(app, tab)
        problems += found + check_controls(nodes, f"BUILD, {tab}", EXPECTED[tab])
    problems += walk_the_board(app)
    return problems

def poll(probe, timeout_s=5):
    """probe() until it gives something true; None after the timeout."""
    end = time.monotonic() + timeout_s
    while True:
        found = probe()
        if found or time.monotonic() > end:
            return found
        time.sleep(0.1)


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "60", *names], check=True, timeout=30)
    time.sleep(0.3)


def focused(acc):
    return acc.getState().contains(pyatspi.STATE_FOCUSED)


def selected(acc):
    return acc.getState().contains(pyatspi.STATE_SELECTED)


def texts(app):
    return {n.name for n in read_tree(app) if n.role in ("label", "static")}


def board_of(app):
    for node in read_tree(app):
        if node.role == "list" and node.name == BOARD:
            return node.acc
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


def tab_to(app, role, name):
    """Tab until the control of that role and name has the keyboard focus; whether it did."""
    for _ in range(120):
        if any(n.role == role and n.name == name and focused(n.acc) for n in read_tree(app)):
            return True
        keys("Tab")
    return False


def walk_the_board(app):
    """The keyboard walk over the board; gives the problems found."""
    problem = activate(app, "radio button", "BUILD")
    if problem:
        return [f"walk: {problem}"]
    window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Kvarelo$"],
                            capture_output=True, text=True, check=True,
                            timeout=30).stdout.split()[0]
    subprocess.run(["xdotool", "windowfocus", "--sync", window], check=False, timeout=30)
    board = tab_to_board(app)
    if board is None:
        return ["walk: Tab never reached the board"]
    problems = []
    card = poll(lambda: focused_item(board))
    if card is None or not card.name.startswith(KINDS):
        return ["walk: the board took the focus without a focused card"]
    names = [card.name]
    for arrow in ARROWS:
        keys(arrow)
        card = poll(lambda: (lambda c: c if c and c.name != names[-1] else None)(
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
    if not poll(lambda: any(n.name == "← Nazad na dijagram" for n in read_tree(app))):
        return problems + ["walk: Enter on a question's card did not open DESIGN"]
    # Back by the keyboard: Tab to the button, Space; the focus returns to the board by itself.
    if not tab_to(app, "push button", "← Nazad na dijagram"):
        return problems + ["walk: in DESIGN, Tab never reached \"← Nazad na dijagram\""]
    keys("space")
    board = poll(lambda: (lambda b: b if b is not None and focused(b) else None)(board_of(app)))
    if board is None:
        return problems + ["walk: back from DESIGN, the keyboard focus is not on the board"]
    card = poll(lambda: focused_item(board))
    if card is None or card.name != names[-1]:
        problems.append(f"walk: back on the board the focus is on "
                        f"{card.name if card else None!r}, not {names[-1]!r}")
    keys("ctrl+Down")
    link = poll(lambda: (lambda l: l if l and l.getRoleName() == "link" else None)(
        focused_item(board)))
    if link is None:
        return problems + ["walk: Ctrl+Down focused no link"]
    link_name = link.name
    if " → " not in link_name or not selected(link):
        problems.append(f"walk: the link {link_name!r} is not named from → to or not selected")
    keys("Delete")
    if not poll(lambda: SUMMARY_AFTER_DELETE in texts(app)):
        problems.append(f"walk: after Delete the summary line is not {SUMMARY_AFTER_DELETE!r}")
    left = [c.name for card in children(board) for c in children(card)]
    if link_name in left:
        problems.append(f"walk: the deleted link {link_name!r} is still under its card")
    print("walked:", " → ".join(names), "| deleted:", link_name)
    return problems



def start_x_server():
    """A private X server on a free display; returns the process and the display's name."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                               "1600x1000x24", "-nolisten", "tcp"],
                              pass_fds=(write_end,), stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL, start_new_session=True)
    os.close(write_end)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read_end, 16)
        if not chunk:
            raise SystemExit("Xvfb did not start")
        number += chunk
    os.close(read_end)
    return server, ":" + number.decode().strip()


def stop(pid, group=False):
    try:
        if group:
            os.killpg(pid, signal.SIGTERM)
        else:
            os.kill(pid, signal.SIGTERM)
    except (ProcessLookupError, PermissionError):
        pass


def main():
    program = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/kvarelo")
    if not os.access(program, os.X_OK):
        sys.exit(f"no program {program}")

    def give_up(signum, frame):
        raise TimedOut()

    signal.signal(signal.SIGALRM, give_up)
    signal.signal(signal.SIGTERM, give_up)
    signal.alarm(TIMEOUT_S)

    started = []  # processes started here, each the leader of its own process group
    bus_pid = None
    problems = []
    try:
        server, display = start_x_server()
        started.append(server)
        os.environ["DISPLAY"] = display
        bus = subprocess.run(["dbus-launch", "--sh-syntax"], capture_output=True, text=True,
                             check=True, timeout=30).stdout
        for line in bus.splitlines():
            if "=" in line and line.startswith("DBUS_SESSION_BUS_"):
                key, value = line.rstrip(";").split("=", 1)
                os.environ[key] = value.strip("'")
        bus_pid = int(os.environ["DBUS_SESSION_BUS_PID"])
        started.append(subprocess.Popen(["/usr/libexec/at-spi-bus-launcher",
                                         "--launch-immediately"],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                        start_new_session=True))
        time.sleep(0.8)
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        env.pop("QT_QPA_PLATFORM", None)
        started.append(subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL, start_new_session=True))
        global pyatspi
        import pyatspi as atspi
        pyatspi = atspi
        problems = check()
    except TimedOut:
        problems.append(f"gave up after {TIMEOUT_S} s")
    finally:
        signal.alarm(0)
        signal.signal(signal.SIGTERM, signal.SIG_DFL)
        for p in reversed(started):
            stop(p.pid, group=True)
            try:
                p.wait(timeout=10)
            except subprocess.TimeoutExpired:
                os.killpg(p.pid, signal.SIGKILL)
                p.wait()
        if bus_pid:
            stop(bus_pid)
    for p in problems:
        print(p)
    print("screen reader check:", "FAILED" if problems else "every control is found and works, and the board walks from the keyboard")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
