#!/usr/bin/env bash
# Shows the ManageSieve client at work: builds the example host program, starts a private
# Dovecot ManageSieve server on 127.0.0.1 with the demo account alice/alicepw, uploads the
# sample script with the example and makes it active, lists the scripts, fetches the script
# back, and stops the server again.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" --target zsieve-test-server zsieve-client >/dev/null

work=$(mktemp -d)
"$root/build/tests/support/zsieve-test-server" --ready-file "$work/ready" >"$work/server.log" 2>&1 &
server=$!
cleanup() {
  kill "$server" 2>/dev/null || true
  wait "$server" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The server writes host, port and certificate once it listens (at most 30 s).
for _ in $(seq 1 300); do
  [[ -s "$work/ready" ]] && break
  if ! kill -0 "$server" 2>/dev/null; then
    cat "$work/server.log" >&2
    exit 1
  fi
  sleep 0.1
done
if [[ ! -s "$work/ready" ]]; then
  echo "the server did not start in time" >&2
  exit 1
fi
read -r host port certificate <"$work/ready"

url="sieve://alice@$host:$port"
client() {
  # The password goes in on standard input, not on the command line.
  printf 'alicepw\n' | "$root/build/examples/sieveclient/zsieve-client" --ca-file "$certificate" --password-stdin "$@"
}

echo "== upload examples/sieveclient/sample.sieve as \"sample\" and activate it"
client put "$url/sample" "$root/examples/sieveclient/sample.sieve" --activate
echo "== the scripts on the server (* marks the active one)"
client list "$url"
echo "== \"sample\" fetched back"
client get "$url/sample"
