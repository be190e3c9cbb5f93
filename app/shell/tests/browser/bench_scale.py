# The page at scale in the real program's web view: a data folder of a user
# with years of tasks (written by orvane-bench-folder through the program's
# own boot and store) at 10,000 and 50,000 tasks, beside an empty folder and
# a bare WebKitGTK window, all in one run, with the machine's load beside
# each figure. Rows: start to tasks on screen (and the splash gone), the
# snapshot's read in the web view (and how long a full read holds the
# page's thread at most), Enter in the Add bar to the row's frame,
# a view switch to its next frame, a search keystroke to its frame, and the
# memory of every process (PSS), idle after the start and after those rows.
# Run under a virtual display:
#   ORVANE_APP=<build>/app/shell/orvane-todo ORVANE_BENCH_FOLDER=<build>/bench/orvane-bench-folder \
#     ORVANE_BARE_WINDOW=<build>/bench/orvane_bare_window xvfb-run -a python3 bench_scale.py [SIZES...]
# With ORVANE_BENCH_KEEP naming a folder, the data folders written are kept
# there and used again by the next run (50,000 tasks take minutes to write;
# each run adds the few tasks it enters).
# Without a display (or the programs) it says so and does nothing.
import contextlib
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

SETTLE_S = 8

# The frame after whatever the caller just did: the next animation frame's
# callbacks run before its paint, and a message posted from them arrives after.
FRAME = """
const painted = (t0, done, extra) => requestAnimationFrame(() => {
  const ch = new MessageChannel();
  ch.port1.onmessage = () => done([performance.now() - t0, extra === undefined ? null : extra()]);
  ch.port2.postMessage(0);
});
"""

SWITCH = FRAME + """
const [view, done] = arguments;
const t0 = performance.now();
window.selectHorizon(view);
painted(t0, done, () => document.querySelectorAll("#main-view .task-row").length);
"""

SEARCH = FRAME + """
const [query, done] = arguments;
const t0 = performance.now();
window.handleSearchInput(query);
painted(t0, done, () => document.querySelectorAll("#main-view .task-row").length);
"""

ENTER = FRAME + """
const [title, done] = arguments;
const box = document.getElementById("add-bar-input");
box.value = title;
box.dispatchEvent(new Event("input", {bubbles: true}));
const t0 = performance.now();
const seen = () => Array.from(document.querySelectorAll("#main-view .task-title")).some((e) => e.textContent === title);
const observer = new MutationObserver(() => { if (seen()) { observer.disconnect(); painted(t0, done); } });
observer.observe(document.getElementById("app"), {childList: true, subtree: true});
document.getElementById("add-bar").requestSubmit();
"""

# The command as the page calls it (reply moved and parsed), and the page's
# own full read: the same snapshot applied to its state and drawn.
COMMAND = """
const done = arguments[0];
const t0 = performance.now();
window.__ORVANE_IPC__.invoke("get_bootstrap_state", {}).then((a) => done([performance.now() - t0, a.tasks.length]),
  (e) => done([null, String(e)]));
"""

FULL_READ = FRAME + """
const done = arguments[0];
const t0 = performance.now();
// How long the page's thread is held at most meanwhile: the longest wait
// between two runs of a 10 ms timer.
let last = t0, held = 0;
const timer = setInterval(() => { const now = performance.now(); held = Math.max(held, now - last); last = now; }, 10);
const heldMost = () => { clearInterval(timer); return Math.max(held, performance.now() - last); };
window.OrvanePage.loader.syncFromBackend().then(() => painted(t0, done, heldMost),
  (e) => { clearInterval(timer); done([null, String(e)]); });
"""

# The page's own measures of its start-up read: to its first part, to that
# part's frame (a read in two parts only) and to the whole.
START_READ = """
const first = (name) => { const e = performance.getEntriesByName(name)[0]; return e ? e.duration : null; };
return [first("orvane-snapshot-first"), first("orvane-snapshot-first-frame"), first("orvane-snapshot-read")];
"""

