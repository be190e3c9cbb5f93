#!/usr/bin/env python3
"""Realtime sockets cannot take the server. Upgraded sockets are counted per address, per group
of addresses and in all, and a place comes back when its socket closes. A socket that has not
joined a topic under a user's token within the join time is closed with the reason. A reader
that stops reading is closed once its send queue is full, instead of the server holding all that
is sent to it. An account's broadcasts are limited per minute; past it a broadcast is refused
with the reason and reaches no one."""
import base64
import json
import os
import socket
import ssl
import struct
import sys
import threading
import time

from server_fixture import Server

program, root = sys.argv[1], sys.argv[2]
RATE = 1500  # broadcasts a minute per account; the stopped reader below needs this many to fill


class Raw:
    """A websocket on a plain TLS socket, from a chosen address, that reads only when asked."""

    def __init__(self, srv, source="127.0.0.1", receive_buffer=None):
        raw = socket.socket()
        if receive_buffer:
            raw.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, receive_buffer)
        raw.settimeout(20)
        raw.bind((source, 0))
        raw.connect((srv.host, srv.port))
        self.sock = srv.tls.wrap_socket(raw, server_hostname=srv.host)
        key = base64.b64encode(os.urandom(16)).decode()
        self.sock.sendall((f"GET /realtime/v1/websocket?apikey={srv.anon}&vsn=1.0.0 HTTP/1.1\r\nHost: {srv.host}\r\n"
                           f"Upgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: {key}\r\n"
                           "Sec-WebSocket-Version: 13\r\n\r\n").encode())
        self.pending = b""
        while b"\r\n\r\n" not in self.pending:
            chunk = self.sock.recv(65536)
            assert chunk, "the upgrade was not answered"
            self.pending += chunk
        head, _, self.pending = self.pending.partition(b"\r\n\r\n")
        self.status = int(head.split()[1])
        self.ref = 0

    def send(self, topic, event, payload):
        self.ref += 1
        text = json.dumps({"topic": "realtime:" + topic if topic != "phoenix" else topic, "event": event,
                           "payload": payload, "ref": str(self.ref)}).encode()
        mask = os.urandom(4)
        size = len(text)
        head = bytes([0x81]) + (bytes([0x80 | size]) if size < 126 else
                                bytes([0x80 | 126]) + struct.pack(">H", size) if size < 65536 else
                                bytes([0x80 | 127]) + struct.pack(">Q", size))
        self.sock.sendall(head + mask + bytes(b ^ mask[i % 4] for i, b in enumerate(text)))

    def join(self, topic, token):
        self.send(topic, "phx_join", {"config": {"broadcast": {"self": False}}, "access_token": token})

    def broadcast(self, topic, inner):
        self.send(topic, "broadcast", {"type": "broadcast", "event": "changed", "payload": inner})

    def take(self, n):
        while len(self.pending) < n:
            chunk = self.sock.recv(65536)
            if not chunk:
                raise EOFError
            self.pending += chunk
        out, self.pending = self.pending[:n], self.pending[n:]
        return out

    def recv(self):
        """The next text frame as JSON; ("close", code, reason) for a close frame; None at the end."""
        message = b""
        try:
            while True:
                first, second = self.take(2)
                size = second & 0x7F
                if size == 126:
                    size = struct.unpack(">H", self.take(2))[0]
                elif size == 127:
                    size = struct.unpack(">Q", self.take(8))[0]
                body = self.take(size)
                if first & 0x0F == 8:
                    return ("close", struct.unpack(">H", body[:2])[0] if len(body) >= 2 else None, body[2:].decode())
                if first & 0x0F in (0, 1):  # a text message may come in fragments
                    message += body
                    if first & 0x80:
                        return json.loads(message)
        except (EOFError, ConnectionError, ssl.SSLError):
            return None

    def reply(self):
        while True:
            frame = self.recv()
            if frame is None or isinstance(frame, tuple) or frame["event"] == "phx_reply":
                return frame

    def close(self):
        self.sock.close()


