"""What one party may cost the bridge, through orvane-invoke with agent connections and HTTP on:
an import tool's own route takes a file-sized body as MCP does; a burst of an agent's calls past
the places for connections not yet admitted waits its turn and is answered, while a connection
that finds no place in that short wait is closed unanswered; one agent stalling its bodies holds
only its share of the connection places. A connection is logged as connecting
once, and only when it is served; an agent with too many connections is told so in its own words.
Two agents reconnecting in a loop leave the socket's places for a third, which is served at once;
with every place taken a client waits a moment, then is told Orvane is busy, and a tool behind
the stdio proxy gets the answer that Orvane isn't reachable as a JSON-RPC error. A refused
connection's thousands of refusals are written as they are made, within its fixed linger; an
agent reading none of its file-sized answers has two of them built at a time."""
import base64
import json
import os
import select
import socket
import sys
import tempfile
import threading
import time

sys.dont_write_bytecode = True  # the shared module beside this script, without bytecode in the tree
from invoke_session import Invoke, bridge_folders, socket_path, through_proxy  # noqa: E402

program = sys.argv[1]
# Under AddressSanitizer the memory is partly the sanitizer's (shadow, red zones, freed blocks held
# back): what refusals and unread answers hold is measured in a plain build only.
with open(program, "rb") as f:
    SANITIZED = b"__asan_init" in f.read()
WAIT = 90  # no answer here takes this long, on any machine
MIB = 1 << 20


def http(port, token, target, body=b"", length=None, headers="", timeout=WAIT):
    """One request, its body sent whole unless `length` announces more: the status, the head and the
    body; status None when the connection was closed unanswered."""
    s = socket.create_connection(("127.0.0.1", port), timeout=timeout)
    try:
        s.sendall(("POST %s HTTP/1.1\r\nHost: 127.0.0.1:%d\r\nAuthorization: Bearer %s\r\n%s"
                   "Content-Type: application/json\r\nAccept: application/json, text/event-stream\r\n"
                   "Content-Length: %d\r\n\r\n" % (target, port, token, headers,
                                                   len(body) if length is None else length)).encode() + body)
        out = b""
        while chunk := s.recv(1 << 16):
            out += chunk
    except (BrokenPipeError, ConnectionResetError):
        out = b""
    finally:
        s.close()
    if not out:
        return None, "", b""
    head, _, rest = out.partition(b"\r\n\r\n")
    return int(head.split()[1]), head.decode(), rest


def padded(arguments, size):
    """The arguments as JSON, spaces after them up to exactly `size` bytes."""
    text = json.dumps(arguments).encode()
    assert len(text) <= size
    return text + b" " * (size - len(text))


