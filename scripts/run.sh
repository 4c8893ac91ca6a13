#!/usr/bin/env bash
# Builds Kvarelo (installing what is missing) and starts it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/deps.sh"
install_missing "${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}"

build="$root/build"
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DKVARELO_TESTS=OFF
fi
cmake --build "$build" --target kvarelo -j"$(nproc)"
exec "$build/kvarelo"
