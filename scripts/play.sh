#!/usr/bin/env bash
# Sets up, builds and starts the game console. Arguments go to the game (--script, --save, --seed).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" --target tidemoor
exec "$root/build/app/tidemoor" "$@"