with Server(program, root, ["--setting", "live_sockets=5", "--setting", "live_sockets_per_address=2",
                            "--setting", "live_sockets_per_group=4", "--setting", "live_sockets_reserved=0",
                            "--setting", "live_join_seconds=2", "--setting", "live_queue_bytes=65536",
                            "--setting", f"live_broadcasts_per_minute={RATE}"]) as srv:
    a, b = srv.sign_up("a@example.org"), srv.sign_up("b@example.org")
    ua, ub = "orvane-user:" + a.user_id, "orvane-user:" + b.user_id

    def opened(source, status=101):
        live = Raw(srv, source)
        assert live.status == status, (source, live.status, status)
        if status == 101:
            live.join(ua, a.access)
            assert live.reply()["payload"]["status"] == "ok"
        return live

    def when_free(source):
        """A socket from `source` once a place closed a moment ago is given back."""
        for _ in range(50):
            live = Raw(srv, source)
            if live.status == 101:
                return live
            live.close()
            time.sleep(0.1)
        raise AssertionError(f"no place came back for {source}")

    # Two an address, four a group (127.0.0.0/24), five in all.
    held = [opened("127.0.0.1"), opened("127.0.0.1")]
    opened("127.0.0.1", 503).close()
    held += [opened("127.0.0.2"), opened("127.0.0.2")]
    opened("127.0.0.3", 503).close()
    held.append(opened("127.0.1.1"))
    opened("127.0.2.1", 503).close()
    held.pop(0).close()
    held.insert(0, when_free("127.0.0.1"))
    for live in held:
        live.close()

    # Only a socket holding a topic joined with a user's token stays past the join time.
    bare, joined, refused = when_free("127.0.0.1"), when_free("127.0.0.1"), when_free("127.0.0.2")
    joined.join(ua, a.access)
    assert joined.reply()["payload"]["status"] == "ok"
    refused.join(ua, srv.anon)
    assert refused.reply()["payload"]["status"] == "error"
    bare.send("phoenix", "heartbeat", {})
    assert bare.reply()["payload"]["status"] == "ok"
    for live in (bare, refused):
        end = live.reply()
        assert end == ("close", 1008, "no topic joined with a signed-in token"), end
    joined.send("phoenix", "heartbeat", {})
    assert joined.reply()["payload"]["status"] == "ok", "a joined socket stays open"
    for live in (bare, joined, refused):
        live.close()

    # A reader that stopped reading: what is sent to it fills its queue, and then it is closed.
    stopped = Raw(srv, "127.0.0.1", receive_buffer=4096)
    sender = when_free("127.0.0.1")
    for live in (stopped, sender):
        live.join(ua, a.access)
        assert live.reply()["payload"]["status"] == "ok"
    for n in range(RATE):
        sender.broadcast(ua, {"n": n, "filler": "x" * 6000})
    got = 0
    while (frame := stopped.recv()) is not None and not isinstance(frame, tuple):
        got += frame["event"] == "broadcast"
    assert got < RATE, f"the stopped reader was held all {got} broadcasts"
    stopped.close()
    sender.close()

    # B's broadcasts past the minute's rate are refused and reach no one.
    reader, sender = when_free("127.0.0.2"), when_free("127.0.0.2")
    for live in (reader, sender):
        live.join(ub, b.access)
        assert live.reply()["payload"]["status"] == "ok"
    # The reader reads as they come, as a client does: one that stopped is closed, as above.
    seen = []
    reading = threading.Thread(target=lambda: seen.extend(reader.recv() for _ in range(RATE)))
    reading.start()
    for n in range(RATE + 10):
        sender.broadcast(ub, {"n": n})
    refusals = [sender.reply() for _ in range(10)]
    assert all(r["payload"] == {"status": "error", "response": {"reason": "too many broadcasts from this account; "
                                                                         "wait a minute"}} for r in refusals), refusals
    reading.join()
    assert all(isinstance(frame, dict) for frame in seen), ("the reader was closed", seen[-1])
    seen = [frame["payload"]["payload"]["n"] for frame in seen]
    # Broadcasts pass through several database connections, so their order may change.
    assert sorted(seen) == list(range(RATE)), "the broadcasts within the rate arrive"
    reader.sock.settimeout(1)
    try:
        extra = reader.recv()
    except TimeoutError:
        extra = None
    assert extra is None, ("a broadcast past the rate arrived", extra)

print("live limits: ok")
