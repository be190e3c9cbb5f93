# The calendar's week in the real program's web view: 500 tasks with a day
# and a time spread over the seven days the week view draws, then the time
# from the switch to the week to its frame on screen (target under 50 ms),
# and the part of it spent in the page's own draw.
# The week drawn is the one after today's: an open task dated on a day gone
# by is shown on today, so only a week wholly ahead keeps every task on its
# own day. Run under a virtual display:
#   ORVANE_APP=<build>/app/shell/orvane-todo xvfb-run -a python3 bench_calendar.py
# Without a display (or the program) it says so and does nothing.
import datetime
import os
import shutil
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

COUNT = 500

SEED = """
const [days, count, done] = arguments;
const invoke = window.__ORVANE_IPC__.invoke;
const pad = (n) => String(n).padStart(2, "0");
const save = (i) => invoke("save_task", {payload: {id: null, title: "Week task " + i, horizon: "upcoming",
  do_date: days[i % days.length], scheduled_time: pad(7 + (i % 14)) + ":" + pad((i * 15) % 60), estimated_minutes: 30,
  tag_names: [], is_pinned: false, is_urgent_alarm: false}});
const one = (i) => i >= count ? Promise.resolve() : save(i).then(() => one(i + 1));
one(0).then(() => done(true), (e) => done(String(e)));
"""

# The days of the week after today's, as the view draws them (the first day
# of the week is the locale's), left on that week for the runs.
DAYS = """
const done = arguments[0];
window.showCalendar("week");
window.shiftCalendar(1);
requestAnimationFrame(() => {
  done(Array.from(document.querySelectorAll("#calendar .cal-col"), (c) => c.dataset.day));
  window.setActiveView("list");
});
"""

WEEK = """
const done = arguments[0];
window.setActiveView("list");
requestAnimationFrame(() => {
  const t0 = performance.now();
  window.showCalendar("week");
  const drawn = performance.now() - t0;
  requestAnimationFrame(() => {
    const ch = new MessageChannel();
    ch.port1.onmessage = () => done([performance.now() - t0, document.querySelectorAll("#calendar .cal-block.cal-task").length, drawn]);
    ch.port2.postMessage(0);
  });
});
"""


def main():
    if not os.environ.get("DISPLAY"):
        print("bench_calendar: no display (run under xvfb-run); skipped")
        return
    app = os.environ.get("ORVANE_APP")
    if not app or not os.access(app, os.X_OK):
        print("bench_calendar: ORVANE_APP does not name the built program; skipped")
        return
    import conftest
    from conftest import driven_program, private_bus, program_env, reach_today
    conftest.APP = app
    data, config = tempfile.mkdtemp(prefix="orvane-bench-"), tempfile.mkdtemp(prefix="orvane-bench-config-")
    try:
        with private_bus() as bus, driven_program(program_env(data, config, bus)) as s:
            d = s.driver
            d.set_script_timeout(600)
            reach_today(d)
            days = d.execute_async_script(DAYS)
            ahead = datetime.date.today().isoformat()
            assert len(days) == 7 and min(days) > ahead, days
            assert d.execute_async_script(SEED, days, COUNT) is True
            d.execute_async_script("const done = arguments[0]; window.OrvanePage.loader.syncFromBackend().then(() => done(true), () => done(false));")
            runs = [d.execute_async_script(WEEK) for _ in range(15)]
        drawn = {r[1] for r in runs}
        if drawn != {COUNT}:
            print("bench_calendar: the week drew %s of its %d tasks; no figure" % (sorted(drawn), COUNT))
            sys.exit(1)
        times = [r[0] for r in runs[3:]]
        print("calendar_week_500_dated_ms       median %.1f  max %.1f  (%d blocks drawn; target under 50)"
              % (statistics.median(times), max(times), COUNT))
        # Of that, the page's own draw (markup, merge and the layout it asks
        # for); the rest is the engine's style, layout and paint of the frame.
        print("calendar_week_500_draw_ms        median %.1f" % statistics.median(r[2] for r in runs[3:]))
    finally:
        shutil.rmtree(data, ignore_errors=True)
        shutil.rmtree(config, ignore_errors=True)


if __name__ == "__main__":
    main()
