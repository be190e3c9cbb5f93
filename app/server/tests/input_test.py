#!/usr/bin/env python3
"""Bad input to orvane-server as one case table: oversized bodies, wrong JSON types, unknown
columns, filters and operators, SQL in values and names, path tricks. Each gets its status and a
JSON error naming the fault, and afterwards the account's rows are exactly as before. A body nested
far too deep is refused at every entrance that reads JSON, and the server answers on."""
import socket
import sys

from live_socket import Live
from server_fixture import Server, answer_of, op

program, root, client = sys.argv[1], sys.argv[2], sys.argv[3]

with Server(program, root) as srv:
    a = srv.sign_up("a@example.org")
    key_row = {"user_id": a.user_id, "list_id": "global", "epoch": 1, "wrapped": "w", "created_by": "dev-a"}
    assert srv.call("POST", "/rest/v1/orvane_sync_list_keys", a.access, body=key_row, prefer="return=minimal")[0] == 201
    srv.register_device(a, "dev-a")
    assert srv.call("POST", "/rest/v1/rpc/orvane_sync_push", a.access, body={"p_ops": [op("first")]})[1]["ok"]

    def state():
        keys = srv.call("GET", "/rest/v1/orvane_sync_list_keys?select=*", a.access)
        ops = srv.call("POST", "/rest/v1/rpc/orvane_sync_pull", a.access, body={"p_after": 0, "p_limit": 500})
        devices = srv.call("GET", "/rest/v1/orvane_sync_devices?select=*", a.access)
        return keys, ops, devices

    before = state()
    device = {"device_id": "d", "name": "n", "x25519_pub": "x", "ed25519_pub": "e"}
    big = b'{"p_ops":[' + b",".join([b'{"op_id":"' + b"x" * 1000 + b'"}'] * 5000) + b"]}"
    injected = "global' OR '1'='1"
    # name, method, path, body (dict, or bytes sent as they are), Prefer, expected status
    cases = [
        ("body over the limit", "POST", "/rest/v1/rpc/orvane_sync_push", big, None, 413),
        ("body not JSON", "POST", "/rest/v1/orvane_sync_devices", b"{not json", None, 400),
        ("body a JSON string", "POST", "/rest/v1/orvane_sync_devices", b'"text"', None, 400),
        ("empty row", "POST", "/rest/v1/orvane_sync_devices", {}, None, 400),
        ("unknown column", "POST", "/rest/v1/orvane_sync_devices", {**device, "is_admin": True}, None, 400),
        ("column not writable", "POST", "/rest/v1/orvane_sync_list_keys", {**key_row, "list_id": "l2",
                                                                         "created_at": "2020-01-01T00:00:00Z"}, None, 400),
        ("number where text goes", "POST", "/rest/v1/orvane_sync_devices", {**device, "name": 5}, None, 400),
        ("text where a number goes", "POST", "/rest/v1/orvane_sync_list_keys", {**key_row, "epoch": "1; DROP"}, None, 400),
        ("fraction where an integer goes", "POST", "/rest/v1/orvane_sync_list_keys", {**key_row, "epoch": 1.5}, None, 400),
        ("object where text goes", "POST", "/rest/v1/orvane_sync_devices", {**device, "name": {"$ne": 1}}, None, 400),
        ("not a timestamp", "POST", "/rest/v1/orvane_sync_devices", {**device, "revoked_at": "yesterday"}, None, 400),
        ("rows with different columns", "POST", "/rest/v1/orvane_sync_devices",
         [device, {"device_id": "e", "name": "n"}], None, 400),
        ("missing required column", "POST", "/rest/v1/orvane_sync_devices", {"device_id": "d"}, None, 400),
        ("unknown Prefer", "POST", "/rest/v1/orvane_sync_devices", device, "resolution=merge-duplicates", 400),
        ("unknown filter column", "GET", "/rest/v1/orvane_sync_devices?password=eq.x", None, None, 400),
        ("unknown operator", "GET", "/rest/v1/orvane_sync_devices?device_id=like.*", None, None, 400),
        ("bad in list", "GET", "/rest/v1/orvane_sync_devices?device_id=in.d", None, None, 400),
        ("SQL in a select", "GET", "/rest/v1/orvane_sync_devices?select=*,(select%20email%20from%20auth_users)",
         None, None, 400),
        ("SQL in an order", "GET", "/rest/v1/orvane_sync_devices?order=device_id;drop%20table%20profiles", None,
         None, 400),
        ("bad limit", "GET", "/rest/v1/orvane_sync_devices?limit=1%20union%20select%201", None, None, 400),
        ("query not UTF-8", "GET", "/rest/v1/orvane_sync_devices?device_id=in.(%ff%fe)", None, None, 400),
        ("body not UTF-8", "POST", "/rest/v1/orvane_sync_devices", b'{"device_id":"\xff"}', None, 400),
        ("broken percent escape", "GET", "/rest/v1/orvane_sync_devices?device_id=eq.%zz", None, None, 400),
        ("not a number in a filter", "GET", "/rest/v1/orvane_sync_list_keys?epoch=gt.abc", None, None, 400),
        ("SQL in a value", "GET", "/rest/v1/orvane_sync_list_keys?list_id=eq." + injected.replace(" ", "%20"),
         None, None, 200),
        ("SQL in a value to change", "PATCH", "/rest/v1/orvane_sync_devices?device_id=eq.x%27%20OR%20true--",
         {"name": "all"}, None, 204),
        ("table outside the list", "GET", "/rest/v1/auth_users?select=*", None, None, 404),
        ("operations table directly", "GET", "/rest/v1/orvane_sync_ops?select=*", None, None, 404),
        ("climbing out of the path", "GET", "/rest/v1/../auth/v1/user", None, None, 404),
        ("encoded climb", "GET", "/rest/v1/%2e%2e/auth_users", None, None, 404),
        ("function outside the list", "POST", "/rest/v1/rpc/pg_sleep", {}, None, 404),
        ("schema-qualified function", "POST", "/rest/v1/rpc/public.orvane_sync_push", {"p_ops": []}, None, 404),
        ("list keys cannot be changed", "PATCH", "/rest/v1/orvane_sync_list_keys?list_id=eq.global",
         {"wrapped": "mine"}, None, 405),
        ("push without an array", "POST", "/rest/v1/rpc/orvane_sync_push", {"p_ops": {"op_id": "x"}}, None, 400),
        ("push with a bad operation", "POST", "/rest/v1/rpc/orvane_sync_push",
         {"p_ops": [op("good"), {**op("bad"), "epoch": "one"}]}, None, 400),
        ("pull with text arguments", "POST", "/rest/v1/rpc/orvane_sync_pull", {"p_after": "0", "p_limit": 5}, None, 400),
        ("RPC arguments not an object", "POST", "/rest/v1/rpc/orvane_sync_pull", b"[1,2]", None, 400),
        ("terms without versions", "POST", "/rest/v1/rpc/accept_terms", {"p_product": "orvane"}, None, 400),
        ("unknown auth route", "POST", "/auth/v1/admin/users", {}, None, 404),
        ("unknown grant", "POST", "/auth/v1/token?grant_type=client_credentials", {}, None, 400),
        ("words in a time list", "GET", "/rest/v1/orvane_link_requests?expires_at=in.(yesterday,now)", None, None, 400),
        ("NUL in a filter value", "GET", "/rest/v1/orvane_sync_devices?device_id=eq.d%00zzz", None, None, 400),
    ]
    failures = []
    for name, method, path, body, prefer, expected in cases:
        raw = body if isinstance(body, bytes) else None
        status, answer = srv.call(method, path, a.access, body=None if raw else body, raw=raw, prefer=prefer)
        if status != expected:
            failures.append(f"{name}: status {status}, expected {expected}: {answer}")
        elif status >= 400 and not (isinstance(answer, dict) and (answer.get("message") or answer.get("msg"))):
            failures.append(f"{name}: no error text in {answer}")
        if name == "SQL in a value" and answer != []:
            failures.append(f"{name}: matched rows {answer}")
    assert not failures, "\n".join(failures)
    assert state() == before, (before, state())

    # Heads and lengths no parser can frame: a 400 that says so, then the connection closes.
    def exchange(data):
        with socket.create_connection((srv.host, srv.port), timeout=10) as raw:
            with srv.tls.wrap_socket(raw, server_hostname=srv.host) as tls:
                tls.sendall(data)
                answer = b""
                try:
                    while chunk := tls.recv(65536):
                        answer += chunk
                except (TimeoutError, ConnectionError):
                    answer += b" (the connection stayed open or was reset)"
                return answer
    head = f"GET /rest/v1/orvane_sync_devices?select=device_id HTTP/1.1\r\nHost: x\r\napikey: {srv.anon}\r\n"
    for name, data in [
            ("bare LF in a header", head.encode() + b"Accept: */*\nX-A: 1\r\n\r\n"),
            ("bare CR in a header", head.encode() + b"Accept: */*\rX-A: 1\r\n\r\n"),
            ("NUL in a header", head.encode() + b"X-A: a\x00b\r\n\r\n"),
            ("two lengths", head.encode() + b"Content-Length: 2\r\nContent-Length: 2\r\n\r\n{}"),
            ("negative length", head.encode() + b"Content-Length: -1\r\n\r\n{}"),
            ("length of 2^64", head.encode() + b"Content-Length: 18446744073709551616\r\n\r\n{}")]:
        answer = exchange(data)
        if not answer.startswith(b"HTTP/1.1 400 ") or b"Connection: close" not in answer:
            failures.append(f"{name}: {answer[:200]!r}")
    assert not failures, "\n".join(failures)
    assert state() == before, (before, state())

    # The head's limit (16 KiB) is the whole head's, however small its fields: one of small fields
    # just under it is served, and one past it a 413, read as it comes or all at once.
    def small_fields(kib, width):
        lines = []
        while sum(map(len, lines)) < kib * 1024 - len(head) - 64:
            lines.append(f"X-F{len(lines)}: {'v' * width}\r\n")
        return (head + "".join(lines) + "Connection: close\r\n\r\n").encode()
    for kib, width, status in [(15, 20, "200"), (17, 20, "413"), (20, 20, "413"), (24, 1000, "413"),
                               (30, 20, "413")]:
        with socket.create_connection((srv.host, srv.port), timeout=30) as raw:
            with srv.tls.wrap_socket(raw, server_hostname=srv.host) as tls:
                tls.sendall(small_fields(kib, width))
                answer = answer_of(tls)
        assert answer.startswith(f"HTTP/1.1 {status} "), (kib, width, answer[:200])

    # 200,000 levels: the parser's copies and prints recurse, so these must be turned away unread.
    deep = b"[" * 200000 + b"]" * 200000
    def within(prefix):
        return prefix.encode() + deep + b"}"
    # name, method, path, body, signed in
    entrances = [
        ("RPC arguments", "POST", "/rest/v1/rpc/orvane_sync_pull", within('{"p_after":'), True),
        ("table insert", "POST", "/rest/v1/orvane_sync_devices", within('{"name":'), True),
        ("table change", "PATCH", "/rest/v1/orvane_sync_devices?device_id=eq.d", within('{"name":'), True),
        ("sign-up data", "POST", "/auth/v1/signup",
         within('{"email":"deep@example.org","password":"correct horse 1","data":'), False),
        ("password grant", "POST", "/auth/v1/token?grant_type=password",
         within('{"email":"a@example.org","password":'), False),
        ("refresh grant", "POST", "/auth/v1/token?grant_type=refresh_token", within('{"refresh_token":'), False),
        ("code check", "POST", "/auth/v1/verify", within('{"type":"signup","email":"a@example.org","token":'), False),
        ("code by mail", "POST", "/auth/v1/otp", within('{"email":'), False),
        ("password reset", "POST", "/auth/v1/recover", within('{"email":'), False),
        ("code again", "POST", "/auth/v1/resend", within('{"type":"signup","email":'), False),
        ("password change", "PUT", "/auth/v1/user", within('{"password":'), True),
        ("account deletion", "POST", "/functions/v1/delete-account", within('{"confirm":'), True),
        ("invite mail", "POST", "/functions/v1/orvane-invite-mail",
         within('{"email":"b@example.org","stream_id":"s","inviter_name":'), True),
        ("bare array", "POST", "/rest/v1/rpc/orvane_sync_pull", deep, True),
    ]
    for name, method, path, body, signed_in in entrances:
        try:
            status, answer = srv.call(method, path, a.access if signed_in else None, raw=body)
        except OSError as e:
            failures.append(f"{name}: the connection broke: {e}")
            srv.kept = None
            status, answer = None, None
        if status != 400 or "deeper" not in (answer or {}).get("message", ""):
            failures.append(f"{name}: status {status}, expected 400 naming the depth: {answer}")
        try:
            if srv.call("GET", "/rest/v1/orvane_sync_devices?select=device_id", a.access)[0] != 200:
                failures.append(f"{name}: the next request failed")
        except OSError as e:
            raise SystemExit(f"the server stopped after {name}: {e}")
    # Brackets inside strings, an escaped quote among them, are no nesting.
    status, answer = srv.call("POST", "/rest/v1/rpc/orvane_sync_pull", a.access,
                              raw=b'{"p_after":0,"p_limit":1,"note":"\\"' + b"[{" * 5000 + b'"}')
    if status != 200:
        failures.append(f"brackets in a string: status {status}: {answer}")
    assert not failures, "\n".join(failures)
    assert state() == before, (before, state())

    # A realtime message as deep as one frame holds is ignored, and the socket still answers.
    live = Live(client, srv)
    assert live.first == "open", live.first
    live.proc.stdin.write('{"topic":"phoenix","event":"heartbeat","ref":"1","payload":' + "[" * 30000 + "]" * 30000 + "}\n")
    ref = live.send("phoenix", "heartbeat")
    answer = live.recv()
    assert answer["ref"] == ref and answer["payload"]["status"] == "ok", answer
    live.close()

print("input: ok")
