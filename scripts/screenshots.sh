#!/usr/bin/env bash
# Builds the picture programs and writes a PNG of every widget and dialog, filled with
# representative values, into build/screenshots/ (offscreen, no desktop needed).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build"
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target zsieve-screenshots zsieve-manager-screenshots --parallel "$(nproc)"
rm -rf "$build/screenshots"
QT_QPA_PLATFORM=offscreen "$build/examples/screenshots/zsieve-screenshots" "$build/screenshots"
# The server tree is shown over test servers and accounts on a private session bus.
QT_QPA_PLATFORM=offscreen dbus-run-session -- "$build/tests/ui/manager/zsieve-manager-screenshots" "$build/screenshots"
