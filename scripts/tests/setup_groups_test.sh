#!/usr/bin/env bash
# What scripts/setup installs for building and running the program holds no
# package that only the tests or the benchmarks use; with --tests it holds them
# all, and --server adds PostgreSQL. Every package --tests adds is named below,
# so a new one is sorted into its group on purpose.
set -euo pipefail
setup="$(dirname "$0")/../setup"
run=$("$setup" --list)
tests=$("$setup" --tests --list)
server=$("$setup" --server --list)
test_only=(
  # Built only by the tests and benchmarks (ORVANE_BUILD_TESTS).
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  # Readers and programs the tests compare against, and the welcome pictures' encoder.
  cmark age minisign webp python3-icalendar python3-dateutil python3-tz
  @openai/codex @modelcontextprotocol/sdk @noble/post-quantum ajv ajv-formats
  # What runs the tests: a private session, the browser driver on a virtual display, pytest.
  gnome-keyring dbus-daemon dbus-bin webkit2gtk-driver xvfb xauth x11-utils libxtst-dev
  python3-selenium python3-pytest python3-pytest-xdist
  postgresql-15
)
status=0
for p in "${test_only[@]}"; do
  if grep -q "^$p\(@\|$\)" <<<"$run"; then echo "the run set-up installs $p, which only the tests use"; status=1; fi
  grep -q "^$p\(@\|$\)" <<<"$tests" || { echo "the test set-up lacks $p"; status=1; }
done
while read -r p; do
  grep -qxF "$p" <<<"$run" && continue
  name="${p%@*}"
  # Not grep -q: it can end before printf has written, and pipefail then reads the broken pipe as no match.
  printf '%s\n' "${test_only[@]}" | grep -xF "$name" >/dev/null ||
    { echo "the test set-up adds $p, which this test does not know as test-only"; status=1; }
done <<<"$tests"
grep -qx postgresql-15 <<<"$server" || { echo "the server set-up lacks PostgreSQL"; status=1; }
grep -qx libwebkit2gtk-4.1-dev <<<"$run" || { echo "the run set-up lacks the web view"; status=1; }
exit $status
