#!/usr/bin/env python3
"""What the bridge's shared places are kept for, through orvane-invoke with agent connections and HTTP
on: a refused socket connection never takes a large-line permit, and its file-sized line is skipped
unanswered; an agent that reads none of its answers gives its permits back once they are built and
is cut off when its answers stop moving."""
import base64
import json
import select
import socket
import sys
import tempfile

sys.dont_write_bytecode = True  # the shared module beside this script, without bytecode in the tree
from invoke_session import Invoke, bridge_folders, socket_path  # noqa: E402

program = sys.argv[1]
WAIT = 90  # no answer here takes this long, on any machine

INIT = json.dumps({"jsonrpc": "2.0", "id": 1, "method": "initialize", "params": {
    "protocolVersion": "2025-06-18", "capabilities": {}, "clientInfo": {"name": "t", "version": "1"}}})
WRONG = "otk_" + "W" * 43


def rpc(rid, method, params=None):
    return json.dumps({"jsonrpc": "2.0", "id": rid, "method": method, "params": params or {}})


def preview(rid, data):
    return rpc(rid, "tools/call", {"name": "preview_import", "arguments": {"format": "csv", "data": data}})


def answers_to_the_end(s):
    """Every answer line a connection gets until it closes."""
    s.settimeout(WAIT)
    out = b""
    try:
        while chunk := s.recv(1 << 16):
            out += chunk
    except ConnectionResetError:
        pass
    return [json.loads(l) for l in out.decode().splitlines()]


def hung_up(s, wait):
    """Whether the program closed its end within `wait` seconds, seen without reading what it sent."""
    p = select.poll()
    p.register(s, select.POLLRDHUP | select.POLLHUP)
    return any(ev & (select.POLLRDHUP | select.POLLHUP) for _, ev in p.poll(wait * 1000))


with tempfile.TemporaryDirectory() as root:
    data, run, env = bridge_folders(root)
    inv = Invoke(program, env)
    inv.ok("bridge_set_enabled", {"enabled": True})
    tokens = {name: inv.ok("bridge_create_client", {"id": name, "name": name, "permissions": perms})["token"]
              for name, perms in [("importer", ["read", "import"]), ("other", ["read", "import"]),
                                  ("reader", ["read"])]}
    path = socket_path(run, data)

    def connect(token, first=""):
        s = socket.socket(socket.AF_UNIX)
        s.settimeout(WAIT)
        s.connect(path)
        s.sendall((token + "\n" + first).encode())
        return s

    def served(token):
        s = connect(token, INIT + "\n")
        assert json.loads(s.makefile("r").readline())["id"] == 1
        return s

    big = "#" * (2 << 20)  # over 1 MiB: read only under a permit

    # A refused connection's file-sized line is skipped unanswered; the ping after it is answered.
    with connect(WRONG, preview(5, big) + "\n" + rpc(6, "ping") + "\n") as s:
        got = answers_to_the_end(s)
    assert [(a["id"], a["error"]["code"]) for a in got] == [(6, -32001)], got

    # Two refused connections stalled inside file-sized lines leave both permits to a served agent.
    stalled = [connect(WRONG, preview(7, big)) for _ in range(2)]
    with served(tokens["importer"]) as s:
        s.sendall((preview(8, big) + "\n").encode())
        answer = json.loads(s.makefile("r").readline())
        assert answer["id"] == 8 and answer["result"]["isError"], answer
    assert not any(hung_up(r, 0) for r in stalled), "the served import waited for the refused ones to end"
    for r in stalled:
        r.close()

    # An agent that reads none of its answers: its two previews hold the permits only while their
    # answers are built (megabytes each, more than a socket holds), so another agent's file-sized
    # line is served; and with its answers going nowhere, both of its connections are closed.
    csv = "title,list,tags\n" + "".join("x,L%d,t%d\n" % (i, i) for i in range(100_000))
    heavy = preview(9, base64.b64encode(csv.encode()).decode()) + "\n"
    deaf = [served(tokens["importer"]) for _ in range(2)]
    for s in deaf:
        s.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
        s.sendall(heavy.encode())
    with served(tokens["other"]) as s:
        s.sendall((preview(10, big) + "\n").encode())
        answer = json.loads(s.makefile("r").readline())
        assert answer["id"] == 10 and answer["result"]["isError"], answer
    assert all(hung_up(s, WAIT) for s in deaf), "an answer nobody reads still holds its connection"
    for s in deaf:
        s.close()

    inv.close()
print("ok")
