#!/usr/bin/env python3
"""A member made a viewer sees the list as the stream holds it, through orvane-invoke against a
running orvane-server. The owner A shares a list with G as an editor. While G's pushes are held,
G retitles one of A's tasks and adds one; A makes G a viewer and the held push never arrives. G's
computer undoes both here, sending nothing: the read_only notice says 2 changes were not sent and
names them, and G's list equals A's. Made an editor again, G's list still equals A's and nothing
of the undone changes reaches A."""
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
                            signed_in, sync_now, synced, task, titles_of, turns_until)

invoke, server, root = sys.argv[1:4]
OWNER, MEMBER = "ada@example.org", "grace@example.org"
SHARE_PUSH = "/rest/v1/rpc/orvane_share_push"
SHARED = ("title", "description", "is_deleted", "status", "list_id")


def role_of(run, list_id):
    return next((s["role"] for s in run.ok("share_states") if s["local_id"] == list_id), None)


def list_rows(run, list_id):
    rows = rows_of(run)
    return {"tasks": {k: {f: v.get(f) for f in SHARED} for k, v in rows["tasks"].items() if v["list_id"] == list_id}}


def same_list(a, b, list_id):
    found = differences(list_rows(a, list_id), list_rows(b, list_id), kinds=("tasks",))
    assert not found, "\n".join(found)


with tempfile.TemporaryDirectory() as home, Server(server, root) as srv, FaultProxy(srv) as proxy:
    srv.sign_up(OWNER, PASSWORD)
    member = srv.sign_up(MEMBER, PASSWORD)
    a = Invoke(invoke, computer(home, "A", srv))
    a.ok("recovery_kit_begin")
    signed_in(a, OWNER)
    LIST = a.ok("save_list", {"name": "Trip"})["id"]
    for title in ("Tickets", "Hotel"):
        a.ok("save_task", task(title, LIST))
    link = share_invite(a, "list", LIST, "collaborator")
    synced(a)
    g = Invoke(invoke, computer(home, "G", srv, url=f"https://127.0.0.1:{proxy.port}"))
    g.ok("recovery_kit_begin")
    signed_in(g, MEMBER)
    stream = g.ok("share_accept", {**from_link(link), "displayName": "Grace"})["stream_id"]
    assert turns_until([a, g], lambda: titles_of(g, LIST) == ["Hotel", "Tickets"]), titles_of(g, LIST)

    # G's two changes are on their way and lost while A makes G a viewer.
    held = proxy.hold(SHARE_PUSH)
    [hotel] = [t["id"] for t in live_tasks(g) if t["title"] == "Hotel"]
    assert "ok" in g.call("save_task", task("Hotel by the sea", id=hotel))
    assert "ok" in g.call("save_task", task("Beach towels", LIST))
    assert held.wait(60)
    assert a.call("share_set_role", {"streamId": stream, "userId": member.user_id, "role": "viewer"}) == {"ok": None}
    synced(a)
    proxy.release(answer=False)
    assert turns_until([a, g], lambda: role_of(g, LIST) == "viewer"), g.ok("share_states")
    assert turns_until([g], lambda: titles_of(g, LIST) == ["Hotel", "Tickets"], turn=sync_now), titles_of(g, LIST)
    status = settled(g)
    assert (status["error"], status["pending"]) == (None, 0), status
    [notice] = g.ok("share_notices")
    assert (notice["kind"], notice["changes"], notice["items"]) == ("read_only", 2, ["Hotel by the sea", "Beach towels"]), \
        notice
    same_list(a, g, LIST)

    # An editor again: nothing of what was undone goes out.
    assert a.call("share_set_role", {"streamId": stream, "userId": member.user_id, "role": "collaborator"}) == {"ok": None}
    synced(a)
    assert turns_until([a, g], lambda: role_of(g, LIST) == "collaborator"), g.ok("share_states")
    synced(g)
    synced(a)
    assert titles_of(a, LIST) == ["Hotel", "Tickets"], titles_of(a, LIST)
    same_list(a, g, LIST)
    for run in (a, g):
        run.close()
print("ok")
