"""Starts a throwaway orvane-server on a fixed free port, signs two accounts up, and runs the
sync library's LiveServer tests against it. When a test prints "@@restart", the server is
killed and started again on the same port, and the file the test waits for is made.
Arguments: orvane-server, the source root, the sync library's test program."""
import os
import socket
import subprocess
import sys
import tempfile

program, root, tests = sys.argv[1:4]
sys.path.insert(0, os.path.join(root, "app", "server", "tests"))
import server_fixture  # noqa: E402

with socket.socket() as probe:
    probe.bind(("127.0.0.1", 0))
    port = probe.getsockname()[1]

with server_fixture.Server(program, root, ["--port", str(port)]) as server, \
        tempfile.TemporaryDirectory(prefix="orvane-live-test-") as scratch:
    account = server.sign_up("live-one@example.org")
    other = server.sign_up("live-two@example.org")
    restarted = os.path.join(scratch, "restarted")
    env = dict(os.environ,
               ORVANE_BACKEND_URL=f"https://{server.host}:{server.port}",
               ORVANE_BACKEND_ANON_KEY=server.anon,
               ORVANE_BACKEND_CA=os.path.join(server.data, "tls", "ca.pem"),
               ORVANE_TEST_ACCOUNT_TOKEN=account.access,
               ORVANE_TEST_ACCOUNT_USER=account.user_id,
               ORVANE_TEST_OTHER_USER=other.user_id,
               ORVANE_TEST_EXPIRED_TOKEN=server.expired_token(account),
               ORVANE_TEST_RESTARTED=restarted)
    run = subprocess.Popen([tests, "--gtest_filter=LiveServer.*"], env=env, stdout=subprocess.PIPE, text=True)
    out = []
    for line in run.stdout:
        out.append(line)
        if line.strip() == "@@restart":
            server.kill_server()
            server.start()
            assert server.port == port, (server.port, port)
            open(restarted, "w").close()
    code = run.wait(timeout=110)
    sys.stdout.write("".join(out))
    if code != 0 or "[  PASSED  ] 5 tests." not in "".join(out):
        sys.exit(code or 1)
print("ok")
