#!/usr/bin/env bash
# link_gate.sh MIB COMMAND...: runs a link once MIB of memory is free beyond
# what the links already running for this user (of any build on the machine)
# were promised. The build's link pool is counted when the tree is set up; a
# second build started after that takes memory the pool never saw, and two
# builds' links at once can run the machine out. A link goes at once when no
# other is running, so that a build always moves on.
set -u
need=${1:-}
if [[ ! $need =~ ^[0-9]+$ ]] || (($# < 2)); then
  echo "link_gate.sh: usage: link_gate.sh MIB COMMAND..., not '$*'" >&2
  exit 2
fi
shift
dir="${XDG_RUNTIME_DIR:-/tmp}/orvane-link-gate-$(id -u)"
mkdir -p -m 700 "$dir" 2>/dev/null
# A folder that is not this user's own cannot be trusted with the count.
if [ ! -d "$dir" ] || [ -L "$dir" ] || [ ! -O "$dir" ] || ! command -v flock >/dev/null; then
  exec "$@"
fi
ticket="$dir/$$"
trap 'rm -f "$ticket"' EXIT
trap 'exit 130' INT TERM HUP

# A ticket counts while the gate that wrote it still runs; one left by a gate
# that was killed, or whose number another process now has, is dropped.
live() {
  local args=()
  mapfile -d '' -t args 2>/dev/null <"/proc/$1/cmdline" || return 1
  [[ ${args[0]:-} == *link_gate.sh || ${args[1]:-} == *link_gate.sh ]]
}

exec 9>"$dir/lock"
while :; do
  flock 9
  promised=0
  others=0
  for f in "$dir"/[0-9]*; do
    [ -e "$f" ] || continue
    pid=${f##*/}
    if live "$pid"; then
      read -r mib <"$f" || mib=0
      promised=$((promised + ${mib:-0}))
      others=$((others + 1))
    else
      rm -f "$f"
    fi
  done
  free=$(awk '/^MemAvailable:/ { print int($2 / 1024) }' /proc/meminfo)
  if ((others == 0 || free - promised >= need)); then
    echo "$need" >"$ticket"
    flock -u 9
    break
  fi
  flock -u 9
  sleep 1
done
exec 9>&-
"$@"
