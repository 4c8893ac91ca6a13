#!/usr/bin/env python3
"""Start-up time and peak memory of the built program, measured from outside under Xvfb.

Usage: bench/ui/startup.py [PROGRAM] [RUNS]     (defaults: build/kvarelo, 9)

Each run starts PROGRAM in a private X server and watches the screen until the first frame with
the example loaded is on it: the toolbar's summary line ("25 blokova · ...") is drawn only once
the example has been loaded, so the run ends when that area of the window holds both the white
of the toolbar and the dark pixels of text. It prints the median and the spread of the times,
and the peak resident memory (VmHWM) of the program a second after its first frame.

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


def summary_drawn(display, root):
    """True when the summary area holds the toolbar's white and some dark text."""
    x, y, w, h = SUMMARY
    image = x11.XGetImage(display, root, x, y, w, h, ALL_PLANES, Z_PIXMAP)
    if not image:
        return False
    img = image.contents
    data = ctypes.string_at(img.data, img.bytes_per_line * img.height)
    step = img.bits_per_pixel // 8
    reds = [data[row * img.bytes_per_line + col * step + 2]
            for row in range(img.height) for col in range(img.width)]
    img.destroy_image(image)
    return max(reds) >= 240 and min(reds) < 160


def peak_memory_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def one_run(program, display_name):
    display = x11.XOpenDisplay(display_name.encode())
    root = x11.XDefaultRootWindow(display)
    env = dict(os.environ, DISPLAY=display_name)
    env.pop("WAYLAND_DISPLAY", None)
    env.pop("QT_QPA_PLATFORM", None)
    start = time.perf_counter()
    app = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
    try:
        while not summary_drawn(display, root):
            if app.poll() is not None:
                sys.exit(f"{program} ended with status {app.returncode} before its first frame")
            if time.perf_counter() - start > TIMEOUT_S:
                sys.exit("no frame with the example after %d s" % TIMEOUT_S)
            time.sleep(0.0005)
        elapsed = time.perf_counter() - start
        time.sleep(1.0)
        return elapsed, peak_memory_kib(app.pid)
    finally:
        app.terminate()
        app.wait()
        x11.XCloseDisplay(display)


def main():
    program = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/kvarelo")
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 9
    display_name = ":%d" % (90 + os.getpid() % 9)
    xvfb = subprocess.Popen(["Xvfb", display_name, "-screen", "0", SCREEN, "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                            start_new_session=True)
    try:
        for _ in range(200):
            if x11.XOpenDisplay(display_name.encode()):
                break
            time.sleep(0.05)
        # One start that is not counted, so that every counted one finds the files cached.
        one_run(program, display_name)
        results = [one_run(program, display_name) for _ in range(runs)]
    finally:
        os.killpg(xvfb.pid, signal.SIGTERM)
        xvfb.wait()
    times = sorted(t * 1000 for t, _ in results)
    memory = max(m for _, m in results) / 1024
    print(f"start to first frame with the example: median {statistics.median(times):.0f} ms "
          f"(min {times[0]:.0f}, max {times[-1]:.0f}, {runs} runs)")
    print(f"peak resident memory: {memory:.1f} MiB")


if __name__ == "__main__":
    main()
