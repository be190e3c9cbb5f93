#!/usr/bin/env python3
"""A computer removed while its changes are on their way, and brought back, keeps none of them to
itself, through orvane-invoke against a running orvane-server. A removes C, with A's clock two
minutes behind the server's: once just after C's push was taken, and once while C is still
pushing a batch of new tasks. Each time C signs in again, links with the Recovery Kit under a new
id, and its next turns sync; every change C made reaches A, and the two hold the same rows."""
import os
import sys
import tempfile

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "scenarios"))
from invoke_session import Invoke  # noqa: E402
from server_suite import Server  # noqa: E402
from rows import same_rows  # noqa: E402
from sync_computers import PASSWORD, computer, count, sign_in, synced, task, titles_of, within  # noqa: E402

invoke, server, root = sys.argv[1:4]
EMAIL = "ada@example.org"


def this_device(status):
    return next((d for d in status["devices"] if d["this"]), None)


def back_under_a_new_id(run, kit_code, old_id):
    assert run.ok("sync_now")["error"] == "SYNC_THIS_DEVICE_REMOVED"
    sign_in(run, EMAIL, sync=False)
    status = run.ok("link_with_recovery_kit", {"code": kit_code})
    assert (status["state"], status["error"]) == ("syncing", None), status
    status = within(120, lambda: (s := synced(run)) and this_device(s) and s)
    assert status and this_device(status)["device_id"] != old_id, run.ok("sync_status")


with tempfile.TemporaryDirectory() as home, Server(server, root) as srv:
    srv.sign_up(EMAIL, PASSWORD)
    runs = {"A": Invoke(invoke, dict(computer(home, "A", srv), ORVANE_INVOKE_CLOCK_SHIFT_SECONDS="-120")),
            "C": Invoke(invoke, computer(home, "C", srv))}
    a, c = runs["A"], runs["C"]
    kit_code = "-".join(a.ok("recovery_kit_begin")["groups"])
    sign_in(a, EMAIL)
    synced(a)
    sign_in(c, EMAIL, sync=False)
    status = c.ok("link_with_recovery_kit", {"code": kit_code})
    assert status["error"] is None, status
    made = []
    for moment, tasks in (("after its push", 20), ("while it pushes", 150)):
        device = this_device(synced(c))["device_id"]
        stored = count(srv, "orvane_sync_ops", f"device_id = '{device}'")
        titles = [f"Made on C {moment} {n}" for n in range(tasks)]
        for title in titles:
            c.ok("save_task", task(title))
        if moment == "after its push":
            synced(c)
        else:
            # Some of the batch is on the server, more is still to go.
            assert within(60, lambda: count(srv, "orvane_sync_ops", f"device_id = '{device}'") > stored + 300)
        a.ok("sync_revoke_device", {"deviceId": device})
        back_under_a_new_id(c, kit_code, device)
        made += titles
        for run in (a, c, a):
            synced(run)
        missing = sorted(set(made) - set(titles_of(a)))
        assert not missing, (moment, len(missing), missing[:10])
        same_rows(runs, ["A", "C"])
    for run in runs.values():
        run.close()
print("ok")