UP = ("return !document.getElementById('splash') && !!document.getElementById('add-bar-input')"
      " && document.getElementById('nav-horizon-today')?.getAttribute('aria-current') === 'page'")
ROWS = "return document.querySelectorAll('#main-view .task-row').length"
SPLASH = "return !!document.getElementById('splash')"


def load():
    with open("/proc/loadavg") as f:
        return f.read().split()[0]


def fill(folder_tool, env, count):
    if not count:
        return 0.0
    started = time.monotonic()
    subprocess.run([folder_tool, str(count)], env=env, check=True, stdout=subprocess.DEVNULL, timeout=3600)
    return time.monotonic() - started


def median_ms(samples):
    return "%.1f" % statistics.median(samples)


@contextlib.contextmanager
def kept_folder(count, folder_tool, bus):
    """The program's environment on a data folder of `count` tasks: written
    now into a folder that goes afterwards, or, under ORVANE_BENCH_KEEP,
    the one kept there by an earlier run (written now if there is none)."""
    from conftest import program_env

    keep = os.environ.get("ORVANE_BENCH_KEEP")
    root = os.path.join(os.path.abspath(keep), "tasks-%d" % count) if keep else tempfile.mkdtemp(prefix="orvane-bench-")
    data, config, written = (os.path.join(root, x) for x in ("data", "config", "written"))
    try:
        env = program_env(data, config, bus)
        if not os.path.exists(written):
            shutil.rmtree(data, ignore_errors=True)
            shutil.rmtree(config, ignore_errors=True)
            os.makedirs(data)
            os.makedirs(config)
            seeded = fill(folder_tool, env, count)
            print("bench: %d tasks written in %.0f s" % (count, seeded), file=sys.stderr)
            with open(written + ".tmp", "w") as f:
                f.write(str(count))
            os.rename(written + ".tmp", written)
        yield env
    finally:
        if not keep:
            shutil.rmtree(root, ignore_errors=True)


def run_size(count, folder_tool):
    from conftest import driven_program, private_bus
    from bench_memory import measure

    out = {}
    with private_bus() as bus, kept_folder(count, folder_tool, bus) as env:
        # A first start makes the opening record and warms the files, as a user's second start of the day.
        with driven_program(env) as s:
            s.driver.set_script_timeout(300)
            poll_until(s.driver, UP, 300)
        t0 = time.monotonic()
        with driven_program(env) as s:
            d = s.driver
            d.set_script_timeout(300)
            splash_gone = rows_on = None
            while time.monotonic() - t0 < 300 and (splash_gone is None or rows_on is None):
                try:
                    if splash_gone is None and not d.execute_script(SPLASH):
                        splash_gone = time.monotonic() - t0
                    if rows_on is None and splash_gone is not None and (
                            d.execute_script(ROWS) > 0 or (count == 0 and d.execute_script(UP))):
                        rows_on = time.monotonic() - t0
                except Exception:
                    pass
                time.sleep(0.02)
            out["start"] = (rows_on, splash_gone, load())
            poll_until(d, UP, 300)
            poll_until(d, "return window.OrvanePage.loader.dataLoaded && !window.OrvanePage.loader.partial", 300)
            out["start_read"] = (d.execute_script(START_READ), load())
            # Idle after the start, as a user finds it: before the rows below,
            # whose raw bridge reads of the whole snapshot the page never makes.
            time.sleep(SETTLE_S)
            pss, _, procs = measure(s.pid)
            out["memory"] = (pss, load(), procs)
            cmd = [d.execute_async_script(COMMAND) for _ in range(3)]
            full = [d.execute_async_script(FULL_READ) for _ in range(3)]
            out["snapshot"] = ([c[0] for c in cmd], [f[0] for f in full], load(), [f[1] for f in full])
            enters = [d.execute_async_script(ENTER, "Entered at scale %d" % i)[0] for i in range(8)]
            out["enter"] = (enters, load())
            switches = {}
            for _ in range(5):
                for view in ("upcoming", "inbox", "today"):
                    switches.setdefault(view, []).append(d.execute_async_script(SWITCH, view)[0])
            out["switch"] = (switches, load())
            keys = []
            for word in ("call", "review"):
                for i in range(1, len(word) + 1):
                    keys.append(d.execute_async_script(SEARCH, word[:i])[0])
                d.execute_script("window.clearSearch()")
            out["search"] = (keys, load())
            d.execute_async_script(SWITCH, "today")
            time.sleep(SETTLE_S)
            pss, _, procs = measure(s.pid)
            out["memory_after"] = (pss, load(), procs)
    return out


