#!/usr/bin/env python3
"""Draws the program's pictures and writes them next to this script:

  icons/icon.png             the application icon, 256 px
  icons/icon.ico             the executable's icon: 16, 32, 48, 64, 128 and 256 px, 32-bit colour
  icons/icon-<size>.png      each of those sizes alone, for the desktop's icon theme
  looks/chevron-down.png     the arrow of a drop-down list (and its @2x copy for dense screens)

The icon is the brand mark of the left panel: an accent (#4263eb) square with rounded corners and
a bold white "R" (Inter Bold when installed). Every size is drawn eight times larger and then
averaged down, so that small sizes stay sharp. Needs ImageMagick ("magick" or "convert") and,
for the font, fontconfig's fc-match. The build does not run this; its output is kept with the
sources.
"""
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ACCENT = "#4263eb"
MUTED = "#687386"
ICON_SIZES = (16, 32, 48, 64, 128, 256)
SUPERSAMPLE = 8


def imagemagick():
    for name in ("magick", "convert"):
        path = shutil.which(name)
        if path:
            return [path] if name == "convert" else [path, "convert"]
    sys.exit("make_icons.py: ImageMagick (magick or convert) is needed")


def bold_font():
    try:
        found = subprocess.run(["fc-match", "-f", "%{file}", "Inter:style=Bold"],
                               capture_output=True, text=True, check=True).stdout.strip()
        if found:
            return found
    except (OSError, subprocess.CalledProcessError):
        pass
    return "DejaVu-Sans-Bold"


def run(im, *args):
    subprocess.run(im + [str(a) for a in args], check=True)


def margin(size):
    # Room around the square, so that it does not touch the edge at large sizes.
    return {16: 0, 32: 1, 48: 2, 64: 2, 128: 4, 256: 8}[size]


def draw_icon(im, font, size, out, work):
    k = SUPERSAMPLE
    canvas = size * k
    m = margin(size) * k
    side = canvas - 2 * m
    radius = side * 10 / 38  # the brand mark's 10 px corners on 38 px
    base = os.path.join(work, "base.png")
    glyph = os.path.join(work, "glyph.png")
    run(im, "-size", f"{canvas}x{canvas}", "xc:none", "-fill", ACCENT, "-draw",
        f"roundrectangle {m},{m} {m + side - 1},{m + side - 1} {radius},{radius}", base)
    # The letter's drawn outline is centred, not its text box.
    run(im, "-background", "none", "-fill", "white", "-font", font, "-density", 72,
        "-pointsize", round(side * 0.62), "label:R", "-trim", "+repage", glyph)
    run(im, base, glyph, "-gravity", "center", "-composite", "-filter", "Box", "-resize",
        f"{size}x{size}", "-define", "png:color-type=6", f"PNG32:{out}")


def draw_chevron(im, scale, out):
    k = SUPERSAMPLE * scale
    w, h = 10 * k, 6 * k
    run(im, "-size", f"{w}x{h}", "xc:none", "-fill", "none", "-stroke", MUTED, "-strokewidth",
        1.6 * k, "-draw", f"stroke-linecap round stroke-linejoin round polyline "
        f"{1.2 * k},{1.2 * k} {5 * k},{4.8 * k} {8.8 * k},{1.2 * k}",
        "-filter", "Box", "-resize", f"{10 * scale}x{6 * scale}", f"PNG32:{out}")


def main():
    im = imagemagick()
    font = bold_font()
    icons = os.path.join(HERE, "icons")
    looks = os.path.join(HERE, "looks")
    os.makedirs(icons, exist_ok=True)
    os.makedirs(looks, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        sizes = []
        for size in ICON_SIZES:
            path = os.path.join(work, f"icon-{size}.png")
            draw_icon(im, font, size, path, work)
            sizes.append(path)
            shutil.copyfile(path, os.path.join(icons, f"icon-{size}.png"))
        shutil.copyfile(sizes[-1], os.path.join(icons, "icon.png"))
        run(im, *sizes, os.path.join(icons, "icon.ico"))
    draw_chevron(im, 1, os.path.join(looks, "chevron-down.png"))
    draw_chevron(im, 2, os.path.join(looks, "chevron-down@2x.png"))
    print("icons/icon.png, icons/icon.ico, icons/icon-<size>.png, looks/chevron-down.png, looks/chevron-down@2x.png")


if __name__ == "__main__":
    main()
