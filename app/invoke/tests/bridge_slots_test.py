#!/usr/bin/env python3
"""The bridge's connection limits through orvane-invoke: on the loopback HTTP listener and on the
local socket, connections not yet admitted as an agent take one of 8 places and one more is closed
unanswered (on HTTP after a short wait for a place); an admitted connection gives its place back; at most two imports are read at once, a
third waiting its turn while other calls go on; a listener that can't accept (out of descriptors)
gives up after ten tries and says why, and switching it off and on brings it back; with every
socket place taken a client waits a moment, then is told Orvane is busy."""
import json
import os
import select
import socket
import subprocess
import sys
import tempfile
import threading
import time

sys.dont_write_bytecode = True  # the shared module beside this script, without bytecode in the tree
from invoke_session import Invoke, bridge_folders, socket_path  # noqa: E402

program = sys.argv[1]
PLACES = 8


def answer_of(s):
    """The whole answer on a connection, or None when it was closed unanswered."""
    out = b""
    try:
        while True:
            chunk = s.recv(65536)
            if not chunk:
                break
            out += chunk
    except ConnectionResetError:
        pass
    return out or None


def closed_unanswered(connect, payload):
    with connect() as s:
        s.settimeout(20)
        try:
            s.sendall(payload)
        except (BrokenPipeError, ConnectionResetError):
            return True
        try:
            return not s.recv(65536)  # the first bytes of an answer, or the close
        except ConnectionResetError:
            return True


def served_again(connect, payload):
    """A place given back is free again once the listener has seen the close."""
    for _ in range(100):
        if not closed_unanswered(connect, payload):
            return True
        time.sleep(0.05)
    return False


def closed_by_the_listener(sockets, wait=3):
    """Which of these silent connections the listener closed, within `wait` seconds."""
    readable, _, _ = select.select(sockets, [], [], wait)
    closed = []
    for s in readable:
        try:
            if not s.recv(1):
                closed.append(s)
        except ConnectionResetError:
            closed.append(s)
    return closed


def ninth_closed(connect, payload, silent):
    """A ninth connection is closed when eight hold every place (at once on the socket, after its
    short wait for a place on HTTP). HTTP
    accepts on several loops, so the eight may not all have taken their places
    when the ninth comes: then the ninth is served, and either the one left
    last is the one closed, or, the ninth's place given back once its token
    was proven, every one of the eight has its place and the next ninth
    meets them all there."""
    for _ in range(20):
        if closed_unanswered(connect, payload):
            return True
        closed = closed_by_the_listener(silent, wait=0.5)
        for s in closed:
            silent.remove(s)
            s.close()
        if closed:
            return len(closed) == 1
    return False


def http_head(port, token, target, length):
    return ("POST %s HTTP/1.1\r\nHost: 127.0.0.1:%d\r\nAuthorization: Bearer %s\r\n"
            "Content-Type: application/json\r\nContent-Length: %d\r\n\r\n" % (target, port, token, length)).encode()


