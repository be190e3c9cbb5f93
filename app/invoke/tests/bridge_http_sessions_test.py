#!/usr/bin/env python3
"""MCP sessions over the loopback HTTP listener, through orvane-invoke: a read-only agent opening
session after session, each describing itself in nearly a megabyte, leaves the program's memory
where it was; its oldest sessions go while its newest keep working; and every initialize counts in
the agent's request window, so a flood of them is told to wait."""
import json
import socket
import sys
import tempfile

sys.dont_write_bytecode = True  # the shared module beside this script, without bytecode in the tree
from invoke_session import Invoke, bridge_folders  # noqa: E402

program = sys.argv[1]


def post(port, token, message, session=None):
    body = json.dumps(message).encode()
    head = ("POST /mcp HTTP/1.1\r\nHost: 127.0.0.1:%d\r\nAuthorization: Bearer %s\r\n"
            "Accept: application/json, text/event-stream\r\nContent-Type: application/json\r\n"
            "Content-Length: %d\r\n" % (port, token, len(body)))
    if session:
        head += "Mcp-Session-Id: %s\r\n" % session
    with socket.create_connection(("127.0.0.1", port), timeout=60) as s:
        s.sendall((head + "\r\n").encode() + body)
        out = b""
        while chunk := s.recv(65536):
            out += chunk
    top, _, rest = out.partition(b"\r\n\r\n")
    lines = top.decode().split("\r\n")
    headers = {k.strip().lower(): v.strip() for k, _, v in (l.partition(":") for l in lines[1:])}
    return int(lines[0].split()[1]), headers, rest


def initialize(port, token, description=""):
    return post(port, token, {"jsonrpc": "2.0", "id": 1, "method": "initialize", "params": {
        "protocolVersion": "2025-06-18", "capabilities": {},
        "clientInfo": {"name": "t", "version": "1", "description": description}}})


# Under AddressSanitizer the memory is the sanitizer's (shadow, red zones, freed blocks held
# back): what the sessions keep is measured in a plain build only.
with open(program, "rb") as f:
    SANITIZED = b"__asan_init" in f.read()


def rss_mb(pid):
    with open("/proc/%d/status" % pid) as f:
        kb = next(int(l.split()[1]) for l in f if l.startswith("VmRSS:"))
    return kb / 1024


with tempfile.TemporaryDirectory() as root:
    data, run, env = bridge_folders(root)
    inv = Invoke(program, env)
    inv.ok("bridge_set_enabled", {"enabled": True})
    inv.ok("bridge_create_client", {"id": "reader", "name": "Reader"})
    second = inv.ok("bridge_create_client", {"id": "second", "name": "Second"})["token"]
    port = inv.ok("bridge_set_http_enabled", {"enabled": True})["http"]["port"]
    token = inv.ok("bridge_show_http_key", {"id": "reader"})["token"]

    # Warmed up first, so that what the first requests leave allocated isn't counted.
    for _ in range(5):
        assert initialize(port, token, "x" * 900_000)[0] == 200
    before = rss_mb(inv.p.pid)
    sessions = []
    # Two hundred, from two agents, as each may make 120 requests a minute.
    for _ in range(100):
        status, headers, _ = initialize(port, second, "x" * 900_000)
        assert status == 200, (status, headers)
        status, headers, _ = initialize(port, token, "x" * 900_000)
        assert status == 200, (status, headers)
        sessions.append(headers["mcp-session-id"])
    grown = rss_mb(inv.p.pid) - before
    # Kept whole, two hundred such sessions would hold some 180 MB.
    assert SANITIZED or grown < 64, "the program grew by %.0f MB" % grown

    def ping(session):
        return post(port, token, {"jsonrpc": "2.0", "id": 2, "method": "ping"}, session)[0]
    assert ping(sessions[-1]) == 200 and ping(sessions[0]) == 404, (ping(sessions[-1]), ping(sessions[0]))

    # At most 120 requests a minute, initialize among them: the flood is told to wait.
    for _ in range(130):
        status, headers, body = initialize(port, token)
        if status != 200:
            break
    assert status == 429 and json.loads(body)["error"]["code"] == "RATE_LIMITED", (status, body)
    assert 1 <= int(headers["retry-after"]) <= 60, headers
    inv.close()
print("ok")
