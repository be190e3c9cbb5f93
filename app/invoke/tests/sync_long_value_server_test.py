#!/usr/bin/env python3
"""A list group's name is held to what always syncs, through orvane-invoke against a running
orvane-server. A and B share one account; on A a group's rename past 1,000 characters is refused
with its code and changes nothing, and one at the limit (4,000 bytes of four-byte characters)
reaches B with the edits made after it, the two holding the same rows. A member of a group A
shares gets such a name and A's later edits of it the same way; a longer one is refused there too."""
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
FULL_NAME = "\U0001F331" * 1_000
REFUSED = {"err": '{"code":"GROUP_NAME_TOO_LONG","args":{}}'}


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

    assert a.call("rename_list_group", {"id": HOUSE, "name": LONG_NAME}) == REFUSED
    assert a.call("create_list_group", {"name": FULL_NAME + "!", "listIds": []}) == REFUSED
    assert name_on(a, HOUSE) == "House"
    a.ok("rename_list_group", {"id": HOUSE, "name": FULL_NAME})
    a.ok("save_task", task("Plan the trip to Lisbon", id=made["id"]))
    a.ok("save_task", task("Book the flights"))
    synced(a)
    synced(b)

    # The same rows on both, the name at its limit among them.
    dump = same_rows(runs, ["A", "B"])
    assert {"Book the flights", "Plan the trip to Lisbon"} <= {t["title"] for t in dump["tasks"].values()}
    assert name_on(b, HOUSE) == FULL_NAME, len(name_on(b, HOUSE))

    # In a shared group the same: the member gets the name and the edits after it.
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
    assert a.call("rename_list_group", {"id": TRAVEL, "name": "travel " + LONG_NAME}) == REFUSED
    a.ok("rename_list_group", {"id": TRAVEL, "name": "\u00e9" * 1_000})
    a.ok("save_task", task("Print the tickets", LIST))
    synced(a)
    assert turns_until([a, guest], lambda: titles_of(guest, LIST) == titles_of(a, LIST) and
                       name_on(guest, TRAVEL) == "\u00e9" * 1_000,
                       turn=lambda run: run.ok("sync_now")), (titles_of(guest, LIST), titles_of(a, LIST))
    guest.close()
    for run in runs.values():
        run.close()
print("ok")