with tempfile.TemporaryDirectory() as root:
    data, run, env = bridge_folders(root)
    inv = Invoke(program, env)
    inv.ok("bridge_set_enabled", {"enabled": True})
    token = inv.ok("bridge_create_client", {"id": "agent", "name": "Agent", "permissions": ["read", "import"]})["token"]
    port = inv.ok("bridge_set_http_enabled", {"enabled": True})["http"]["port"]
    status_call = http_head(port, token, "/v1/status", 0)
    to_http = lambda: socket.create_connection(("127.0.0.1", port), timeout=20)
    path = socket_path(run, data)

    def to_socket():
        s = socket.socket(socket.AF_UNIX)
        s.connect(path)
        return s
    socket_call = (token + "\n" + json.dumps({"jsonrpc": "2.0", "id": 1, "method": "ping"}) + "\n").encode()

    # Out of descriptors: both listeners stop with their reason instead of spinning.
    pid = inv.p.pid
    soft = subprocess.run(["prlimit", "--pid", str(pid), "--nofile", "--noheadings", "--output=SOFT"],
                          capture_output=True, text=True, check=True).stdout.strip()
    # Below the newest few descriptors too: one the program's threads close a moment after the
    # limit is set (a database connection, a file written and renamed) would give a listener room.
    held = {int(n) for n in os.listdir("/proc/%d/fd" % pid)}
    lowest_free = next(n for n in range(len(held) + 1) if n not in held)
    subprocess.run(["prlimit", "--pid", str(pid), "--nofile=%d:" % max(lowest_free - 8, 3)], check=True)
    waiting = [to_http(), to_socket()]
    for _ in range(200):
        status = inv.ok("bridge_list_clients")
        if status["listener_problem"] and status["http"]["problem"]:
            break
        time.sleep(0.05)
    assert not status["listening"] and not status["http"]["listening"], status
    assert status["listener_problem"].startswith("Orvane's private connection for agents stopped working."), status
    assert status["http"]["problem"].startswith("Orvane's local HTTP connection for agents stopped working."), status
    for s in waiting:
        s.close()
    subprocess.run(["prlimit", "--pid", str(pid), "--nofile=%s:" % soft], check=True)
    inv.ok("bridge_set_enabled", {"enabled": False})
    inv.ok("bridge_set_enabled", {"enabled": True})
    status = inv.ok("bridge_set_http_enabled", {"enabled": True})
    assert status["listening"] and status["http"]["listening"] and status["listener_problem"] is None, status
    assert not closed_unanswered(to_http, status_call)

    # Each listener: eight silent connections hold every place; a ninth is closed unanswered; one
    # closing frees its place.
    for name, connect, payload in [("http", to_http, status_call), ("socket", to_socket, socket_call)]:
        silent = [connect() for _ in range(PLACES)]
        assert ninth_closed(connect, payload, silent), name
        if len(silent) < PLACES:
            silent.append(connect())  # the eighth place again, for the close below to free
            assert ninth_closed(connect, payload, silent), name
        silent.pop().close()
        assert served_again(connect, payload), name
        for s in silent:
            s.close()

    # Imports: eight admitted import calls whose bodies haven't come yet give their places back, so
    # a status call is still served; two of them are reading their bodies, the others wait.
    body = b'{"format":"csv","content":"x"}'
    imports = []
    for _ in range(PLACES):
        s = to_http()
        s.sendall(http_head(port, token, "/v1/import_tasks", len(body)))
        imports.append(s)
        time.sleep(0.3)  # each head read and admitted before the next, so they queue in this order
    assert served_again(to_http, status_call)
    waiting = imports[2]
    waiting.sendall(body)
    assert not select.select([waiting], [], [], 0.5)[0], "a third import is read while two are"
    for s in imports[:2]:
        s.sendall(body)
        assert answer_of(s).startswith(b"HTTP/1.1 "), "an import in turn is answered"
    assert answer_of(waiting).startswith(b"HTTP/1.1 "), "the waiting import got its turn"
    for s in imports[3:]:
        s.close()

    # The socket: 32 open connections, of two agents at their shares and four agents that held
    # none, each served as it came; a 33rd waits, unserved, a moment for a place, then is told
    # Orvane is busy and closed; with one of them gone, another agent's next is served.
    INIT = json.dumps({"jsonrpc": "2.0", "id": 1, "method": "initialize", "params": {
        "protocolVersion": "2025-06-18", "capabilities": {}, "clientInfo": {"name": "t", "version": "1"}}})

    def admitted_socket(key=token):
        """A served connection, once the program has seen the closes before it."""
        for _ in range(100):
            s = to_socket()
            s.settimeout(60)
            try:
                s.sendall((key + "\n" + INIT + "\n").encode())
                with s.makefile("r") as f:
                    reply = json.loads(f.readline() or "null")
            except (BrokenPipeError, ConnectionResetError):
                reply = None
            if reply and "result" in reply:
                return s
            s.close()
            time.sleep(0.05)
        raise AssertionError(reply)
    keys = [inv.ok("bridge_create_client", {"id": "agent-%d" % i, "name": "Agent %d" % i,
                                            "permissions": ["read"]})["token"] for i in range(6)]
    held = [admitted_socket(token) for _ in range(16)] + [admitted_socket(keys[0]) for _ in range(12)]
    held += [admitted_socket(key) for key in keys[1:5]]
    late = to_socket()
    late.settimeout(60)
    late.sendall(socket_call)
    with late.makefile("r") as f:
        busy = json.loads(f.readline())
    assert busy["id"] is None and busy["error"]["data"]["error"]["code"] == "RATE_LIMITED", busy
    assert busy["error"]["data"]["error"]["retry_after"] == 1, busy
    assert not late.recv(1), "a client given no place was kept open"
    late.close()
    held.pop(0).close()
    newcomer_call = (keys[5] + "\n" + json.dumps({"jsonrpc": "2.0", "id": 1, "method": "ping"}) + "\n").encode()
    assert served_again(to_socket, newcomer_call)
    for s in held:
        s.close()

    # Lines over 1 MiB: two are read at a time across the socket's connections, a third waits until
    # one of them is done.
    head = '{"jsonrpc":"2.0","id":%d,"method":"tools/call","params":{"name":"preview_import","arguments":' \
           '{"format":"csv","data":"'
    big = "#" * (3 << 20)
    readers = [admitted_socket() for _ in range(3)]
    for i, s in enumerate(readers[:2]):
        s.sendall((head % (10 + i) + big).encode())  # more than 1 MiB is read: a permit is held
    third = readers[2]
    sender = threading.Thread(target=lambda: third.sendall((head % 12 + big + '"}}}\n').encode()), daemon=True)
    sender.start()
    assert not select.select([third], [], [], 1)[0], "a third large line was read while two were"
    readers[0].sendall(b'"}}}\n')
    done = json.loads(readers[0].makefile("r").readline())
    assert done["id"] == 10 and done["result"]["isError"], done
    waited = json.loads(third.makefile("r").readline())
    assert waited["id"] == 12 and waited["result"]["isError"], waited
    sender.join(60)
    for s in readers:
        s.close()

    inv.close()
print("ok")
