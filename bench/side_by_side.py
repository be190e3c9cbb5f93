#!/usr/bin/env python3
"""Two builds' figures side by side, for a change that must keep them: the HTTP bench's bursts
(p50 and p99 of an answered request), the server's push and pull rates, a second computer's first
sync, the share pass's turn and the pace of offline tasks to an own list's other computer and to
a shared list's member. Each round runs every figure on the earlier build, then on the
later, so a machine whose load drifts weighs on both alike; then the median and the slowest of
each figure's rounds, and the later's median against the earlier's.

    side_by_side.py EARLIER_ROOT EARLIER_BUILD LATER_ROOT LATER_BUILD [--rounds N] [--only NAME,...]

NAME is http, server, first_sync, share or arrival (default all). Each build is a Release tree of its
root with orvane-server, orvane-invoke and bench_bridge built; each root's own bench scripts and
test fixtures run its build. The server bench's held account takes ORVANE_BENCH_HELD_OPS
operations (here 100,000 unless set)."""
import json
import os
import re
import statistics
import subprocess
import sys

args = sys.argv[1:]
ROUNDS, ONLY = 3, ["http", "server", "first_sync", "share", "arrival"]
while len(args) > 4:
    if args[-2] == "--rounds":
        ROUNDS, args = int(args[-1]), args[:-2]
    elif args[-2] == "--only":
        ONLY, args = args[-1].split(","), args[:-2]
    else:
        break
if len(args) != 4:
    raise SystemExit(__doc__)
BUILDS = {"earlier": (args[0], args[1]), "later": (args[2], args[3])}
ENV = dict(os.environ, ORVANE_BENCH_HELD_OPS=os.environ.get("ORVANE_BENCH_HELD_OPS", "100000"))
# Whether a figure is better higher (a rate) or lower (a time).
HIGHER = {"ops/s", "rows/s"}


def run(command, timeout):
    done = subprocess.run(command, capture_output=True, text=True, env=ENV, timeout=timeout)
    if done.returncode != 0:
        print(f"  failed: {' '.join(command[:3])}: {done.stderr.strip()[-400:]}", flush=True)
        return ""
    return done.stdout


def http(root, build):
    out = run([os.path.join(build, "bench", "bench_bridge"), "--benchmark_filter=^BM_(Http|Mcp)",
               "--benchmark_min_time=1", "--benchmark_format=json"], 900)
    figures = {}
    for b in json.loads(out or '{"benchmarks": []}')["benchmarks"]:
        name = b["name"].removeprefix("BM_").removesuffix("/real_time")
        if "p50_ms" in b:
            figures[f"{name} p50"] = (b["p50_ms"], "ms")
            figures[f"{name} p99"] = (b["p99_ms"], "ms")
            # From a client's first try to its answer, the tries its connection was closed on or
            # told to come back included: what the agent waits.
            figures[f"{name} to answer p50"] = (b["retried_p50_ms"], "ms")
            figures[f"{name} to answer p99"] = (b["retried_p99_ms"], "ms")
            figures[f"{name} closed per 100"] = (b["closed_per_100"], "")
        else:
            figures[name] = (b["real_time"], b["time_unit"])
    return figures


def found(pattern, text):
    """The number the pattern's group reads in the text, its thousands commas dropped; None if absent."""
    m = re.search(pattern, text, re.M)
    return float(m.group(1).replace(",", "")) if m else None


def taken(figures):
    """The figures the run printed, each (value, unit)."""
    return {name: (value, unit) for name, value, unit in figures if value is not None}


