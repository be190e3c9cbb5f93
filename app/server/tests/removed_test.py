#!/usr/bin/env python3
"""A computer removed from the account, as the server sees it: one account signed in on three
computers (three sign-ins). A registers its row and then the row of B, which it links; C registers
its own. A removes C, and C's sign-in, renewed or not, whatever its program does, takes no
operation or list key, pushes none, registers no new row, removes no other computer and changes no
account row; it can still read the device rows, to learn that it was removed. Signed in again with
the password, C rejoins under a new id. A and B go on: removing B's row does not touch A's sign-in,
which wrote it, and a computer that removes its own old row (rejoining under a new id) goes on."""
import sys

from server_fixture import Server, op

program, root = sys.argv[1], sys.argv[2]
PASSWORD = "correct horse 1"
REFRESH = "/auth/v1/token?grant_type=refresh_token"


def sign_in(srv, email):
    status, answer = srv.call("POST", "/auth/v1/token?grant_type=password", body={"email": email, "password": PASSWORD})
    assert status == 200, (status, answer)
    return answer


def device(srv, token, user_id, device_id):
    return srv.call("POST", "/rest/v1/orvane_sync_devices", token, prefer="resolution=ignore-duplicates,return=minimal",
                    body={"user_id": user_id, "device_id": device_id, "name": "n", "x25519_pub": "x",
                          "ed25519_pub": "e"})[0]


def revoke(srv, token, device_id):
    return srv.call("PATCH", f"/rest/v1/orvane_sync_devices?device_id=eq.{device_id}", token, prefer="return=minimal",
                    body={"revoked_at": "2026-12-31T10:00:00+00:00"})[0]


def pull(srv, token):
    return srv.call("POST", "/rest/v1/rpc/orvane_sync_pull", token, body={"p_after": 0, "p_limit": 500})


with Server(program, root) as srv:
    email = "ada@example.org"
    account = srv.sign_up(email, PASSWORD)
    uid = account.user_id
    a, b, c = (sign_in(srv, email) for _ in range(3))
    assert srv.call("POST", "/rest/v1/orvane_sync_account", a["access_token"],
                    prefer="resolution=ignore-duplicates,return=minimal",
                    body={"user_id": uid, "vault_id": "v", "ark_kcv": "k", "recovery_entry": {},
                          "ark_generation": 1, "schema_version": 2})[0] == 201
    assert device(srv, a["access_token"], uid, "dev-a") == 201
    assert device(srv, a["access_token"], uid, "dev-b") == 201  # A links B
    assert device(srv, b["access_token"], uid, "dev-b") == 201  # B registers again: passed over
    assert device(srv, c["access_token"], uid, "dev-c") == 201
    assert srv.call("POST", "/rest/v1/rpc/orvane_sync_push", a["access_token"], body={"p_ops": [op("before")]})[0] == 200
    assert srv.call("POST", "/rest/v1/orvane_sync_list_keys", a["access_token"], prefer="return=minimal",
                    body={"user_id": uid, "list_id": "global", "epoch": 1, "wrapped": "w", "created_by": "dev-a"})[0] == 201
    assert [o["op_id"] for o in pull(srv, c["access_token"])[1]] == ["before"]

    assert revoke(srv, a["access_token"], "dev-c") == 204
    assert srv.call("POST", "/rest/v1/rpc/orvane_sync_push", a["access_token"],
                    body={"p_ops": [op("after")]})[0] == 200

    def refused_to(token):
        # what the removed computer asks, and what it is answered
        refused = [
            ("pull", pull(srv, token)),
            ("push", srv.call("POST", "/rest/v1/rpc/orvane_sync_push", token,
                              body={"p_ops": [op("from c", "dev-c")]})),
            ("list keys", srv.call("GET", "/rest/v1/orvane_sync_list_keys?select=*", token)),
            ("rejoin", (device(srv, token, uid, "dev-c-2"), None)),
            ("removing another", (revoke(srv, token, "dev-a"), None)),
            ("account row", srv.call("PATCH", f"/rest/v1/orvane_sync_account?user_id=eq.{uid}", token,
                                     prefer="return=minimal", body={"vault_id": "another"})),
        ]
        for name, (status, answer) in refused:
            assert status == 403, (name, status, answer)
        status, rows = srv.call("GET", "/rest/v1/orvane_sync_devices?device_id=eq.dev-c&select=*", token)
        assert status == 200 and rows[0]["revoked_at"] is not None, (status, rows)

    # Renewing its sign-in does not make it another one.
    status, renewed = srv.call("POST", REFRESH, body={"refresh_token": c["refresh_token"]})
    assert status == 200, (status, renewed)
    for token in (c["access_token"], renewed["access_token"]):
        refused_to(token)
    again = sign_in(srv, email)["access_token"]
    assert device(srv, again, uid, "dev-c-2") == 201
    assert [o["op_id"] for o in pull(srv, again)[1]] == ["before", "after"]

    # A and B go on; removing the row A wrote for B leaves A's sign-in alone.
    for who in (a, b):
        assert [o["op_id"] for o in pull(srv, who["access_token"])[1]] == ["before", "after"]
    assert revoke(srv, a["access_token"], "dev-b") == 204
    assert pull(srv, a["access_token"])[0] == 200
    assert srv.call("POST", REFRESH, body={"refresh_token": a["refresh_token"]})[0] == 200

    # A computer rejoining under a new id removes its own old row and goes on.
    d = sign_in(srv, email)
    assert device(srv, d["access_token"], uid, "dev-d") == 201
    assert device(srv, d["access_token"], uid, "dev-d-2") == 201
    assert revoke(srv, d["access_token"], "dev-d") == 204
    assert pull(srv, d["access_token"])[0] == 200
    assert srv.call("POST", REFRESH, body={"refresh_token": d["refresh_token"]})[0] == 200
print("ok")
