#!/usr/bin/env bash
# Shows the whole system at work. Installs and builds what is missing, starts a private
# Dovecot ManageSieve server on 127.0.0.1 whose demo account alice/alicepw holds a few
# scripts, and opens the desktop example host on that account. On a machine without a
# display the host runs under Xvfb, walks through its main steps by itself and saves a
# picture of each into build/screenshots/. Then the command-line example uploads the sample
# script and makes it active, lists the scripts and fetches the sample back. The server is
# stopped at the end, also when a step fails.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build"
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target zsieve-test-server zsieve-client zsieve-host >/dev/null

work=$(mktemp -d)
"$build/tests/support/zsieve-test-server" --ready-file "$work/ready" >"$work/server.log" 2>&1 &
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
  printf 'alicepw\n' | "$build/examples/sieveclient/zsieve-client" --ca-file "$certificate" --password-stdin "$@"
}

echo "== the demo account's scripts: old-rules, spam and mailing-lists (active)"
demo="$root/examples/sievehost/demo"
client put "$url/old-rules" "$demo/old-rules.sieve" >/dev/null
client put "$url/spam" "$demo/spam.sieve" >/dev/null
client put "$url/mailing-lists" "$demo/mailing-lists.sieve" --activate >/dev/null

# The host offers its account's settings on a session bus of its own, as a mail program does
# on the desktop's; the password goes in on standard input.
host_command=(dbus-run-session -- "$build/examples/sievehost/zsieve-host" --ca-file "$certificate" --password-stdin)
if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
  echo "== the desktop host on alice@$host:$port; quit it to go on"
  printf 'alicepw\n' | "${host_command[@]}" "alice@$host:$port"
else
  echo "== no display: the host runs under Xvfb and saves a picture of each main step"
  mkdir -p "$build/screenshots"
  # The tour ends itself when a step does not finish within a minute; the limit here is for a
  # host that cannot even start.
  printf 'alicepw\n' | timeout 600 xvfb-run -a -s "-screen 0 1280x1024x24" \
    "${host_command[@]}" --screenshots "$build/screenshots" "alice@$host:$port"
fi

echo "== upload examples/sieveclient/sample.sieve as \"sample\" and activate it"
client put "$url/sample" "$root/examples/sieveclient/sample.sieve" --activate
echo "== the scripts on the server (* marks the active one)"
client list "$url"
echo "== \"sample\" fetched back"
client get "$url/sample"
