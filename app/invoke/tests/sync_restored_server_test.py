#!/usr/bin/env python3
"""A server put back from a cold copy of its data folder, as docs/server.md gives the backup and the
restore, under two people's computers: the owner of a shared list and a member of it, with the
member's second computer, which only reads. Both push to their own accounts and to the list after
the copy, the owner makes a list (Garden) and shares a second one then; the copy is put back and
both push again. Each computer then stops with the restored-server error (the reader from the
counter the server's pull gives beside its page), and keeps refusing to sync on later turns: no
share ends (the second list's stream is not on the restored server), no task goes, and what each
holds is what it held before the restore plus its own new tasks. Switched off and on, each gives the
server back what it holds: the owner's computer its account's rows, the list's rows and the list
keys the server lost, so that a computer joined to the owner's account afterwards holds every task
of the account, and the owner, the member and the reader hold the same rows of the list. The
second list's share, which the restored server lacks, stays on both and is made again by the
owner's computer (sync_restored_new_share_server_test.py follows it further)."""
import os
import shutil
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True
from invoke_session import Invoke  # noqa: E402
from server_suite import Server  # noqa: E402
from sync_computers import (PASSWORD, admin, computer, from_link, link_by_code, settled, share_invite,  # noqa: E402
                            sign_in, signed_in, sync_now, synced, task, titles_of, turns_until)

invoke, server, root = sys.argv[1:4]
script = os.path.join(root, "scripts", "server")
OWNER, MEMBER = "ada@example.org", "grace@example.org"
RESTORED = "SYNC_SERVER_RESTORED"
INBOX = "00000000-0000-4000-8000-000000000001"


def share_with(owner, member, list_id, name):
    """Shares the list with the member as a collaborator; once the member holds it, its stream."""
    link = share_invite(owner, "list", list_id, "collaborator")
    joined = member.ok("share_accept", {**from_link(link), "displayName": name})
    assert joined["role"] == "collaborator", joined
    return joined["stream_id"]


def live_shares(run):
    return sorted(s["stream_id"] for s in run.ok("share_states") if s["status"] == "active")


def rows(run):
    """Every live task of the computer, as (list, title)."""
    return sorted((t["list_id"], t["title"]) for t in run.ok("get_tasks_since", {"since": 0})["tasks"]
                  if not t["is_deleted"])


