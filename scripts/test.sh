#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite: once in a normal build, once with
# AddressSanitizer and UndefinedBehaviorSanitizer. --quick skips the sanitizer build.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="$(nproc 2>/dev/null || echo 4)"
"$root/scripts/setup.sh"

suite() {  # build-dir, cmake options...
    local dir="$1"; shift
    cmake -S "$root" -B "$dir" -G Ninja "$@" >/dev/null
    cmake --build "$dir" -j "$jobs"
    (cd "$dir" && ctest --output-on-failure -j "$jobs" --timeout 300)
}

echo "== tests"
suite "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
if [ "${1:-}" != "--quick" ]; then
    echo "== tests with AddressSanitizer and UndefinedBehaviorSanitizer"
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        suite "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug -DTIDEMOOR_SANITIZE=ON -DTIDEMOOR_BENCH=OFF
fi
