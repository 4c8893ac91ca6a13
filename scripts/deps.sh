#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
# Sourced by run.sh and test.sh; takes the list of packages as arguments.
set -euo pipefail

install_missing() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    echo "Installing missing packages: ${missing[*]}"
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1; then
            sudo="sudo"
        else
            echo "error: these packages are missing and this user cannot install them: ${missing[*]}" >&2
            exit 1
        fi
    fi
    if ! $sudo apt-get update -qq; then
        echo "error: 'apt-get update' failed; cannot install: ${missing[*]}" >&2
        exit 1
    fi
    if ! DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"; then
        echo "error: could not install: ${missing[*]}" >&2
        exit 1
    fi
}

# qt6-tools-dev and qt6-l10n-tools build the Serbian translation of Qt's dialogs into the program;
# libfontconfig-dev lets the program read the font configuration ahead, while Qt starts.
BUILD_PACKAGES=(build-essential cmake pkg-config qt6-base-dev libgl-dev nlohmann-json3-dev libsimdjson-dev libicu-dev libfontconfig-dev fonts-inter qt6-tools-dev qt6-l10n-tools)
# The decoders of the picture formats a screen image may come in beyond PNG, JPEG, GIF, BMP and
# ICO (WebP, TIFF and others; SVG): the program and its tests load them at run time.
IMAGE_PACKAGES=(qt6-image-formats-plugins libqt6svg6)
# The fonts of the signs the program shows beyond Inter: "⧉" and a plain "🎨" / "🔒" (Symbola),
# the wide "＋" (Droid Sans Fallback), the emoji in colour where the font is there (Noto Color
# Emoji). The tests check every character of the program against the installed fonts.
FONT_PACKAGES=(fonts-noto-color-emoji fonts-symbola fonts-droid-fallback)
# The screen reader check runs the program in a private X server with its own session bus and
# accessibility bus, and reads it over AT-SPI.
TEST_PACKAGES=(googletest libgtest-dev libbenchmark-dev xvfb xdotool dbus-x11 at-spi2-core python3-pyatspi "${IMAGE_PACKAGES[@]}" "${FONT_PACKAGES[@]}")
# For running the program: the fonts and the picture decoders.
RUN_PACKAGES=("${FONT_PACKAGES[@]}" "${IMAGE_PACKAGES[@]}")
