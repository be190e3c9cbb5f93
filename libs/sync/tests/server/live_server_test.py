"""Starts a throwaway orvane-server on a fixed free port, signs accounts up, and runs the sync
library's LiveServer and LinkServer tests against it. A test line "@@restart" kills the server
and starts it again on the same port; "@@tamper ID COLUMN" flips one bit of that link request
column on the server, past the table's own rules, as a hostile server could; "@@expire ID" moves that
request's expiry into the past. Each is answered
by an acknowledgement file the test waits for.
Arguments: orvane-server, the source root, the sync library's test program."""
import os
import re
import socket
import subprocess
import sys
import tempfile

program, root, tests = sys.argv[1:4]
sys.path.insert(0, os.path.join(root, "app", "server", "tests"))
import server_fixture  # noqa: E402

FILTER = "LiveServer.*:LinkServer.*"
LINK_ACCOUNTS = 14

def expire(server, request_id):
    """Moves the request's expiry into the past, as the server's clock passing it would."""
    assert re.fullmatch(r"[0-9a-f-]{36}", request_id), request_id
    server.exec_admin("SET session_replication_role = replica; UPDATE orvane_link_requests "
                      f"SET expires_at = now() - interval '1 second' WHERE request_id = '{request_id}'")


with socket.socket() as probe:
    probe.bind(("127.0.0.1", 0))
    port = probe.getsockname()[1]

listed = subprocess.run([tests, f"--gtest_filter={FILTER}", "--gtest_list_tests"], capture_output=True, text=True,
                        check=True).stdout
expected = sum(1 for line in listed.splitlines() if line.startswith("  "))


def tamper(server, request_id, column, byte, mask):
    assert re.fullmatch(r"[0-9a-f-]{36}", request_id) and re.fullmatch(r"[a-z_]+", column), (request_id, column)
    byte, mask = int(byte), int(mask)
    raw = f"decode({column}, 'base64')"
    server.exec_admin(
        "SET session_replication_role = replica; "
        f"UPDATE orvane_link_requests SET {column} = translate(encode(set_byte({raw}, {byte}, get_byte({raw}, {byte}) # {mask}), "
        f"'base64'), E'\\n', '') WHERE request_id = '{request_id}'")


# Every linking account signs up from this one machine's network.
with server_fixture.Server(program, root, ["--port", str(port), "--setting", "sign_ups_per_network=100"]) as server, \
        tempfile.TemporaryDirectory(prefix="orvane-live-test-") as scratch:
    account = server.sign_up("live-one@example.org")
    other = server.sign_up("live-two@example.org")
    linking = [server.sign_up(f"link-{i}@example.org") for i in range(LINK_ACCOUNTS)]
    env = dict(os.environ,
               ORVANE_BACKEND_URL=f"https://{server.host}:{server.port}",
               ORVANE_BACKEND_ANON_KEY=server.anon,
               ORVANE_BACKEND_CA=os.path.join(server.data, "tls", "ca.pem"),
               ORVANE_TEST_ACCOUNT_TOKEN=account.access,
               ORVANE_TEST_ACCOUNT_USER=account.user_id,
               ORVANE_TEST_OTHER_USER=other.user_id,
               ORVANE_TEST_EXPIRED_TOKEN=server.expired_token(account),
               ORVANE_TEST_LINK_ACCOUNTS=";".join(f"{a.access}:{a.user_id}" for a in linking),
               ORVANE_TEST_ACK_DIR=scratch)
    run = subprocess.Popen([tests, f"--gtest_filter={FILTER}"], env=env, stdout=subprocess.PIPE, text=True)
    out, asked = [], 0
    for line in run.stdout:
        out.append(line)
        if not line.startswith("@@"):
            continue
        asked += 1
        what = line[2:].split()
        if what == ["restart"]:
            server.kill_server()
            server.start()
            assert server.port == port, (server.port, port)
        elif what[0] == "tamper":
            tamper(server, *what[1:5])
        elif what[0] == "expire":
            expire(server, what[1])
        open(os.path.join(scratch, f"ack-{asked}"), "w").close()
    code = run.wait(timeout=200)
    sys.stdout.write("".join(out))
    if code != 0 or f"[  PASSED  ] {expected} tests." not in "".join(out):
        sys.exit(code or 1)
print("ok")
