#!/usr/bin/env python3
"""The functions of orvane-server: the update check serving the release manifests of the data
folder as the shell's updater asks for them, and account deletion, which needs a fresh sign-in
and the account's own address, and takes every row of the account and nothing of another."""
import json
import os
import sys
import time

from server_fixture import Server, op, sign_token

program, root = sys.argv[1], sys.argv[2]
UPDATE = "/functions/v1/orvane-update?target=windows&arch=x86_64&bundle=nsis&current="

with Server(program, root) as srv:
    # Update check: 204 without a newer release, the manifest with one.
    assert srv.call("GET", UPDATE + "0.9.15") == (204, None)
    manifest = {"version": "0.9.16", "url": "https://example.org/orvane-0.9.16.exe",
                "signature": "untrusted comment: signature\nRWQ...", "notes": "fixes"}
    with open(os.path.join(srv.data, "updates", "windows-x86_64-nsis.json"), "w") as f:
        json.dump(manifest, f)
    for current, expected in [("0.9.15", (200, manifest)), ("0.9.16", (204, None)), ("0.10.0", (204, None)),
                              ("0.9.9", (200, manifest))]:
        assert srv.call("GET", UPDATE + current) == expected, current
    for bad in ["target=..%2Fsecrets&arch=x86_64&bundle=nsis", "target=windows&arch=x86_64",
                "target=Windows&arch=x86_64&bundle=nsis", "target=windows&arch=x86_64&bundle=nsis%00"]:
        status, answer = srv.call("GET", "/functions/v1/orvane-update?" + bad + "&current=0.9.15")
        assert status == 400 and answer["message"], (bad, status, answer)
    assert srv.call("GET", UPDATE + "0.9.15", apikey="")[0] == 401
    assert srv.call("POST", "/functions/v1/no-such-function", body={})[0] == 404

    # Deletion.
    a = srv.sign_up("a@example.org")
    b = srv.sign_up("b@example.org")
    for acc in (a, b):
        srv.register_device(acc, "dev-a")
        assert srv.call("POST", "/rest/v1/rpc/orvane_sync_push", acc.access, body={"p_ops": [op("o1")]})[0] == 200
        assert srv.call("POST", "/rest/v1/orvane_sync_list_keys", acc.access, body={
            "user_id": acc.user_id, "list_id": "global", "epoch": 1, "wrapped": "w", "created_by": "d"})[0] == 201
    now = int(time.time())
    stale = sign_token(srv.secret, {"sub": a.user_id, "email": a.email, "role": "authenticated",
                                    "iat": now - 3600, "exp": now + 600})
    delete = "/functions/v1/delete-account"
    for name, token, body, status in [
        ("no token", "", {"confirm": "a@example.org"}, 401),
        ("anonymous key", None, {"confirm": "a@example.org"}, 401),
        ("expired", srv.expired_token(a), {"confirm": "a@example.org"}, 401),
        ("forged", srv.forged_token(a), {"confirm": "a@example.org"}, 401),
        ("signed in an hour ago", stale, {"confirm": "a@example.org"}, 401),
        ("other account's token", b.access, {"confirm": "a@example.org"}, 400),
        ("wrong address", a.access, {"confirm": "b@example.org"}, 400),
        ("no confirmation", a.access, {}, 400),
        ("confirmation not text", a.access, {"confirm": ["a@example.org"]}, 400),
    ]:
        got = srv.call("POST", delete, token, body=body)
        assert got[0] == status, (name, got)
    for acc in (a, b):
        assert srv.call("GET", "/rest/v1/orvane_sync_list_keys?select=*", acc.access)[1] != [], "deleted too early"

    assert srv.call("POST", delete, a.access, body={"confirm": "A@Example.org"}) == (200, {"deleted": True})
    assert srv.call("POST", "/auth/v1/token?grant_type=password",
                    body={"email": "a@example.org", "password": "correct horse 1"})[0] == 400
    assert srv.call("POST", "/auth/v1/token?grant_type=refresh_token", body={"refresh_token": a.refresh})[0] == 400
    assert srv.call("GET", "/auth/v1/user", a.access)[0] == 401
    # The account's sign-ins ended with it: its last token reaches nothing.
    assert srv.call("POST", "/rest/v1/rpc/orvane_sync_pull", a.access, body={"p_after": 0, "p_limit": 9})[0] == 401
    status, ops = srv.call("POST", "/rest/v1/rpc/orvane_sync_pull", b.access, body={"p_after": 0, "p_limit": 9})
    assert [o["op_id"] for o in ops] == ["o1"], ops
    assert len(srv.call("GET", "/rest/v1/orvane_sync_list_keys?select=*", b.access)[1]) == 1
    again = srv.sign_up("a@example.org")
    assert again.user_id != a.user_id

print("functions: ok")
