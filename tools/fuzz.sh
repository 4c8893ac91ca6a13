#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs one of them for a given time.
# Usage: tools/fuzz.sh read_document|consultation [SECONDS]
# Found crashes are written to build-fuzz/crashes/; the corpus grows in build-fuzz/corpus/<target>.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
target=${1:?target: read_document or consultation}
seconds=${2:-600}
source "$root/scripts/deps.sh"
install_missing clang "${BUILD_PACKAGES[@]}"
build="$root/build-fuzz"
if [ ! -f "$build/CMakeCache.txt" ]; then
    CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DKVARELO_FUZZ=ON -DKVARELO_TESTS=OFF
fi
cmake --build "$build" --target "kvarelo_fuzz_$target" -j"${FUZZ_BUILD_JOBS:-$(nproc)}"
corpus="$build/corpus/$target"
mkdir -p "$corpus" "$build/crashes"
# Seed with the program's own documents.
cp -n "$root"/fuzz/seeds/*.json "$corpus"/ 2>/dev/null || true
"$build/fuzz/kvarelo_fuzz_$target" "$corpus" -max_total_time="$seconds" -max_len=65536 \
    -artifact_prefix="$build/crashes/" -print_final_stats=1