with tempfile.TemporaryDirectory() as home, tempfile.TemporaryDirectory() as backup, \
        Server(server, root) as srv:
    srv.keep_port()
    srv.sign_up(OWNER, PASSWORD)
    srv.sign_up(MEMBER, PASSWORD)
    ada_env = computer(home, "ada", srv)
    ada = Invoke(invoke, ada_env)
    ada.ok("recovery_kit_begin")
    signed_in(ada, OWNER)
    grace_env = computer(home, "grace", srv)
    grace = Invoke(invoke, grace_env)
    grace.ok("recovery_kit_begin")
    signed_in(grace, MEMBER)

    # Grace's laptop only ever reads.
    reader_env = computer(home, "grace-laptop", srv)
    reader = Invoke(invoke, reader_env)
    sign_in(reader, MEMBER)
    link_by_code(grace, reader)

    SHOP = ada.ok("save_list", {"name": "Shopping"})["id"]
    ada.ok("save_task", task("Oat milk", SHOP))
    ada.ok("save_task", task("Call the bank"))
    shop_stream = share_with(ada, grace, SHOP, "Grace")
    grace.ok("save_task", task("Water the fern"))
    runs = [ada, grace, ada, grace]
    assert turns_until(runs, lambda: titles_of(grace, SHOP) == ["Oat milk"]), titles_of(grace, SHOP)

    # The backup: a cold copy of the data folder.
    subprocess.run([script, "stop", "--data", srv.data], check=True, timeout=60)
    copy = os.path.join(backup, "orvane-server")
    subprocess.run(["cp", "-a", srv.data, copy], check=True)
    srv.start()

    # After the copy: both push to their own accounts and to the shared list, and a second list is
    # shared, whose stream the copy lacks.
    for title in ("Book the dentist", "Renew the passport", "Pay the rent"):
        ada.ok("save_task", task(title))
        grace.ok("save_task", task(title + " (Grace)"))
    for title in ("Bread", "Apples", "Coffee"):
        ada.ok("save_task", task(title, SHOP))
        grace.ok("save_task", task(title + " for Grace", SHOP))
    GARDEN = ada.ok("save_list", {"name": "Garden"})["id"]
    ada.ok("save_task", task("Roses", GARDEN))
    TRIP = ada.ok("save_list", {"name": "Trip"})["id"]
    ada.ok("save_task", task("Passport", TRIP))
    trip_stream = share_with(ada, grace, TRIP, "Grace")
    want_shop = sorted(["Oat milk", "Bread", "Apples", "Coffee", "Bread for Grace", "Apples for Grace",
                        "Coffee for Grace"])
    assert turns_until(runs, lambda: titles_of(ada, SHOP) == want_shop and titles_of(grace, SHOP) == want_shop
                       and titles_of(grace, TRIP) == ["Passport"], rounds=15), (titles_of(ada, SHOP),
                                                                              titles_of(grace, SHOP))
    assert turns_until([reader], lambda: rows(reader) == rows(grace)), (rows(reader), rows(grace))
    for run in (ada, grace, reader):
        assert settled(run)["error"] is None
    assert live_shares(ada) == live_shares(grace) == sorted([shop_stream, trip_stream])
    before = {"ada": rows(ada), "grace": rows(grace), "reader": rows(reader)}

    # The restore: the copy put back in the folder's place.
    subprocess.run([script, "stop", "--data", srv.data], check=True, timeout=60)
    shutil.rmtree(srv.data)
    subprocess.run(["cp", "-a", copy, srv.data], check=True)
    srv.start()
    assert admin(srv, "SELECT stream_id FROM orvane_streams") == [shop_stream]

    # The reader pushes nothing; its pull shows the server's counter below its cursor.
    for _ in range(2):
        status = sync_now(reader)
        assert (status["state"], status["error"]) == ("error", RESTORED), status
    assert rows(reader) == before["reader"]
    reader.close()

    # More pushes: each computer sees the server went back, and stops.
    ada.ok("save_task", task("After the restore"))
    ada.ok("save_task", task("Milk after the restore", SHOP))
    grace.ok("save_task", task("After the restore (Grace)"))
    grace.ok("save_task", task("Eggs after the restore", SHOP))
    for run in (ada, grace):
        status = sync_now(run)
        assert (status["state"], status["error"]) == ("error", RESTORED), status
    for name, run in (("ada", ada), ("grace", grace)):
        # Turn after turn: the error stays, no share ends, nothing here goes.
        for _ in range(2):
            status = sync_now(run)
            assert (status["state"], status["error"]) == ("error", RESTORED), status
        assert live_shares(run) == sorted([shop_stream, trip_stream]), (name, run.ok("share_states"))
        new = {("ada", INBOX): "After the restore", ("ada", SHOP): "Milk after the restore",
               ("grace", INBOX): "After the restore (Grace)", ("grace", SHOP): "Eggs after the restore"}
        mine = [(lst, title) for (who, lst), title in new.items() if who == name]
        assert rows(run) == sorted(before[name] + mine), (name, rows(run))
    ada.close()
    grace.close()
    # Started again, the mark holds.
    ada = Invoke(invoke, ada_env)
    status = sync_now(ada)
    assert (status["state"], status["error"]) == ("error", RESTORED), status

    # Switched off and on, each computer gives the restored server back what it holds, as a first
    # computer seeds it: the owner's computer every row of its account and of the list it owns, with
    # the list keys the server lost (Garden's); the member's computers their own rows, and they read
    # the list again as the owner gave it back. The second list's share, which the restored server
    # lacks, stays on both, and the owner's computer makes it again.
    grace = Invoke(invoke, grace_env)
    reader = Invoke(invoke, reader_env)
    for run in (ada, grace, reader):
        assert run.ok("sync_set_enabled", {"enabled": False})["state"] == "off"
        run.ok("sync_set_enabled", {"enabled": True})
    for run in (grace, reader, ada):
        synced(run)
    # A computer joined to the owner's account afterwards.
    desk = Invoke(invoke, computer(home, "ada-desk", srv))
    sign_in(desk, OWNER)
    link_by_code(ada, desk)
    own = rows(ada)
    everyone = [ada, grace, reader, desk]
    shop = sorted(want_shop + ["Milk after the restore", "Eggs after the restore"])
    assert turns_until(everyone, lambda: rows(desk) == own
                       and all(titles_of(r, SHOP) == shop for r in everyone), rounds=15), \
        (rows(desk), own, [titles_of(r, SHOP) for r in everyone])
    assert (INBOX, "Book the dentist") in own and (GARDEN, "Roses") in own, own
    for run in everyone:
        synced(run)
    assert rows(grace) == rows(reader), (rows(grace), rows(reader))
    for name, run in (("ada", ada), ("grace", grace)):
        assert live_shares(run) == sorted([shop_stream, trip_stream]), (name, run.ok("share_states"))
        assert titles_of(run, TRIP) == ["Passport"], (name, titles_of(run, TRIP))
        assert set(before[name]) <= set(rows(run)), (name, rows(run))
    for run in everyone:
        run.close()
print("ok")
