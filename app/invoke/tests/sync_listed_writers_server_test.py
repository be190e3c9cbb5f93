#!/usr/bin/env python3
"""The account's changes come only from its own computers, through orvane-invoke against a running
orvane-server. Two computers, the first and a desk linked by code, sync; a sign-in with the
password but none of the account's keys pushes an operation under a computer that does not exist:
the server refuses it, and both computers go on syncing instead of holding their pulls at it. Then
the desk's row goes from the server (a server put back from an older backup): its next turn
registers it again and pushes what it holds, and the first computer reads it. Both computers end
with the same tasks and no error."""
import base64
import sys
import tempfile

sys.dont_write_bytecode = True
from invoke_session import Invoke  # noqa: E402
from server_suite import Server  # noqa: E402
from sync_computers import (admin, computer, count, link_by_code, live_tasks, sign_in, synced, task,  # noqa: E402
                            titles_of)

invoke, server, root = sys.argv[1:4]
EMAIL, PASSWORD = "ada@example.org", "correct horse 3"


def this_device(status):
    return next(d for d in status["devices"] if d["this"])


def rows(run):
    return sorted((t["id"], t["title"], t["list_id"], t["horizon"]) for t in live_tasks(run))


with tempfile.TemporaryDirectory() as home, Server(server, root) as srv:
    account = srv.sign_up(EMAIL, PASSWORD)
    first = sign_in(Invoke(invoke, computer(home, "first", srv)), EMAIL, PASSWORD)
    first.ok("save_task", task("Pay the rent"))
    synced(first)
    desk = sign_in(Invoke(invoke, computer(home, "desk", srv)), EMAIL, PASSWORD)
    link_by_code(first, desk)
    desk_id = this_device(synced(desk))["device_id"]

    # A sign-in with the password and no keys writes under a made-up computer: refused, nothing stored.
    # Well formed, so that a computer looks for its writer's keys to verify it.
    keyless = srv.sign_in(EMAIL, PASSWORD)
    status, answer = srv.call("POST", "/rest/v1/rpc/orvane_sync_push", keyless["access_token"], body={
        "p_ops": [{"device_id": "made-up", "op_id": "forged", "list_id": "global", "epoch": 1,
                   "hlc": "0000000001-0000-made-up", "ciphertext": base64.b64encode(bytes(96)).decode(),
                   "sig": base64.b64encode(bytes(64)).decode()}]})
    assert (status, answer) == (200, {"ok": False, "reason": "unknown_device"}), (status, answer)
    assert count(srv, "orvane_sync_ops", f"user_id = '{account.user_id}' AND device_id = 'made-up'") == 0
    first.ok("save_task", task("Water the fern"))
    synced(first)
    status = synced(desk)
    assert status["held_by"] is None, status
    assert titles_of(desk) == ["Pay the rent", "Water the fern"], titles_of(desk)

    # The desk's row is gone from the server; its next turn registers it again and pushes.
    admin(srv, f"DELETE FROM orvane_sync_devices WHERE device_id = '{desk_id}'")
    desk.ok("save_task", task("File the taxes"))
    status = synced(desk)
    assert this_device(status)["device_id"] == desk_id, status
    # Registered again by its proven sign-in, it is one of the account's own: a new password keeps it.
    assert count(srv, "orvane_sync_devices", f"device_id = '{desk_id}' AND revoked_at IS NULL AND NOT made_up") == 1
    synced(first)
    for run in (first, desk):
        synced(run)
    assert titles_of(first) == ["File the taxes", "Pay the rent", "Water the fern"], titles_of(first)
    assert rows(first) == rows(desk), (rows(first), rows(desk))
    desk.close()
    first.close()
print("sync listed writers: ok")
