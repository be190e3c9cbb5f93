#!/usr/bin/env bash
# When npm fails, set-up shows npm's own error lines and what to do, and the
# installs into the project's cache read the machine's npm configuration
# (where a certificate authority or a proxy is set). npm is a stand-in.
set -euo pipefail
setup="$(cd "$(dirname "$0")/.." && pwd)/setup"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/bin"
# Every package counts as installed, so that nothing reaches apt.
printf '#!/bin/sh\nprintf "install ok installed"\n' > "$tmp/bin/dpkg-query"
cat > "$tmp/bin/npm" <<EOF
#!/bin/sh
echo "\$*" >> "$tmp/npm.log"
case "\$*" in
  "config get globalconfig") echo "$tmp/machine-npmrc"; exit 0 ;;
esac
# As the real npm: --silent says nothing, not even why it failed.
case "\$*" in *--silent*) exec >/dev/null 2>&1 ;; esac
echo "some progress on standard output"
case "\$*" in
  *pack*) failure=ENOTFOUND; reason="getaddrinfo ENOTFOUND registry.npmjs.org" ;;
  *) failure=SELF_SIGNED_CERT_IN_CHAIN; reason="self-signed certificate in certificate chain" ;;
esac
echo "npm error code \$failure" >&2
echo "npm error request to https://registry.npmjs.org/ failed, reason: \$reason" >&2
exit 1
EOF
chmod +x "$tmp/bin/"*

status=0
fail() { echo "$*"; status=1; }
# fetched: the source packages already in the cache, by commas; the code npm
# fails with; a word of what to do
while read -r fetched code advice; do
  cache="$tmp/cache-$code"
  for dir in ${fetched//,/ }; do mkdir -p "$cache/deps/$dir" && touch "$cache/deps/$dir/.verified"; done
  : > "$tmp/npm.log"
  if out=$(PATH="$tmp/bin:$PATH" ORVANE_CACHE_DIR="$cache" "$setup" 2>&1); then
    fail "set-up succeeded though npm failed: $out"
  fi
  grep -q "npm error code $code" <<<"$out" || fail "npm's error is not shown: $out"
  grep -q "registry.npmjs.org/ failed" <<<"$out" || fail "npm's reason is not shown: $out"
  grep -q "$advice" <<<"$out" || fail "no word of what to do about $code ($advice): $out"
  grep -q "progress on standard output" <<<"$out" && fail "npm's progress is shown with its error: $out"
done <<'CASES'
sqlcipher-4.5.5 ENOTFOUND proxy
sqlcipher-4.5.5,pqclean-0.8.1 SELF_SIGNED_CERT_IN_CHAIN cafile
CASES
install=$(grep " install " "$tmp/npm.log" || true)
grep -q -- "--globalconfig $tmp/machine-npmrc .*--prefix $tmp/cache-SELF_SIGNED_CERT_IN_CHAIN/npm" <<<"$install" ||
  fail "the install into the cache does not read the machine's npm configuration: $install"
exit $status
