#!/usr/bin/env python3
"""Bad input to orvane-server as one case table: oversized bodies, wrong JSON types, unknown
columns, filters and operators, SQL in values and names, path tricks. Each gets its status and a
JSON error naming the fault, and afterwards the account's rows are exactly as before."""
import sys

from server_fixture import Server, op

program, root = sys.argv[1], sys.argv[2]

with Server(program, root) as srv:
    a = srv.sign_up("a@example.org")
    key_row = {"user_id": a.user_id, "list_id": "global", "epoch": 1, "wrapped": "w", "created_by": "dev-a"}
    assert srv.call("POST", "/rest/v1/orvane_sync_list_keys", a.access, body=key_row, prefer="return=minimal")[0] == 201
    assert srv.call("POST", "/rest/v1/rpc/orvane_sync_push", a.access, body={"p_ops": [op("first")]})[0] == 200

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

print("input: ok")
