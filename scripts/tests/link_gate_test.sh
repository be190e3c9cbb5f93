#!/usr/bin/env bash
# The link gate against a folder of its own: a link that needs more memory
# than is free waits for the one already running and then goes, a ticket
# left by a gate that is gone is dropped, the link's exit code and arguments
# come through whole, and a first argument that is not a size is refused.
set -uo pipefail
gate="$(cd "$(dirname "$0")/../.." && pwd)/cmake/link_gate.sh"
tmp=$(mktemp -d)
export XDG_RUNTIME_DIR="$tmp/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"
tickets="$XDG_RUNTIME_DIR/orvane-link-gate-$(id -u)"
pids=()
trap 'kill "${pids[@]}" 2>/dev/null; wait 2>/dev/null; rm -rf "$tmp"' EXIT
more_than_free=$((1 << 40))

status=0
fail() { echo "$*"; status=1; }
# Polls for a file so that a slow machine waits longer rather than fails.
appears() { for _ in $(seq 600); do [ -e "$1" ] && return 0; sleep 0.1; done; return 1; }
tickets_left() { find "$tickets" -name '[0-9]*' | wc -l; }

# Bad first arguments: usage and exit 2, the command not run.
refused() {
  local out code
  out=$(bash "$gate" "$@" 2>&1 </dev/null)
  code=$?
  [ "$code" = 2 ] || fail "'$*': exit $code, not 2"
  grep -q "usage: link_gate.sh MIB COMMAND" <<<"$out" || fail "'$*': no usage line: $out"
}
refused
refused 4096
refused -Wl,--gc-sections touch "$tmp/ran"
refused 12x touch "$tmp/ran"
[ -e "$tmp/ran" ] && fail "a refused gate ran its command"

# The command's own exit code and arguments, spaces and all.
bash "$gate" 1 sh -c 'printf "%s|" "$@" >"$0"; exit 7' "$tmp/args" "a b" "" c
code=$?
[ "$code" = 7 ] || fail "the link's exit code 7 came back as $code"
[ "$(cat "$tmp/args")" = "a b||c|" ] || fail "the link's arguments changed: $(cat "$tmp/args")"

# Alone, a link goes whatever it needs, so that a build always moves on.
timeout 60 bash "$gate" "$more_than_free" true || fail "a link with no other running did not go at once"

# One link runs; a second needing more than is free waits until it ends.
bash "$gate" 1 sh -c 'touch "$0.started"; while [ ! -e "$0.end" ]; do sleep 0.1; done' "$tmp/first" &
pids+=($!)
appears "$tmp/first.started" || fail "the first link never started"
bash "$gate" "$more_than_free" touch "$tmp/second" &
second=$!
pids+=($second)
sleep 3
[ -e "$tmp/second" ] && fail "a link that needs more than is free went beside a running one"
[ "$(tickets_left)" = 1 ] || fail "expected one ticket while one link runs, found $(tickets_left)"
touch "$tmp/first.end"
if appears "$tmp/second"; then
  wait "$second" || fail "the waiting link failed"
else
  fail "the waiting link did not go once the running one ended"
fi
kill "${pids[@]}" 2>/dev/null
wait
pids=()
[ "$(tickets_left)" = 0 ] || fail "tickets were left after the links ended: $(ls "$tickets")"

# A ticket whose gate is gone, or whose number a process other than a gate
# now has, does not hold back a link, and is removed.
sh -c 'exit 0' &
gone=$!
wait "$gone"
# A process that only names the gate, as an editor open on it would.
bash -c 'sleep 300; :' edit-cmake/link_gate.sh >/dev/null 2>&1 &
other=$!
pids+=($other)
echo "$more_than_free" >"$tickets/$gone"
echo "$more_than_free" >"$tickets/$other"
timeout 60 bash "$gate" 1024 true || fail "stale tickets held back a link"
[ -e "$tickets/$gone" ] && fail "the ticket of a gate that is gone was kept"
[ -e "$tickets/$other" ] && fail "the ticket whose number another process has was kept"

# A folder that is not the user's own is not trusted; the link goes at once.
rm -rf "$tickets"
ln -s "$tmp" "$tickets"
timeout 60 bash "$gate" 1 touch "$tmp/through-link" || fail "the link did not run beside a folder it does not trust"
[ -e "$tmp/through-link" ] || fail "the command did not run"
[ -e "$tmp/lock" ] && fail "the gate kept its count in a folder behind a symbolic link"

exit $status
