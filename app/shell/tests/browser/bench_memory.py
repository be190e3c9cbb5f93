# The memory of the real program at idle with five tasks, against a bare GTK
# and WebKit window measured in the same run: the sum of the proportional
# set size (PSS, each shared page split among the processes that map it) of
# the process and every process it started (web and network processes).
# Target: the program's sum no more than 1.3 times the bare window's. The
# two run one after the other, never side by side, so neither's share of
# the libraries they both map is lowered by the other. Run under a virtual
# display:
#   ORVANE_APP=<build>/app/shell/orvane-todo ORVANE_BARE_WINDOW=<build>/bench/orvane_bare_window \
#     xvfb-run -a python3 bench_memory.py
# Without a display (or the programs) it says so and does nothing.
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

ROUNDS = 3
# Time left to the processes after the page is up, so that the deferred
# windows are made and start-up garbage is collected before the samples.
SETTLE_S = 10
SAMPLES = 3

SEED = """
const [count, done] = arguments;
const invoke = window.__ORVANE_IPC__.invoke;
const save = (i) => invoke("save_task", {payload: {id: null, title: "Idle task " + i, horizon: "today",
  description: "", tag_names: [], is_pinned: false, is_urgent_alarm: false}});
const one = (i) => i >= count ? Promise.resolve() : save(i).then(() => one(i + 1));
one(0).then(() => done(true), (e) => done(String(e)));
"""


def children():
    """Each live process's parent, by pid."""
    parents = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                parents[int(entry)] = int(f.read().rsplit(")", 1)[1].split()[1])
        except OSError:
            continue
    return parents


def process_tree(root):
    parents = children()
    tree, todo = [root], [root]
    while todo:
        pid = todo.pop()
        for child, parent in parents.items():
            if parent == pid:
                tree.append(child)
                todo.append(child)
    return tree


def rollup(pid):
    """(name, PSS KiB, RSS KiB) of one process, or None once it is gone."""
    try:
        with open(f"/proc/{pid}/comm") as f:
            name = f.read().strip()
        with open(f"/proc/{pid}/smaps_rollup") as f:
            fields = dict(line.split(":", 1) for line in f if ":" in line and not line.startswith(" "))
    except OSError:
        return None
    kib = lambda key: int(fields.get(key, "0 kB").split()[0])
    return name, kib("Pss"), kib("Rss")


def measure(root):
    """The tree's PSS and RSS sums in MiB and its processes, as the median of a few samples."""
    samples = []
    for i in range(SAMPLES):
        if i:
            time.sleep(1)
        procs = [r for r in (rollup(p) for p in process_tree(root)) if r]
        samples.append((sum(p[1] for p in procs) / 1024, sum(p[2] for p in procs) / 1024, procs))
    samples.sort(key=lambda s: s[0])
    return samples[len(samples) // 2]


def bare_window(binary):
    from conftest import private_bus

    with private_bus() as bus:
        return bare_window_on(binary, dict(os.environ, DBUS_SESSION_BUS_ADDRESS=bus))


def bare_window_on(binary, env):
    proc = subprocess.Popen([binary], env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    try:
        line = proc.stdout.readline().strip()
        assert line == "loaded", f"the bare window said {line!r}"
        time.sleep(SETTLE_S)
        return measure(proc.pid)
    finally:
        proc.terminate()
        try:
            proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            proc.kill()


def program():
    from conftest import PAGE_UP, driven_program, private_bus, program_env, wait

    data = tempfile.mkdtemp(prefix="orvane-bench-")
    config = tempfile.mkdtemp(prefix="orvane-config-")
    try:
        with private_bus() as bus, driven_program(program_env(data, config, bus)) as s:
            d = s.driver
            d.set_script_timeout(60)
            wait(d, lambda d: d.execute_script(PAGE_UP), 60)
            assert d.execute_async_script(SEED, 5) is True
            time.sleep(SETTLE_S)
            return measure(s.pid)
    finally:
        shutil.rmtree(data, ignore_errors=True)
        shutil.rmtree(config, ignore_errors=True)


def breakdown(procs):
    by_name = {}
    for name, pss, _ in procs:
        count, total = by_name.get(name, (0, 0))
        by_name[name] = (count + 1, total + pss)
    return ", ".join("%s %s%.0f" % (name, "%d x " % n if n > 1 else "", kib / 1024)
                     for name, (n, kib) in sorted(by_name.items()))


def main():
    app = os.environ.get("ORVANE_APP")
    bare = os.environ.get("ORVANE_BARE_WINDOW")
    if not os.environ.get("DISPLAY"):
        print("bench_memory: no display (run under xvfb-run); skipped")
        return 0
    if not app or not os.access(app, os.X_OK) or not bare or not os.access(bare, os.X_OK):
        print("bench_memory: ORVANE_APP or ORVANE_BARE_WINDOW does not name a built program; skipped")
        return 0
    bares, ours = [], []
    for _ in range(ROUNDS):
        bares.append(bare_window(bare))
        ours.append(program())
    bare_pss = statistics.median(b[0] for b in bares)
    our_pss = statistics.median(o[0] for o in ours)
    print("host_idle_pss_sum_mib            %.0f  bare window %.0f  ratio %.2f  (target at most 1.30; 5 tasks)" %
          (our_pss, bare_pss, our_pss / bare_pss))
    print("host_idle_rss_sum_mib            %.0f  bare window %.0f" %
          (statistics.median(o[1] for o in ours), statistics.median(b[1] for b in bares)))
    print("  the program's processes (PSS MiB)  %s" % breakdown(ours[-1][2]))
    print("  the bare window's (PSS MiB)        %s" % breakdown(bares[-1][2]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
