#!/usr/bin/env bash
# Builds the picture programs and writes a PNG of every widget and dialog, filled with
# representative values, into build/screenshots/ (offscreen, no desktop needed).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build"
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target zsieve-screenshots zsieve-manager-screenshots zsieve-editor-screenshots zsieve-vacation-screenshots --parallel "$(nproc)"
rm -rf "$build/screenshots"
QT_QPA_PLATFORM=offscreen "$build/examples/screenshots/zsieve-screenshots" "$build/screenshots"
# The server tree is shown over test servers and accounts on a private session bus.
QT_QPA_PLATFORM=offscreen dbus-run-session -- "$build/tests/ui/manager/zsieve-manager-screenshots" "$build/screenshots"
# The out-of-office dialog over the same kind of servers and accounts.
QT_QPA_PLATFORM=offscreen dbus-run-session -- "$build/tests/ui/vacation/zsieve-vacation-screenshots" "$build/screenshots"
# The text editor, its bars, templates and a help tab served from 127.0.0.1.
QT_QPA_PLATFORM=offscreen "$build/tests/ui/editor/screenshots/zsieve-editor-screenshots" "$build/screenshots"
