#!/usr/bin/env python3
"""The share cycle before an invite and the turn it wakes run at once on the owner's computer,
through orvane-invoke against a running orvane-server, its requests counted by a stand-in: the new
share's roster is put once and each of its first changes goes once, where both cycles sent them.
The invite's roster put waits at the stand-in until the turn's cycle has put its own or says it
waits for the invite's. The member who joins by the link holds every task; both computers hold the
same rows of the list."""
import json
import os
import sys
import tempfile

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "scenarios"))
from fault_proxy import FaultProxy  # noqa: E402
from invoke_session import Invoke  # noqa: E402
from rows import differences, shared_rows  # noqa: E402
from server_suite import Server  # noqa: E402
from sync_computers import (PASSWORD, computer, from_link, signed_in, synced, task, titles_of,  # noqa: E402
                            turns_until, within)

invoke, server, root = sys.argv[1:4]
OWNER, MEMBER = "ada@example.org", "grace@example.org"
ROSTER = "/rest/v1/rpc/orvane_roster_put"
PUSH = "/rest/v1/rpc/orvane_share_push"
WAITS = "another share cycle is sending the shares' changes"
TITLES = ["Buy paint", "Paint the railing", "Sand it first"]


def op_ids(value):
    """Every op id a request's body names."""
    if isinstance(value, dict):
        return ([value["op_id"]] if "op_id" in value else []) + [i for v in value.values() for i in op_ids(v)]
    if isinstance(value, list):
        return [i for v in value for i in op_ids(v)]
    return []


with tempfile.TemporaryDirectory() as home, Server(server, root) as srv, FaultProxy(srv) as proxy:
    srv.sign_up(OWNER, PASSWORD)
    srv.sign_up(MEMBER, PASSWORD)
    env = computer(home, "owner", srv, url=f"https://127.0.0.1:{proxy.port}")
    log = env["ORVANE_INVOKE_LOG"] = os.path.join(home, "owner.log")
    owner = Invoke(invoke, env)
    signed_in(owner, OWNER)
    porch = owner.ok("save_list", {"name": "Porch"})["id"]
    for title in TITLES:
        owner.ok("save_task", task(title, porch))
    synced(owner)

    with proxy.lock:
        proxy.requests.clear()
        proxy.bodies.clear()
    arrived = proxy.hold(ROSTER)
    owner.send("share_create_invite", {"invite": {"kind": "list", "role": "collaborator", "localId": porch,
                                                  "via": "link", "expiresDays": 7}})
    assert arrived.wait(60), "the invite's cycle never put a roster"
    # The new share wakes a turn, whose cycle meets the invite's.
    assert within(120, lambda: proxy.requests[ROSTER] >= 2 or WAITS in open(log).read()), dict(proxy.requests)
    proxy.release()
    link = owner.answer()["ok"]
    synced(owner)
    synced(owner)
    with proxy.lock:
        puts = proxy.requests[ROSTER] + proxy.requests[ROSTER + "_many"]
        sent = [i for path, body in proxy.bodies if path in (PUSH, PUSH + "_many") for i in op_ids(json.loads(body))]
    assert puts == 1, dict(proxy.requests)
    assert sent and len(sent) == len(set(sent)), sent

    member = Invoke(invoke, computer(home, "member", srv))
    signed_in(member, MEMBER)
    assert member.ok("share_accept", {**from_link(link), "displayName": "Grace"})["role"] == "collaborator"
    assert turns_until([member, owner], lambda: titles_of(member) == TITLES), titles_of(member)
    synced(owner)
    synced(member)
    found = differences({"tasks": shared_rows(owner, {porch})}, {"tasks": shared_rows(member, {porch})},
                        kinds=("tasks",))
    assert not found, "\n".join(found[:40])
    member.close()
    owner.close()
print("ok")
