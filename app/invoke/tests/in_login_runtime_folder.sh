#!/bin/sh
# Runs the command with a /run/user/<uid> as a login session makes it. As root, an empty one in a
# mount namespace of the command's own, so the machine's folders are left alone; otherwise this
# user's real one, which the command is told (ORVANE_TEST_REAL_LOGIN_FOLDER=1) not to change.
# Exits 77 (skipped) when neither can be had.
uid=$(id -u)
if [ "$uid" -eq 0 ] && command -v unshare >/dev/null; then
  exec unshare --mount --propagation private sh -c '
    mount -t tmpfs -o mode=0755 orvane-run /run/user || exit 77
    mkdir -m 0700 "/run/user/$(id -u)" || exit 77
    exec "$@"' sh "$@"
fi
folder=/run/user/$uid
if [ -d "$folder" ] && [ "$(stat -c '%u %a' "$folder")" = "$uid 700" ]; then
  ORVANE_TEST_REAL_LOGIN_FOLDER=1 exec "$@"
fi
echo "no login runtime folder here, and no way to make one" >&2
exit 77
