#!/usr/bin/env bash
# Starts a private ManageSieve server (Dovecot) on 127.0.0.1 with the demo accounts
# alice/alicepw and bob/bobpw, for trying the libraries out by hand. Ctrl-C stops it.
#   scripts/test-server.sh [--no-tls] [--ready-file FILE]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" --target zsieve-test-server >/dev/null
exec "$root/build/tests/support/zsieve-test-server" "$@"
