#!/usr/bin/env python3
"""The bridge's local socket and the stdio proxy through orvane-invoke: an agent's token line then
MCP lines on the socket, a wrong token answered with the refusal, another user turned away, a
second listener finding the name taken, and the proxy relaying, answering without a key, and
refusing a listener that isn't this program; an erase that deletes the agents from the database
before its files go."""
import json
import os
import shutil
import socket
import stat
import subprocess
import sys
import tempfile
import threading
import time

sys.dont_write_bytecode = True  # the shared module beside this script, without bytecode in the tree
from invoke_session import Invoke, bridge_folders, instance_of, socket_path, through_proxy  # noqa: E402

program = sys.argv[1]


def lines_from(sock, count):
    f = sock.makefile("r")
    return [json.loads(f.readline()) for _ in range(count)]


def rpc(rid, method, params=None):
    return json.dumps({"jsonrpc": "2.0", "id": rid, "method": method, "params": params or {}})


def sorted_line(message):
    """A message as compact JSON with its keys in sorted order, and its line feed."""
    return json.dumps(message, sort_keys=True, separators=(",", ":"), ensure_ascii=False) + "\n"


INIT = rpc(1, "initialize", {"protocolVersion": "2025-06-18", "capabilities": {},
                             "clientInfo": {"name": "t", "version": "1"}})

