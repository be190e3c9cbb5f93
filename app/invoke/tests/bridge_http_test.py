#!/usr/bin/env python3
"""Agent connections through orvane-invoke: switch them on, make agents, switch HTTP on, then talk
to the real loopback listener: the refusals before the gate as one table, the token refusals and
the pause after ten wrong tokens, an MCP session over streamable HTTP calling status and help
with the Bearer token, the whole tool catalogue as tools/list serves it, tool calls whose
arguments are refused field by field or, once they read, answered that the tool isn't built, and
the token of an agent that restoring a backup suspended."""
import datetime
import json
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # the shared module beside this script, without bytecode in the tree
from invoke_session import Invoke  # noqa: E402

program = sys.argv[1]
catalogue_probe = sys.argv[2]  # the catalogue and argument readers alone, for the listing to match


def raw(port, data, hold_open=False):
    """The answer to `data`; the sending side is closed after it unless `hold_open`."""
    with socket.create_connection(("127.0.0.1", port), timeout=30) as s:
        s.sendall(data)
        if not hold_open:
            s.shutdown(socket.SHUT_WR)
        out = b""
        while True:
            chunk = s.recv(65536)
            if not chunk:
                break
            out += chunk
    head, _, body = out.partition(b"\r\n\r\n")
    lines = head.decode().split("\r\n")
    status = int(lines[0].split()[1])
    headers = {}
    for l in lines[1:]:
        k, _, v = l.partition(":")
        headers.setdefault(k.strip().lower(), []).append(v.strip())
    return status, headers, body


def request(port, method="POST", target="/mcp", headers=None, body=b"", host=None, hold_open=False):
    hs = {"Host": host or "127.0.0.1:%d" % port}
    hs.update(headers or {})
    lines = ["%s %s HTTP/1.1" % (method, target)]
    for k, v in hs.items():
        for one in (v if isinstance(v, list) else [v]):
            lines.append("%s: %s" % (k, one))
    if body and "Content-Length" not in hs:
        lines.append("Content-Length: %d" % len(body))
    return raw(port, ("\r\n".join(lines) + "\r\n\r\n").encode() + body, hold_open)


# In catalogue order: the meta tools and those of the read permission.
READ_OPERATIONS = ["status", "get_confirmation", "help", "list_lists", "list_tags", "search_tasks", "get_task",
                   "today", "check_name", "list_list_groups", "upcoming", "list_shares"]
CATALOGUE = [
    "status", "get_confirmation", "help", "list_lists", "list_tags", "search_tasks", "get_task", "today",
    "check_name", "list_list_groups", "upcoming", "create_tasks", "update_task", "complete_task", "reopen_task",
    "let_go_task", "skip_repeat", "add_steps", "update_step", "remove_step", "reorder_steps", "create_list",
    "update_list", "create_list_group", "update_list_group", "create_tag", "rename_tag", "delete_task", "delete_tag",
    "delete_list", "delete_list_group", "preview_import", "import_tasks", "undo_import", "export_encrypted",
    "export_plain", "list_shares", "share_list", "share_group", "set_member_role", "remove_member",
    "withdraw_invite", "stop_sharing", "leave_share"]
TASK_ID = "6f1c2d3e-4b5a-4c6d-8e7f-0123456789ab"


def validation_body(problems):
    fields = ",".join('{"field":%s,"message":%s}' % (json.dumps(f), json.dumps(m)) for f, m in problems)
    return ('{"error":{"code":"VALIDATION","fields":[%s],"hint":"Fix what `fields` names and send it again; '
            'sent unchanged, it fails the same way.","message":"Some of what was sent isn\'t valid.",'
            '"retryable":false,"see":"orvane://guide/errors#validation"}}' % fields).encode()


def not_built_body(tool):
    return ('{"error":{"code":"NOT_FOUND","hint":"Don\'t retry: this build of Orvane can\'t do that yet; tell the '
            'user.","message":"This build of Orvane doesn\'t have the tool %s yet.","retryable":false,'
            '"see":"orvane://guide/errors#not_found"}}' % tool).encode()


def code_of(body):
    return json.loads(body)["error"]["code"]