with tempfile.TemporaryDirectory() as root:
    data, run, env = bridge_folders(root)
    log = os.path.join(root, "run.log")
    inv = Invoke(program, dict(env, ORVANE_INVOKE_LOG=log))
    inv.ok("bridge_set_enabled", {"enabled": True})
    tokens = {name: inv.ok("bridge_create_client", {"id": name, "name": name, "permissions": perms})["token"]
              for name, perms in [("importer", ["read", "write", "import"]), ("caller", ["read"]),
                                  ("second", ["read"])]}
    port = inv.ok("bridge_set_http_enabled", {"enabled": True})["http"]["port"]

    # An import tool's own route takes its bare arguments past 1 MiB, as /mcp takes the call; the
    # ordinary limit still holds for the other tools.
    csv = "title\nfrom a file\n"
    arguments = {"format": "csv", "data": base64.b64encode(csv.encode()).decode()}
    for tool, want in [("preview_import", 200), ("import_tasks", 202)]:
        for size in [MIB, MIB + 1]:
            status, head, body = http(port, tokens["importer"], "/v1/" + tool, padded(arguments, size))
            answer = json.loads(body)
            if tool == "preview_import":
                assert status == 200 and answer["task_count"] == 1, (tool, size, status, body)
            else:  # read and taken to the user to confirm
                assert (status, answer["error"]["code"]) == (202, "PENDING_CONFIRMATION"), (tool, size, body)
    status, head, body = http(port, tokens["importer"], "/v1/create_tasks",
                              padded({"tasks": [{"title": "x"}]}, MIB + 1))
    assert status == 413 and json.loads(body)["error"]["code"] == "PAYLOAD_TOO_LARGE", (status, body)

    # Twenty calls at once, five rounds: those past the eight places for connections not yet
    # admitted wait for one and are all answered, from one agent and from two.
    for round_ in range(5):
        callers = [tokens["caller"]] * 20 if round_ % 2 == 0 else [tokens["caller"], tokens["second"]] * 10
        answers = [None] * len(callers)

        def call(i, token):
            answers[i] = http(port, token, "/v1/status")[0]
        threads = [threading.Thread(target=call, args=(i, t)) for i, t in enumerate(callers)]
        for t in threads:
            t.start()
        for t in threads:
            t.join()
        assert answers == [200] * len(callers), (round_, answers)

    # Eight silent connections hold every such place: one more waits its short while, then is
    # closed unanswered; once one of the eight goes, the next is served.
    silent = [socket.create_connection(("127.0.0.1", port), timeout=WAIT) for _ in range(8)]
    time.sleep(0.5)  # every one of them taken by the listener before the ninth comes
    began = time.monotonic()
    assert http(port, tokens["caller"], "/v1/status")[0] is None
    assert time.monotonic() - began < 30, "a connection past the places waited for good"
    silent.pop().close()
    assert http(port, tokens["caller"], "/v1/status")[0] == 200
    for s in silent:
        s.close()

    # One agent stalling its bodies holds at most its share of the connection places, its token read
    # from the head: the rest of its tries wait a moment and are told it has too many connections,
    # and another agent's calls meanwhile are all answered.
    assert http(port, tokens["caller"], "/v1/status")[0] == 200  # its token known
    head = ("POST /v1/status HTTP/1.1\r\nHost: 127.0.0.1:%d\r\nAuthorization: Bearer %s\r\n"
            "Content-Type: application/json\r\nContent-Length: 10\r\n\r\n" % (port, tokens["caller"])).encode()
    stalled = []
    for _ in range(30):
        s = socket.create_connection(("127.0.0.1", port), timeout=WAIT)
        s.sendall(head)
        stalled.append(s)
    answers = {}

    def answered_until(enough):
        """Each stalled connection's whole answer as it comes, until `enough` holds or all have one."""
        while not enough() and len(answers) < len(stalled):
            ready = select.select([s for s in stalled if s not in answers], [], [], WAIT)[0]
            assert ready, "a stalled connection got no answer at all"
            for s in ready:
                out = b""
                while chunk := s.recv(1 << 16):
                    out += chunk
                answers[s] = out

    def told():
        return [a for a in answers.values() if a.startswith(b"HTTP/1.1 429")]
    # The six past its share and past the few that may wait are told at once: by then each of the
    # thirty was judged, and the other agent's calls come while the few still wait.
    answered_until(lambda: len(told()) >= 6)
    others = [http(port, tokens["second"], "/v1/status")[0] for _ in range(24)]
    assert others == [200] * 24, others
    # The waiting ones are told after their short wait; its sixteen admitted hold their places
    # until the body's deadline. Judged by what each is told, not by when.
    answered_until(lambda: False)
    statuses = sorted(a.split(b" ")[1].decode() if a else "closed" for a in answers.values())
    assert statuses == ["408"] * 16 + ["429"] * 14, statuses
    assert all(b"too many connections" in t for t in told()), told()
    for s in stalled:
        s.close()

    def log_mark():
        with open(log, encoding="utf-8") as f:
            f.seek(0, os.SEEK_END)
            return f.tell()

    def connection_lines(mark):
        with open(log, encoding="utf-8") as f:
            f.seek(mark)
            return [l for l in f.read().splitlines() if "agent connection" in l and "connect" in l]

    # The socket: an agent's sixteen connections are served and logged; those past its share are
    # told it is busy, in words about its connections, or closed, and none of them is logged.
    path = socket_path(run, data)

    def connect(token, first=""):
        s = socket.socket(socket.AF_UNIX)
        s.settimeout(WAIT)
        s.connect(path)
        s.sendall((token + "\n" + first).encode())
        return s
    init = json.dumps({"jsonrpc": "2.0", "id": 1, "method": "initialize", "params": {
        "protocolVersion": "2025-06-18", "capabilities": {}, "clientInfo": {"name": "t", "version": "1"}}}) + "\n"

    def first_answer(s):
        with s.makefile("r") as f:
            return json.loads(f.readline())
    mark = log_mark()
    share = []
    for _ in range(16):  # one after another: each admitted before the next comes
        share.append(connect(tokens["second"], init))
        assert "result" in first_answer(share[-1])
    past = []
    for _ in range(10):
        past.append(connect(tokens["second"], init))
        time.sleep(0.05)  # fewer than the eight places in the handshake at any time

    def told(s):
        try:
            return first_answer(s)
        except (ConnectionResetError, json.JSONDecodeError):
            return None  # closed at once
    answers = [a for a in map(told, past) if a]
    assert len(answers) == 2, answers
    for busy in answers:
        error = busy["error"]["data"]["error"]
        assert error["code"] == "RATE_LIMITED" and error["retry_after"] == 1, busy
        assert "requests_left_this_minute" not in error["hint"] and "connection" in error["hint"], error
    for s in share + past:
        s.close()
    time.sleep(1)  # the log written by each connection's own thread
    assert len(connection_lines(mark)) == 16, connection_lines(mark)

    # HTTP: an initialize the request window refuses opens no session, and isn't logged.
    mark = log_mark()
    opened = sum(http(port, tokens["second"], "/mcp", init.encode())[0] == 200 for _ in range(130))
    assert opened < 130
    assert len(connection_lines(mark)) == opened, (opened, len(connection_lines(mark)))

    # Two agents reconnecting in a loop: each is held to its share, and a third is still served.
    more = {name: inv.ok("bridge_create_client", {"id": name, "name": name})["token"]
            for name in ["looping-a", "looping-b", "newcomer"] + ["late-%d" % i for i in range(8)]}

    def opened(token, wait=WAIT):
        """A connection and its first answer: None when it was closed unanswered."""
        s = connect(token, init)
        s.settimeout(wait)
        try:
            with s.makefile("r") as f:
                return s, json.loads(f.readline() or "null")
        except (ConnectionResetError, BrokenPipeError):
            return s, None
    served = []
    for name in ["looping-a", "looping-b"]:
        for _ in range(20):
            s, answer = opened(more[name])
            if answer and "result" in answer:
                served.append(s)
            else:
                s.close()
    s, answer = opened(more["newcomer"], wait=30)
    assert answer and "result" in answer, answer
    served.append(s)

    # The rest of the places to agents that held none; then one more client waits its moment
    # and is told Orvane is busy, as is a tool through the proxy.
    told = None
    for i in range(8):
        s, answer = opened(more["late-%d" % i])
        if answer and "result" in answer:
            served.append(s)
            continue
        told = answer
        s.close()
        break
    assert told and told["id"] is None, told
    assert told["error"]["data"]["error"]["code"] == "RATE_LIMITED", told
    answers, code = through_proxy([program, "--mcp-stdio", "--client", "late-7"], env, [init.strip()])
    assert code == 1 and answers[0]["id"] == 1 and answers[0]["error"]["code"] == -32000, (code, answers)
    assert answers[0]["error"]["message"].startswith("Orvane isn't running."), answers
    for s in served:
        s.close()

    # Refused connections, each with one line of some forty thousand requests, read slowly: their
    # refusals are written as they are made, never all held at once, and each connection still
    # closes at the end of its linger however much of them it has taken.
    def resident_kib():
        with open("/proc/%d/status" % inv.p.pid) as f:
            return next(int(l.split()[1]) for l in f if l.startswith("VmRSS:"))
    batch = []
    size = 2
    while size < MIB - 64:
        one = json.dumps({"jsonrpc": "2.0", "id": len(batch), "method": "ping"}, separators=(",", ":"))
        batch.append(one)
        size += len(one) + 1
    line = ("[" + ",".join(batch) + "]\n").encode()
    assert len(line) <= MIB
    time.sleep(2)  # the places above given back
    idle = resident_kib()
    slow = [connect("otk_" + "W" * 43) for _ in range(3)]
    for s in slow:
        s.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
        s.sendall(line)
    began = time.monotonic()
    ends, peak = {}, idle
    while len(ends) < len(slow) and time.monotonic() - began < WAIT:
        peak = max(peak, resident_kib())
        for i, s in enumerate(slow):
            if i in ends:
                continue
            s.settimeout(0.05)
            try:
                got = s.recv(1 << 16)
            except socket.timeout:
                continue
            except ConnectionResetError:
                got = b""
            if not got:
                ends[i] = time.monotonic() - began
        time.sleep(0.3)  # some 200 KB a second each, where the refusals are some 16 MB each
    # Generous margins: the refusals built at once were hundreds of megabytes; the linger is 10 s.
    assert SANITIZED or (peak - idle) < 32 * 1024, "refusals held %d KiB" % (peak - idle)
    assert len(ends) == len(slow) and max(ends.values()) < 30, ends
    for s in slow:
        s.close()

    # An import agent's sixteen connections each send a file-sized preview and read nothing: two of
    # its answers are built and wait to be written, the others wait to be built, so the program
    # holds a few answers, not sixteen, and another agent's preview is answered meanwhile.
    importers = {name: inv.ok("bridge_create_client", {"id": name, "name": name,
                                                      "permissions": ["read", "import"]})["token"]
                 for name in ["deaf", "reading"]}
    csv = "title,list,tags\n" + "".join("x,L%d,t%d\n" % (i, i) for i in range(100_000))
    heavy = (json.dumps({"jsonrpc": "2.0", "id": 9, "method": "tools/call", "params": {
        "name": "preview_import", "arguments": {"format": "csv", "data": base64.b64encode(csv.encode()).decode()}}})
        + "\n").encode()
    time.sleep(2)  # the refused connections above gone
    idle = resident_kib()
    deaf = []
    for _ in range(16):
        s, answer = opened(importers["deaf"])
        assert answer and "result" in answer, answer
        s.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
        deaf.append(s)
    def send_unread(s):
        try:
            s.sendall(heavy)
        except OSError:
            pass  # closed at the end, the line half sent
    senders = [threading.Thread(target=send_unread, args=(s,), daemon=True) for s in deaf]
    for t in senders:
        t.start()
    time.sleep(3)  # the first of them read and built
    s, _ = opened(importers["reading"])
    s.sendall(heavy)
    with s.makefile("r") as f:
        answer = json.loads(f.readline())
    assert answer["id"] == 9 and "result" in answer, answer
    s.close()
    held = resident_kib() - idle
    # Generous: two answers of some 4 MB, and the lines waiting; all sixteen held half a gigabyte.
    assert SANITIZED or held < 128 * 1024, "unread answers held %d KiB" % held
    for s in deaf:
        s.close()
    inv.close()
print("ok")
