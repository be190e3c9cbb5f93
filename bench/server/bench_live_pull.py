#!/usr/bin/env python3
"""From a save on one computer to the task in the other computer's database, woken by the realtime
channel alone (no sync_now; the engine's own turn is five minutes away), through orvane-invoke
against orvane-server: median and worst of 20 saves between two computers of one account, and 20
in a shared list from its owner to a member. The save's debounce is counted.
bench_live_pull.py ORVANE_INVOKE ORVANE_SERVER REPO"""
import os
import statistics
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "app", "server", "tests"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "app", "invoke", "tests"))
from invoke_session import Invoke  # noqa: E402
from server_fixture import Server  # noqa: E402
from sync_computers import PASSWORD, computer, kit_copy, share_invite, signed_in, task, titles_of  # noqa: E402

invoke, server, root = sys.argv[1:4]
ROUNDS, GIVE_UP = 20, 60.0


def unfocused(env):
    """As if the window were not in front: the engine's own turns are five minutes apart."""
    return dict(env, ORVANE_INVOKE_WINDOW_FOCUS="0")


def has(run, title):
    return title in titles_of(run)


def rounds(source, target, label, list_id=None):
    """Seconds from each save to its task on the other computer."""
    times = []
    for i in range(ROUNDS + 2):
        title = f"{label} {i}"
        start = time.perf_counter()
        source.ok("save_task", task(title, list_id))
        while not has(target, title):
            if time.perf_counter() - start > GIVE_UP:
                raise SystemExit(f"{label}: save {i} never arrived without a turn")
            time.sleep(0.01)
        if i >= 2:  # the first two warm the sockets and the caches
            times.append(time.perf_counter() - start)
        time.sleep(2.1)  # past the 2 s wake limit, so each save is woken on its own
    return times


def report(label, times):
    print(f"{label}: save to the other computer's database, median {statistics.median(times) * 1000:.0f} ms, "
          f"worst {max(times) * 1000:.0f} ms of {len(times)} (target under 1 s)")


with tempfile.TemporaryDirectory() as home, Server(server, root) as srv:
    srv.sign_up("live-a@example.org", PASSWORD)
    srv.sign_up("live-b@example.org", PASSWORD)
    first_env, second_env = computer(home, "first", srv), computer(home, "second", srv)
    kit_copy(lambda env: Invoke(invoke, env), first_env, second_env)
    first, second = Invoke(invoke, unfocused(first_env)), Invoke(invoke, unfocused(second_env))
    signed_in(first, "live-a@example.org")
    signed_in(second, "live-a@example.org")
    report("one account, two computers", rounds(first, second, "Own"))

    shared = first.ok("save_list", {"name": "Shared"})["id"]
    mail = share_invite(first, "list", shared, "collaborator", "live-b@example.org", inviter=None)
    first.ok("save_list", {"id": shared, "name": "Shared list"})
    member = Invoke(invoke, unfocused(computer(home, "member", srv)))
    signed_in(member, "live-b@example.org")
    member.ok("share_accept", {"inviteId": mail["invite_id"], "secret": None, "displayName": "B"})
    for _ in range(20):
        first.ok("sync_now")
        member.ok("sync_now")
        if any(s["status"] == "active" for s in member.ok("share_states")):
            break
    report("a shared list, owner to member", rounds(first, member, "Shared", shared))
    for run in (first, second, member):
        run.close()