with tempfile.TemporaryDirectory() as data, tempfile.TemporaryDirectory() as keys, \
        tempfile.TemporaryDirectory() as config:
    env = dict(os.environ, ORVANE_DATA_DIR=data, XDG_CONFIG_HOME=config,
               ORVANE_PROTECTOR_KEY_FILE=os.path.join(keys, "user-protection.key"))
    inv = Invoke(program, env)

    # The HTTP switch needs agent connections on first.
    r = inv.call("bridge_set_http_enabled", {"enabled": True})
    assert r == {"err": "Turn on agent connections first: the HTTP connection works only while they're on."}, r
    status = inv.ok("bridge_set_enabled", {"enabled": True})
    assert status["enabled"] and status["running"] and not status["http"]["listening"], status

    # Client rules, then two agents.
    for args, err in [({"id": "Claude", "name": "x"}, "A connection id is 1 to 64 lowercase letters, digits, - or _."),
                      ({"id": "a" * 65, "name": "x"}, "A connection id is 1 to 64 lowercase letters, digits, - or _."),
                      ({"id": "ok", "name": "   "}, "Give the connection a name of 1 to 100 characters."),
                      ({"id": "ok", "name": "a\tb"}, "Give the connection a name of 1 to 100 characters."),
                      ({"id": "ok", "name": "x", "permissions": ["Read"]}, "Unknown permission \u201cRead\u201d."),
                      ({"id": "ok", "name": "x", "lists": ["nope"]}, "That list id isn\u2019t valid.")]:
        assert inv.call("bridge_create_client", args) == {"err": err}, args
    made = inv.ok("bridge_create_client", {"id": "claude-code", "name": "  Claude  "})
    token = made["token"]
    assert made["stored"] and token.startswith("otk_") and len(token) == 47, made
    assert made["client"]["name"] == "Claude" and made["client"]["permissions"] == ["read"], made
    assert made["setup"]["args"] == ["--mcp-stdio", "--client", "claude-code"], made
    assert inv.call("bridge_create_client", {"id": "claude-code", "name": "again"}) == \
        {"err": "A connection with that id already exists."}
    other = inv.ok("bridge_create_client", {"id": "other", "name": "Other", "permissions": ["read", "write"]})["token"]
    assert inv.ok("bridge_show_http_key", {"id": "claude-code"}) == {"client_id": "claude-code", "token": token}

    status = inv.ok("bridge_set_http_enabled", {"enabled": True})
    http = status["http"]
    assert http["enabled"] and http["listening"], status
    port = http["port"]
    assert 42000 <= port <= 43999 and http["mcp_url"] == "http://127.0.0.1:%d/mcp" % port, http
    assert [c["id"] for c in status["clients"]] == ["claude-code", "other"], status

    auth = {"Authorization": "Bearer " + token}
    mcp_headers = dict(auth, **{"Content-Type": "application/json", "Accept": "application/json, text/event-stream"})
    small = b'{"jsonrpc":"2.0","id":1,"method":"ping"}'

    # The refusals before the gate, each on its own connection.
    refusals = [
        ("host localhost", dict(host="localhost:%d" % port), 403, "HOST_NOT_ALLOWED"),
        ("host other port", dict(host="127.0.0.1:%d" % (port + 1)), 403, "HOST_NOT_ALLOWED"),
        ("host with DEL", dict(host="127.0.0.1:%d\x7f" % port), 403, "HOST_NOT_ALLOWED"),
        ("origin with DEL", dict(headers={"Origin": "http://127.0.0.1:%d\x7f" % port}), 403, "ORIGIN_NOT_ALLOWED"),
        ("origin", dict(headers={"Origin": "http://evil.example"}), 403, "ORIGIN_NOT_ALLOWED"),
        ("cross-site", dict(headers={"Sec-Fetch-Site": "cross-site"}), 403, "ORIGIN_NOT_ALLOWED"),
        ("absolute target", dict(target="http://127.0.0.1:%d/mcp" % port), 403, "HOST_NOT_ALLOWED"),
        ("unknown route", dict(target="/mcp/"), 404, "NOT_FOUND"),
        ("tool in capitals", dict(target="/v1/Status"), 404, "NOT_FOUND"),
        ("query", dict(target="/mcp?x=1"), 400, "BAD_REQUEST"),
        ("repeated header", dict(headers={"Origin": ["http://127.0.0.1:%d" % port] * 2}), 403,
         "ORIGIN_NOT_ALLOWED"),
        ("GET", dict(method="GET"), 405, "METHOD_NOT_ALLOWED"),
        ("media type", dict(target="/v1/status", headers=dict(auth, **{"Content-Type": "text/json"}), body=b"{}"),
         415, "UNSUPPORTED_MEDIA_TYPE"),
        ("over 1 MiB", dict(headers=dict(mcp_headers, **{"Content-Length": str(1048577)})), 413,
         "PAYLOAD_TOO_LARGE"),
        ("import over its limit", dict(headers=dict(mcp_headers, **{
            "Content-Length": str(29010605), "Mcp-Method": "tools/call", "Mcp-Name": "import_tasks"})), 413,
         "PAYLOAD_TOO_LARGE"),
        ("bad length", dict(headers=dict(mcp_headers, **{"Content-Length": "-1"})), 400, "BAD_REQUEST"),
    ]
    for name, kw, want_status, want_code in refusals:
        st, hs, body = request(port, **kw)
        assert (st, code_of(body)) == (want_status, want_code), (name, st, body)
        assert hs["connection"] == ["close"] and hs["cache-control"] == ["no-store"], (name, hs)
        assert not any(k.startswith("access-control-") for k in hs), (name, hs)
        if want_code == "METHOD_NOT_ALLOWED":
            assert hs["allow"] == ["POST"], hs

    # A body refused by its length is still taken, and dropped, once the answer is out: a client
    # that sends it after reading the answer gets to its end of file, never a reset.
    with socket.create_connection(("127.0.0.1", port), timeout=30) as s:
        s.sendall(("POST /mcp HTTP/1.1\r\nHost: 127.0.0.1:%d\r\nAuthorization: Bearer %s\r\n"
                   "Content-Type: application/json\r\nContent-Length: 1048577\r\n\r\n" % (port, token)).encode())
        out = b""
        while chunk := s.recv(65536):
            out += chunk
        assert out.startswith(b"HTTP/1.1 413 "), out
        s.sendall(b" " * 1048577)
        s.shutdown(socket.SHUT_WR)
        assert s.recv(1) == b""

    # A body cut short is refused; one that stops coming runs out its deadline, the connection open.
    st, hs, body = request(port, headers=dict(mcp_headers, **{"Content-Length": "10"}), body=b"")
    assert (st, code_of(body)) == (400, "BAD_REQUEST"), (st, body)
    st, hs, body = request(port, headers=dict(mcp_headers, **{"Content-Length": "10"}), body=b'{"js', hold_open=True)
    assert (st, code_of(body)) == (408, "REQUEST_TIMEOUT") and hs["retry-after"] == ["1"], (st, hs, body)

    # Token refusals on the tool route.
    status_call = lambda tok: request(port, target="/v1/status",
                                      headers={"Authorization": "Bearer " + tok} if tok is not None else {})
    st, hs, body = status_call(token)
    assert st == 200, body
    s = json.loads(body)
    assert s["client_id"] == "claude-code" and s["permissions"] == ["read"] and s["all_lists"], s
    assert s["operations"] == READ_OPERATIONS and s["requests_left_this_minute"] == 119, s
    st, hs, body = status_call(other)
    assert st == 200 and json.loads(body)["client_id"] == "other", body
    # The first call of a client writes its last-used time.
    seen = {c["id"]: c["last_used_at"] for c in inv.ok("bridge_list_clients")["clients"]}
    assert seen["claude-code"] and seen["other"], seen

    # A change of an agent just let in counts from the very next request. (Only one program runs
    # on a data folder, so the changes come through this one.)
    apart = inv.ok("bridge_create_client", {"id": "apart", "name": "Apart"})["token"]
    assert json.loads(status_call(apart)[2])["permissions"] == ["read"]
    inv.ok("bridge_set_permissions", {"id": "apart", "permissions": ["read", "write"]})
    assert json.loads(status_call(apart)[2])["permissions"] == ["read", "write"]
    inv.ok("bridge_revoke_client", {"id": "apart"})
    st, hs, body = status_call(apart)
    assert (st, code_of(body)) == (401, "UNAUTHORIZED"), (st, body)
    assert status_call(token)[0] == 200  # the count of wrong tokens starts again

    # This program's own revoke of an agent it has just let in.
    assert status_call(other)[0] == 200
    inv.ok("bridge_revoke_client", {"id": "other"})
    for name, tok in [("missing", None), ("wrong", "otk_" + "A" * 43), ("revoked", other), ("empty", "")]:
        st, hs, body = status_call(tok)
        assert (st, code_of(body)) == (401, "UNAUTHORIZED"), (name, st, body)
        assert hs["www-authenticate"] == ["Bearer"], hs
    # Four wrong so far; the tenth in a row pauses the transport for wrong tokens only.
    for _ in range(6):
        assert status_call("otk_" + "B" * 43)[0] == 401
    st, hs, body = status_call("otk_" + "C" * 43)
    assert (st, code_of(body)) == (429, "RATE_LIMITED") and 1 <= int(hs["retry-after"][0]) <= 60, (st, body)
    assert status_call(token)[0] == 200

    # An MCP session over streamable HTTP.
    init = {"jsonrpc": "2.0", "id": 1, "method": "initialize",
            "params": {"protocolVersion": "2025-06-18", "capabilities": {}, "clientInfo": {"name": "t", "version": "1"}}}
    st, hs, body = request(port, headers=mcp_headers, body=json.dumps(init).encode())
    assert st == 200, body
    session = hs["mcp-session-id"][0]
    answer = json.loads(body)["result"]
    assert answer["protocolVersion"] == "2025-06-18" and answer["serverInfo"]["name"] == "orvane-todo", answer
    sh = dict(mcp_headers, **{"Mcp-Session-Id": session})

    def rpc(method, params, rid=2, headers=sh):
        st, hs, body = request(port, headers=headers,
                               body=json.dumps({"jsonrpc": "2.0", "id": rid, "method": method, "params": params}).encode())
        return st, json.loads(body) if hs.get("content-type") == ["application/json"] else body

    # The listing is the catalogue itself, schemas and all, in catalogue order.
    st, r = rpc("tools/list", {})
    listed = r["result"]
    assert [t["name"] for t in listed["tools"]] == CATALOGUE and "nextCursor" not in listed, listed
    probe = subprocess.run([catalogue_probe], input='{"list": true}\n', capture_output=True, text=True, timeout=60)
    assert probe.returncode == 0 and listed == json.loads(probe.stdout), probe.stderr
    get_task = listed["tools"][CATALOGUE.index("get_task")]
    assert get_task["inputSchema"] == {
        "additionalProperties": False, "type": "object", "required": ["id"],
        "properties": {"id": {"description": "The task.", "format": "uuid", "type": "string"}}}, get_task
    st, r = rpc("tools/call", {"name": "status"})
    res = r["result"]
    assert not res["isError"] and res["structuredContent"]["client_id"] == "claude-code", res
    assert res["content"][0]["text"].startswith("<untrusted-orvane-todo>\n"), res
    st, r = rpc("tools/call", {"name": "help"})
    assert len(r["result"]["structuredContent"]["topics"]) == 6, r
    assert not r["result"]["content"][0]["text"].startswith("<untrusted"), r
    # A tool call's arguments are read before anything else; the scope test comes first of all.
    mcp_calls = [
        ("get_task", {"id": "nope", "extra": 1}, "VALIDATION",
         [("extra", "Unknown field."), ("id", "Not a valid id.")]),
        ("get_task", None, "VALIDATION", [("id", "Required.")]),
        ("get_task", [], "VALIDATION", [("arguments", "Send the arguments as a JSON object.")]),
        ("get_task", "x", "VALIDATION", [("arguments", "Send the arguments as a JSON object.")]),
        ("get_task", 5, "VALIDATION", [("arguments", "Send the arguments as a JSON object.")]),
        ("get_task", {"id": TASK_ID.upper()}, "NOT_FOUND", None),
        ("create_tasks", {"items": 5}, "FORBIDDEN_SCOPE", None),
    ]
    for name, arguments, code, problems in mcp_calls:
        params = {"name": name} if arguments is None else {"name": name, "arguments": arguments}
        st, r = rpc("tools/call", params)
        res = r["result"]
        err = res["structuredContent"]["error"]
        assert res["isError"] and err["code"] == code, (name, res)
        assert res["content"][0]["text"].startswith("Orvane refused this:"), res
        if problems is not None:
            assert err == json.loads(validation_body(problems))["error"], (name, err)
        if code == "NOT_FOUND":
            # get_task is built: an id nobody has is simply not there.
            assert err["message"] == "That isn't there, or this client can't see it.", err
    # Nesting as deep as Orvane reads (127 levels) is read; deeper isn't JSON to the bridge, whatever
    # its size, and the program goes on.
    def nested_call(levels):
        inner = b'{"a":' * (levels - 3) + b"1" + b"}" * (levels - 3)
        return request(port, headers=sh, body=b'{"jsonrpc":"2.0","id":3,"method":"tools/call","params":'
                                               b'{"name":"get_task","arguments":{"id":' + inner + b"}}}")
    st, hs, body = nested_call(127)
    err = json.loads(body)["result"]["structuredContent"]["error"]
    assert err == json.loads(validation_body([("id", "invalid type: map, expected a string")]))["error"], err
    for levels in (128, 50000):
        st, hs, body = nested_call(levels)
        assert json.loads(body) == {"jsonrpc": "2.0", "id": None,
                                    "error": {"code": -32700, "message": "Parse error"}}, (levels, body)
    st, r = rpc("tools/call", {"name": "Status"})
    assert r["error"] == {"code": -32602, "message": "There's no tool by that name."}, r
    st, r = rpc("tasks/get", {})
    assert r["error"]["code"] == -32601 and r["error"]["message"] == "tasks/get", r
    st, r = rpc("ping", {}, headers=dict(sh, **{"Mcp-Session-Id": "nope"}))
    assert st == 404, (st, r)
    st, hs, body = request(port, headers=dict(sh, Accept="application/json"), body=small)
    assert st == 406, body
    # The answer comes as an event stream when the client prefers one, else as JSON.
    for accept, want in [("text/event-stream, */*", "text/event-stream"),
                         ("application/json;q=0.5, text/event-stream", "text/event-stream"),
                         ("text/event-stream, application/json", "application/json"),
                         ("text/event-stream", 406), ("application/json;q=0, text/event-stream, */*", 406)]:
        st, hs, body = request(port, headers=dict(sh, Accept=accept), body=small)
        if want == 406:
            assert st == 406, (accept, st, body)
            continue
        assert st == 200 and hs["content-type"] == [want], (accept, st, hs)
        if want == "text/event-stream":
            assert hs["x-accel-buffering"] == ["no"], hs
            lines = body.decode().split("\n")
            assert lines[0] == "event: message" and lines[1].startswith("data: ") and lines[2:] == ["", ""], body
            body = lines[1][len("data: "):].encode()
        assert json.loads(body) == {"jsonrpc": "2.0", "id": 1, "result": {}}, (accept, body)

    # The tool route with a client that may write: refusals byte for byte, problems in key byte order
    # whatever the order sent, then the answer for a tool this build lacks.
    writer = inv.ok("bridge_create_client", {"id": "writer", "name": "Writer",
                                             "permissions": ["read", "write", "export_plain"]})["token"]
    route_calls = [
        ("get_task", b"{}", [("id", "Required.")]),
        ("get_task", b"null", [("id", "Required.")]),
        ("get_task", b'{"id":"nope","extra":1}', [("extra", "Unknown field."), ("id", "Not a valid id.")]),
        ("create_tasks", b'{"zz":true,"items":5}',
         [("items", "invalid type: integer `5`, expected a sequence"), ("zz", "Unknown field.")]),
        ("search_tasks", b'{"query":"","limit":30.0,"list_id":null}',
         [("limit", "invalid type: floating point `30.0`, expected u64"), ("query", "Unknown field.")]),
        ("export_plain", b'{"format":"pdf"}',
         [("format", "unknown variant `pdf`, expected one of `csv`, `markdown`, `json`"),
          ("confirm_unencrypted", "Required.")]),
        ("today", b'{"x":null}', [("x", "Unknown field.")]),
        ("list_tags", b"[1]", [("arguments", "Send the arguments as a JSON object.")]),
        ("help", b'{"topic":5,"page":"x"}',
         [("page", "Unknown field."), ("topic", "invalid type: integer `5`, expected a string")]),
        ("help", b'{"topic":"Limits"}',
         [("topic", "Must be one of: start, planning, errors, limits, confirmations, skill.")]),
        ("help", b"true", [("arguments", "Send the arguments as a JSON object.")]),
        ("get_task", b'"text"', [("arguments", "Send the arguments as a JSON object.")]),
        ("check_name", b"[" * 127 + b"]" * 127, [("arguments", "Send the arguments as a JSON object.")]),
        ("check_name", b"[" * 128 + b"]" * 128, "The body isn't JSON."),
        ("get_task", b'{"id":' + b'{"a":' * 50000 + b"1" + b"}" * 50000 + b"}", "The body isn't JSON."),
        ("get_task", b'{"id":"[[[[' + b"[" * 200 + b'"}', [("id", "Not a valid id.")]),
        ("get_task", ('{"id":"%s"}' % TASK_ID).encode(), None),
        ("create_tasks", b'{"items":[{"title":"Buy milk"}]}', None),
        ("export_plain", b'{"format":"csv","confirm_unencrypted":true}', None),
        ("today", b"", None),
    ]
    writer_headers = {"Authorization": "Bearer " + writer, "Content-Type": "application/json"}
    for name, sent, problems in route_calls:
        st, hs, body = request(port, target="/v1/" + name, headers=writer_headers, body=sent)
        if isinstance(problems, str):
            assert st == 422 and json.loads(body)["error"]["message"] == problems, (name, sent[:80], st, body)
            continue
        if name == "get_task" and problems is None:
            assert st == 404 and json.loads(body)["error"]["message"] == "That isn't there, or this client can't see it.", body
            continue
        if name == "create_tasks" and problems is None:
            assert st == 200 and json.loads(body)["succeeded"] == 1, (st, body)
            continue
        if name == "today" and problems is None:  # an empty body is no arguments
            assert st == 200 and list(json.loads(body)) == ["date", "more", "suggested", "tasks", "today"], (st, body)
            continue
        if name == "export_plain" and problems is None:
            assert st == 202 and json.loads(body)["error"]["code"] == "PENDING_CONFIRMATION", (st, body)
            continue
        want = (422, validation_body(problems)) if problems is not None else (404, not_built_body(name))
        assert (st, body) == want, (name, sent[:80], st, body)

    # Restoring a backup suspends every agent until the user resumes it. A copy of the closed
    # database stands in for the daily backup the desktop program writes.
    inv.close()
    backup = datetime.date.today().isoformat() + ".db"
    shutil.copyfile(os.path.join(data, "orvane.db"), os.path.join(data, "backups", backup))
    inv = Invoke(program, env)
    deadline = time.monotonic() + 60
    while not inv.ok("bridge_list_clients")["http"]["listening"]:
        assert time.monotonic() < deadline, "the bridge never listened again"
        time.sleep(0.05)
    assert request(port, target="/v1/status", headers=writer_headers)[0] == 200
    assert inv.call("restore_backup_on_restart", {"backup": backup}) == {"ok": None}
    # Until the restart, no agent reaches the database the restore will replace.
    try:
        request(port, target="/v1/status", headers=writer_headers)
        raise AssertionError("the bridge still answers once a restore waits for the restart")
    except ConnectionRefusedError:
        pass
    inv.close()
    inv = Invoke(program, env)  # starts on the restored database, with a fresh count of wrong tokens
    status = inv.ok("bridge_list_clients")
    assert {c["id"]: c["suspended_reason"] for c in status["clients"]} == \
        {"claude-code": "restored", "writer": "restored"}, status
    assert not status["http"]["listening"], status  # no agent may connect
    status = inv.ok("bridge_resume_client", {"id": "writer"})
    assert status["suspended_reason"] is None, status
    http = inv.ok("bridge_list_clients")["http"]
    assert http["listening"] and http["port"] == port, http
    # The suspended agent's own token is refused like a wrong one, but neither counts towards the
    # pause nor clears the count: nine wrong, the suspended one, and the next wrong is the tenth,
    # which starts the pause.
    wrong = "otk_" + "D" * 43
    suspended_call = lambda: status_call(token)
    for name, call, want in [("suspended", suspended_call, (401, "UNAUTHORIZED")),
                             ("resumed", lambda: status_call(writer), 200)] + \
                            [("wrong %d" % n, lambda: status_call(wrong), (401, "UNAUTHORIZED")) for n in range(1, 10)] + \
                            [("suspended after nine wrong", suspended_call, (401, "UNAUTHORIZED")),
                             ("tenth wrong", lambda: status_call(wrong), (401, "UNAUTHORIZED")),
                             ("suspended in the pause", suspended_call, (429, "RATE_LIMITED")),
                             ("resumed in the pause", lambda: status_call(writer), 200)]:
        st, hs, body = call()
        got = st if st == 200 else (st, code_of(body))
        assert got == want, (name, st, body)
        if want == (401, "UNAUTHORIZED"):
            assert json.loads(body)["error"]["message"] == "The token is missing, wrong, revoked or suspended.", body

    # Resumed, the suspended agent is let in on its next request.
    inv.ok("bridge_resume_client", {"id": "claude-code"})
    st, hs, body = suspended_call()
    assert st == 200 and json.loads(body)["client_id"] == "claude-code", (st, body)

    # Switched off, the listener goes.
    status = inv.ok("bridge_set_enabled", {"enabled": False})
    assert not status["running"] and not status["http"]["listening"] and not status["http"]["enabled"], status
    try:
        socket.create_connection(("127.0.0.1", port), timeout=5).close()
        raise AssertionError("still listening")
    except ConnectionRefusedError:
        pass

    # Another program on the saved port: the HTTP connection says so, and what the agents' keys risk.
    squatter = socket.socket()
    squatter.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)  # past the closed connections' TIME_WAIT
    squatter.bind(("127.0.0.1", port))
    squatter.listen(1)
    try:
        inv.ok("bridge_set_enabled", {"enabled": True})
        http = inv.ok("bridge_set_http_enabled", {"enabled": True})["http"]
        assert not http["listening"] and http["problem"] == (
            "Another program is using port %d, which Orvane's local HTTP connection needs, so it can't start. Your "
            "HTTP agents may have sent their keys to that program: revoke each agent that connects over HTTP and add "
            "it again for a new key. Then turn the HTTP connection off and on again to pick another port (your HTTP "
            "agents then need the new address)." % port), http
        # Off and on again forgets the taken port and picks another, as the problem says; so does
        # switching agent connections off and on.
        inv.ok("bridge_set_http_enabled", {"enabled": False})
        http = inv.ok("bridge_set_http_enabled", {"enabled": True})["http"]
        assert http["listening"] and http["port"] != port and http["problem"] is None, http
        squatter2 = socket.socket()
        squatter2.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        inv.ok("bridge_set_enabled", {"enabled": False})
        squatter2.bind(("127.0.0.1", http["port"]))
        squatter2.listen(1)
        try:
            inv.ok("bridge_set_enabled", {"enabled": True})
            taken = inv.ok("bridge_set_http_enabled", {"enabled": True})["http"]
            assert not taken["listening"] and taken["problem"].startswith("Another program is using port %d,"
                                                                          % http["port"]), taken
            inv.ok("bridge_set_enabled", {"enabled": False})
            inv.ok("bridge_set_enabled", {"enabled": True})
            again = inv.ok("bridge_set_http_enabled", {"enabled": True})["http"]
            assert again["listening"] and again["port"] not in (http["port"],), again
        finally:
            squatter2.close()
    finally:
        squatter.close()
    inv.close()
print("ok")
