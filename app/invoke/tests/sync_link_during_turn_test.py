#!/usr/bin/env python3
"""A link with the Recovery Kit that lands while the computer's engine is in a turn begun before it,
through orvane-invoke against a running orvane-server with a stand-in in front of the linking
computer. The turn a sign-in starts is held at the stand-in, the kit links the computer, and the
turn is let go; until the next turn has ended, the status and every sync-state heard since the
link say what the link made: syncing, with no error and without the old identity's list. Once
for a computer the account removed (its old turn reads it as removed) and once for a new computer
(its old turn reads it as one to be linked). Then each syncs under the id it linked with."""
import json
import os
import sys
import tempfile

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "scenarios"))
from invoke_session import Invoke  # noqa: E402
from server_suite import Server  # noqa: E402
from fault_proxy import FaultProxy  # noqa: E402
from rows import same_rows  # noqa: E402
from sync_computers import PASSWORD, computer, link_by_code, sign_in, synced, task  # noqa: E402

invoke, server, root = sys.argv[1:4]
EMAIL = "ada@example.org"
# A turn's set-up reads the account row first; the next turn's set-up does so again.
ACCOUNT = "/rest/v1/orvane_sync_account"


def this_device(status):
    return next((d for d in status["devices"] if d["this"]), None)


def states_since(run, mark):
    return [json.loads(p) if isinstance(p, str) else p for n, p in run.events[mark:] if n == "sync-state"]


def linked_during_turn(run, proxy, kit_code):
    """Signs in with the turn it starts held, links with the kit meanwhile and lets the turn go;
    what was shown from the link's answer until the next turn stood held."""
    arrived = proxy.hold(ACCOUNT, first_only=True)
    sign_in(run, EMAIL, sync=False)
    assert arrived.wait(60), "the sign-in's turn read no account row"
    linked = run.ok("link_with_recovery_kit", {"code": kit_code})
    mark = len(run.events)
    proxy.release()
    # The next turn reads the account row only once the held one has ended.
    next_turn = proxy.hold(ACCOUNT, first_only=True)
    assert next_turn.wait(60), "no turn came after the link"
    shown = run.ok("sync_status")
    heard = states_since(run, mark)
    proxy.release()
    return linked, shown, heard


with tempfile.TemporaryDirectory() as home, Server(server, root) as srv, FaultProxy(srv) as proxy:
    srv.sign_up(EMAIL, PASSWORD)
    behind = f"https://127.0.0.1:{proxy.port}"
    a = Invoke(invoke, computer(home, "A", srv))
    c = Invoke(invoke, computer(home, "C", srv, url=behind))
    kit_code = "-".join(a.ok("recovery_kit_begin")["groups"])
    a.ok("save_task", task("made on A"))
    sign_in(a, EMAIL)
    synced(a)
    sign_in(c, EMAIL)
    link_by_code(a, c)
    for run in (c, a):
        synced(run)
    old = this_device(synced(c))["device_id"]
    a.ok("sync_revoke_device", {"deviceId": old})
    synced(a)
    assert c.ok("sync_now")["error"] == "SYNC_THIS_DEVICE_REMOVED"

    d = Invoke(invoke, computer(home, "D", srv, url=behind))
    d.ok("save_task", task("made on D"))
    runs = {"A": a, "C": c, "D": d}
    for name, run, gone in (("removed", c, old), ("new", d, None)):
        linked, shown, heard = linked_during_turn(run, proxy, kit_code)
        assert (linked["state"], linked["error"]) == ("syncing", None), (name, linked)
        for status in [shown] + heard:
            assert (status["state"], status["error"]) == ("syncing", None), (name, status, heard)
            me = this_device(status)
            assert me is None or (me["device_id"] != gone and not me["revoked"]), (name, status)
        me = this_device(synced(run))
        assert me["device_id"] not in (old, "") and not me["revoked"], (name, me)

    c.ok("save_task", task("made on C once back"))
    for run in (c, d, a, c, d):
        synced(run)
    dump = same_rows(runs, ["A", "C", "D"])
    assert {"made on A", "made on C once back", "made on D"} <= {t["title"] for t in dump["tasks"].values()}
    for run in runs.values():
        run.close()
print("ok")
