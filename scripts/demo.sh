#!/usr/bin/env bash
# Sets everything up and shows the libraries at work against a local ManageSieve server.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$root/build" --parallel "$(nproc)"
echo
echo "Everything is built. The example host program comes with the ManageSieve job API;"
echo "until then this starts the local server that it will talk to (Ctrl-C stops it)."
exec "$root/build/tests/support/zsieve-test-server"
