#!/usr/bin/env python3
"""Removing a computer from the account, through orvane-invoke against a running orvane-server: three
computers of one account (A sets it up, B and C join by the code they show). A removes C. C's very
next turn says SYNC_THIS_DEVICE_REMOVED and C holds nothing A wrote after the removal, turn after
turn (and its log says why), while A and B go on. C comes back only once its user signs in again: then switched off and
on it rejoins under a new id, and the three end with the same rows."""
import os
import sys
import tempfile

sys.dont_write_bytecode = True
from invoke_session import Invoke  # noqa: E402
from server_suite import Server  # noqa: E402
from sync_computers import PASSWORD, computer, count, link_by_code, sign_in, synced, task, titles_of  # noqa: E402

invoke, server, root = sys.argv[1:4]
EMAIL = "ada@example.org"


def rows(run):
    """The task rows every computer of the account must agree on."""
    return sorted((t["id"], t["title"], t["status"], t["list_id"], t["horizon"], t.get("do_date"),
                   t.get("description"), t["is_deleted"])
                  for t in run.ok("get_tasks_since", {"since": 0})["tasks"])


with tempfile.TemporaryDirectory() as home, Server(server, root) as srv:
    srv.sign_up(EMAIL, PASSWORD)
    envs = {name: computer(home, name, srv) for name in "ABC"}
    c_log = os.path.join(home, "C.log")
    envs["C"]["ORVANE_INVOKE_LOG"] = c_log
    runs = {name: Invoke(invoke, envs[name]) for name in "ABC"}
    for name, run in runs.items():
        run.ok("save_task", task(f"made on {name}"))
        sign_in(run, EMAIL, sync=False)
    a, b, c = runs["A"], runs["B"], runs["C"]
    a.ok("sync_set_enabled", {"enabled": True})
    synced(a)
    for joining in (b, c):
        joining.ok("sync_set_enabled", {"enabled": True})
        link_by_code(a, joining)
    for run in (a, b, c, a, b, c):
        synced(run)
    before = rows(a)
    assert rows(b) == before and rows(c) == before
    assert {"made on A", "made on B", "made on C"} <= set(titles_of(c))

    c_id = next(d["device_id"] for d in synced(c)["devices"] if d["this"])
    logged_before = os.path.getsize(c_log)
    a.ok("sync_revoke_device", {"deviceId": c_id})
    assert count(srv, "orvane_sync_devices", f"device_id = '{c_id}' AND revoked_at IS NOT NULL") == 1
    for turn in range(3):
        a.ok("save_task", task(f"after the removal {turn}"))
        synced(a)
        status = c.ok("sync_now")
        assert (status["state"], status["error"]) == ("error", "SYNC_THIS_DEVICE_REMOVED"), (turn, status)
        assert rows(c) == before, turn
    # Its log says so in words.
    with open(c_log, encoding="utf-8") as f:
        f.seek(logged_before)
        failed = [line for line in f if "sync cycle failed" in line]
    assert failed and all("SYNC_THIS_DEVICE_REMOVED: this computer was removed from the account on another computer"
                          in line for line in failed), failed

    # A and B go on: B takes what A wrote, and what B writes reaches A.
    b.ok("save_task", task("made on B after the removal"))
    synced(b)
    synced(a)
    synced(b)
    assert {"after the removal 2", "made on B after the removal"} <= set(titles_of(a))
    assert rows(a) == rows(b)
    # Each lists itself first, the removed computer last.
    devices = synced(b)["devices"]
    assert [d["this"] for d in devices] == [True, False, False], devices
    devices = synced(a)["devices"]
    assert [(d["this"], d["revoked"]) for d in devices] == [(True, False), (False, False), (False, True)], devices
    status = c.ok("sync_now")
    assert status["error"] == "SYNC_THIS_DEVICE_REMOVED" and rows(c) == before, status

    # Back only with the password: switched off and on under the sign-in it had, C still takes
    # nothing; signed in again, it rejoins under a new id and catches up.
    c.ok("sync_set_enabled", {"enabled": False})
    c.ok("sync_set_enabled", {"enabled": True})
    status = c.ok("sync_now")
    assert status["error"] is not None and rows(c) == before, status
    sign_in(c, EMAIL, sync=False)
    c.ok("sync_set_enabled", {"enabled": False})
    c.ok("sync_set_enabled", {"enabled": True})
    status = synced(c)
    assert next(d["device_id"] for d in status["devices"] if d["this"]) != c_id, status
    synced(a)
    synced(b)
    assert rows(c) == rows(a) == rows(b)
    for run in runs.values():
        run.close()
print("ok")
