#!/usr/bin/env python3
"""A list group as large as the server lets one be (its argument: 500 lists, each with a task) is
shared by link on the first try, through orvane-invoke against a running orvane-server with its
default request rate: the share cycle before the invite makes as many requests for 500 lists as for
a few, so it stays far inside the account's requests a minute. The member who joins by the link
holds every list and every task; both computers hold the same rows of them."""
import os
import sys
import tempfile

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "scenarios"))
from fault_proxy import FaultProxy  # noqa: E402
from invoke_session import Invoke  # noqa: E402
from rows import differences, shared_rows  # noqa: E402
from server_suite import Server  # noqa: E402
from sync_computers import PASSWORD, computer, from_link, share_invite, signed_in, synced, task, turns_until  # noqa: E402

invoke, server, root = sys.argv[1:4]
LISTS = int(sys.argv[4])
OWNER, MEMBER = "ada@example.org", "grace@example.org"
# What the invite's cycle may ask of the server whatever the group holds: its reads, the calls of
# many (a few dozen lists each) and the link, with a turn of the engine beside it; the cycle asked
# several requests a list before (over 5,000 for 500 lists).
MOST_REQUESTS = 200


def group_rows(run, list_ids):
    """The group's lists by id with their names, and the shared fields of their live tasks."""
    lists = {l["id"]: {"name": l["name"]} for l in run.ok("get_bootstrap_state")["lists"] if l["id"] in list_ids}
    return {"lists": lists, "tasks": shared_rows(run, list_ids)}


with tempfile.TemporaryDirectory() as home, Server(server, root) as srv, FaultProxy(srv) as proxy:
    srv.sign_up(OWNER, PASSWORD)
    srv.sign_up(MEMBER, PASSWORD)
    owner = Invoke(invoke, computer(home, "owner", srv, url=f"https://127.0.0.1:{proxy.port}"))
    signed_in(owner, OWNER)
    ids = []
    for n in range(LISTS):
        ids.append(owner.ok("save_list", {"name": f"List {n:03}"})["id"])
        owner.ok("save_task", task(f"Task {n:03}", ids[-1]))
    TRAVEL = owner.ok("create_list_group", {"name": "Travel", "listIds": ids})["id"]
    synced(owner)

    proxy.requests.clear()
    link = share_invite(owner, "group", TRAVEL, "collaborator")
    asked = sum(proxy.requests.values())
    print(f"the invite of {LISTS} lists made {asked} requests: {dict(proxy.requests.most_common(8))}")
    assert asked <= MOST_REQUESTS, proxy.requests.most_common(12)
    states = owner.ok("share_states")
    assert sorted((s["kind"], s["status"]) for s in states) == [("group", "active")] + [("list", "active")] * LISTS

    member = Invoke(invoke, computer(home, "member", srv))
    signed_in(member, MEMBER)
    member.ok("share_accept", {**from_link(link), "displayName": "Grace"})
    ids = set(ids)
    want = group_rows(owner, ids)
    assert len(want["lists"]) == LISTS and len(want["tasks"]) == LISTS, want
    assert turns_until([member, owner], lambda: len(group_rows(member, ids)["tasks"]) == LISTS, rounds=20), \
        (len(group_rows(member, ids)["tasks"]), member.ok("sync_status"))
    synced(owner)
    synced(member)
    found = differences(group_rows(owner, ids), group_rows(member, ids), kinds=("lists", "tasks"))
    assert not found, "\n".join(found[:40])
    member.close()
    owner.close()
print("ok")
