#!/usr/bin/env bash
# scripts/run on a tree of its own: without a desktop it stops before it sets
# up or builds anything; with one it configures no test and no benchmark,
# needs none of their packages, builds orvane-todo and orvane-invoke and
# starts the program with its arguments. The set-up and the build are
# stand-ins; the configure is CMake's own.
#
#   run_script_test.sh DEPS_DIR
set -euo pipefail
source_root="$(cd "$(dirname "$0")/../.." && pwd)"
deps="$1"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

tree="$tmp/tree"
mkdir -p "$tree/scripts" "$tmp/bin"
for entry in "$source_root"/*; do
  [ "$(basename "$entry")" = scripts ] || ln -s "$entry" "$tree/"
done
cp "$source_root/scripts/run" "$tree/scripts/run"
printf '#!/bin/sh\necho "set-up ran" >&2\necho "%s"\n' "$deps" > "$tree/scripts/setup"
real_cmake=$(command -v cmake)
cat > "$tmp/bin/cmake" <<EOF
#!/bin/sh
echo "\$*" >> "$tmp/cmake.log"
case " \$* " in *" --build "*) exit 0 ;; esac
exec "$real_cmake" "\$@"
EOF
chmod +x "$tree/scripts/setup" "$tmp/bin/cmake"
build="$tmp/build"
mkdir -p "$build/app/shell"
printf '#!/bin/sh\necho "started $*"\n' > "$build/app/shell/orvane-todo"
chmod +x "$build/app/shell/orvane-todo"
touch "$tmp/cmake.log"

status=0
fail() { echo "$*"; status=1; }

if out=$(env -u DISPLAY -u WAYLAND_DISPLAY PATH="$tmp/bin:$PATH" ORVANE_RUN_BUILD_DIR="$build" \
    "$tree/scripts/run" 2>&1); then
  fail "scripts/run went on without a desktop session"
fi
grep -q "no desktop session" <<<"$out" || fail "no word of the missing desktop session: $out"
grep -q "set-up ran" <<<"$out" && fail "scripts/run set up before it looked for a desktop"
[ -s "$tmp/cmake.log" ] && fail "scripts/run configured or built before it looked for a desktop"

out=$(env -u WAYLAND_DISPLAY DISPLAY=:orvane-test PATH="$tmp/bin:$PATH" ORVANE_RUN_BUILD_DIR="$build" \
  "$tree/scripts/run" --in-tray 2>&1) || fail "scripts/run failed: $out"
grep -qx "started --in-tray" <<<"$out" || fail "the program did not start with its arguments: $out"
built=$(grep -- "--build" "$tmp/cmake.log" || true)
for program in orvane-todo orvane-invoke; do
  grep -q -- "--target.* $program\( \|$\)" <<<"$built" || fail "scripts/run does not build $program: $built"
done
[ -f "$build/build.ninja" ] || fail "the tree was not configured: $(cat "$tmp/cmake.log")"
if [ -f "$build/build.ninja" ]; then
  targets=$(ninja -C "$build" -t targets all | cut -d: -f1)
  for program in orvane-todo orvane-invoke; do
    grep -qx "$program" <<<"$targets" || fail "the configured tree has no $program"
  done
  stray=$(grep -E '(^|/)(orvane_[a-z_]+_tests|bench_[a-z_]+)$' <<<"$targets" || true)
  [ -z "$stray" ] || fail "the run build configures tests or benchmarks: $(head -n 3 <<<"$stray")"
  [ -f "$build/CTestTestfile.cmake" ] && fail "the run build registers tests"
  needs=$(grep -E '^(GTest_DIR|GMock_DIR|benchmark_DIR|HTTPLIB_FOUND|ORVANE_CMARK|ORVANE_AGE)[:=]' \
    "$build/CMakeCache.txt" || true)
  [ -z "$needs" ] || fail "the run build looks for a package only the tests use: $needs"
fi
exit $status
