"""Starts a throwaway orvane-server, signs an account up, and runs the sync library's
AccountServer tests against it with the address, CA and token in their environment.
Arguments: orvane-server, the source root, the sync library's test program."""
import os
import subprocess
import sys

program, root, tests = sys.argv[1:4]
sys.path.insert(0, os.path.join(root, "app", "server", "tests"))
import server_fixture  # noqa: E402

with server_fixture.Server(program, root) as server:
    account = server.sign_up("two-computers@example.org")
    other = server.sign_up("someone-else@example.org")
    env = dict(os.environ,
               ORVANE_BACKEND_URL=f"https://{server.host}:{server.port}",
               ORVANE_BACKEND_ANON_KEY=server.anon,
               ORVANE_BACKEND_CA=os.path.join(server.data, "tls", "ca.pem"),
               ORVANE_TEST_ACCOUNT_TOKEN=account.access,
               ORVANE_TEST_ACCOUNT_USER=account.user_id,
               ORVANE_TEST_OTHER_TOKEN=other.access,
               ORVANE_TEST_EXPIRED_TOKEN=server.expired_token(account))
    run = subprocess.run([tests, "--gtest_filter=AccountServer.*"],
                         env=env, capture_output=True, text=True, timeout=110)
    sys.stdout.write(run.stdout)
    sys.stderr.write(run.stderr)
    if run.returncode != 0 or "[  PASSED  ] 5 tests." not in run.stdout:
        sys.exit(run.returncode or 1)
print("ok")
