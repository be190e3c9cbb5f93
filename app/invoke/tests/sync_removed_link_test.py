#!/usr/bin/env python3
"""A removed computer's way back is a link, through orvane-invoke against a running orvane-server:
A sets the account up, B and C join by the code they show, then A removes both. Each lists itself
as removed, and a Recovery Kit or code link on it is refused with SYNC_THIS_DEVICE_REMOVED while
its old sign-in is all it has. Signed in again, C links with the Recovery Kit and B by a code A
approves; each joins under a new id, its next turns sync, and the three end with the same rows."""
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(HERE, "scenarios"))
from invoke_session import Invoke  # noqa: E402
from server_suite import Server  # noqa: E402
from rows import same_rows  # noqa: E402
from sync_computers import PASSWORD, computer, count, link_by_code, sign_in, synced, task, titles_of, within  # noqa: E402

invoke, server, root = sys.argv[1:4]
EMAIL = "ada@example.org"


def this_device(status):
    return next(d for d in status["devices"] if d["this"])


def listing_this(run):
    """Settled turns until one lists this computer: the turn after a link may outlast what a
    sync_now waits, which then answers the link's own status, listing none; that status."""
    status = within(120, lambda: (s := synced(run)) and any(d["this"] for d in s["devices"]) and s)
    assert status, run.ok("sync_status")
    return status


with tempfile.TemporaryDirectory() as home, Server(server, root) as srv:
    srv.sign_up(EMAIL, PASSWORD)
    runs = {name: Invoke(invoke, computer(home, name, srv)) for name in "ABC"}
    a, b, c = runs["A"], runs["B"], runs["C"]
    kit_code = "-".join(a.ok("recovery_kit_begin")["groups"])
    for name, run in runs.items():
        run.ok("save_task", task(f"made on {name}"))
    # A signed in makes the account before the others sign in: a signed-in computer's first turn
    # makes it when there is none yet, whichever computer that is.
    sign_in(a, EMAIL, sync=False)
    a.ok("sync_set_enabled", {"enabled": True})
    synced(a)
    for run in (b, c):
        sign_in(run, EMAIL, sync=False)
    for joining in (b, c):
        joining.ok("sync_set_enabled", {"enabled": True})
        link_by_code(a, joining)
    for run in (a, b, c, a):
        synced(run)
    old = {name: this_device(synced(run))["device_id"] for name, run in (("B", b), ("C", c))}
    for device_id in old.values():
        a.ok("sync_revoke_device", {"deviceId": device_id})
    a.ok("save_task", task("after the removal"))
    synced(a)

    # Removed: each says so, in its own list too, and no link gets past its old sign-in.
    for name, run in (("B", b), ("C", c)):
        status = run.ok("sync_now")
        assert (status["state"], status["error"]) == ("error", "SYNC_THIS_DEVICE_REMOVED"), (name, status)
        me = this_device(status)
        assert (me["device_id"], me["revoked"]) == (old[name], True), (name, status["devices"])
        for command, args in [("link_with_recovery_kit", {"code": kit_code}), ("link_start", {})]:
            assert run.call(command, args) == {"err": "SYNC_THIS_DEVICE_REMOVED"}, (name, command)
        status = run.ok("sync_status")
        assert (status["error"], status["link"]) == ("SYNC_THIS_DEVICE_REMOVED", None), (name, status)
        assert "after the removal" not in titles_of(run), name

    # Signed in again, the Recovery Kit brings C back under a new id.
    sign_in(c, EMAIL, sync=False)
    status = c.ok("link_with_recovery_kit", {"code": kit_code})
    assert (status["state"], status["error"]) == ("syncing", None), status
    status = listing_this(c)
    assert this_device(status)["device_id"] not in (old["C"], ""), status
    assert this_device(status)["revoked"] is False, status

    # And a code from A brings B back under a new id.
    sign_in(b, EMAIL, sync=False)
    link_by_code(a, b)
    status = listing_this(b)
    assert this_device(status)["device_id"] not in (old["B"], ""), status

    b.ok("save_task", task("made on B once back"))
    c.ok("save_task", task("made on C once back"))
    for run in (b, c, a, b, c):
        synced(run)
    listed = {d["device_id"]: d["revoked"] for d in synced(a)["devices"]}
    assert len(listed) == 5 and all(listed[i] for i in old.values()), listed
    assert count(srv, "orvane_sync_devices", "revoked_at IS NULL") == 3
    dump = same_rows(runs, ["A", "B", "C"])
    assert {"after the removal", "made on B once back", "made on C once back"} <= \
        {t["title"] for t in dump["tasks"].values()}
    for run in runs.values():
        run.close()
print("ok")
