"""What one party may cost the bridge, through orvane-invoke with agent connections and HTTP on:
an import tool's own route takes a file-sized body as MCP does; a burst of an agent's calls past
the places for connections not yet admitted waits its turn and is answered, while a connection
that finds no place in that short wait is closed unanswered."""
import base64
import json
import os
import socket
import sys
import tempfile
import threading
import time

sys.dont_write_bytecode = True  # the shared module beside this script, without bytecode in the tree
from invoke_session import Invoke, bridge_folders, socket_path  # noqa: E402

program = sys.argv[1]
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
    inv = Invoke(program, env)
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

    inv.close()
print("ok")
