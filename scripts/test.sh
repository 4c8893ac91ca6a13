#!/usr/bin/env bash
# Builds Kvarelo with its tests and benchmarks (installing what is missing) and runs every test;
# then builds the core, the views and their tests again with AddressSanitizer and
# UndefinedBehaviorSanitizer in a folder of their own and runs those too (the views offscreen);
# last it runs the screen reader check, the program in a private X server with its own session
# and accessibility buses. Any failure or sanitizer report fails the run.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/deps.sh"
install_missing "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${RUN_PACKAGES[@]}"
jobs="$(nproc)"

build="$root/build-tests"
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKVARELO_TESTS=ON
fi
cmake --build "$build" -j"$jobs"
(cd "$build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$jobs")

sanitized="$root/build-sanitize"
cmake -S "$root" -B "$sanitized" -DCMAKE_BUILD_TYPE=Debug -DKVARELO_TESTS=ON -DKVARELO_UI=ON \
    -DKVARELO_SANITIZE=ON >/dev/null
cmake --build "$sanitized" --target kvarelo_core_tests kvarelo_ui_tests -j"$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Leaks that belong to the system's libraries (fonts, the platform plugin), not to the program.
export LSAN_OPTIONS="suppressions=$root/tests/sanitizer/lsan.supp:print_suppressions=0"
(cd "$sanitized" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$jobs")

# The check starts Xvfb, a session bus and the accessibility bus of its own and ends them by their
# process ids, also when it fails or runs out of time (it gives up by itself after 180 s; the
# timeout here is the last resort).
echo "Screen reader check"
if ! timeout --kill-after=20 300 /usr/bin/python3 "$root/tests/ui/shell/screen_reader_check.py" \
        "$build/kvarelo"; then
    echo "error: the screen reader check failed" >&2
    exit 1
fi
