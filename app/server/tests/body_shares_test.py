#!/usr/bin/env python3
"""One address cannot take the body budget. A body holds the budget by the bytes it has sent, not
by the length it announces, so many connections of one address announcing large bodies and
trickling them leave everyone else's pushes answered; what one address really sends is bounded by
its own share, and what one account sends by its share; a body coming slower than the floor rate is answered 408 long before its deadline;
a body without the API key is refused before it is read."""
import select
import socket
import sys
import time

from server_fixture import Server, answer_of

program, root = sys.argv[1], sys.argv[2]
KIB = 1024
BODY_SECONDS = 30

with Server(program, root, ["--setting", f"body_limit_bytes={256 * KIB}",
                            "--setting", f"body_memory_bytes={1024 * KIB}",
                            "--setting", f"body_memory_per_address={256 * KIB}",
                            "--setting", f"body_memory_per_group={512 * KIB}",
                            "--setting", f"body_memory_per_account={384 * KIB}",
                            "--setting", "body_floor_bytes_per_second=1000",
                            "--setting", "body_floor_after_seconds=2",
                            "--setting", f"body_seconds={BODY_SECONDS}"]) as srv:
    a = srv.sign_up("a@example.org")

    def tls(source):
        raw = socket.create_connection((srv.host, srv.port), timeout=BODY_SECONDS / 2, source_address=(source, 0))
        raw.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        return srv.tls.wrap_socket(raw, server_hostname=srv.host)

    def start_body(source, length, apikey=None, go_on=False):
        """A request's head; with `go_on`, it asks to be told to go on and reads that answer, so
        that what is read next is the server's answer to the body."""
        s = tls(source)
        s.sendall((f"POST /rest/v1/rpc/orvane_sync_pull HTTP/1.1\r\nHost: {srv.host}\r\n"
                   f"apikey: {apikey or srv.anon}\r\nAuthorization: Bearer {a.access}\r\n"
                   f"Content-Type: application/json\r\nContent-Length: {length}\r\n"
                   + ("Expect: 100-continue\r\n" if go_on else "") + "\r\n").encode())
        if go_on:
            assert answer_of(s).startswith("HTTP/1.1 100")
        return s

    def push(source):
        with tls(source) as s:
            body = b'{"p_ops": []' + b" " * (200 * KIB) + b"}"
            s.sendall((f"POST /rest/v1/rpc/orvane_sync_push HTTP/1.1\r\nHost: {srv.host}\r\napikey: {srv.anon}\r\n"
                       f"Authorization: Bearer {a.access}\r\nContent-Type: application/json\r\n"
                       f"Content-Length: {len(body)}\r\n\r\n").encode() + body)
            return answer_of(s)

    # Announced and never sent: 17 lengths of the most a body may be, four times the budget.
    announced = [start_body("127.0.0.2", 256 * KIB) for _ in range(17)]
    for s in announced:
        s.sendall(b"{")
    told = push("127.0.1.1")
    assert told.startswith("HTTP/1.1 200"), told
    for s in announced:
        s.close()

    def one_refused(sources):
        """Two bodies of 200 KiB sent at once from `sources`: whichever the server reads last passes
        the share they are both counted in and is answered, the other still waits for its rest."""
        both = [start_body(source, 256 * KIB, go_on=True) for source in sources]
        for s in both:
            s.sendall(b"{" + b" " * (200 * KIB))
        ready = select.select(both, [], [], BODY_SECONDS / 2)[0]
        assert ready, "neither body was refused"
        told = answer_of(ready[0])
        assert told.startswith("HTTP/1.1 503") and "Retry-After: 1" in told, told
        return both

    # Sent for real: one address's two bodies pass its share, while another group's still fits.
    held = one_refused(["127.0.0.3", "127.0.0.3"])
    told = push("127.0.2.1")
    assert told.startswith("HTTP/1.1 200"), told
    for s in held:
        s.close()

    # One account's large bodies from two groups: the two pass the account's share.
    for s in one_refused(["127.0.0.6", "127.0.5.1"]):
        s.close()

    # A trickle: a byte every 0.2 s is cut off by the floor, not held until the body's deadline.
    with start_body("127.0.0.4", 256 * KIB) as s:
        started = time.monotonic()
        answer = b""
        # The next byte goes only after the answer had its chance to arrive: a byte sent after the
        # server answered and closed can fail the send before its answer is read.
        while time.monotonic() - started < BODY_SECONDS:
            if s.pending() or select.select([s], [], [], 0.2)[0]:
                try:
                    chunk = s.recv(65536)
                except OSError:
                    break
                answer += chunk
                if not chunk or b"\r\n\r\n" in answer:
                    break
                continue
            try:
                s.sendall(b" ")
            except OSError:
                break
        took = time.monotonic() - started
        assert took < BODY_SECONDS / 2, f"a trickled body was held {took:.1f} s"
        assert answer.startswith(b"HTTP/1.1 408") and b"slower than 1000 bytes a second" in answer, answer

    # Without the key nothing of the body is waited for.
    with start_body("127.0.0.5", 256 * KIB, apikey="not the key") as s:
        told = answer_of(s)
        assert told.startswith("HTTP/1.1 401"), told

print("body shares: ok")
