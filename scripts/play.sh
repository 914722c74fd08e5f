#!/usr/bin/env bash
# Sets up, builds and starts the game: in a window when there is a display (DISPLAY or
# WAYLAND_DISPLAY), else its console. --window or --console chooses; every other argument goes to
# the game (--script, --save, --seed).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
mode=""
args=()
for a in "$@"; do
    case "$a" in
        --window | --console) mode="$a" ;;
        *) args+=("$a") ;;
    esac
done
if [ -z "$mode" ]; then
    mode="--console"
    # A script is the console's; otherwise a display means the window.
    script=0
    for a in "${args[@]+"${args[@]}"}"; do [ "$a" = "--script" ] && script=1; done
    if [ "$script" -eq 0 ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then mode="--window"; fi
fi
"$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" --target tidemoor
exec "$root/build/app/tidemoor" "$mode" "${args[@]+"${args[@]}"}"
