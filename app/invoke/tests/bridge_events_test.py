#!/usr/bin/env python3
"""What the page hears of agents through orvane-invoke: bridge-connected once for each client and
program it connects from, named by the program behind the socket (the stdio proxy's parent when the
proxy connects), without a program over HTTP, and again after the client is made anew; the status
then shows each client's last connection, its records' keys in the page's order."""
import json
import os
import socket
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # the shared module beside this script, without bytecode in the tree
from invoke_session import Invoke, bridge_folders, socket_path  # noqa: E402

program = sys.argv[1]
PYTHON = os.path.basename(os.path.realpath(sys.executable))
SHELL = os.path.basename(os.path.realpath("/bin/sh"))


def rpc(rid, method, params=None):
    return json.dumps({"jsonrpc": "2.0", "id": rid, "method": method, "params": params or {}})


INIT = rpc(1, "initialize", {"protocolVersion": "2025-06-18", "capabilities": {},
                             "clientInfo": {"name": "t", "version": "1"}})
STATUS = rpc(2, "tools/call", {"name": "status"})

with tempfile.TemporaryDirectory() as root:
    data, run, env = bridge_folders(root)
    inv = Invoke(program, env)
    inv.ok("bridge_set_enabled", {"enabled": True})
    made = inv.ok("bridge_create_client", {"id": "agent", "name": "Agent"})
    token = made["token"]
    assert list(made) == ["client", "token", "stored", "setup", "mcp_servers"], list(made)
    assert list(made["setup"]) == ["command", "args", "env"], made["setup"]
    snippet = made["mcp_servers"]["mcpServers"]["orvane-todo"]
    assert list(snippet) == ["args", "command", "env", "type"] and snippet["type"] == "stdio", snippet
    assert snippet["args"] == ["--mcp-stdio", "--client", "agent"] and snippet["env"]["ORVANE_DATA_DIR"] == data
    assert made["client"]["last_connected_at"] is None and made["client"]["connected_from"] is None
    port = inv.ok("bridge_set_http_enabled", {"enabled": True})["http"]["port"]
    path = socket_path(run, data)

    def on_socket():
        with socket.socket(socket.AF_UNIX) as s:
            s.settimeout(20)
            s.connect(path)
            s.sendall((token + "\n" + INIT + "\n" + STATUS + "\n").encode())
            f = s.makefile("r")
            assert "result" in json.loads(f.readline()) and "result" in json.loads(f.readline())

    def through_proxy():
        # The shell stays the proxy's parent: the program the page is told of.
        done = subprocess.run(["/bin/sh", "-c", '"$0" "$@"; exit $?', program, "--mcp-stdio", "--client", "agent"],
                              env=env, input=INIT + "\n" + STATUS + "\n", capture_output=True, text=True, timeout=60)
        assert done.returncode == 0 and len(done.stdout.splitlines()) == 2, done

    def over_http():
        with socket.create_connection(("127.0.0.1", port), timeout=20) as s:
            s.sendall(("POST /v1/status HTTP/1.1\r\nHost: 127.0.0.1:%d\r\nAuthorization: Bearer %s\r\n"
                       "Content-Length: 0\r\n\r\n" % (port, token)).encode())
            assert s.recv(100).startswith(b"HTTP/1.1 200"), "answered"

    def recreate():
        global token
        inv.ok("bridge_revoke_client", {"id": "agent"})
        token = inv.ok("bridge_create_client", {"id": "agent", "name": "Agent again"})["token"]

    # Each step, then the events it brings: (client name, program).
    steps = [(on_socket, [("Agent", PYTHON)]),
             (on_socket, []),
             (through_proxy, [("Agent", SHELL)]),
             (over_http, [("Agent", None)]),
             (over_http, []),
             (recreate, []),
             (on_socket, [("Agent again", PYTHON)])]
    for step, want in steps:
        inv.events.clear()
        step()
        inv.ok("bridge_list_clients")  # the events sent meanwhile come before its answer
        got = [p for name, p in inv.events if name == "bridge-connected"]
        assert all(list(p) == ["client_id", "client_name", "program"] and p["client_id"] == "agent"
                   for p in got), got
        assert [(p["client_name"], p["program"]) for p in got] == want, (step.__name__, got, want)

    # The status: keys in the page's order, and the client's last connection.
    status = inv.ok("bridge_list_clients")
    assert list(status) == ["enabled", "running", "available", "listening", "listener_problem", "http", "clients"]
    assert list(status["http"]) == ["enabled", "listening", "port", "mcp_url", "rest_url", "problem"]
    client = status["clients"][0]
    assert list(client) == ["id", "name", "permissions", "lists", "created_at", "last_used_at", "suspended_reason",
                            "last_connected_at", "connected_from"], list(client)
    assert client["connected_from"] == PYTHON and client["last_connected_at"] >= client["created_at"], client
    assert client["last_used_at"], client  # the new client's first call, though the revoked one's was just now
    inv.close()
print("ok")
