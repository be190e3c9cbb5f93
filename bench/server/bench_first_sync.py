#!/usr/bin/env python3
"""A second computer's first sync, as its user meets it: the account's first computer imports the
tasks with sync off and turns sync on, then a new computer of the account links with the Recovery Kit
code and turns until it holds every task. Figures: the seconds from the link to the last task there,
and the pull's catching-up counts the status showed on the way, for each of several runs; then the
median and the slowest run beside the goal. Through orvane-invoke against orvane-server.
bench_first_sync.py ORVANE_INVOKE ORVANE_SERVER REPO [--runs N] [TASKS ...] (default 3 runs each of
10000 and 50000)"""
import os
import statistics
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "app", "server", "tests"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "app", "invoke", "tests"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "app", "invoke", "tests", "scenarios"))
from fleet import Fleet, importing, live_tasks  # noqa: E402
from server_fixture import Server  # noqa: E402

invoke, server, root = sys.argv[1:4]
rest = sys.argv[4:]
RUNS = 3
if rest[:1] == ["--runs"]:
    RUNS, rest = int(rest[1]), rest[2:]
COUNTS = [int(n) for n in rest] or [10000, 50000]
GOAL_S = {10000: 10.0, 50000: 30.0}
EMAIL = "first-sync@example.org"


def first_sync(count):
    with tempfile.TemporaryDirectory() as home, Server(server, root) as srv:
        f = Fleet(invoke, srv, home, kills=False)
        try:
            f.sign_up(EMAIL)
            kit = f.add("A1", EMAIL)
            importing(f["A1"], [f"Task {i}" for i in range(count)])
            f.sign_in("A1")
            try:
                f.turn("A1")
            except AssertionError as e:
                print(f"{count} tasks: the first computer's tasks never reached the server: {e}")
                return None
            f.add("A2", EMAIL, kit=False)
            f.sign_in("A2")
            b = f["A2"]
            load = os.getloadavg()[0]
            start = time.perf_counter()
            status = b.ok("link_with_recovery_kit", {"code": kit})
            loads, states = [load], []
            while len(live_tasks(b)) < count:
                if status["error"] is not None:
                    raise SystemExit(f"{count} tasks: the second computer's sync failed: {status}")
                if time.perf_counter() - start > 600:
                    raise SystemExit(f"{count} tasks: not all there after 10 minutes")
                # A pull that failed without an answer reads "offline", and the engine waits a minute.
                if status["state"] != "syncing" and status["state"] not in states:
                    states.append(status["state"])
                status = b.ok("sync_now")
                loads.append(os.getloadavg()[0])
            took = time.perf_counter() - start
            shown = [p["catching_up"] for n, p in b.events if n == "sync-state" and p.get("catching_up") is not None]
            seen = f"; states on the way: {', '.join(states)}" if states else ""
            print(f"  {took:.1f} s from the link to the last task, load {load:.1f} at the start and {max(loads):.1f} "
                  f"at most; {len(shown)} catching-up counts shown, last {shown[-1] if shown else None}{seen}",
                  flush=True)
            return took, load, max(loads)
        finally:
            f.close_all()


for n in COUNTS:
    print(f"{n} tasks onto a second computer, {RUNS} runs:", flush=True)
    runs = [r for r in (first_sync(n) for _ in range(RUNS)) if r is not None]
    if not runs:
        continue
    took = sorted(t for t, _, _ in runs)
    goal = GOAL_S.get(n)
    print(f"{n} tasks: median {statistics.median(took):.1f} s, slowest {took[-1]:.1f} s, load "
          f"{min(l for _, l, _ in runs):.1f} to {max(h for _, _, h in runs):.1f}"
          + (f" (goal {goal:.0f} s)" if goal else ""), flush=True)
