#!/usr/bin/env python3
"""A removed computer's shared tasks stay readable to a member who joins later, through
orvane-invoke against a running orvane-server whose bound of certificates is 4. The owner's second
computer writes a task in a shared list and is removed; a thief with the password then writes
certificates for made-up device ids past the bound, each dated later than any real one. The removed
computer's certificate stays (it wrote) while the thief's give way to each other, and a member who
joins afterwards holds the task."""
import sys
import tempfile

sys.dont_write_bytecode = True
from invoke_session import Invoke  # noqa: E402
from server_suite import Server  # noqa: E402
from sync_computers import (PASSWORD, computer, count, from_link, link_by_code, settled, share_invite,  # noqa: E402
                            sign_in, signed_in, synced, task, titles_of, turns_until, within)

invoke, server, root = sys.argv[1:4]
OWNER, MEMBER = "ada@example.org", "grace@example.org"
CERTS = 4

with tempfile.TemporaryDirectory() as home, \
        Server(server, root, ["--setting", f"device_certs_per_account={CERTS}"]) as srv:
    ada = srv.sign_up(OWNER, PASSWORD)
    srv.sign_up(MEMBER, PASSWORD)
    first = Invoke(invoke, computer(home, "first", srv))
    signed_in(first, OWNER)
    second = Invoke(invoke, computer(home, "second", srv))
    sign_in(second, OWNER)
    link_by_code(first, second)
    second_id = next(d for d in within(30, lambda: synced(second)["devices"]) if d["this"])["device_id"]
    PORCH = second.ok("save_list", {"name": "Porch"})["id"]
    second.ok("save_task", task("Paint the railing", PORCH))
    link = share_invite(second, "list", PORCH, "collaborator")
    assert settled(second)["error"] is None
    assert settled(first)["error"] is None
    second.close()
    first.ok("sync_revoke_device", {"deviceId": second_id})
    assert settled(first)["error"] is None

    thief = srv.sign_in(OWNER, PASSWORD)["access_token"]

    def certs(ids):
        return srv.call("POST", "/rest/v1/orvane_device_certs", thief, prefer="return=minimal",
                        body=[{"user_id": ada.user_id, "device_id": d, "generation": 1, "device_pub": "cA==",
                               "issued_at": 2 ** 62, "cert_sig": "cw=="} for d in ids])[0]

    held = count(srv, "orvane_device_certs", f"user_id = '{ada.user_id}'")
    assert held < CERTS, held
    for n in range(CERTS - held + 1):
        assert certs([f"made-up-{n}"]) == 201, n
    assert count(srv, "orvane_device_certs", f"user_id = '{ada.user_id}'") == CERTS
    assert count(srv, "orvane_device_certs", f"user_id = '{ada.user_id}' AND device_id = '{second_id}'") == 1

    member = Invoke(invoke, computer(home, "member", srv))
    signed_in(member, MEMBER)
    assert member.ok("share_accept", {**from_link(link), "displayName": "Grace"})["role"] == "collaborator"
    assert turns_until([member], lambda: "Paint the railing" in titles_of(member)), titles_of(member)
    for run in (member, first):
        run.close()
print("share removed writer: ok")
