#!/usr/bin/env python3
"""New tasks written while their computer was offline, from its way back online to the last of them on
another computer, with nobody asking for sync (the engines' own turns and realtime wakes): 1,000 in a
list of one's own to the owner's other computer through the account's own stream, then 1,000 in a
shared list to a member through the share's stream, side by side in each run. The runs share one
server and one set of computers, so that both streams grow with each run as they do in use. Figures
for each run and for the slowest of the runs, with the ratio of the shared list's time to the own
list's (1.5 aimed for) and the machine's load. Through orvane-invoke against orvane-server.
bench_share_arrival.py ORVANE_INVOKE ORVANE_SERVER REPO [--runs N] [--give-up SECONDS] [TASKS]
(default 3 runs of 1000, giving up on one arrival after 900 s)"""
import os
import statistics
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "app", "server", "tests"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "app", "invoke", "tests"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "app", "invoke", "tests", "scenarios"))
from fleet import Fleet, made_one_by_one  # noqa: E402
from server_fixture import Server  # noqa: E402
from sync_computers import share_invite  # noqa: E402

invoke, server, root = sys.argv[1:4]
rest = sys.argv[4:]
RUNS, GIVE_UP_S = 3, 900.0
while rest[:1] in (["--runs"], ["--give-up"]):
    if rest[0] == "--runs":
        RUNS = int(rest[1])
    else:
        GIVE_UP_S = float(rest[1])
    rest = rest[2:]
COUNT = int(rest[0]) if rest else 1000
OWNER, MEMBER = "share-arrival-a@example.org", "share-arrival-b@example.org"
AIM = 1.5
# Nothing answers on this port: the computer is offline, its requests fail at once.
NOWHERE = "https://127.0.0.1:1"


def held(run, list_id):
    return sum(1 for t in run.ok("get_tasks_since", {"since": 0})["tasks"]
               if t["list_id"] == list_id and not t["is_deleted"])


def written_offline(f, name, titles, list_id):
    """The computer is started with no server to reach, its tasks are saved, and it is quit."""
    online = f.envs[name]["ORVANE_BACKEND_URL"]
    f.close(name)
    f.envs[name]["ORVANE_BACKEND_URL"] = NOWHERE
    made_one_by_one(f.reopen(name), titles, list_id)
    f.close(name)
    f.envs[name]["ORVANE_BACKEND_URL"] = online


def arrival(f, source, target, list_id, total):
    """Seconds from the source's start online to the last task on the target (None past the give-up),
    the count there at the end, the load at the start and the highest load on the way."""
    start = time.perf_counter()
    f.reopen(source)
    loads = [os.getloadavg()[0]]
    there = 0
    while there < total:
        if time.perf_counter() - start > GIVE_UP_S:
            return None, there, loads[0], max(loads)
        time.sleep(0.5)
        there = held(f[target], list_id)
        loads.append(os.getloadavg()[0])
    return time.perf_counter() - start, there, loads[0], max(loads)


def shown(label, took, there, load, top, total):
    got = f"{took:.1f} s" if took is not None else f"{there} of {total} after {GIVE_UP_S:.0f} s"
    print(f"  {label}: {got}; load {load:.1f} at the start, {top:.1f} at most", flush=True)


def runs():
    """The figures of every run: (own list's seconds, shared list's seconds)."""
    with tempfile.TemporaryDirectory() as home, Server(server, root) as srv:
        f = Fleet(invoke, srv, home, kills=False)
        try:
            f.sign_up(OWNER)
            kit = f.add("A1", OWNER)
            f.sign_in("A1")
            f.turn("A1")
            f.add("A2", OWNER, kit=False)
            f.sign_in("A2")
            linked = f["A2"].ok("link_with_recovery_kit", {"code": kit})
            assert (linked["state"], linked["error"]) == ("syncing", None), linked
            f.sign_up(MEMBER)
            f.add("B1", MEMBER, kit=False)
            f.sign_in("B1")
            f.turn("B1")

            own = f["A1"].ok("save_list", {"name": "Own"})["id"]
            shared = f["A1"].ok("save_list", {"name": "Shared"})["id"]
            invite = share_invite(f["A1"], "list", shared, "collaborator", MEMBER)
            f.turn("A1")
            f["B1"].ok("share_accept", {"inviteId": invite["invite_id"], "secret": None, "displayName": "B"})
            assert f.until(["A1", "B1", "A2"],
                           lambda: any(s["status"] == "active" for s in f["B1"].ok("share_states"))), \
                f["B1"].ok("share_states")

            figures = []
            for run in range(RUNS):
                total = (run + 1) * COUNT
                print(f"run {run + 1}:", flush=True)
                written_offline(f, "A1", [f"Own {run}.{i}" for i in range(COUNT)], own)
                mine = arrival(f, "A1", "A2", own, total)
                shown(f"{COUNT} tasks in an own list to the owner's other computer", *mine, total)
                written_offline(f, "A1", [f"Shared {run}.{i}" for i in range(COUNT)], shared)
                theirs = arrival(f, "A1", "B1", shared, total)
                shown(f"{COUNT} tasks in a shared list to a member", *theirs, total)
                figures.append((mine[0], theirs[0]))
                if mine[0] is None or theirs[0] is None:
                    break
            return figures
        finally:
            f.close_all()


def worst(times):
    return None if any(t is None for t in times) else max(times)


def median(times):
    return None if any(t is None for t in times) else statistics.median(times)


def seconds(t):
    return f"{t:.1f} s" if t is not None else f"over {GIVE_UP_S:.0f} s"


print(f"{COUNT} tasks written offline, to the other computer once back online, {RUNS} runs:", flush=True)
figures = runs()
own, theirs = [r[0] for r in figures], [r[1] for r in figures]
own_s, shared_s = worst(own), worst(theirs)
line = (f"{COUNT} tasks, {len(figures)} runs: own list median {seconds(median(own))}, slowest {seconds(own_s)};"
        f" shared list median {seconds(median(theirs))}, slowest {seconds(shared_s)}")
if own_s is not None and shared_s is not None:
    line += f"; slowest shared {shared_s / own_s:.2f}x the slowest own (aimed for at most {AIM}x)"
print(line, flush=True)
