#!/usr/bin/env python3
"""A link that lands while the computer's engine is in a turn begun before it, through orvane-invoke
against a running orvane-server with a stand-in in front of the linking computers. The turn a
sign-in starts is held at the stand-in, the computer links meanwhile, and the turn is let go; until
the next turn has ended, the status and every sync-state heard since the link say what the link
made: syncing, with no error and without the old identity's list. Then the computer syncs under the
id it linked with, and the account holds one live row for it. Three ways: the Recovery Kit on a
computer the account removed (its old turn reads it as removed), the kit on a new computer (its old
turn reads it as one to be linked), and a code on a computer the account removed (its old turn,
meeting the keys the link brought, would take it for a reinstall and join once more)."""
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
from sync_computers import PASSWORD, computer, count, link_by_code, sign_in, synced, task, within  # noqa: E402

invoke, server, root = sys.argv[1:4]
EMAIL = "ada@example.org"
# A turn's set-up reads the account row first; the next turn's set-up does so again.
ACCOUNT = "/rest/v1/orvane_sync_account"


def this_device(status):
    return next((d for d in status["devices"] if d["this"]), None)


def states_since(run, mark):
    return [json.loads(p) if isinstance(p, str) else p for n, p in run.events[mark:] if n == "sync-state"]


def linked_during_turn(run, proxy, link):
    """Signs in with the turn it starts held, links meanwhile (`link()`, the link's status) and
    lets the turn go; what was shown from the link's end until the next turn stood held."""
    arrived = proxy.hold(ACCOUNT, first_only=True)
    sign_in(run, EMAIL, sync=False)
    assert arrived.wait(60), "the sign-in's turn read no account row"
    linked = link()
    mark = len(run.events)
    proxy.release()
    # The next turn reads the account row only once the held one has ended.
    next_turn = proxy.hold(ACCOUNT, first_only=True)
    assert next_turn.wait(60), "no turn came after the link"
    shown = run.ok("sync_status")
    heard = states_since(run, mark)
    proxy.release()
    return [linked, shown] + heard


def removed(a, run):
    """The computer, synced, is removed by A and learns it; its id."""
    sign_in(run, EMAIL)
    link_by_code(a, run)
    for turn in (run, a):
        synced(turn)
    gone = within(120, lambda: this_device(synced(run)))["device_id"]
    a.ok("sync_revoke_device", {"deviceId": gone})
    synced(a)
    assert run.ok("sync_now")["error"] == "SYNC_THIS_DEVICE_REMOVED"
    return gone


with tempfile.TemporaryDirectory() as home, Server(server, root) as srv, FaultProxy(srv) as proxy:
    srv.sign_up(EMAIL, PASSWORD)
    behind = f"https://127.0.0.1:{proxy.port}"
    a = Invoke(invoke, computer(home, "A", srv))
    kit_code = "-".join(a.ok("recovery_kit_begin")["groups"])
    a.ok("save_task", task("made on A"))
    sign_in(a, EMAIL)
    synced(a)
    runs = {"A": a}
    for name in "BCD":
        runs[name] = Invoke(invoke, computer(home, name, srv, url=behind))
        runs[name].ok("save_task", task(f"made on {name}"))
    b, c, d = runs["B"], runs["C"], runs["D"]
    old = {"B": removed(a, b), "C": removed(a, c)}

    with_kit = lambda run: lambda: run.ok("link_with_recovery_kit", {"code": kit_code})  # noqa: E731
    for name, link in (("C", with_kit(c)), ("D", with_kit(d)), ("B", lambda: link_by_code(a, b))):
        run = runs[name]
        for status in linked_during_turn(run, proxy, link):
            assert (status["state"], status["error"]) == ("syncing", None), (name, status)
            me = this_device(status)
            assert me is None or (me["device_id"] != old.get(name) and not me["revoked"]), (name, status)
        # The turn after a link may outlast what a sync_now waits, which then answers the link's own
        # status, listing no computer.
        me = within(120, lambda: this_device(synced(run)))
        assert me and me["device_id"] != old.get(name) and not me["revoked"], (name, me)
        base = me["device_id"].split(".")[0]
        assert count(srv, "orvane_sync_devices", f"revoked_at IS NULL AND split_part(device_id, '.', 1) = '{base}'") \
            == 1, (name, srv.admin("SELECT device_id, revoked_at FROM orvane_sync_devices"))

    for run in (b, c, d, a, b, c, d):
        synced(run)
    dump = same_rows(runs, list(runs))
    assert {f"made on {name}" for name in runs} <= {t["title"] for t in dump["tasks"].values()}
    for run in runs.values():
        run.close()
print("ok")
