#!/usr/bin/env python3
"""What is held is measured by what moves. Places: connections whose heads are begun and never
finished are idle, and one address holding more of them than an office behind another address
holds kept-alive connections is the group newcomers take from: the office's all stay. Bodies: bodies without
a user's token larger than the small anonymous share are refused at once, so a few networks
cannot hold the budget with none; a body sent fast and then stalled is answered 408 once a window
passes without the floor's worth, not held to its deadline. Answers: a reader that stalls holds
only what is not yet written, and once it reads slower than the floor, a newcomer finding no room
ends it instead of being answered 503."""
import select
import socket
import sys
import time

from server_fixture import FastConnection, Server, answer_of

program, root = sys.argv[1], sys.argv[2]
KIB, MIB = 1024, 1024 * 1024
BODY_SECONDS = 30


def tls(srv, source, receive_buffer=None):
    raw = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    if receive_buffer:
        raw.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, receive_buffer)
    raw.settimeout(BODY_SECONDS)
    raw.bind((source, 0))
    raw.connect((srv.host, srv.port))
    raw.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
    return srv.tls.wrap_socket(raw, server_hostname=srv.host)


def request(srv, path, token, length, extra=""):
    return (f"POST {path} HTTP/1.1\r\nHost: {srv.host}\r\napikey: {srv.anon}\r\n"
            f"Authorization: Bearer {token or srv.anon}\r\nContent-Type: application/json\r\n"
            f"Content-Length: {length}\r\n{extra}\r\n").encode()


# Places: 12 begun heads from one address, then an office's 8 kept-alive connections: all 20 held.
with Server(program, root, ["--setting", "connections=20", "--setting", "connections_per_address=20",
                            "--setting", "connections_per_group=20", "--setting", "connections_reserved=0",
                            "--setting", "connections_reserved_below=2",
                            "--setting", "connections_reserved_group_below=2",
                            "--setting", "connections_group_floor=4", "--setting", "head_seconds=60",
                            "--setting", "idle_seconds=120"]) as srv:
    a = srv.sign_up("a@example.org")
    srv.kept.close()
    srv.kept = None
    begun = []
    for _ in range(12):
        s = tls(srv, "127.0.9.1")
        s.sendall(b"GET /rest/v1/orvane_sync_devices HTTP/1.1\r\n")
        begun.append(s)
    office = [FastConnection(srv.host, srv.port, context=srv.tls, timeout=10, source_address=("127.0.1.1", 0))
              for _ in range(8)]
    devices = "/rest/v1/orvane_sync_devices?select=device_id"
    for conn in office:
        assert srv.call("GET", devices, a.access, conn=conn)[0] == 200
    newcomers = [FastConnection(srv.host, srv.port, context=srv.tls, timeout=10,
                                source_address=(f"127.0.{20 + n}.1", 0)) for n in range(4)]
    for conn in newcomers:
        assert srv.call("GET", devices, a.access, conn=conn)[0] == 200, "a newcomer gets a place"
    for n, conn in enumerate(office):
        try:
            status = srv.call("GET", devices, a.access, conn=conn)[0]
        except OSError as e:
            raise AssertionError(f"the office's connection {n} was closed for a newcomer: {e}")
        assert status == 200, status
    closed = 0
    for s in begun:
        s.settimeout(0.5)
        try:
            closed += s.recv(1) == b""
        except OSError as e:
            closed += not isinstance(e, (socket.timeout, TimeoutError))
        s.close()
    assert closed == 4, f"{closed} begun heads were given up for 4 newcomers"
    for conn in office + newcomers:
        conn.close()

