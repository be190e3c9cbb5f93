#!/usr/bin/env python3
"""A computer of the owner added after a thief with the password filled the account, through
orvane-invoke against a running orvane-server whose bound of certificates is 6. The thief, signed in
with the password, writes 250 computers and 250 list keys of his own and certificates for made-up
device ids up to the bound. The owner's second computer still links, reads the computers and the
keys a page at a time, writes its certificate in the room of the made-up ones, shares a list and a
member reads what it writes there."""
import sys
import tempfile

sys.dont_write_bytecode = True
from invoke_session import Invoke  # noqa: E402
from server_suite import Server  # noqa: E402
from sync_computers import (PASSWORD, computer, count, from_link, link_by_code, settled, share_invite,  # noqa: E402
                            sign_in, signed_in, task, titles_of, turns_until)

invoke, server, root = sys.argv[1:4]
OWNER, MEMBER = "ada@example.org", "grace@example.org"
CERTS = 6

with tempfile.TemporaryDirectory() as home, \
        Server(server, root, ["--setting", f"device_certs_per_account={CERTS}"]) as srv:
    ada = srv.sign_up(OWNER, PASSWORD)
    srv.sign_up(MEMBER, PASSWORD)
    first = Invoke(invoke, computer(home, "first", srv))
    signed_in(first, OWNER)

    thief = srv.sign_in(OWNER, PASSWORD)["access_token"]

    def post(table, rows, prefer="return=minimal"):
        return srv.call("POST", f"/rest/v1/{table}", thief, body=rows, prefer=prefer)[0]

    assert post("orvane_sync_devices", [{"user_id": ada.user_id, "device_id": f"thief-{n}", "name": "t",
                                         "x25519_pub": "WA==", "ed25519_pub": "RQ=="} for n in range(250)],
                "resolution=ignore-duplicates,return=minimal") == 201
    assert post("orvane_sync_list_keys", [{"user_id": ada.user_id, "list_id": f"list-{n}", "epoch": 1,
                                           "wrapped": "aw==", "created_by": "thief-0"} for n in range(250)]) == 201
    held = count(srv, "orvane_device_certs", f"user_id = '{ada.user_id}'")
    assert post("orvane_device_certs", [{"user_id": ada.user_id, "device_id": f"made-up-{n}", "generation": 1,
                                         "device_pub": "cA==", "issued_at": 1, "cert_sig": "cw=="}
                                        for n in range(CERTS - held)]) == 201

    second = Invoke(invoke, computer(home, "second", srv))
    sign_in(second, OWNER)
    link_by_code(first, second)
    assert settled(second)["error"] is None
    PORCH = second.ok("save_list", {"name": "Porch"})["id"]
    second.ok("save_task", task("Paint the railing", PORCH))
    link = share_invite(second, "list", PORCH, "collaborator")
    assert settled(second)["error"] is None

    member = Invoke(invoke, computer(home, "member", srv))
    signed_in(member, MEMBER)
    assert member.ok("share_accept", {**from_link(link), "displayName": "Grace"})["role"] == "collaborator"
    assert turns_until([member, second], lambda: "Paint the railing" in titles_of(member)), titles_of(member)
    assert count(srv, "orvane_device_certs", f"user_id = '{ada.user_id}'") == CERTS
    for run in (member, second, first):
        run.close()
print("ok")
