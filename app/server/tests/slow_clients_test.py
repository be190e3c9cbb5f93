#!/usr/bin/env python3
"""Slow and heavy clients cannot hold the listener. A head sent a byte at a time, and a body
(chunked or with a length) sent the same way, are cut off at their deadline in all, whatever the
pace of each read. Many addresses of one group (one /24) take only the group's share of the
connections, and the last places are kept for addresses that hold few: with 700 idle
connections from 50 addresses of 127.0.1-5.x, a client from 127.0.9.1 still signs up and in.
Bodies in flight have a memory budget: a body that does not fit by the bytes read, with a length
or chunked, is answered 503 with Retry-After, and fits again once the others are gone."""
import select
import socket
import ssl
import sys
import time

from server_fixture import FastConnection, Server, answer_of

program, root = sys.argv[1], sys.argv[2]
KIB = 1024
DEADLINE = 3  # seconds for a head and for a body, lowered from the defaults for the test


def closed_within(sock, trickle, seconds):
    """Sends a byte of `trickle` every 0.2 s until the server closes; what it answered and when,
    or None when it still held the connection after `seconds`."""
    start = time.monotonic()
    answer = b""
    sock.setblocking(False)
    for byte in trickle:
        if time.monotonic() - start > seconds:
            return None
        # Readable may be no more than a TLS session ticket.
        if select.select([sock], [], [], 0.2)[0]:
            try:
                chunk = sock.recv(65536)
                answer += chunk
                if not chunk or answer.endswith(b"}"):
                    return time.monotonic() - start, answer
            except ssl.SSLWantReadError:
                pass
            except OSError:
                return time.monotonic() - start, answer
        try:
            sock.sendall(bytes([byte]))
        except ssl.SSLWantWriteError:
            pass
        except OSError:
            return time.monotonic() - start, answer
    return None


with Server(program, root, ["--setting", f"head_seconds={DEADLINE}", "--setting", f"body_seconds={DEADLINE}",
                            "--setting", "handshake_seconds=60", "--setting", f"body_limit_bytes={512 * KIB}",
                            "--setting", f"body_memory_bytes={1024 * KIB}"]) as srv:
    a = srv.sign_up("a@example.org")

    def tls(source="127.0.0.1"):
        raw = socket.create_connection((srv.host, srv.port), timeout=30, source_address=(source, 0))
        raw.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        return srv.tls.wrap_socket(raw, server_hostname=srv.host)

    head = (f"POST /rest/v1/rpc/orvane_sync_push HTTP/1.1\r\nHost: {srv.host}\r\napikey: {srv.anon}\r\n"
            f"Authorization: Bearer {a.access}\r\nContent-Type: application/json\r\n")
    forever = b"x" * 10000
    for what, start, trickle in [
            ("head", b"GET /rest/v1/profiles HTTP/1.1\r\n", b"X-Slow: " + forever),
            ("chunked body", (head + "Transfer-Encoding: chunked\r\n\r\n").encode(), b"1\r\n \r\n" * 10000),
            ("body with a length", (head + "Content-Length: 100000\r\n\r\n").encode(), b" " * 10000)]:
        with tls() as s:
            s.sendall(start)
            held = closed_within(s, trickle, 4 * DEADLINE)
            assert held is not None, f"a trickled {what} still held its connection after {4 * DEADLINE} s"
            took, answer = held
            assert took >= DEADLINE - 0.5, (what, took)
            assert not answer or answer.startswith(b"HTTP/1.1 408"), (what, answer)

    # 14 idle connections from each of 50 addresses in five groups.
    idle = []
    for group in range(1, 6):
        for host in range(1, 11):
            for _ in range(14):
                s = socket.create_connection((srv.host, srv.port), timeout=30, source_address=(f"127.0.{group}.{host}", 0))
                idle.append(s)
    srv.kept = FastConnection(srv.host, srv.port, context=srv.tls, timeout=30, source_address=("127.0.9.1", 0))
    b = srv.sign_up("b@example.org")
    status, answer = srv.call("POST", "/auth/v1/token?grant_type=password", "",
                              body={"email": "b@example.org", "password": "correct horse 1"})
    assert status == 200 and answer["access_token"], (status, answer)
    for s in idle:
        s.close()
    srv.kept = None

    # Bodies in flight: two that have sent 400 KiB of their 450 KiB (each told to go on) fill most of
    # the 1 MiB budget until their body deadline, which the next requests come well within.
    def start_body(length, source):
        s = tls(source)
        s.sendall((head + f"Content-Length: {length}\r\nExpect: 100-continue\r\n\r\n").encode())
        return s

    holding = [start_body(450 * KIB, f"127.0.0.{n}") for n in (2, 3, 4)]
    for s in holding:
        assert answer_of(s).startswith("HTTP/1.1 100"), "a body holds by what it sent, not by its length"
    for s in holding:
        s.sendall(b"{" + b" " * (400 * KIB - 1))
    # Whichever of the three the server reads last passes the budget and is told so; the two others
    # hold theirs until their body deadline.
    ready = select.select(holding, [], [], 2 * DEADLINE)[0]
    assert ready, "none of three bodies of 400 KiB was refused"
    told = answer_of(ready[0])
    assert told.startswith("HTTP/1.1 503") and "Retry-After: 1" in told, told
    ready[0].close()
    holding.remove(ready[0])
    # Chunked, it is counted as it comes: refused once it passes what is left.
    with tls("127.0.0.5") as s:
        s.sendall((head + "Transfer-Encoding: chunked\r\n\r\n").encode())
        chunk = b"%x\r\n%s\r\n" % (64 * KIB, b" " * (64 * KIB))
        # Refused at once once past the budget, not told the body took too long at its deadline.
        for _ in range(8):
            s.sendall(chunk)
        told = answer_of(s)
        assert told.startswith("HTTP/1.1 503") and "Retry-After: 1" in told, told
    for s in holding:
        s.close()
    # Once those are gone, the same body fits.
    body = b'{"p_ops": []' + b" " * (400 * KIB - 13) + b"}"
    for _ in range(50):
        status, answer = srv.call("POST", "/rest/v1/rpc/orvane_sync_push", a.access, raw=body)
        if status != 503:
            break
        time.sleep(0.1)
    assert status == 200 and answer["ok"], (status, answer)

print("slow clients: ok")
