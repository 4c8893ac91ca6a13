#!/usr/bin/env python3
"""Start-up time and peak memory of the built program against an empty Qt window of the same
size, measured side by side from outside under Xvfb.

Usage: bench/ui/startup.py [--session-bus] [PROGRAM] [RUNS] [BASELINE]
       (defaults: build/kvarelo, 9, bench/kvarelo_empty_window beside PROGRAM's build folder)

Each run starts a program in a private X server and watches the screen until its first frame is
on it. For PROGRAM that is the first frame with the example loaded: the toolbar's summary line
("25 blokova · ...") is drawn only once the example has been loaded, so the run ends when that
area of the window holds both the white of the toolbar and the dark pixels of text. For the
baseline, an empty white window, it is the first frame that has made the same area white. The
two programs take turns, each first in every other pair, so that both see the same machine. It
prints the median and the spread of the times of each, their ratio, and the peak resident memory
(VmHWM) of each a second after its first frame.

Without a session bus (the X server is new and has none), each start of either program has the
D-Bus library launch dbus-launch to look for one as Qt's accessibility bridge connects, some
milliseconds that a desktop session, with its bus, does not spend. --session-bus gives both
programs a bus of their own for the whole measurement, as a desktop session does (needs
dbus-daemon, Debian: dbus).

Needs Xvfb (Debian: xvfb) and libX11; uses only Python's standard library.
"""
import ctypes
import ctypes.util
import os
import signal
import statistics
import subprocess
import sys
import time

# The summary line's area in window pixels at the window's starting size; without a window
# manager the window opens at the screen's top-left corner.
SUMMARY = (330, 34, 200, 12)  # x, y, width, height
SCREEN = "1600x1000x24"
TIMEOUT_S = 20


class XImage(ctypes.Structure):
    pass


DESTROY = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.POINTER(XImage))
XImage._fields_ = [
    ("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
    ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)),
    ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
    ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
    ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int),
    ("red_mask", ctypes.c_ulong), ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong),
    ("obdata", ctypes.c_void_p),
    ("create_image", ctypes.c_void_p), ("destroy_image", DESTROY), ("get_pixel", ctypes.c_void_p),
    ("put_pixel", ctypes.c_void_p), ("sub_image", ctypes.c_void_p), ("add_pixel", ctypes.c_void_p),
]

x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XGetImage.restype = ctypes.POINTER(XImage)
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                          ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
Z_PIXMAP = 2
ALL_PLANES = 0xFFFFFFFF


def summary_reds(display, root):
    """The red values of the summary area's pixels, or None."""
    x, y, w, h = SUMMARY
    image = x11.XGetImage(display, root, x, y, w, h, ALL_PLANES, Z_PIXMAP)
    if not image:
        return None
    img = image.contents
    data = ctypes.string_at(img.data, img.bytes_per_line * img.height)
    step = img.bits_per_pixel // 8
    reds = [data[row * img.bytes_per_line + col * step + 2]
            for row in range(img.height) for col in range(img.width)]
    img.destroy_image(image)
    return reds


def summary_drawn(display, root):
    """True when the summary area holds the toolbar's white and some dark text."""
    reds = summary_reds(display, root)
    return bool(reds) and max(reds) >= 240 and min(reds) < 160


def window_white(display, root):
    """True when the summary area is all white: the empty window's first frame."""
    reds = summary_reds(display, root)
    return bool(reds) and min(reds) >= 240


def peak_memory_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def one_run(program, display_name, drawn):
    display = x11.XOpenDisplay(display_name.encode())
    root = x11.XDefaultRootWindow(display)
    env = dict(os.environ, DISPLAY=display_name)
    env.pop("WAYLAND_DISPLAY", None)
    env.pop("QT_QPA_PLATFORM", None)
    start = time.perf_counter()
    app = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
    try:
        while not drawn(display, root):
            if app.poll() is not None:
                sys.exit(f"{program} ended with status {app.returncode} before its first frame")
            if time.perf_counter() - start > TIMEOUT_S:
                sys.exit(f"no first frame of {program} after {TIMEOUT_S} s")
            time.sleep(0.0005)
        elapsed = time.perf_counter() - start
        time.sleep(1.0)
        return elapsed, peak_memory_kib(app.pid)
    finally:
        app.terminate()
        app.wait()
        x11.XCloseDisplay(display)


def report(name, results, runs):
    times = sorted(t * 1000 for t, _ in results)
    memory = max(m for _, m in results) / 1024
    print(f"{name}: start to first frame median {statistics.median(times):.0f} ms "
          f"(min {times[0]:.0f}, max {times[-1]:.0f}, {runs} runs), "
          f"peak resident memory {memory:.1f} MiB")
    return statistics.median(times), memory


def start_session_bus():
    """A session bus of its own, its address in this process's environment for the programs."""
    bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                           start_new_session=True)
    address = bus.stdout.readline().strip()
    if not address:
        sys.exit("dbus-daemon did not start")
    os.environ["DBUS_SESSION_BUS_ADDRESS"] = address
    return bus


def main():
    args = sys.argv[1:]
    session_bus = "--session-bus" in args
    args = [a for a in args if a != "--session-bus"]
    program = os.path.abspath(args[0] if len(args) > 0 else "build/kvarelo")
    runs = int(args[1]) if len(args) > 1 else 9
    baseline = os.path.abspath(args[2] if len(args) > 2 else os.path.join(
        os.path.dirname(program), "bench", "kvarelo_empty_window"))
    bus = start_session_bus() if session_bus else None
    display_name = ":%d" % (90 + os.getpid() % 9)
    xvfb = subprocess.Popen(["Xvfb", display_name, "-screen", "0", SCREEN, "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                            start_new_session=True)
    ours, theirs = [], []
    try:
        for _ in range(200):
            if x11.XOpenDisplay(display_name.encode()):
                break
            time.sleep(0.05)
        # One start of each that is not counted, so that every counted one finds the files
        # cached.
        one_run(baseline, display_name, window_white)
        one_run(program, display_name, summary_drawn)
        for i in range(runs):
            # Each goes first in every other pair, so that neither gains from its place in them.
            if i % 2 == 0:
                theirs.append(one_run(baseline, display_name, window_white))
                ours.append(one_run(program, display_name, summary_drawn))
            else:
                ours.append(one_run(program, display_name, summary_drawn))
                theirs.append(one_run(baseline, display_name, window_white))
    finally:
        os.killpg(xvfb.pid, signal.SIGTERM)
        xvfb.wait()
        if bus:
            os.killpg(bus.pid, signal.SIGTERM)
            bus.wait()
    base_time, base_memory = report("empty window", theirs, runs)
    time_ms, memory = report("with the example", ours, runs)
    if session_bus:
        print("with a session bus of their own")
    print(f"ratio {time_ms / base_time:.2f}, memory beyond the empty window "
          f"{memory - base_memory:.1f} MiB")


if __name__ == "__main__":
    main()
