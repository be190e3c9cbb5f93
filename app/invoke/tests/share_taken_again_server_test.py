#!/usr/bin/env python3
"""A member's share survives a short listing and comes back once it ends for a reason that passes,
through orvane-invoke against a running orvane-server. The owner A shares a list with M (editor).
One listing of M's streams answered empty (a server's or a proxy's fault) ends nothing; two in a
row end the share, and the next listing that names the stream takes it up again. A gives M access
until a moment that passes: M's share ends; A gives access back: M's computer takes the share up
again, its tasks come back and M's new task reaches A. The share A stops stays stopped on A.
Every computer holds the same rows of the list at the end."""
import datetime
import os
import sys
import tempfile
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "scenarios"))
from fault_proxy import FaultProxy  # noqa: E402
from invoke_session import Invoke  # noqa: E402
from server_suite import Server  # noqa: E402
from rows import differences, rows_of  # noqa: E402
from sync_computers import (PASSWORD, computer, from_link, share_invite, signed_in, sync_now,  # noqa: E402
                            synced, task, titles_of, turns_until)

invoke, server, root = sys.argv[1:4]
SHARED = ("title", "description", "is_deleted", "status", "list_id")
OWNER, MEMBER = "ada@example.org", "mia@example.org"
MY_STREAMS = "/rest/v1/rpc/orvane_my_streams"
SCALE = float(os.environ.get("ORVANE_TEST_TIME_SCALE", "1"))


def status_of(run, stream):
    return next((s["status"] for s in run.ok("share_states") if s["stream_id"] == stream), None)


def list_rows(run, list_id):
    rows = rows_of(run)
    # What the share carries of each task; the horizon and the like are each person's own.
    return {"tasks": {k: {f: v.get(f) for f in SHARED} for k, v in rows["tasks"].items() if v["list_id"] == list_id},
            "lists": {k: {"name": v["name"]} for k, v in rows["lists"].items() if k == list_id}}


def same_list(a, b, list_id):
    found = differences(list_rows(a, list_id), list_rows(b, list_id), kinds=("tasks", "lists"))
    assert not found, "\n".join(found)


def ended_notices(run):
    return [n for n in run.ok("share_notices") if n["kind"] == "ended"]


with tempfile.TemporaryDirectory() as home, Server(server, root) as srv, FaultProxy(srv) as proxy:
    owner = srv.sign_up(OWNER, PASSWORD)
    member = srv.sign_up(MEMBER, PASSWORD)
    a = Invoke(invoke, computer(home, "A", srv))
    a.ok("recovery_kit_begin")
    signed_in(a, OWNER)
    LIST = a.ok("save_list", {"name": "Trip"})["id"]
    for title in ("Tickets", "Hotel", "Visa"):
        a.ok("save_task", task(title, LIST))
    link = share_invite(a, "list", LIST, "collaborator")
    synced(a)
    m = Invoke(invoke, computer(home, "M", srv, url=f"https://127.0.0.1:{proxy.port}"))
    m.ok("recovery_kit_begin")
    signed_in(m, MEMBER)
    stream = m.ok("share_accept", {**from_link(link), "displayName": "Mia"})["stream_id"]
    WHOLE = ["Hotel", "Tickets", "Visa"]
    assert turns_until([a, m], lambda: titles_of(m, LIST) == WHOLE), titles_of(m, LIST)

    # One listing short: the share holds.
    proxy.set("no_rows", path=MY_STREAMS, times=1)
    assert turns_until([m], lambda: proxy.faulted == 1, turn=sync_now)
    for _ in range(2):
        sync_now(m)
    held = (status_of(m, stream), titles_of(m, LIST), ended_notices(m))
    assert held == ("active", WHOLE, []), held

    # Two in a row end it; the next listing that names the stream brings it back.
    proxy.set("no_rows", path=MY_STREAMS, times=2)
    assert turns_until([m], lambda: proxy.faulted == 2, turn=sync_now)
    assert status_of(m, stream) == "stopped" and titles_of(m, LIST) == [], (m.ok("share_states"), titles_of(m, LIST))
    assert turns_until([m], lambda: status_of(m, stream) == "active" and titles_of(m, LIST) == WHOLE), \
        (m.ok("share_states"), titles_of(m, LIST))

    # Access that runs out ends the share; access given back brings it back.
    until = datetime.datetime.now(datetime.timezone.utc) + datetime.timedelta(seconds=15 * SCALE)
    assert a.call("share_set_role", {"streamId": stream, "userId": member.user_id, "role": "collaborator",
                                     "accessUntil": until.isoformat(timespec="seconds")}) == {"ok": None}
    synced(a)
    sync_now(m)
    time.sleep(max(0.0, (until - datetime.datetime.now(datetime.timezone.utc)).total_seconds()) + 1)
    assert turns_until([a, m], lambda: status_of(m, stream) == "stopped"), m.ok("share_states")
    assert titles_of(m, LIST) == [], titles_of(m, LIST)
    assert a.call("share_set_role", {"streamId": stream, "userId": member.user_id, "role": "collaborator"}) == {"ok": None}
    assert turns_until([a, m], lambda: status_of(m, stream) == "active" and titles_of(m, LIST) == WHOLE), \
        (m.ok("share_states"), titles_of(m, LIST))
    assert "ok" in m.call("save_task", task("Passport", LIST))
    assert turns_until([m, a], lambda: "Passport" in titles_of(a, LIST)), titles_of(a, LIST)
    synced(m)
    synced(a)
    same_list(a, m, LIST)

    # The owner's stop stays: the listing his turn reads before the stop reaches the server names
    # the stream still, and that takes nothing up again.
    assert a.call("share_stop", {"streamId": stream}) == {"ok": None}
    for _ in range(2):
        sync_now(a)
        sync_now(m)
    assert status_of(a, stream) == "stopped", a.ok("share_states")
    assert titles_of(a, LIST) == WHOLE + ["Passport"] or sorted(titles_of(a, LIST)) == sorted(WHOLE + ["Passport"])
    for run in (a, m):
        run.close()
print("ok")
