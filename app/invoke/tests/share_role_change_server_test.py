#!/usr/bin/env python3
"""A member's new role reaches the member's computer, through orvane-invoke against a running
orvane-server. The owner A shares a list with G by link as a viewer: G's title change is refused.
A makes G a collaborator: G's share state says so, and G's change reaches A. A makes G a viewer
again while G's next change is on its way and never arrives: G's share state says viewer, the
change leaves G's outbox (nothing waits unseen), is undone there and G is told; A never gets it.
Both computers hold the same tasks."""
import os
import sys
import tempfile

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "scenarios"))
from fault_proxy import FaultProxy  # noqa: E402
from invoke_session import Invoke  # noqa: E402
from server_suite import Server  # noqa: E402
from rows import differences, rows_of  # noqa: E402
from sync_computers import (PASSWORD, computer, from_link, live_tasks, settled, share_invite,  # noqa: E402
                            signed_in, synced, task, titles_of, turns_until)

invoke, server, root = sys.argv[1:4]
OWNER, MEMBER = "ada@example.org", "grace@example.org"
SHARE_PUSH = "/rest/v1/rpc/orvane_share_push"


def role_of(run, list_id):
    return next((s["role"] for s in run.ok("share_states") if s["local_id"] == list_id), None)


def rename(run, list_id, title, to):
    [t] = [t for t in live_tasks(run) if t["list_id"] == list_id and t["title"] == title]
    return run.call("save_task", task(to, id=t["id"]))


def list_rows(run, list_id):
    rows = rows_of(run)
    return {"tasks": {k: {f: v[f] for f in ("title", "description", "is_deleted")}
                      for k, v in rows["tasks"].items() if v["list_id"] == list_id}}


with tempfile.TemporaryDirectory() as home, Server(server, root) as srv, FaultProxy(srv) as proxy:
    owner = srv.sign_up(OWNER, PASSWORD)
    member = srv.sign_up(MEMBER, PASSWORD)
    a = Invoke(invoke, computer(home, "A", srv))
    a.ok("recovery_kit_begin")
    signed_in(a, OWNER)
    LIST = a.ok("save_list", {"name": "Trip"})["id"]
    for title in ("Tickets", "Hotel", "Visa"):
        a.ok("save_task", task(title, LIST))
    link = share_invite(a, "list", LIST, "viewer")
    synced(a)
    g = Invoke(invoke, computer(home, "G", srv, url=f"https://127.0.0.1:{proxy.port}"))
    g.ok("recovery_kit_begin")
    signed_in(g, MEMBER)
    stream = g.ok("share_accept", {**from_link(link), "displayName": "Grace"})["stream_id"]
    assert turns_until([a, g], lambda: titles_of(g, LIST) == ["Hotel", "Tickets", "Visa"]), titles_of(g, LIST)
    assert role_of(g, LIST) == "viewer"
    assert "err" in rename(g, LIST, "Tickets", "Tickets, first class")

    # Made a collaborator: G's computer follows, and G's change goes.
    assert a.call("share_set_role", {"streamId": stream, "userId": member.user_id, "role": "collaborator"}) == {"ok": None}
    assert turns_until([a, g], lambda: role_of(g, LIST) == "collaborator"), g.ok("share_states")
    assert "ok" in rename(g, LIST, "Tickets", "Tickets for two")
    synced(g)
    assert turns_until([a], lambda: "Tickets for two" in titles_of(a, LIST)), titles_of(a, LIST)

    # Made a viewer while G's next change is on its way and lost: it does not wait unseen.
    held = proxy.hold(SHARE_PUSH)
    assert "ok" in rename(g, LIST, "Hotel", "Hotel by the sea")
    assert held.wait(60)
    assert a.call("share_set_role", {"streamId": stream, "userId": member.user_id, "role": "viewer"}) == {"ok": None}
    synced(a)
    proxy.release(answer=False)
    assert turns_until([a, g], lambda: role_of(g, LIST) == "viewer"), g.ok("share_states")
    status = settled(g)
    assert (status["error"], status["pending"]) == (None, 0), status
    assert [n["kind"] for n in g.ok("share_notices")] == ["read_only"], g.ok("share_notices")
    assert "err" in rename(g, LIST, "Visa", "Visa, done")
    synced(a)
    assert "Hotel by the sea" not in titles_of(a, LIST)
    # The lost change is undone on G too: both hold the same tasks.
    found = differences(list_rows(a, LIST), list_rows(g, LIST), kinds=("tasks",))
    assert not found, found
    for run in (a, g):
        run.close()
print("ok")