def poll_until(d, script, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        try:
            if d.execute_script(script):
                return
        except Exception:
            pass
        time.sleep(0.05)
    raise TimeoutError(script)


def main():
    sizes = [int(x) for x in sys.argv[1:]] or [0, 10000, 50000]
    app = os.environ.get("ORVANE_APP")
    folder_tool = os.environ.get("ORVANE_BENCH_FOLDER")
    bare = os.environ.get("ORVANE_BARE_WINDOW")
    if not os.environ.get("DISPLAY"):
        print("bench_scale: no display (run under xvfb-run); skipped")
        return 0
    if not all(p and os.access(p, os.X_OK) for p in (app, folder_tool)):
        print("bench_scale: ORVANE_APP or ORVANE_BENCH_FOLDER does not name a built program; skipped")
        return 0
    results = {n: run_size(n, folder_tool) for n in sizes}
    if bare and os.access(bare, os.X_OK):
        from bench_memory import bare_window
        bare_pss = (bare_window(bare)[0], load())
    else:
        bare_pss = None
    cols = sizes
    print("scale_rows (ms unless said; [load] is /proc/loadavg's 1-minute figure when the row was taken)")
    print("  %-44s" % "" + "".join("%-28s" % ("%d tasks" % n) for n in cols))

    def row(name, cell):
        print("  %-44s" % name + "".join("%-28s" % cell(results[n]) for n in cols))

    row("start to tasks on screen (s)", lambda r: "%.2f [%s]" % (r["start"][0] or -1, r["start"][2]))
    row("start to splash gone (s)", lambda r: "%.2f [%s]" % (r["start"][1] or -1, r["start"][2]))
    row("get_bootstrap_state through the bridge", lambda r: "%s [%s]" % (median_ms(r["snapshot"][0]), r["snapshot"][2]))
    row("page's full read to its frame", lambda r: "%s [%s]" % (median_ms(r["snapshot"][1]), r["snapshot"][2]))
    row("  its longest hold of the page's thread", lambda r: "%s [%s]" % (median_ms(r["snapshot"][3]), r["snapshot"][2]))
    ms = lambda v: "-" if v is None else "%.0f" % v
    row("start read: first part/its frame/whole", lambda r: "%s/%s/%s [%s]" % (
        ms(r["start_read"][0][0]), ms(r["start_read"][0][1]), ms(r["start_read"][0][2]), r["start_read"][1]))
    row("Enter in the Add bar to the row's frame", lambda r: "%s [%s]" % (median_ms(r["enter"][0]), r["enter"][1]))
    for view in ("upcoming", "inbox", "today"):
        row("switch to %s to its next frame" % view,
            lambda r, v=view: "%s [%s]" % (median_ms(r["switch"][0][v]), r["switch"][1]))
    row("search keystroke to its frame (median/max)",
        lambda r: "%s/%.0f [%s]" % (median_ms(r["search"][0]), max(r["search"][0]), r["search"][1]))
    from bench_memory import breakdown
    for key, name in (("memory", "memory, all processes, PSS (MiB)"), ("memory_after", "memory after the rows above (MiB)")):
        row(name, lambda r, k=key: "%.0f [%s]" % (r[k][0], r[k][1]))
        for n in cols:
            print("  %-44s%s" % ("  by process at %d tasks" % n, breakdown(results[n][key][2])))
    if bare_pss:
        print("  %-44s%.0f [%s]" % ("bare WebKitGTK window, PSS (MiB)", bare_pss[0], bare_pss[1]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
