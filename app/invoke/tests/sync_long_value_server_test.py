#!/usr/bin/env python3
"""A value too long for the server holds back only itself, through orvane-invoke against a
running orvane-server. A task's notes and title, a step and a list's name are capped when saved,
so that they always sync; a list group's name is not, and one of 800,000 characters seals past
what the server stores. A and B share one account; on A a group is renamed so, then a task in its
list is retitled and a new task comes after. A's next turn parks the name (kept, counted and shown
as refused, not pushed) and pushes everything else; B takes the rest, and the two hold the same
rows but for that name. A member of a group A shares gets A's later edits of it the same way, the
long name held back on A alone."""
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(HERE, "scenarios"))
from invoke_session import Invoke  # noqa: E402
from server_suite import Server  # noqa: E402
from rows import same_rows  # noqa: E402
from sync_computers import (PASSWORD, computer, from_link, link_by_code, share_invite,  # noqa: E402
                            sign_in, signed_in, synced, task, titles_of, turns_until)

invoke, server, root = sys.argv[1:4]
EMAIL, MEMBER = "ada@example.org", "grace@example.org"
LONG_NAME = "long name" + " long name" * 79_999


def name_on(run, group_id):
    return next(g for g in run.ok("get_bootstrap_state")["list_groups"] if g["id"] == group_id)["name"]


with tempfile.TemporaryDirectory() as home, Server(server, root) as srv:
    srv.sign_up(EMAIL)
    srv.sign_up(MEMBER, PASSWORD)
    runs = {name: Invoke(invoke, computer(home, name, srv)) for name in "AB"}
    a, b = runs["A"], runs["B"]
    for run in (a, b):
        sign_in(run, EMAIL, sync=False)
    a.ok("sync_set_enabled", {"enabled": True})
    HOME = a.ok("save_list", {"name": "Home"})["id"]
    HOUSE = a.ok("create_list_group", {"name": "House", "listIds": [HOME]})["id"]
    made = a.ok("save_task", task("Plan the trip", HOME))
    synced(a)
    b.ok("sync_set_enabled", {"enabled": True})
    link_by_code(a, b)
    synced(b)

    a.ok("rename_list_group", {"id": HOUSE, "name": LONG_NAME})
    a.ok("save_task", task("Plan the trip to Lisbon", id=made["id"]))
    a.ok("save_task", task("Book the flights"))
    # Parked changes show as refused until sync is set up again; nothing else waits.
    for turn in range(2):
        status = a.ok("sync_now")
        assert (status["state"], status["error"], status["pending"], status["parked"]) == \
            ("error", "SYNC_REFUSED", 1, 1), (turn, status)
    synced(b)

    # The same rows on both, the parked name apart: B has the group under its old name.
    mine = lambda kind, row: kind != "groups" or row["id"] != HOUSE  # noqa: E731
    dump = same_rows(runs, ["A", "B"], only=mine)
    assert {"Book the flights", "Plan the trip to Lisbon"} <= {t["title"] for t in dump["tasks"].values()}
    assert name_on(b, HOUSE) == "House", len(name_on(b, HOUSE))
    assert name_on(a, HOUSE) == LONG_NAME

    # In a shared group the same: the name waits alone and the member gets the edits after it.
    LIST = a.ok("save_list", {"name": "Trip"})["id"]
    a.ok("save_task", task("Pack", LIST))
    TRAVEL = a.ok("create_list_group", {"name": "Travel", "listIds": [LIST]})["id"]
    link = share_invite(a, "group", TRAVEL, "collaborator")
    a.ok("sync_now")
    guest = Invoke(invoke, computer(home, "G", srv))
    guest.ok("recovery_kit_begin")
    signed_in(guest, MEMBER)
    guest.ok("share_accept", {**from_link(link), "displayName": "Grace"})
    assert turns_until([a, guest], lambda: "Pack" in titles_of(guest, LIST),
                       turn=lambda run: run.ok("sync_now")), titles_of(guest, LIST)
    a.ok("rename_list_group", {"id": TRAVEL, "name": "travel " + LONG_NAME})
    a.ok("save_task", task("Print the tickets", LIST))
    status = a.ok("sync_now")
    assert (status["error"], status["pending"], status["parked"]) == ("SYNC_REFUSED", 2, 2), status
    assert turns_until([a, guest], lambda: titles_of(guest, LIST) == titles_of(a, LIST),
                       turn=lambda run: run.ok("sync_now")), (titles_of(guest, LIST), titles_of(a, LIST))
    assert name_on(guest, TRAVEL) == "Travel", len(name_on(guest, TRAVEL))
    guest.close()
    for run in runs.values():
        run.close()
print("ok")
