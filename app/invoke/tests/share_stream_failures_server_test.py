#!/usr/bin/env python3
"""One shared list's failure stops nothing of the others, through orvane-invoke against a running
orvane-server. A shares two lists with G. Every share push of G's is answered "quota": G's task in
the first list waits, and the status says why; A's new tasks in both lists reach G all the same,
and once pushes are taken again G's task reaches A. Then what the server answers G of the first
list's rosters and keys is cut off: A's next task in the second list reaches G all the same. Last,
every page of operations the server answers G with the first list's in it is cut off, or refused:
A's task in the second list reaches G, the status says why, and the first list's waits until its
page comes.
Both hold the same tasks in both lists."""
import os
import sys
import tempfile

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "scenarios"))
from fault_proxy import FaultProxy  # noqa: E402
from invoke_session import Invoke  # noqa: E402
from server_suite import Server  # noqa: E402
from sync_computers import (PASSWORD, computer, from_link, share_invite, signed_in, synced, task,  # noqa: E402
                            titles_of, turns_until)

invoke, server, root = sys.argv[1:4]
OWNER, MEMBER = "ada@example.org", "grace@example.org"
SHARE_PUSH = "/rest/v1/rpc/orvane_share_push"


def any_turn(run):
    return run.ok("sync_now")


with tempfile.TemporaryDirectory() as home, Server(server, root) as srv, FaultProxy(srv) as proxy:
    srv.sign_up(OWNER, PASSWORD)
    srv.sign_up(MEMBER, PASSWORD)
    a = Invoke(invoke, computer(home, "A", srv))
    a.ok("recovery_kit_begin")
    signed_in(a, OWNER)
    lists = [a.ok("save_list", {"name": name})["id"] for name in ("Trip", "Garden")]
    links = []
    for n, list_id in enumerate(lists):
        a.ok("save_task", task(f"First {n}", list_id))
        links.append(share_invite(a, "list", list_id, "collaborator"))
    synced(a)
    g = Invoke(invoke, computer(home, "G", srv, url=f"https://127.0.0.1:{proxy.port}"))
    g.ok("recovery_kit_begin")
    signed_in(g, MEMBER)
    for link in links:
        g.ok("share_accept", {**from_link(link), "displayName": "Grace"})
    both = lambda: all(titles_of(g, l) == titles_of(a, l) != [] for l in lists)
    assert turns_until([a, g], both), [titles_of(g, l) for l in lists]

    proxy.set("quota", path=SHARE_PUSH)
    g.ok("save_task", task("From Grace", lists[0]))
    for n, list_id in enumerate(lists):
        a.ok("save_task", task(f"Later {n}", list_id))
    synced(a)
    # Pulled whatever the push was answered; the refusal shows and the task waits.
    assert turns_until([g], lambda: all(f"Later {n}" in titles_of(g, l) for n, l in enumerate(lists)),
                       turn=any_turn), [titles_of(g, l) for l in lists]
    status = g.ok("sync_now")
    assert (status["error"], status["pending"] > 0) == ("SYNC_QUOTA", True), status
    assert "From Grace" not in titles_of(a, lists[0])

    proxy.set(None)
    synced(g)
    assert turns_until([a], lambda: "From Grace" in titles_of(a, lists[0])), titles_of(a, lists[0])
    assert both(), [(titles_of(g, l), titles_of(a, l)) for l in lists]

    [first] = [s["stream_id"] for s in g.ok("share_states") if s["local_id"] == lists[0]]
    proxy.cut("/rest/v1/rpc/orvane_share_updates", naming=first)
    a.ok("save_task", task("Later still", lists[1]))
    synced(a)
    assert turns_until([g], lambda: "Later still" in titles_of(g, lists[1]), turn=any_turn), titles_of(g, lists[1])
    proxy.cut(None)
    synced(g)
    assert both(), [(titles_of(g, l), titles_of(a, l)) for l in lists]

    pull = "/rest/v1/rpc/orvane_share_pull_all"
    for how, code in (("cut", "SYNC_MALFORMED"), ("forbidden", "SYNC_REFUSED")):
        if how == "cut":
            proxy.cut(pull, naming=first)
        else:
            proxy.set(how, path=pull, naming=first)
        for n, list_id in enumerate(lists):
            a.ok("save_task", task(f"{how} {n}", list_id))
        synced(a)
        assert turns_until([g], lambda: f"{how} 1" in titles_of(g, lists[1]), turn=any_turn), (how, titles_of(g, lists[1]))
        status = g.ok("sync_now")
        assert status["error"] == code, (how, status)
        assert f"{how} 0" not in titles_of(g, lists[0]), how
        proxy.cut(None)
        proxy.set(None)
        synced(g)
        assert both(), [(how, titles_of(g, l), titles_of(a, l)) for l in lists]
    for run in (a, g):
        run.close()
print("ok")
