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

BUILD_PACKAGES=(build-essential cmake pkg-config qt6-base-dev libgl-dev nlohmann-json3-dev libsimdjson-dev libicu-dev fonts-inter)
# The decoders of the picture formats a screen image may come in beyond PNG, JPEG, GIF, BMP and
# ICO (WebP, TIFF and others; SVG): the program and its tests load them at run time.
IMAGE_PACKAGES=(qt6-image-formats-plugins libqt6svg6)
TEST_PACKAGES=(googletest libgtest-dev libbenchmark-dev "${IMAGE_PACKAGES[@]}")
# Only for running the program: the colour emoji of a few buttons and notes ("🎨", "🔒") and
# the picture decoders.
RUN_PACKAGES=(fonts-noto-color-emoji "${IMAGE_PACKAGES[@]}")
