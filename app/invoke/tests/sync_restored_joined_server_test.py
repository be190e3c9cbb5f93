#!/usr/bin/env python3
"""A server put back from a cold copy of its data folder, under an account whose second computer was
linked after the copy and one of whose tasks was deleted after it, with a list shared with another
person before the copy. Both of the owner's computers push after the copy (to the account and to the
list), the copy is put back, both push again and stop with the restored-server error, as does the
member's; the computer linked since is signed out first (the restored server lacks its sign-in) and
signs in again. Switched off and on, each gives back what it holds: the computer linked since its row and
its certificate, which the restored server lacks, and the first computer the deletion, which the
restored server has not seen. The two, the member, and a computer joined afterwards then hold the
same rows, every task titled, the deleted task deleted on each, and the member reads the list rows
the second computer pushed since."""
import os
import shutil
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True
from invoke_session import Invoke  # noqa: E402
from server_suite import Server  # noqa: E402
from sync_computers import (PASSWORD, admin, computer, from_link, link_by_code, share_invite, sign_in,  # noqa: E402
                            signed_in, sync_now, synced, task, titles_of, turns_until)

invoke, server, root = sys.argv[1:4]
script = os.path.join(root, "scripts", "server")
OWNER, MEMBER = "ada@example.org", "grace@example.org"
RESTORED = "SYNC_SERVER_RESTORED"
GONE = ["Cancel the gym", "Skip the gym (Shopping)"]


def tasks(run):
    return run.ok("get_tasks_since", {"since": 0})["tasks"]


def rows(run, list_id=False):
    """Every live task of the computer (of one list when given), as (list, title)."""
    return sorted((t["list_id"], t["title"]) for t in tasks(run)
                  if not t["is_deleted"] and (list_id is False or t["list_id"] == list_id))


def restart(srv, copy=None):
    """Stops the server; with a copy, puts it back in the data folder's place; starts it."""
    subprocess.run([script, "stop", "--data", srv.data], check=True, timeout=60)
    if copy:
        shutil.rmtree(srv.data)
        subprocess.run(["cp", "-a", copy, srv.data], check=True)
    srv.start()


def devices(srv, user):
    return sorted(admin(srv, f"SELECT device_id FROM orvane_sync_devices WHERE user_id = '{user}' "
                             "AND revoked_at IS NULL"))


def certified(srv, user):
    return sorted(admin(srv, f"SELECT device_id FROM orvane_device_certs WHERE user_id = '{user}'"))


