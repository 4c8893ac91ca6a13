#!/usr/bin/python3
"""The window as a screen reader sees it, over AT-SPI.

Usage: tests/ui/shell/screen_reader_check.py [PROGRAM]     (default: build/kvarelo)

Starts PROGRAM in a private X server with its own session bus and accessibility bus, then reads
the window's accessibility tree in each mode (BUILD, DESIGN, RUN, switched by pressing the mode
buttons through AT-SPI). It fails when a button, field, list, check box, slider or drop-down has
no name (a drop-down may instead be labelled by its field label), or when the status message
with the example's counts and the toolbar's summary line cannot be read as text.

Needs Xvfb, dbus-x11, at-spi2-core and python3-pyatspi (Debian package names); runs with the
system's Python, where pyatspi lives.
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
    print("screen reader check:", "failed" if problems else "every control is named")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
