#!/usr/bin/env python3
"""What a member wrote as an editor stays with the list after he is made a viewer, through
orvane-invoke against a running orvane-server. The owner A shares a list with M as an editor; A's
second computer A2 (the Recovery Kit's copy) takes the share up and is put away. M adds tasks, one
of them while his pushes find no server, sent once they do, and retitles one of A's; A's first
computer pulls them. A makes M a viewer, then lets a later member L in and changes L's role often
enough that M's roster version leaves the four newest. A2 opened again, A3 linked by code now, and
L each hold what M wrote, the server keeps M's version apart for his rows, and every computer
holds the same rows of the list."""
import os
import sys
import tempfile

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "scenarios"))
from fault_proxy import FaultProxy  # noqa: E402
from invoke_session import Invoke  # noqa: E402
from server_suite import Server  # noqa: E402
from rows import differences, rows_of  # noqa: E402
from sync_computers import (PASSWORD, computer, count, from_link, kit_copy, link_by_code, settled,  # noqa: E402
                            share_invite, sign_in, signed_in, sync_now, synced, task, titles_of, turns_until)

invoke, server, root = sys.argv[1:4]
SHARED = ("title", "description", "is_deleted", "status", "list_id")
OWNER, MEMBER, LATER = "ada@example.org", "mia@example.org", "lou@example.org"
SHARE_PUSH = "/rest/v1/rpc/orvane_share_push"
WRITTEN = ["Hotel", "Passport", "Tickets, first class", "Visa"]


def role_of(run, list_id):
    return next((s["role"] for s in run.ok("share_states") if s["local_id"] == list_id), None)


def list_rows(run, list_id):
    rows = rows_of(run)
    # What the share carries of each task; the horizon and the like are each person's own.
    return {"tasks": {k: {f: v.get(f) for f in SHARED} for k, v in rows["tasks"].items() if v["list_id"] == list_id},
            "lists": {k: {"name": v["name"]} for k, v in rows["lists"].items() if k == list_id}}


def roster_put(run, stream, user_id, role):
    assert run.call("share_set_role", {"streamId": stream, "userId": user_id, "role": role}) == {"ok": None}
    synced(run)


with tempfile.TemporaryDirectory() as home, Server(server, root) as srv, FaultProxy(srv) as proxy:
    srv.sign_up(OWNER, PASSWORD)
    member = srv.sign_up(MEMBER, PASSWORD)
    later = srv.sign_up(LATER, PASSWORD)
    a_env, a2_env = computer(home, "A", srv), computer(home, "A2", srv)
    kit_copy(lambda env: Invoke(invoke, env), a_env, a2_env)
    a = Invoke(invoke, a_env)
    signed_in(a, OWNER)
    LIST = a.ok("save_list", {"name": "Trip"})["id"]
    tickets = a.ok("save_task", task("Tickets", LIST))["id"]
    link = share_invite(a, "list", LIST, "collaborator")
    synced(a)
    a2 = Invoke(invoke, a2_env)
    signed_in(a2, OWNER)
    assert turns_until([a2], lambda: titles_of(a2, LIST) == ["Tickets"]), titles_of(a2, LIST)
    a2.close()

    m = Invoke(invoke, computer(home, "M", srv, url=f"https://127.0.0.1:{proxy.port}"))
    m.ok("recovery_kit_begin")
    signed_in(m, MEMBER)
    stream = m.ok("share_accept", {**from_link(link), "displayName": "Mia"})["stream_id"]
    assert turns_until([a, m], lambda: titles_of(m, LIST) == ["Tickets"]), titles_of(m, LIST)

    # M writes as an editor, part of it while his pushes find no server.
    m.ok("save_task", task("Hotel", LIST))
    m.ok("save_task", task("Tickets, first class", id=tickets))
    synced(m)
    proxy.set("no_answer", path=SHARE_PUSH)
    m.ok("save_task", task("Visa", LIST))
    m.ok("save_task", task("Passport", LIST))
    sync_now(m)
    proxy.set(None)
    synced(m)
    assert turns_until([a], lambda: titles_of(a, LIST) == WRITTEN), titles_of(a, LIST)

    # Made a viewer; a later member joins and his role changes until M's version is an old one.
    roster_put(a, stream, member.user_id, "viewer")
    assert turns_until([m], lambda: role_of(m, LIST) == "viewer"), m.ok("share_states")
    invite = share_invite(a, "list", LIST, "viewer")
    synced(a)
    lou = Invoke(invoke, computer(home, "L", srv))
    lou.ok("recovery_kit_begin")
    signed_in(lou, LATER)
    lou.ok("share_accept", {**from_link(invite), "displayName": "Lou"})
    assert turns_until([a, lou], lambda: role_of(lou, LIST) == "viewer"), lou.ok("share_states")
    for role in ("collaborator", "viewer", "collaborator", "viewer", "collaborator"):
        roster_put(a, stream, later.user_id, role)
    assert count(srv, "orvane_rosters", f"stream_id = '{stream}'") == 4
    assert count(srv, "orvane_roster_history", f"stream_id = '{stream}'") >= 1

    # The owner's put-away computer, one linked now and the later member hold what M wrote.
    a2 = Invoke(invoke, a2_env)
    a3 = Invoke(invoke, computer(home, "A3", srv))
    sign_in(a3, OWNER)
    link_by_code(a, a3)
    everyone = [a, a2, a3, m, lou]
    assert turns_until(everyone, lambda: all(titles_of(run, LIST) == WRITTEN for run in everyone)), \
        {name: titles_of(run, LIST) for name, run in zip(("A", "A2", "A3", "M", "L"), everyone)}
    for run in everyone:
        assert settled(run)["error"] is None, run.ok("sync_status")
    dumps = [list_rows(run, LIST) for run in everyone]
    for other in dumps[1:]:
        found = differences(dumps[0], other, kinds=("tasks", "lists"))
        assert not found, "\n".join(found)
    for run in everyone:
        run.close()
print("ok")
