#!/usr/bin/env python3
"""A note too long for the server holds back only itself, through orvane-invoke against a running
orvane-server: A and B share one account; on A a task gets a note of 800,000 characters, which
seals past what the server stores, then a new title, and a new task comes after it. A's next turn
parks the note (kept, counted and shown as refused, not pushed) and pushes everything else; B
takes the rest, and the two hold the same rows but for that note."""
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
from sync_computers import computer, link_by_code, sign_in, synced, task  # noqa: E402
from server_fixture import Server  # noqa: E402

invoke, server, root = sys.argv[1:4]
EMAIL = "ada@example.org"
LONG_NOTE = "long note " * 80_000

with tempfile.TemporaryDirectory() as home, Server(server, root) as srv:
    srv.sign_up(EMAIL)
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
    for run in runs.values():
        run.close()
print("ok")
