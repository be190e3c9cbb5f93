#!/usr/bin/env python3
"""A note too long for the server holds back only itself, through orvane-invoke against a running
orvane-server: A and B share one account; on A a task gets a note of 800,000 characters, which
seals past what the server stores, then a new title, and a new task comes after it. A's next turn
parks the note (kept, counted and shown as refused, not pushed) and pushes everything else; B
takes the rest, and the two hold the same rows but for that note. A member of a list A shares
gets A's later edits of it the same way, the long note held back on A alone."""
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "scenarios"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "server", "tests"))
from invoke_session import Invoke  # noqa: E402
from rows import same_rows  # noqa: E402
from sync_computers import (PASSWORD, computer, from_link, link_by_code, live_tasks, share_invite,  # noqa: E402
                            sign_in, signed_in, synced, task, titles_of, turns_until)
from server_fixture import Server  # noqa: E402

invoke, server, root = sys.argv[1:4]
EMAIL, MEMBER = "ada@example.org", "grace@example.org"
LONG_NOTE = "long note " * 80_000

with tempfile.TemporaryDirectory() as home, Server(server, root) as srv:
    srv.sign_up(EMAIL)
    srv.sign_up(MEMBER, PASSWORD)
    runs = {name: Invoke(invoke, computer(home, name, srv)) for name in "AB"}
    a, b = runs["A"], runs["B"]
    for run in (a, b):
        sign_in(run, EMAIL, sync=False)
    a.ok("sync_set_enabled", {"enabled": True})
    made = a.ok("save_task", task("Plan the trip"))
    synced(a)
    b.ok("sync_set_enabled", {"enabled": True})
    link_by_code(a, b)
    synced(b)

    a.ok("save_task", task("Plan the trip", id=made["id"], description=LONG_NOTE))
    renamed = task("Plan the trip to Lisbon", id=made["id"])
    del renamed["payload"]["description"]  # left out: the note stays
    a.ok("save_task", renamed)
    a.ok("save_task", task("Book the flights"))
    # Parked changes show as refused until sync is set up again; nothing else waits.
    for turn in range(2):
        status = a.ok("sync_now")
        assert (status["state"], status["error"], status["pending"], status["parked"]) == \
            ("error", "SYNC_REFUSED", 1, 1), (turn, status)
    synced(b)

    # The same rows on both, the parked note apart: B has the task without it.
    mine = lambda kind, row: kind != "tasks" or row["id"] != made["id"]  # noqa: E731
    dump = same_rows(runs, ["A", "B"], only=mine)
    assert "Book the flights" in {t["title"] for t in dump["tasks"].values()}
    there = next(t for t in b.ok("get_tasks_since", {"since": 0})["tasks"] if t["id"] == made["id"])
    assert (there["title"], there.get("description") or "") == ("Plan the trip to Lisbon", ""), there
    here = next(t for t in a.ok("get_tasks_since", {"since": 0})["tasks"] if t["id"] == made["id"])
    assert here["description"] == LONG_NOTE

    # In a shared list the same: the note waits alone and the member gets the edits after it.
    LIST = a.ok("save_list", {"name": "Trip"})["id"]
    packing = a.ok("save_task", task("Pack", LIST))
    link = share_invite(a, "list", LIST, "collaborator")
    a.ok("sync_now")
    guest = Invoke(invoke, computer(home, "G", srv))
    guest.ok("recovery_kit_begin")
    signed_in(guest, MEMBER)
    guest.ok("share_accept", {**from_link(link), "displayName": "Grace"})
    assert turns_until([a, guest], lambda: "Pack" in titles_of(guest, LIST),
                       turn=lambda run: run.ok("sync_now")), titles_of(guest, LIST)
    a.ok("save_task", task("Pack", LIST, id=packing["id"], description=LONG_NOTE))
    a.ok("save_task", task("Print the tickets", LIST))
    status = a.ok("sync_now")
    assert (status["error"], status["pending"], status["parked"]) == ("SYNC_REFUSED", 2, 2), status
    assert turns_until([a, guest], lambda: titles_of(guest, LIST) == titles_of(a, LIST),
                       turn=lambda run: run.ok("sync_now")), (titles_of(guest, LIST), titles_of(a, LIST))
    there = next(t for t in live_tasks(guest) if t["id"] == packing["id"])
    assert (there.get("description") or "") == "", len(there.get("description") or "")
    guest.close()
    for run in runs.values():
        run.close()
print("ok")