def server(root, build):
    out = run([sys.executable, os.path.join(root, "bench", "server", "bench_server.py"),
               os.path.join(build, "app", "server", "orvane-server"), root], 1800)
    return taken((name, found(pattern, out), unit) for name, pattern, unit in [
        ("push", r"^push: ([\d,]+) operations/s", "ops/s"),
        ("push p50", r"^push: .*p50 ([\d.]+) ms", "ms"),
        ("push p99", r"^push: .*p99 ([\d.]+) ms", "ms"),
        ("pull", r"^pull: ([\d,]+) rows/s", "rows/s"),
        ("pull page p50", r"^pull: .*p50 ([\d.]+) ms", "ms"),
        ("pull page p99", r"^pull: .*p99 ([\d.]+) ms", "ms"),
        ("pull page alone p50", r"^pull alone: .*?p50 ([\d.]+) ms", "ms"),
        ("push, fresh account", r"fresh account ([\d,]+) operations/s", "ops/s"),
        ("push, held account", r"operations ([\d,]+) operations/s \(fresh / held", "ops/s")])


def first_sync(root, build):
    out = run([sys.executable, os.path.join(root, "bench", "server", "bench_first_sync.py"),
               os.path.join(build, "app", "invoke", "orvane-invoke"), os.path.join(build, "app", "server", "orvane-server"),
               root, "--runs", "1", "10000", "50000"], 1800)
    return taken((f"{n:,} tasks, link to last task", found(rf"^{n} tasks: median ([\d.]+) s", out), "s")
                 for n in [10000, 50000])


def share(root, build):
    out = run([sys.executable, os.path.join(root, "bench", "server", "bench_share_cycle.py"),
               os.path.join(build, "app", "invoke", "orvane-invoke"), os.path.join(build, "app", "server", "orvane-server"),
               root], 900)
    return taken([("share pass turn, median of 10", found(r"turn median ([\d.]+) ms", out), "ms"),
                  ("share pass turn, worst of 10", found(r"turn median .* worst ([\d.]+) ms", out), "ms")])


def arrival(root, build):
    out = run([sys.executable, os.path.join(root, "bench", "server", "bench_share_arrival.py"),
               os.path.join(build, "app", "invoke", "orvane-invoke"), os.path.join(build, "app", "server", "orvane-server"),
               root, "--runs", "1"], 1800)
    return taken([("1,000 offline tasks to the other computer, own list", found(r"own list median ([\d.]+) s", out), "s"),
                  ("1,000 offline tasks to a member, shared list", found(r"shared list median ([\d.]+) s", out), "s")])


FIGURES = {"http": http, "server": server, "first_sync": first_sync, "share": share, "arrival": arrival}
seen = {}  # (group, figure) -> {"earlier": [...], "later": [...]}
units = {}
for r in range(ROUNDS):
    for group in ONLY:
        for which, (root, build) in BUILDS.items():
            print(f"round {r + 1}/{ROUNDS}: {group}, {which} (load {os.getloadavg()[0]:.1f})", flush=True)
            for name, (value, unit) in FIGURES[group](root, build).items():
                seen.setdefault((group, name), {"earlier": [], "later": []})[which].append(value)
                units[(group, name)] = unit

print()
print(f"{'figure':<62} {'earlier median':>15} {'later median':>13} {'change':>8}   "
      f"{'earlier slowest':>15} {'later slowest':>14}")
for (group, name), values in seen.items():
    unit = units[(group, name)]
    higher = unit in HIGHER

    def slowest(v):
        return (min(v) if higher else max(v)) if v else float("nan")

    a, b = values["earlier"], values["later"]
    ma = statistics.median(a) if a else float("nan")
    mb = statistics.median(b) if b else float("nan")
    change = (mb / ma - 1) * 100 if a and b and ma else float("nan")
    print(f"{(group + ': ' + name + (' (' + unit + ')' if unit else '')):<62} {ma:>15,.2f} {mb:>13,.2f} "
          f"{change:>+7.1f}%   {slowest(a):>15,.2f} {slowest(b):>14,.2f}")
print(f"\n{ROUNDS} rounds, the earlier build first in each; slowest is the lowest rate or the longest time.")
print("\nEach round's figures, earlier | later:")
for (group, name), values in seen.items():
    print(f"  {group}: {name}: {' '.join(f'{v:g}' for v in values['earlier'])} | "
          f"{' '.join(f'{v:g}' for v in values['later'])}")
