#!/usr/bin/env python3
"""A thief with the password who copies the owner's computer row proves nothing by it, through
orvane-invoke against a running orvane-server with small bounds of computers, certificates and list
keys. The program proves its sign-in with its device key; the thief posts a copy of the first
computer's row, then computers, certificates and list keys up to every bound. After the owner sets a
new password on the first computer, its new list and task sync, and the next computer, linked by
code, holds them: both computers hold the same tasks."""
import sys
import tempfile

sys.dont_write_bytecode = True
from invoke_session import Invoke  # noqa: E402
from server_suite import Server  # noqa: E402
from sync_computers import PASSWORD, admin, computer, count, link_by_code, sign_in, signed_in, synced, task, \
    titles_of  # noqa: E402

invoke, server, root = sys.argv[1:4]
OWNER, NEW_PASSWORD = "ada@example.org", "a new password 5"
DEVICES, CERTS, KEYS = 8, 6, 20

with tempfile.TemporaryDirectory() as home, \
        Server(server, root, ["--setting", f"devices_per_account={DEVICES}",
                              "--setting", f"device_certs_per_account={CERTS}",
                              "--setting", f"list_keys_per_account={KEYS}"]) as srv:
    ada = srv.sign_up(OWNER, PASSWORD)
    uid = ada.user_id
    first = Invoke(invoke, computer(home, "first", srv))
    signed_in(first, OWNER)
    first_id = next(d for d in first.ok("sync_status")["devices"] if d["this"])["device_id"]
    assert admin(srv, f"SELECT signed FROM orvane_session_devices WHERE device_id = '{first_id}'") == ["t"]

    thief = srv.sign_in(OWNER, PASSWORD)["access_token"]

    def post(table, rows, prefer="return=minimal"):
        return srv.call("POST", f"/rest/v1/{table}", thief, body=rows, prefer=prefer)[0]

    status, rows = srv.call("GET", f"/rest/v1/orvane_sync_devices?device_id=eq.{first_id}", thief)
    assert status == 200 and len(rows) == 1, rows
    copy = {k: v for k, v in rows[0].items() if k not in ("last_seen",)}
    ignore = "resolution=ignore-duplicates,return=minimal"
    assert post("orvane_sync_devices", [copy], ignore) == 201
    held = count(srv, "orvane_sync_devices", f"user_id = '{uid}'")
    assert post("orvane_sync_devices", [{"user_id": uid, "device_id": f"thief-{n}", "name": "t", "x25519_pub": "WA==",
                                         "ed25519_pub": "RQ=="} for n in range(DEVICES - held)], ignore) == 201
    held = count(srv, "orvane_device_certs", f"user_id = '{uid}'")
    assert post("orvane_device_certs", [{"user_id": uid, "device_id": f"thief-{n}", "generation": 1,
                                         "device_pub": "cA==", "issued_at": 1, "cert_sig": "cw=="}
                                        for n in range(CERTS - held)]) == 201
    held = count(srv, "orvane_sync_list_keys", f"user_id = '{uid}'")
    assert post("orvane_sync_list_keys", [{"user_id": uid, "list_id": f"list-{n}", "epoch": 1, "wrapped": "aw==",
                                           "created_by": "thief-0"} for n in range(KEYS - held)]) == 201
    assert count(srv, "orvane_sync_devices", f"user_id = '{uid}' AND made_up") == DEVICES - 1

    first.ok("account_set_password", {"password": NEW_PASSWORD})
    porch = first.ok("save_list", {"name": "Porch"})["id"]
    first.ok("save_task", task("Paint the railing", porch))
    synced(first)

    second = Invoke(invoke, computer(home, "second", srv))
    sign_in(second, OWNER, NEW_PASSWORD)
    link_by_code(first, second)
    synced(second)
    synced(first)
    assert titles_of(second) == titles_of(first) == ["Paint the railing"], (titles_of(second), titles_of(first))
    for run in (second, first):
        run.close()
print("ok")
