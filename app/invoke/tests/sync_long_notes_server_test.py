#!/usr/bin/env python3
"""Tasks with long notes (90,000 characters, within the notes limit) sync whole, through
orvane-invoke against a running orvane-server. Together they are far past what the server takes in
one push: A's own push and the share push cut them into pushes it takes, in the turn they go, with
no error shown. A and B share one account; A shares the list with G. A makes 100 such tasks, then
edits every note while its pushes find no server; back online, its turns take them all, no error
shown, and B gets them. The list is shared with them in it, and G gets them; edits of every note
made on A while its pushes again find no server, and 10 on G, reach every computer, a short task
written behind them too, and every computer holds the same rows."""
import json
import os
import sys
import tempfile

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "scenarios"))
from fault_proxy import FaultProxy  # noqa: E402
from invoke_session import Invoke  # noqa: E402
from server_suite import Server  # noqa: E402
from rows import same_rows  # noqa: E402
from sync_computers import (PASSWORD, computer, from_link, link_by_code, live_tasks, settled,  # noqa: E402
                            share_invite, sign_in, signed_in, synced, task, titles_of, turns_until)

invoke, server, root = sys.argv[1:4]
OWNER, MEMBER = "ada@example.org", "grace@example.org"
TASKS = 100


def notes(word, n):
    return (f"{word} {n} " * 12_000)[:90_000]


def notes_of(run, list_id):
    return {t["title"]: t["description"] for t in live_tasks(run) if t["list_id"] == list_id}


def errors_shown(run, since):
    states = [json.loads(p) if isinstance(p, str) else p for n, p in run.events[since:] if n == "sync-state"]
    return [s["error"] for s in states if s["error"]]


def back_online(run):
    """The turns once the pushes reach the server again: everything goes, no error is ever shown."""
    run.ok("sync_status")
    since = len(run.events)
    proxy.set(None)
    status = settled(run)
    assert (status["error"], status["pending"], status["parked"]) == (None, 0, 0), status
    assert not errors_shown(run, since), errors_shown(run, since)


with tempfile.TemporaryDirectory() as home, Server(server, root) as srv, FaultProxy(srv) as proxy:
    srv.sign_up(OWNER, PASSWORD)
    srv.sign_up(MEMBER, PASSWORD)
    runs = {"A": Invoke(invoke, computer(home, "A", srv, url=f"https://127.0.0.1:{proxy.port}")),
            "B": Invoke(invoke, computer(home, "B", srv))}
    a, b = runs["A"], runs["B"]
    for run in (a, b):
        sign_in(run, OWNER, sync=False)
    a.ok("sync_set_enabled", {"enabled": True})
    LIST = a.ok("save_list", {"name": "Reading"})["id"]
    made = [a.ok("save_task", task(f"Chapter {n}", LIST, description=notes("draft", n)))["id"] for n in range(TASKS)]
    synced(a)
    b.ok("sync_set_enabled", {"enabled": True})
    link_by_code(a, b)
    synced(b)

    # Edits of every note while A's pushes find no server: one turn back online takes them all.
    proxy.set("no_answer")
    for n, task_id in enumerate(made):
        a.ok("save_task", task(f"Chapter {n}", id=task_id, description=notes("first edit", n)))
    back_online(a)
    assert turns_until([b], lambda: notes_of(b, LIST) == notes_of(a, LIST)), sorted(notes_of(b, LIST))

    # Shared with the long notes already in it: the member gets every one.
    link = share_invite(a, "list", LIST, "collaborator")
    synced(a)
    g = runs["G"] = Invoke(invoke, computer(home, "G", srv))
    g.ok("recovery_kit_begin")
    signed_in(g, MEMBER)
    g.ok("share_accept", {**from_link(link), "displayName": "Grace"})
    assert turns_until([a, g], lambda: notes_of(g, LIST) == notes_of(a, LIST)), sorted(notes_of(g, LIST))

    # Edits of them all on A, some on G, and a short task behind them, to every computer.
    proxy.set("no_answer")
    for n, task_id in enumerate(made):
        a.ok("save_task", task(f"Chapter {n}", id=task_id, description=notes("edit", n)))
    a.ok("save_task", task("Index", LIST))
    back_online(a)
    assert turns_until([g], lambda: notes_of(g, LIST) == notes_of(a, LIST)), sorted(notes_of(g, LIST))
    for n, task_id in enumerate(made[:10]):
        g.ok("save_task", task(f"Chapter {n}", id=task_id, description=notes("reread", n)))
    synced(g)
    assert turns_until([a, b], lambda: notes_of(b, LIST) == notes_of(g, LIST) == notes_of(a, LIST))
    for run in runs.values():
        synced(run)
    # The account's computers hold the same rows; the member the list's titles and notes.
    same_rows(runs, ["A", "B"])
    assert notes_of(g, LIST) == notes_of(a, LIST)
    for run in runs.values():
        run.close()
print("ok")
