#!/usr/bin/env python3
"""A change the server never takes stops being shown once a newer one took its place, through
orvane-invoke against a running orvane-server behind a proxy with a lower body limit. A and B share
one account. A note on A grows past what the proxy lets through: the change is parked, the status
says SYNC_REFUSED and names the task, and a task written after it still reaches B. The user
shortens the note: the short note reaches B, the parked change leaves the outbox and the error
clears, also after sync is switched off and on again. A and B hold the same rows at the end."""
import os
import sys
import tempfile

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "scenarios"))
from fault_proxy import FaultProxy  # noqa: E402
from invoke_session import Invoke  # noqa: E402
from server_suite import Server  # noqa: E402
from rows import same_rows  # noqa: E402
from sync_computers import (PASSWORD, computer, link_by_code, live_tasks, settled, sign_in,  # noqa: E402
                            synced, task, titles_of, turns_until)

invoke, server, root = sys.argv[1:4]
EMAIL = "ada@example.org"
LONG = ("a long note " * 8_000)[:90_000]


def note_of(run, title):
    return next(t["description"] for t in live_tasks(run) if t["title"] == title)


with tempfile.TemporaryDirectory() as home, Server(server, root) as srv, FaultProxy(srv) as proxy:
    srv.sign_up(EMAIL, PASSWORD)
    runs = {"A": Invoke(invoke, computer(home, "A", srv, url=f"https://127.0.0.1:{proxy.port}")),
            "B": Invoke(invoke, computer(home, "B", srv))}
    a, b = runs["A"], runs["B"]
    for run in (a, b):
        sign_in(run, EMAIL, sync=False)
    a.ok("sync_set_enabled", {"enabled": True})
    LIST = a.ok("save_list", {"name": "Trip"})["id"]
    notes = a.ok("save_task", task("Packing notes", LIST, description="socks"))["id"]
    synced(a)
    b.ok("sync_set_enabled", {"enabled": True})
    link_by_code(a, b)
    synced(b)

    # Too large for the proxy: parked, named, and what comes after it still goes.
    proxy.limit_body(60_000)
    a.ok("save_task", task("Packing notes", id=notes, description=LONG))
    a.ok("save_task", task("Book the train", LIST))
    status = settled(a)
    assert (status["error"], status["parked"], status["parked_item"]) == ("SYNC_REFUSED", 1, "Packing notes"), status
    assert turns_until([b], lambda: "Book the train" in titles_of(b, LIST)), titles_of(b, LIST)

    # Shortened: the new note goes, the parked change is dropped and the error clears.
    a.ok("save_task", task("Packing notes", id=notes, description="socks, a jumper and a long scarf"))
    status = settled(a)
    assert (status["error"], status["pending"], status["parked"], status["parked_item"]) == (None, 0, 0, None), status
    a.ok("sync_set_enabled", {"enabled": False})
    a.ok("sync_set_enabled", {"enabled": True})
    synced(a)
    assert turns_until([b], lambda: note_of(b, "Packing notes") == "socks, a jumper and a long scarf"), \
        note_of(b, "Packing notes")[:40]
    synced(b)
    same_rows(runs, ["A", "B"])
    for run in runs.values():
        run.close()
print("ok")
