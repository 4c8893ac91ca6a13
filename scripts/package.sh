#!/usr/bin/env bash
# Builds the Debian package of Kvarelo (installing what the build needs) into build-package/.
# With --install it then installs that package, with the packages it depends on, through apt.
# Usage: scripts/package.sh [--install]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/deps.sh"
install_missing "${BUILD_PACKAGES[@]}" dpkg-dev file

build="$root/build-package"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DKVARELO_TESTS=OFF \
    -DCMAKE_INSTALL_PREFIX=/usr
cmake --build "$build" -j"$(nproc)"
(cd "$build" && cpack -G DEB)
package="$(ls -t "$build"/kvarelo_*.deb | head -n 1)"
echo "Package: $package"

if [ "${1:-}" = "--install" ]; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get install -y "$package"
fi
