#!/usr/bin/env bash
# The same clone set up under another HOME keeps its build: configured again
# with the fetched sources in another cache folder, the compile commands are
# the same and a built library has nothing to do.
#
#   build_flags_test.sh DEPS_DIR
set -euo pipefail
source_root="$(cd "$(dirname "$0")/../.." && pwd)"
deps="$1"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for home in a b; do
  mkdir -p "$tmp/$home/.cache/orvane"
  ln -s "$deps" "$tmp/$home/.cache/orvane/deps"
done
build="$tmp/build"
configure() {
  cmake -S "$source_root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORVANE_BUILD_TESTS=OFF \
    -DORVANE_DEPS_DIR="$tmp/$1/.cache/orvane/deps" >"$tmp/configure.log" 2>&1 ||
    { cat "$tmp/configure.log"; exit 1; }
}
status=0
configure a
cp "$build/compile_commands.json" "$tmp/commands-a.json"
cmake --build "$build" --target orvane_mlkem >/dev/null
configure b
if ! cmp -s "$tmp/commands-a.json" "$build/compile_commands.json"; then
  echo "the compile commands changed with the cache folder:"
  diff "$tmp/commands-a.json" "$build/compile_commands.json" | head -n 6 || true
  status=1
fi
# The globs are checked on every build, so the build is run, not dry-run.
again=$(ninja -C "$build" orvane_mlkem 2>&1) || { echo "the build failed: $again"; exit 1; }
if grep -q "Building" <<<"$again"; then
  echo "the library is built again: $(grep -m 3 Building <<<"$again")"
  status=1
fi
exit $status
