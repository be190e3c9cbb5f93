"""What the bridge's shared places are kept for, through orvane-invoke with agent connections and HTTP
on: a refused socket connection, or one whose agent may not import, never takes a large-line permit:
the refused one's file-sized line is skipped unanswered, the other's refused once its end is read; an agent that reads none of its answers gives its
permits back once they are built and is cut off when its answers stop moving; one agent's
connections leave places for the others; an agent that may not import never waits for an import
slot; and a flood of refusals or of one session's requests writes a few log lines, not one each,
the count of the refusals held back written once their minute is over."""
import base64
import json
import os
import select
import socket
import sys
import tempfile
import time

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


def http(port, token, target, body=b"", length=None, headers=""):
    """One request, its body sent whole unless `length` announces more: the status and the JSON body."""
    s = socket.create_connection(("127.0.0.1", port), timeout=WAIT)
    s.sendall(("POST %s HTTP/1.1\r\nHost: 127.0.0.1:%d\r\nAuthorization: Bearer %s\r\n%s"
               "Content-Type: application/json\r\nAccept: application/json, text/event-stream\r\n"
               "Content-Length: %d\r\n\r\n" % (target, port, token, headers,
                                               len(body) if length is None else length)).encode() + body)
    out = b""
    while chunk := s.recv(1 << 16):
        out += chunk
    s.close()
    head, _, rest = out.partition(b"\r\n\r\n")
    return int(head.split()[1]), head.decode(), rest


with tempfile.TemporaryDirectory() as root:
    data, run, env = bridge_folders(root)
    log = os.path.join(root, "run.log")
    inv = Invoke(program, dict(env, ORVANE_INVOKE_LOG=log))
    inv.ok("bridge_set_enabled", {"enabled": True})
    tokens = {name: inv.ok("bridge_create_client", {"id": name, "name": name, "permissions": perms})["token"]
              for name, perms in [("importer", ["read", "import"]), ("other", ["read", "import"]),
                                  ("reader", ["read"])]}
    port = inv.ok("bridge_set_http_enabled", {"enabled": True})["http"]["port"]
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

    # An agent that may not import takes no permit either: two of its file-sized import lines, stalled,
    # leave both to a writer's import; ended, each is refused as the call would be, unread, and the
    # next request is answered.
    stalled = [served(tokens["reader"]) for _ in range(2)]
    for r in stalled:
        r.sendall(preview(11, big).encode())
    with served(tokens["importer"]) as s:
        s.sendall((preview(12, big) + "\n").encode())
        answer = json.loads(s.makefile("r").readline())
        assert answer["id"] == 12 and answer["result"]["isError"], answer
    for r in stalled:
        r.sendall(("\n" + rpc(13, "ping") + "\n").encode())
        with r.makefile("r") as lines:  # the file holds the socket open until it is closed too
            refused = json.loads(lines.readline() or "null")
            answer = json.loads(lines.readline() or "null")
        assert refused and refused["id"] == 11 and refused["result"]["isError"], refused
        assert refused["result"]["structuredContent"]["error"]["code"] == "FORBIDDEN_SCOPE", refused
        assert answer and answer["id"] == 13 and "result" in answer, answer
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

    # One agent holds at most its share of the socket's places: its next two connections are told
    # it is busy, one more while they are open is closed unanswered, and another agent still connects.
    share = [served(tokens["reader"]) for _ in range(16)]
    told = [connect(tokens["reader"], INIT + "\n") for _ in range(2)]
    for s in told:
        busy = json.loads(s.makefile("r").readline())
        assert busy["error"]["code"] == -32001 and busy["error"]["data"]["error"]["code"] == "RATE_LIMITED", busy
        assert "too many connections" in busy["error"]["message"], busy
    with connect(tokens["reader"], INIT + "\n") as s:
        assert answers_to_the_end(s) == []
    served(tokens["other"]).close()
    for s in told:
        s.close()
    share.pop().close()
    for _ in range(100):  # its place comes back once the program has seen the close
        with connect(tokens["reader"], INIT + "\n") as s:
            line = s.makefile("r").readline()
        if line and "result" in json.loads(line):
            break
        time.sleep(0.05)
    else:
        raise AssertionError("a closed connection's place did not come back")
    for s in share:
        s.close()

    # An agent that may not import is answered before it sends a byte of a file: on the tool route
    # as the call would be, over MCP as a body too large for an ordinary request. One that may gets
    # its slot as before.
    status, head, body = http(port, tokens["reader"], "/v1/import_tasks", length=20 << 20)
    assert status == 403 and json.loads(body)["error"]["code"] == "FORBIDDEN_SCOPE", (status, body)
    status, head, body = http(port, tokens["reader"], "/mcp", length=20 << 20,
                              headers="Mcp-Method: tools/call\r\nMcp-Name: import_tasks\r\n")
    assert status == 413, (status, body)
    call = json.dumps({"format": "csv", "data": base64.b64encode(b"title\nx\n").decode()}).encode()
    status, head, body = http(port, tokens["importer"], "/v1/preview_import", call)
    assert status == 200 and json.loads(body)["task_count"] == 1, (status, body)

    # Floods: a hundred wrong tokens write a few refusal lines; a session's requests write its
    # connection line once.
    with open(log, encoding="utf-8") as f:
        f.seek(0, os.SEEK_END)
        mark = f.tell()
    for _ in range(100):
        assert http(port, WRONG, "/v1/status")[0] in (401, 429)
    status, head, _ = http(port, tokens["reader"], "/mcp", INIT.encode())
    session = next(l.split(":", 1)[1].strip() for l in head.split("\r\n") if l.lower().startswith("mcp-session-id:"))
    for i in range(20):
        assert http(port, tokens["reader"], "/mcp", rpc(2 + i, "tools/list").encode(),
                    headers="Mcp-Session-Id: %s\r\n" % session)[0] == 200
    with open(log, encoding="utf-8") as f:
        f.seek(mark)
        lines = f.read().splitlines()
    refused = [l for l in lines if "agent request refused" in l and "transport paused" not in l]
    assert 2 <= len(refused) <= 20, len(refused)
    connected = [l for l in lines if "agent connection" in l]
    assert len(connected) == 1, connected

    # With no refusal after the flood, how many more there were is still written once its minute
    # is over.
    def counts():
        with open(log, encoding="utf-8") as f:
            f.seek(mark)
            return [l for l in f.read().splitlines() if "agent bridge: more requests refused" in l]
    give_up = time.monotonic() + 60 + WAIT
    while not counts() and time.monotonic() < give_up:
        time.sleep(0.5)
    told = counts()
    assert told and all("count" in l and "result" in l for l in told), told
    inv.close()
print("ok")