# Bodies.
with Server(program, root, ["--setting", f"body_limit_bytes={256 * KIB}",
                            "--setting", f"body_memory_bytes={1024 * KIB}",
                            "--setting", f"body_memory_per_address={256 * KIB}",
                            "--setting", f"body_memory_per_group={512 * KIB}",
                            "--setting", f"body_memory_per_account={384 * KIB}",
                            "--setting", f"body_memory_anonymous_per_address={32 * KIB}",
                            "--setting", f"body_memory_anonymous_per_group={64 * KIB}",
                            "--setting", "body_floor_bytes_per_second=1000",
                            "--setting", "body_floor_after_seconds=2",
                            "--setting", f"body_seconds={BODY_SECONDS}"]) as srv:
    a = srv.sign_up("a@example.org")
    push = b'{"p_ops": []' + b" " * (200 * KIB) + b"}"

    def pushed(source):
        with tls(srv, source) as s:
            s.sendall(request(srv, "/rest/v1/rpc/orvane_sync_push", a.access, len(push)) + push)
            return answer_of(s)

    # With no account, from two addresses in each of four /24s, two connections each: every body
    # but its last byte, then nothing.
    held = []
    for group in range(1, 5):
        for host in (1, 2):
            for _ in range(2):
                s = tls(srv, f"127.0.{group}.{host}")
                s.sendall(request(srv, "/rest/v1/rpc/orvane_sync_pull", None, 256 * KIB, "Expect: 100-continue\r\n"))
                held.append(s)
    for s in held:
        told = answer_of(s)
        assert told.startswith("HTTP/1.1 413"), f"a body past the anonymous share was waited for: {told}"
        s.close()
    told = pushed("127.0.9.1")
    assert told.startswith("HTTP/1.1 200"), told

    # Sent fast, then stalled: answered once a window passes, not at the body's deadline.
    with tls(srv, "127.0.5.1") as s:
        s.sendall(request(srv, "/rest/v1/rpc/orvane_sync_push", a.access, 256 * KIB) + b"{" + b" " * (200 * KIB))
        started = time.monotonic()
        ready = select.select([s], [], [], BODY_SECONDS)[0]
        took = time.monotonic() - started
        assert ready and took < BODY_SECONDS / 2, f"a stalled body was held {took:.1f} s"
        told = answer_of(s)
        assert told.startswith("HTTP/1.1 408") and "slower than 1000 bytes a second" in told, told

# Answers: a's pull page is 3 MiB and b's 2 MiB, in a budget of 4 MiB.
with Server(program, root, ["--setting", f"answer_memory_bytes={4 * MIB}",
                            "--setting", f"answer_memory_per_address={4 * MIB}",
                            "--setting", f"answer_memory_per_group={4 * MIB}",
                            "--setting", f"answer_memory_per_account={4 * MIB}",
                            "--setting", "answer_memory_reserved=0",
                            "--setting", f"answer_floor_bytes_per_second={64 * KIB}",
                            "--setting", "answer_floor_seconds=1", "--setting", "idle_seconds=60"]) as srv:
    a, b = srv.sign_up("a@example.org"), srv.sign_up("b@example.org")
    for account, name, pushes in ((a, "dev-a", 6), (b, "dev-b", 4)):
        srv.register_device(account, name)
        for batch in range(pushes):
            ops = [{"device_id": name, "op_id": f"big-{batch}-{i}", "list_id": "global", "epoch": 1,
                    "hlc": f"{batch:010d}-{i:04d}-{name}", "ciphertext": "A" * (MIB // 8 - 512), "sig": "c2ln"}
                   for i in range(4)]
            status, answer = srv.call("POST", "/rest/v1/rpc/orvane_sync_push", account.access, body={"p_ops": ops})
            assert status == 200 and answer["ok"], (status, answer)
    pull = b'{"p_after": 0, "p_limit": 2000}'
    reader = tls(srv, "127.0.1.1", receive_buffer=4096)
    reader.sendall(request(srv, "/rest/v1/rpc/orvane_sync_pull", a.access, len(pull)) + pull)
    assert reader.recv(4096).startswith(b"HTTP/1.1 200")
    time.sleep(2)  # more than the window, with nothing more read
    conn = FastConnection(srv.host, srv.port, context=srv.tls, timeout=30, source_address=("127.0.2.1", 0))
    status, page = srv.call("POST", "/rest/v1/rpc/orvane_sync_pull", b.access, raw=pull, conn=conn)
    assert status == 200 and len(page) == 16, status
    conn.close()
    # The stalled reader's answer was ended for it.
    got = 0
    reader.settimeout(10)
    try:
        while chunk := reader.recv(65536):
            got += len(chunk)
    except OSError:
        pass
    assert got < 3 * MIB, f"the stalled reader still got its whole answer ({got} bytes)"
    reader.close()

print("idle holds: ok")
