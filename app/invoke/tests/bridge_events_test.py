#!/usr/bin/env python3
"""What the page hears of agents through orvane-invoke: bridge-connected once for each client and
program it connects from, named by the program behind the socket (the stdio proxy's parent when the
proxy connects), without a program over HTTP, and again after the client is made anew; the status
then shows each client's last connection, its records' keys in the page's order. An agent's writes
reach the page as tasks-updated and one bridge-activity per client and batch, its reads as
bridge-reads once they are counted."""
import json
import os
import socket
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # the shared module beside this script, without bytecode in the tree
from invoke_session import Invoke, bridge_folders, socket_path, through_proxy as proxy  # noqa: E402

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
        answers, code = proxy(["/bin/sh", "-c", '"$0" "$@"; exit $?', program, "--mcp-stdio", "--client", "agent"],
                              env, [INIT, STATUS])
        assert code == 0 and all("result" in a for a in answers), answers

    def over_http():
        with socket.create_connection(("127.0.0.1", port), timeout=20) as s:
            s.sendall(("POST /v1/status HTTP/1.1\r\nHost: 127.0.0.1:%d\r\nAuthorization: Bearer %s\r\n"
                       "Content-Length: 0\r\n\r\n" % (port, token)).encode())
            assert s.recv(100).startswith(b"HTTP/1.1 200"), "answered"

    def recreate():
        global token
        inv.ok("bridge_revoke_client", {"id": "agent"})
        token = inv.ok("bridge_create_client", {"id": "agent", "name": "Agent again"})["token"]

    def refused_on_socket():
        # A read-only agent's write is refused: that is no connection.
        with socket.socket(socket.AF_UNIX) as s:
            s.settimeout(20)
            s.connect(path)
            write = rpc(3, "tools/call", {"name": "create_tasks", "arguments": {"items": [{"title": "x"}]}})
            s.sendall((token + "\n" + INIT + "\n" + write + "\n").encode())
            f = s.makefile("r")
            json.loads(f.readline())
            refused = json.loads(f.readline())["result"]["structuredContent"]
            assert refused["error"]["code"] == "FORBIDDEN_SCOPE", refused
        assert inv.ok("bridge_list_clients")["clients"][0]["last_connected_at"] is None

    # Each step, then the events it brings: (client name, program).
    steps = [(refused_on_socket, []),
             (on_socket, [("Agent", PYTHON)]),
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

    # The connections are kept as activity, so a restart still knows the last one.
    inv.close()
    inv = Invoke(program, env)
    again = inv.ok("bridge_list_clients")["clients"][0]
    assert (again["last_connected_at"], again["connected_from"]) == \
        (client["last_connected_at"], client["connected_from"]), (again, client)
    connects = [e for e in inv.ok("bridge_list_activity", {})["entries"] if e["action"] == "connect"]
    assert [(e["client_id"], e.get("program")) for e in connects] == \
        [("agent", PYTHON), ("agent", None), ("agent", SHELL), ("agent", PYTHON)], connects
    assert all(e["ok"] and not e["can_undo"] and e["entity"] == "connection" for e in connects), connects

    # What agents change reaches the page: tasks-updated, then one bridge-activity per client and batch.
    writer = inv.ok("bridge_create_client", {"id": "writer", "name": "Writer", "permissions": ["read", "write"]})

    def tool_calls(calls):
        with socket.socket(socket.AF_UNIX) as s:
            s.settimeout(20)
            s.connect(path)
            lines = [rpc(10 + i, "tools/call", {"name": n, "arguments": a}) for i, (n, a) in enumerate(calls)]
            s.sendall((writer["token"] + "\n" + INIT + "\n" + "\n".join(lines) + "\n").encode())
            f = s.makefile("r")
            json.loads(f.readline())
            return [json.loads(f.readline())["result"]["structuredContent"] for _ in calls]

    inv.events.clear()
    made, = tool_calls([("create_tasks", {"items": [{"title": "From an agent"}, {"title": "And another"}]})])
    task = made["results"][0]["task"]["id"]
    stepped, changed = tool_calls([("add_steps", {"task_id": task, "steps": [{"title": "One"}, {"title": "Two"}]}),
                                   ("update_task", {"id": task, "horizon": "later"})])
    assert stepped["succeeded"] == 2 and changed["changed"], (stepped, changed)

    def activity():
        return [p for name, p in inv.events if name == "bridge-activity"]
    def wait_for(done):
        """The relays send once a burst goes quiet: ask until they have, or give up after a while."""
        give_up = time.monotonic() + 30
        while not done() and time.monotonic() < give_up:
            time.sleep(0.05)
            inv.ok("bridge_list_clients")

    wait_for(lambda: sum(p["count"] for p in activity()) >= 5)
    got = activity()
    assert any(name == "tasks-updated" for name, _ in inv.events), inv.events
    assert all(list(p) == ["client_id", "client_name", "count", "batch_id", "actions", "activity_ids", "can_undo"]
               and p["client_id"] == "writer" and p["can_undo"] for p in got), got
    by_batch = {p["batch_id"]: p for p in got}
    assert by_batch[made["batch_id"]]["actions"] == ["create_tasks"] and by_batch[made["batch_id"]]["count"] == 2, got
    assert by_batch[stepped["batch_id"]]["actions"] == ["add_steps"], got
    assert by_batch[None]["actions"] == ["update_task"] and by_batch[None]["count"] == 1, got
    ids = [i for p in got for i in p["activity_ids"]]
    assert len(ids) == len(set(ids)) == 5, got

    # The tasks agents read are counted and saved a few seconds later; the page hears bridge-reads.
    # The activity list saves what is counted so far first.
    inv.events.clear()
    read, today = tool_calls([("get_task", {"id": task}), ("today", {})])
    assert read["id"] == task and "tasks" in today, (read, today)
    reads = [e for e in inv.ok("bridge_list_activity", {})["entries"] if e["action"] == "read"]
    assert [(e["client_id"], e["count"]) for e in reads] == [("writer", 1)], reads
    wait_for(lambda: any(name == "bridge-reads" for name, _ in inv.events))
    assert ("bridge-reads", None) in inv.events, inv.events

    # A request left waiting reaches the page as bridge-confirmation; what its approval carries out
    # reaches it as the agent's own writes do.
    cleaner = inv.ok("bridge_create_client", {"id": "cleaner", "name": "Cleaner",
                                              "permissions": ["read", "write", "delete"]})
    writer = cleaner  # tool_calls speaks as the writer
    made, = tool_calls([("create_tasks", {"items": [{"title": "t%d" % i} for i in range(6)]})])
    doomed = [r["task"]["id"] for r in made["results"]]
    assert all(r["deleted"] for r in tool_calls([("delete_task", {"id": i}) for i in doomed[:5]]))
    wait_for(lambda: sum(p["count"] for p in activity() if p["client_id"] == "cleaner") >= 6)
    inv.events.clear()
    waits, = tool_calls([("delete_task", {"id": doomed[5]})])
    asked = waits["error"]["confirmation_id"]
    inv.ok("bridge_list_clients")
    assert [p for name, p in inv.events if name == "bridge-confirmation"] == [{"id": asked}], inv.events
    inv.events.clear()
    approved = inv.ok("bridge_approve_confirmation", {"id": asked})
    assert approved["status"] == "done", approved
    wait_for(lambda: activity())
    got = activity()
    assert [(p["client_id"], p["actions"], p["count"], p["can_undo"]) for p in got] == \
        [("cleaner", ["delete_task"], 1, True)], got
    assert any(name == "tasks-updated" for name, _ in inv.events), inv.events
    told, = tool_calls([("get_confirmation", {"id": asked})])
    assert told["status"] == "done", told

    # A token an agent writes into a title is kept in the task but never shown in the activity.
    secret = "otk_" + "A" * 43
    made, = tool_calls([("create_tasks", {"items": [{"title": "Paste " + secret + " here"}]})])
    assert made["results"][0]["task"]["title"] == "Paste " + secret + " here", made
    titles = [e["title"] for e in inv.ok("bridge_list_activity", {})["entries"] if e["action"] == "create_tasks"]
    assert titles[0] == "Paste [hidden] here" and not any(secret in t for t in titles), titles

    # Switching agent connections off and on starts every agent's request window afresh.
    def statuses(count):
        with socket.socket(socket.AF_UNIX) as s:
            s.settimeout(60)
            s.connect(path)
            s.sendall((writer["token"] + "\n" + INIT + "\n" + "\n".join([STATUS] * count) + "\n").encode())
            f = s.makefile("r")
            json.loads(f.readline())
            return [json.loads(f.readline())["result"]["structuredContent"] for _ in range(count)]
    assert statuses(121)[-1]["error"]["code"] == "RATE_LIMITED"
    inv.ok("bridge_set_enabled", {"enabled": False})
    inv.ok("bridge_set_enabled", {"enabled": True})
    assert statuses(1)[0]["client_id"] == "cleaner"
    inv.close()
print("ok")