with tempfile.TemporaryDirectory() as home, tempfile.TemporaryDirectory() as backup, \
        Server(server, root) as srv:
    srv.keep_port()
    srv.sign_up(OWNER, PASSWORD)
    srv.sign_up(MEMBER, PASSWORD)
    ada = Invoke(invoke, computer(home, "ada", srv))
    ada.ok("recovery_kit_begin")
    signed_in(ada, OWNER)
    grace = Invoke(invoke, computer(home, "grace", srv))
    grace.ok("recovery_kit_begin")
    signed_in(grace, MEMBER)
    owner_id = admin(srv, f"SELECT id FROM auth_users WHERE email = '{OWNER}'")[0]

    SHOP = ada.ok("save_list", {"name": "Shopping"})["id"]
    ada.ok("save_task", task("Oat milk", SHOP))
    ada.ok("save_task", task("Skip the gym (Shopping)", SHOP))
    ada.ok("save_task", task("Call the bank"))
    ada.ok("save_task", task("Cancel the gym"))
    link = share_invite(ada, "list", SHOP, "collaborator")
    assert grace.ok("share_accept", {**from_link(link), "displayName": "Grace"})["role"] == "collaborator"
    assert turns_until([ada, grace, ada, grace], lambda: len(titles_of(grace, SHOP)) == 2), titles_of(grace, SHOP)

    # The backup: a cold copy of the data folder.
    copy = os.path.join(backup, "orvane-server")
    subprocess.run([script, "stop", "--data", srv.data], check=True, timeout=60)
    subprocess.run(["cp", "-a", srv.data, copy], check=True)
    srv.start()
    before_devices = devices(srv, owner_id)

    # After the copy: a second computer is linked, both push, and two tasks go.
    laptop = Invoke(invoke, computer(home, "ada-laptop", srv))
    sign_in(laptop, OWNER)
    link_by_code(ada, laptop)
    assert turns_until([laptop], lambda: rows(laptop) == rows(ada)), (rows(laptop), rows(ada))
    ada.ok("save_task", task("Book the dentist"))
    laptop.ok("save_task", task("Renew the passport"))
    laptop.ok("save_task", task("Bread from the laptop", SHOP))
    for t in tasks(ada):
        if t["title"] in GONE:
            assert ada.ok("delete_task", {"id": t["id"]}) is None
    everyone = [ada, laptop, grace]
    assert turns_until(everyone, lambda: rows(laptop) == rows(ada) and rows(grace, SHOP) == rows(ada, SHOP)
                       and ("Renew the passport" in titles_of(ada)) and ("Bread from the laptop" in titles_of(grace)),
                       rounds=15), (rows(ada), rows(laptop), rows(grace, SHOP))
    for run in everyone:
        synced(run)
    joined = devices(srv, owner_id)
    assert len(joined) == len(before_devices) + 1, (joined, before_devices)
    assert len(certified(srv, owner_id)) == 2, certified(srv, owner_id)

    restart(srv, copy)
    assert devices(srv, owner_id) == before_devices
    assert len(certified(srv, owner_id)) == 1, certified(srv, owner_id)

    # More pushes: every computer sees the server went back, and stops.
    ada.ok("save_task", task("After the restore"))
    laptop.ok("save_task", task("After the restore (laptop)"))
    laptop.ok("save_task", task("Eggs from the laptop", SHOP))
    grace.ok("save_task", task("After the restore (Grace)"))
    # The laptop's sign-in was made after the copy: the restored server does not know it, and the
    # laptop is signed out. Signed in again, it sees the server went back, as the others do.
    status = sync_now(laptop)
    assert status["state"] == "signed_out", status
    sign_in(laptop, OWNER, sync=False)
    for run in everyone:
        status = sync_now(run)
        assert (status["state"], status["error"]) == ("error", RESTORED), status

    # Switched off and on, each gives the server back what it holds.
    for run in everyone:
        assert run.ok("sync_set_enabled", {"enabled": False})["state"] == "off"
        run.ok("sync_set_enabled", {"enabled": True})
    for run in everyone:
        synced(run)
    # A computer joined to the account after the restore.
    desk = Invoke(invoke, computer(home, "ada-desk", srv))
    sign_in(desk, OWNER)
    link_by_code(ada, desk)
    everyone.append(desk)
    own = lambda run: [r for r in rows(run) if r[0] != SHOP]  # noqa: E731
    shop = sorted(["Oat milk", "Bread from the laptop", "Eggs from the laptop"])
    assert turns_until(everyone, lambda: own(desk) == own(ada) == own(laptop)
                       and all(titles_of(r, SHOP) == shop for r in everyone), rounds=15), \
        ([own(r) for r in (ada, laptop, desk)], [titles_of(r, SHOP) for r in everyone])
    for run in everyone:
        synced(run)
    assert rows(ada) == rows(laptop) == rows(desk), (rows(ada), rows(laptop), rows(desk))
    assert rows(grace, SHOP) == rows(ada, SHOP), (rows(grace, SHOP), rows(ada, SHOP))
    for title in ("Book the dentist", "Renew the passport", "After the restore", "After the restore (laptop)"):
        assert title in titles_of(ada), (title, titles_of(ada))
    for run in everyone:
        titles = [title for _, title in rows(run)]
        assert all(titles) and not set(GONE) & set(titles), titles
    # The laptop's row and certificate are the server's again.
    assert set(joined) <= set(devices(srv, owner_id)), (joined, devices(srv, owner_id))
    assert len(certified(srv, owner_id)) == 3, certified(srv, owner_id)
    for run in everyone:
        run.close()
print("ok")