with tempfile.TemporaryDirectory() as root:
    data, run, env = bridge_folders(root)
    inv = Invoke(program, env)
    status = inv.ok("bridge_set_enabled", {"enabled": True})
    assert not status["listening"], status  # no client yet
    token = inv.ok("bridge_create_client", {"id": "claude-code", "name": "Claude"})["token"]
    status = inv.ok("bridge_list_clients")
    assert status["listening"] and status["listener_problem"] is None, status

    path = socket_path(run, data)
    assert stat.S_IMODE(os.stat(path).st_mode) == 0o600, oct(os.stat(path).st_mode)

    # The token line and the first MCP line in one write.
    with socket.socket(socket.AF_UNIX) as s:
        s.settimeout(20)
        s.connect(path)
        s.sendall((token + "\r\n" + INIT + "\n" + rpc(2, "tools/call", {"name": "status"}) + "\n").encode())
        init, called = lines_from(s, 2)
        assert init["result"]["serverInfo"]["name"] == "orvane-todo", init
        assert called["result"]["structuredContent"]["client_id"] == "claude-code", called

    # A file-sized line that stops coming ends the connection once its 30 seconds are up.
    with socket.socket(socket.AF_UNIX) as s:
        s.settimeout(20)
        s.connect(path)
        s.sendall((token + "\n" + INIT + "\n").encode())
        assert lines_from(s, 1)[0]["result"]["serverInfo"]["name"] == "orvane-todo"
        started = time.monotonic()
        s.sendall(("{\"jsonrpc\":\"2.0\",\"id\":3,\"method\":\"ping\",\"params\":{\"x\":\"" + "a" * 1_100_000).encode())
        s.settimeout(45)
        try:
            closed = s.recv(100) == b""
        except socket.timeout:
            closed = False
        assert closed, "a stalled file-sized line still holds the connection"
        assert 25 <= time.monotonic() - started <= 40, time.monotonic() - started

    # A wrong token: each request of a batch gets the refusal, a notification none. A refusal is
    # compact JSON with its keys in sorted order, at every depth.
    with socket.socket(socket.AF_UNIX) as s:
        s.settimeout(20)
        s.connect(path)
        batch = "[%s,%s,{\"jsonrpc\":\"2.0\",\"method\":\"notifications/initialized\"}]" % (
            rpc(7, "ping"), rpc("x", "tools/list"))
        s.sendall(("otk_" + "A" * 43 + "\n" + batch + "\n").encode())
        f = s.makefile("r", encoding="utf-8")
        for rid in [7, "x"]:
            line = f.readline()
            answer = json.loads(line)
            assert answer["id"] == rid and answer["error"]["code"] == -32001, answer
            assert answer["error"]["data"]["error"]["code"] == "UNAUTHORIZED", answer
            assert line == sorted_line(answer), line

    # Before MCP runs: a ping is answered, a request without its revision gets the metadata error and
    # one naming an unknown revision the version error, and the connection stays open for initialize.
    # JSON that isn't JSON-RPC gets the invalid-request answer without an id, text that isn't JSON or
    # is cut off none. Every line has jsonrpc first and the id next.
    META = "io.modelcontextprotocol/protocolVersion"
    CAPS = "io.modelcontextprotocol/clientCapabilities"
    REVISIONS = ["2024-11-05", "2025-03-26", "2025-06-18", "2025-11-25", "2026-07-28"]
    INVALID = '{"jsonrpc":"2.0","error":{"code":-32600,"message":"Invalid request"}}'
    with socket.socket(socket.AF_UNIX) as s:
        s.settimeout(20)
        s.connect(path)
        sent = [rpc(1, "ping"), "not json", '{"jsonrpc":"2.0","id":2,', "{}", "[]", "5",
                '{"jsonrpc":"1.0","id":9,"method":"ping"}', rpc(3, "tools/list"),
                rpc(4, "tools/call", {"name": "status"}),
                rpc(5, "tools/call", {"name": "status", "_meta": {META: "2099-01-01", CAPS: {}}}),
                rpc(6, "tools/call", {"name": "status", "_meta": {META: "2026-07-28"}}),
                INIT, rpc(7, "tools/call", {"name": "status"})]
        s.sendall((token + "\n" + "\n".join(sent) + "\n").encode())
        f = s.makefile("r")
        got = [f.readline() for _ in range(10)]
        assert all(g.endswith("}\n") and g.count("\n") == 1 for g in got), got
        assert got[0] == '{"jsonrpc":"2.0","id":1,"result":{}}\n', got[0]
        assert got[1:5] == [INVALID + "\n"] * 4, got[1:5]
        missing = "request _meta is missing or has malformed required fields: "
        for line, rid, names in [(got[5], 3, META + ", " + CAPS), (got[6], 4, META + ", " + CAPS), (got[8], 6, CAPS)]:
            assert line.startswith('{"jsonrpc":"2.0","id":%d,"error":{"code":-32602,"message":' % rid), line
            assert json.loads(line)["error"] == {"code": -32602, "message": missing + names}, line
        assert json.loads(got[7]) == {"jsonrpc": "2.0", "id": 5, "error": {
            "code": -32022, "message": "Unsupported protocol version",
            "data": {"requested": "2099-01-01", "supported": REVISIONS}}}, got[8]
        assert got[7].startswith('{"jsonrpc":"2.0","id":5,"error":{"code":-32022,"message":'), got[7]
        assert json.loads(got[9])["result"]["protocolVersion"] == "2025-06-18", got[9]
        called = json.loads(f.readline())
        assert called["result"]["structuredContent"]["client_id"] == "claude-code", called

    # A notification before initialize ends the connection unanswered; a request naming its revision
    # starts MCP without initialize; the last line is served without its line feed.
    with socket.socket(socket.AF_UNIX) as s:
        s.settimeout(20)
        s.connect(path)
        s.sendall((token + "\n" + '{"jsonrpc":"2.0","method":"notifications/initialized"}\n' + rpc(1, "ping") +
                   "\n").encode())
        assert s.recv(100) == b"", "a notification before initialize was not the end"
    with socket.socket(socket.AF_UNIX) as s:
        s.settimeout(20)
        s.connect(path)
        first = rpc(1, "tools/call", {"name": "status", "_meta": {META: "2026-07-28", CAPS: {}}})
        s.sendall((token + "\n" + first + "\n" + rpc(2, "tools/call", {"name": "help"})).encode())
        s.shutdown(socket.SHUT_WR)
        first, second = lines_from(s, 2)
        assert first["id"] == 1 and first["result"]["structuredContent"]["client_id"] == "claude-code", first
        assert second["id"] == 2 and "topics" in second["result"]["structuredContent"], second

    # Another user never gets an answer.
    other = subprocess.run(["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", sys.executable, "-c",
                            "import socket,sys\ns=socket.socket(socket.AF_UNIX)\n"
                            "try:\n s.connect(sys.argv[1]); s.sendall(sys.argv[2].encode()); s.settimeout(10)\n"
                            " print('answered' if s.recv(100) else 'closed')\n"
                            "except OSError as e: print('refused', e.errno)\n", path, token + "\n" + INIT + "\n"],
                           capture_output=True, text=True, timeout=60)
    assert other.stdout.startswith(("refused", "closed")), (other.stdout, other.stderr)

    # The stdio proxy relays both ways, and ends with 0 when the tool closes its input.
    answers, code = through_proxy([program, "--mcp-stdio", "--client", "claude-code"], env,
                                  [INIT, rpc(2, "tools/call", {"name": "help"})])
    assert code == 0 and len(answers[1]["result"]["structuredContent"]["topics"]) == 6, (code, answers)

    # Without a valid client, without a key, or with nothing running, each request is answered with
    # the reason, word for word; nothing running is told before a missing key.
    NO_CLIENT = ("Orvane - To Do was started with --mcp-stdio but without a valid --client <id>. Use the setup that "
                 "Settings > Agent connections shows.")
    NO_KEY = ("This computer has no key saved for this connection. In Orvane - To Do, open Settings > Agent "
              "connections and add the agent again.")
    NOT_RUNNING = ("Orvane isn't running. Open Orvane - To Do on this computer and unlock it, then try again. Agent "
                   "connections must be on, with this agent added, in Settings > Agent connections.")
    idle = os.path.join(root, "idle")
    os.mkdir(idle)
    for args, data_dir, message in [(["--mcp-stdio"], data, NO_CLIENT),
                                    (["--mcp-stdio", "--client", "Claude"], data, NO_CLIENT),
                                    (["--client", "nobody", "--mcp-stdio"], data, NO_KEY),
                                    (["--client", "nobody", "--mcp-stdio"], idle, NOT_RUNNING),
                                    (["--mcp-stdio", "--client", "claude-code"], idle, NOT_RUNNING)]:
        done = subprocess.run([program] + args, env=dict(env, ORVANE_DATA_DIR=data_dir), input=rpc(3, "ping") + "\n",
                              capture_output=True, text=True, timeout=60)
        answer = {"jsonrpc": "2.0", "id": 3, "error": {"code": -32000, "message": message}}
        assert done.returncode == 1 and done.stdout == sorted_line(answer), (args, done)

    # A listener that isn't this program gets neither the token nor a request.
    data2 = os.path.join(root, "data2")
    os.mkdir(data2)
    # The token in the folder earlier versions kept them in, which is still read.
    creds = os.path.join(root, "config", "orvane-todo", "credentials")
    os.makedirs(creds, 0o700)
    entry = os.path.join(creds, "agent-token.%s.claude-code" % instance_of(data2))
    with open(os.open(entry, os.O_WRONLY | os.O_CREAT, 0o600), "w") as f:
        f.write(token)
    fake = socket.socket(socket.AF_UNIX)
    fake.bind(socket_path(run, data2))
    fake.listen(1)
    got = []

    def serve():
        c, _ = fake.accept()
        c.settimeout(5)
        try:
            got.append(c.recv(100))
        except OSError:
            pass
        c.close()

    threading.Thread(target=serve, daemon=True).start()
    done = subprocess.run([program, "--mcp-stdio", "--client", "claude-code"], env=dict(env, ORVANE_DATA_DIR=data2),
                          input=rpc(4, "ping") + "\n", capture_output=True, text=True, timeout=60)
    answer = json.loads(done.stdout)
    assert answer["id"] == 4 and answer["error"] == {
        "code": -32000, "message": "Something other than Orvane - To Do is answering on Orvane's private connection, "
                                   "so nothing was sent to it. Restart the computer, then open Orvane - To Do."}, done
    assert not any(got), got
    fake.close()

    # Switched off, the socket goes; another instance holding the name keeps it from coming back.
    status = inv.ok("bridge_set_enabled", {"enabled": False})
    assert not status["listening"] and not os.path.exists(path), status
    import fcntl
    with open(path + ".lock", "a") as held:
        fcntl.flock(held, fcntl.LOCK_EX | fcntl.LOCK_NB)
        status = inv.ok("bridge_set_enabled", {"enabled": True})
        assert not status["listening"], status
        assert status["listener_problem"].startswith("Another program is using the name Orvane's agent"), status
    status = inv.ok("bridge_resume_client", {"id": "claude-code"})
    assert inv.ok("bridge_list_clients")["listening"]

    # Erasing all data stops the bridge and removes the agents' kept keys, also those of clients it
    # no longer knows and those an earlier version kept in the old folder; another data folder's stay.
    kept = os.path.join(root, "config", "com.orvane.todo", "credentials")
    keys = os.path.join(kept, "agent-token.%s.claude-code" % instance_of(data))
    assert os.path.exists(keys)
    for folder, name in [(kept, "gone"), (creds, "older")]:
        with open(os.open(os.path.join(folder, "agent-token.%s.%s" % (instance_of(data), name)),
                          os.O_WRONLY | os.O_CREAT, 0o600), "w") as f:
            f.write(token)
    # Links to the database's files outlive the erase: they must hold no client and no activity.
    assert inv.ok("bridge_list_activity", {})["entries"], "the connections above were not logged"
    kept_db = os.path.join(root, "kept")
    os.mkdir(kept_db)
    for name in ("orvane.db", "orvane.db-wal"):
        os.link(os.path.join(data, name), os.path.join(kept_db, name))
    shutil.copy(os.path.join(data, "vault.json"), kept_db)
    inv.ok("erase_all_data", {"confirm": "ERASE"})
    assert not os.path.exists(path) and not os.path.exists(keys), os.listdir(kept)
    left = sorted(os.listdir(kept) + os.listdir(creds))
    assert left == ["agent-token.%s.claude-code" % instance_of(data2)], left
    inv.close()
    inv = Invoke(program, dict(env, ORVANE_DATA_DIR=kept_db))
    assert inv.ok("bridge_list_clients")["clients"] == [] and inv.ok("bridge_list_activity", {})["entries"] == [], \
        (inv.ok("bridge_list_clients"), inv.ok("bridge_list_activity", {}))
    inv.close()
print("ok")
