# Figures of the desktop host in the real program's web view: the round trip
# of a command that does nothing (page to C++ and back, p50 and p99), and the
# cold start from the program's process start to its first painted page
# (target under 400 ms). Under automation the main view is made during the
# program's set-up, as in a plain start, and handed to the driver when it
# asks for one, so the figure is that of a plain start whose window shows
# at once. Then the start-up screen's leaving on a first launch and on the
# next one on the same data folder, in the page's time (its floor: the
# reveal's 3.5 s, or 2.0 s once seen, plus 400 ms after the script ran) and
# from the process's start, which adds the program's own start before the
# page's clock begins. Run under a virtual display:
#   ORVANE_APP=<build>/app/shell/orvane-todo xvfb-run -a python3 bench_host.py
# Without a display (or the program) it says so and does nothing.
import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

# The page's clock is coarsened to whole milliseconds, so each figure is
# the mean of a batch of 20 calls made one after the other.
ROUND_TRIPS = """
const [batches, done] = arguments;
const invoke = window.__ORVANE_IPC__.invoke;
const times = [];
(async () => {
  for (let b = 0; b < batches; b++) {
    const t0 = performance.now();
    for (let i = 0; i < 20; i++) await invoke("update_status", {});
    times.push((performance.now() - t0) / 20);
  }
  done(times);
})().catch((e) => done(String(e)));
"""

# Milliseconds since the epoch at which the page first painted. WebKit
# records only the first contentful paint, the first frame that shows any
# of the page (the start-up screen's logo and text).
FIRST_PAINT = """
const p = performance.getEntriesByType("paint");
return p.length ? performance.timeOrigin + p[0].startTime : null;
"""

# The same start split in two: up to the main page's navigation start (the
# program, GTK, the web context and a web process launched), then the
# page's own part up to its first paint, with its scripts' end (the load
# event) beside it.
PAGE_MARKS = """
const n = performance.getEntriesByType("navigation")[0];
const p = performance.getEntriesByType("paint");
return {origin: performance.timeOrigin, paint: p.length ? p[0].startTime : null,
        load: n && n.loadEventEnd ? n.loadEventEnd : null};
"""

SPLASH_LEAVES = """
const leaving = performance.getEntriesByName("orvane-splash-leaving")[0];
return leaving && !document.getElementById("splash")
  ? {origin: performance.timeOrigin, at: leaving.startTime, floor: leaving.detail && leaving.detail.minMs} : null;
"""


def percentile(values, q):
    s = sorted(values)
    return s[min(len(s) - 1, int(round(q * (len(s) - 1))))]


def process_start_ms(pid):
    """The process's start as milliseconds since the epoch (to the clock tick)."""
    with open(f"/proc/{pid}/stat") as f:
        ticks = int(f.read().rsplit(")", 1)[1].split()[19])
    # The start counts clock ticks since boot. The boot's moment comes from
    # two clocks read together: /proc/stat's btime is cut to whole seconds,
    # which would add up to a second to every start.
    boot = time.clock_gettime(time.CLOCK_REALTIME) - time.clock_gettime(time.CLOCK_BOOTTIME)
    return (boot + ticks / os.sysconf("SC_CLK_TCK")) * 1000.0


def main():
    app = os.environ.get("ORVANE_APP")
    if not os.environ.get("DISPLAY"):
        print("bench_host: no display (run under xvfb-run); skipped")
        return 0
    if not app or not os.access(app, os.X_OK):
        print("bench_host: ORVANE_APP does not name the built program; skipped")
        return 0
    from selenium.webdriver.support.ui import WebDriverWait
    from conftest import driven_program, private_bus, program_env

    starts = []
    navigations = []
    page_paints = []
    loads = []
    trips = []
    for run in range(5):
        data = tempfile.mkdtemp(prefix="orvane-bench-")
        config = tempfile.mkdtemp(prefix="orvane-config-")
        try:
            with private_bus() as bus, driven_program(program_env(data, config, bus)) as s:
                d = s.driver
                d.set_script_timeout(120)
                WebDriverWait(d, 60, 0.01).until(lambda d: d.execute_script(FIRST_PAINT) is not None)
                started = process_start_ms(s.pid)
                starts.append(d.execute_script(FIRST_PAINT) - started)
                WebDriverWait(d, 60, 0.01).until(lambda d: d.execute_script(PAGE_MARKS)["load"] is not None)
                marks = d.execute_script(PAGE_MARKS)
                navigations.append(marks["origin"] - started)
                page_paints.append(marks["paint"])
                loads.append(marks["load"])
                if run == 0:
                    d.execute_async_script(ROUND_TRIPS, 5)  # warm-up
                    trips = d.execute_async_script(ROUND_TRIPS, 100)
                    assert isinstance(trips, list), trips
        finally:
            shutil.rmtree(data, ignore_errors=True)
            shutil.rmtree(config, ignore_errors=True)
    # [first launch, second launch] of (page time, from process start, floor)
    splash = [[], []]
    for _ in range(3):
        data = tempfile.mkdtemp(prefix="orvane-bench-")
        config = tempfile.mkdtemp(prefix="orvane-config-")
        try:
            with private_bus() as bus:
                for launch in (0, 1):
                    with driven_program(program_env(data, config, bus)) as s:
                        d = s.driver
                        WebDriverWait(d, 60, 0.05).until(lambda d: d.execute_script(SPLASH_LEAVES) is not None)
                        left = d.execute_script(SPLASH_LEAVES)
                        splash[launch].append((left["at"], left["origin"] + left["at"] - process_start_ms(s.pid),
                                               float(left["floor"]) if left["floor"] else float("nan")))
        finally:
            shutil.rmtree(data, ignore_errors=True)
            shutil.rmtree(config, ignore_errors=True)
    print("host_noop_round_trip_ms          p50 %.3f  p99 %.3f  (%d batches of 20 calls)" %
          (percentile(trips, 0.5), percentile(trips, 0.99), len(trips)))
    print("host_cold_start_first_paint_ms   median %.0f  max %.0f  (target under 400; %s)" %
          (percentile(starts, 0.5), max(starts), ", ".join("%.0f" % x for x in starts)))
    print("  of which to the page's start      median %.0f  (program, GTK, web context, web process)" %
          percentile(navigations, 0.5))
    print("  of which the page to first paint  median %.0f  (its scripts end at %.0f)" %
          (percentile(page_paints, 0.5), percentile(loads, 0.5)))
    for launch, name, floor in ((0, "first", 3900), (1, "later", 2400)):
        runs = splash[launch]
        print("host_splash_leaves_%s_launch_ms  page median %.0f (its floor %.0f; about %d after the page's start)"
              "  from the process's start median %.0f" %
              (name, percentile([r[0] for r in runs], 0.5), percentile([r[2] for r in runs], 0.5), floor,
               percentile([r[1] for r in runs], 0.5)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
