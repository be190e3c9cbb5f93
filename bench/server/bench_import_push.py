#!/usr/bin/env python3
"""An import with sync on, as its user meets it: a computer signed in with sync on imports the tasks
from a CSV file, and the engine pushes every operation the import queued. Figures, for each of several
runs: the import's own seconds, the seconds from its answer until nothing is left to push, and from
the pending count read twice a second the longest stretch in which it did not fall (a stall), when it
began and the states and errors shown during it, and the rate outside such stretches (a slow rate),
each beside the machine's load at the start and at its highest on the way, and the engine's slow
cycles with what they pulled and applied; then the median and the slowest run beside the goal, and
how many runs met it at a load under 8. Through orvane-invoke against orvane-server.
bench_import_push.py ORVANE_INVOKE ORVANE_SERVER REPO [--runs N] [TASKS ...] (default 10 runs of 10000)"""
import os
import re
import statistics
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "app", "server", "tests"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "app", "invoke", "tests"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "app", "invoke", "tests", "scenarios"))
from fleet import Fleet, importing  # noqa: E402
from server_fixture import Server  # noqa: E402

invoke, server, root = sys.argv[1:4]
rest = sys.argv[4:]
RUNS = 10
if rest[:1] == ["--runs"]:
    RUNS, rest = int(rest[1]), rest[2:]
COUNTS = [int(n) for n in rest] or [10000]
EMAIL = "import-push@example.org"
GOAL_S = {10000: 30.0}
# A pending count that has not fallen for this long is a stall, not a slow rate.
STALL_S = 2.0
# The goal holds for runs on a machine this quiet.
QUIET_LOAD = 8.0


def timeline_figures(samples):
    """The longest stretch without a fall in the pending count (its length and the seconds it began
    at), and the rate (operations a second) over the rest, from (seconds, pending, shown) samples."""
    longest, began, stalled, since = 0.0, 0.0, 0.0, samples[0]
    for at, pending, _ in samples[1:]:
        if pending < since[1]:
            gap = at - since[0]
            if gap > longest:
                longest, began = gap, since[0]
            if gap >= STALL_S:
                stalled += gap
            since = (at, pending)
    moving = samples[-1][0] - samples[0][0] - stalled
    rate = (samples[0][1] - samples[-1][1]) / moving if moving > 0 else float("inf")
    return longest, began, rate


def shown_between(samples, start, end):
    """What the status showed from `start` to `end` seconds: its states, and errors by their code."""
    seen = []
    for at, _, what in samples:
        if start <= at <= end and what not in seen:
            seen.append(what)
    return ", ".join(seen)


def said_in_stall(log, longest):
    """The engine's warnings and slow cycles of a run that stalled, so that a stall says why."""
    if longest < STALL_S:
        return ""
    try:
        with open(log) as f:
            lines = [line.strip() for line in f if " WARN " in line or " ERROR " in line or "slow sync" in line]
    except OSError:
        return ""
    return "".join(f"\n      {line}" for line in lines[-8:])


def cycles_of(log):
    """The engine's slow cycles of a run (2 s or more, as it logs them): how many, their seconds in
    all, and the operations they pulled and applied; a pull that passes over what this computer
    pushed applies none of it."""
    count, ms, pulled, applied = 0, 0, 0, 0
    try:
        with open(log) as f:
            for line in f:
                if "a slow sync cycle" not in line:
                    continue
                fields = dict(re.findall(r"(\w+)=(\d+)", line))
                count += 1
                ms += int(fields.get("ms", 0))
                pulled += int(fields.get("pulled", 0))
                applied += int(fields.get("applied", 0))
    except OSError:
        pass
    return count, ms / 1000, pulled, applied


def shown_of(status):
    return status["state"] if status["error"] is None else f"{status['state']} {status['error']}"


def import_push(count):
    with tempfile.TemporaryDirectory() as home, Server(server, root) as srv:
        f = Fleet(invoke, srv, home, kills=False)
        try:
            f.sign_up(EMAIL)
            log = os.path.join(home, "A1.log")
            f.add("A1", EMAIL, kit=False, extra_env={"ORVANE_INVOKE_LOG": log})
            f.sign_in("A1")
            a = f["A1"]
            f.turn("A1")
            load = os.getloadavg()[0]
            start = time.perf_counter()
            importing(a, [f"Task {i}" for i in range(count)])
            imported = time.perf_counter()
            # The engine starts on the import's own commits; the status is read twice a second, as
            # sync_now answers a long cycle only at its end or after its 20 s wait.
            status = a.ok("sync_status")
            queued = status["pending"]
            samples, loads = [(0.0, queued, shown_of(status))], [load]
            while status["pending"] > 0 or status["error"] is not None:
                if time.perf_counter() - imported > 600:
                    raise SystemExit(f"{count} tasks: {status['pending']} operations still unpushed after 10 minutes")
                time.sleep(0.5)
                status = a.ok("sync_status")
                # A request that failed without an answer reads "offline", with no error code, and
                # the engine waits a minute before it tries again: named, so a stall says why.
                samples.append((time.perf_counter() - imported, status["pending"], shown_of(status)))
                loads.append(os.getloadavg()[0])
            took = time.perf_counter() - imported
            assert a.ok("sync_now")["pending"] == 0
            longest, began, rate = timeline_figures(samples)
            others = [w for w in dict.fromkeys(w for _, _, w in samples) if w != "syncing"]
            seen = f"; states or errors on the way: {', '.join(others)}" if others else ""
            said = said_in_stall(log, longest)
            cycles, cycle_s, pulled, applied = cycles_of(log)
            print(f"  import {imported - start:.1f} s; its push of {queued} operations {took:.1f} s, load {load:.1f} "
                  f"at the start and {max(loads):.1f} at most; longest stretch without progress {longest:.1f} s "
                  f"from {began:.1f} s ({shown_between(samples, began, began + longest)}); {rate:.0f} "
                  f"operations a second otherwise; {cycles} slow cycles, {cycle_s:.1f} s in all, pulling "
                  f"{pulled} operations and applying {applied}{seen}{said}", flush=True)
            return took, load, max(loads)
        finally:
            f.close_all()


for n in COUNTS:
    print(f"{n} tasks imported with sync on, {RUNS} runs:", flush=True)
    runs = [import_push(n) for _ in range(RUNS)]
    took = sorted(t for t, _, _ in runs)
    lowest, highest = min(l for _, l, _ in runs), max(h for _, _, h in runs)
    goal = GOAL_S.get(n)
    line = (f"{n} tasks: push median {statistics.median(took):.1f} s, slowest {took[-1]:.1f} s, "
            f"load {lowest:.1f} to {highest:.1f}")
    if goal:
        quiet = [t for t, _, h in runs if h < QUIET_LOAD]
        line += (f" (goal {goal:.0f} s: {sum(t < goal for t in took)} of {RUNS} runs under it, "
                 f"{sum(t < goal for t in quiet)} of {len(quiet)} at a load under {QUIET_LOAD:.0f})")
    print(line, flush=True)
