#!/usr/bin/env bash
# Builds the picture program and writes a PNG of every widget and dialog, filled with
# representative values, into build/screenshots/ (offscreen, no desktop needed).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build"
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target zsieve-screenshots --parallel "$(nproc)"
rm -rf "$build/screenshots"
QT_QPA_PLATFORM=offscreen "$build/examples/screenshots/zsieve-screenshots" "$build/screenshots"
