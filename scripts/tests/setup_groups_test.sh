#!/usr/bin/env bash
# What scripts/setup installs for running the program holds no tool that only
# the tests use; with --tests it holds them all, and --server adds PostgreSQL.
set -euo pipefail
setup="$(dirname "$0")/../setup"
run=$("$setup" --list)
tests=$("$setup" --tests --list)
server=$("$setup" --server --list)
peers=(@openai/codex @modelcontextprotocol/sdk @noble/post-quantum ajv ajv-formats webkit2gtk-driver xvfb
       python3-selenium python3-pytest python3-icalendar python3-dateutil postgresql-15 minisign)
status=0
for p in "${peers[@]}"; do
  if grep -q "^$p\(@\|$\)" <<<"$run"; then echo "the run set-up installs $p, which only the tests use"; status=1; fi
  grep -q "^$p\(@\|$\)" <<<"$tests" || { echo "the test set-up lacks $p"; status=1; }
done
grep -qx postgresql-15 <<<"$server" || { echo "the server set-up lacks PostgreSQL"; status=1; }
grep -qx libwebkit2gtk-4.1-dev <<<"$run" || { echo "the run set-up lacks the web view"; status=1; }
exit $status
