# Figures of the page in the real program's web view: the first paint of
# Today with 500 tasks, a search keystroke over 5,000 tasks, and the time from
# Enter in the Add bar to the new row on screen. Run under a virtual display:
#   ORVANE_APP=<build>/app/shell/orvane-todo xvfb-run -a python3 bench_page.py
# Without a display (or the program) it says so and does nothing.
import os
import shutil
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

SEED = """
const [count, offset, done] = arguments;
const invoke = window.__ORVANE_IPC__.invoke;
const save = (i) => invoke("save_task", {payload: {id: null, title: "Bench task " + (offset + i), horizon: "today",
  description: "notes " + i, tag_names: [], is_pinned: false, is_urgent_alarm: false}});
const one = (i) => i >= count ? Promise.resolve() : save(i).then(() => one(i + 1));
one(0).then(() => done(true), (e) => done(String(e)));
"""

SEARCH = """
const [query, done] = arguments;
const t0 = performance.now();
window.handleSearchInput(query);
setTimeout(() => done(performance.now() - t0), 0);
"""

ENTER = """
const [title, done] = arguments;
const box = document.getElementById("add-bar-input");
box.value = title;
box.dispatchEvent(new Event("input", {bubbles: true}));
const t0 = performance.now();
const seen = () => Array.from(document.querySelectorAll("#main-view .task-title")).some((e) => e.textContent === title);
// The row's frame: the next animation frame's callbacks run before its
// paint, and a message posted from them arrives after it.
const painted = (row) => requestAnimationFrame(() => {
  const ch = new MessageChannel();
  ch.port1.onmessage = () => done([row, performance.now() - t0]);
  ch.port2.postMessage(0);
});
const observer = new MutationObserver(() => { if (seen()) { observer.disconnect(); painted(performance.now() - t0); } });
observer.observe(document.getElementById("app"), {childList: true, subtree: true});
document.getElementById("add-bar").requestSubmit();
"""

REDRAW = """
const done = arguments[0];
const t0 = performance.now();
window.selectHorizon("today");
setTimeout(() => done(performance.now() - t0), 0);
"""

# Where a redraw's time goes: building the markup from the state, and the
# whole redraw (markup, morph into the page, focus and scroll put back).
SPLIT = """
const done = arguments[0];
const day = window.OrvaneRules.isoDay(new Date());
let t0 = performance.now();
window.OrvanePage.views.renderAppHtml(day);
const markup = performance.now() - t0;
t0 = performance.now();
window.OrvaneRender.render();
done([markup, performance.now() - t0]);
"""

PAINTED = """
const m = performance.getEntriesByName("orvane-tasks-painted");
return m.length ? m[0].startTime : null;
"""


def main():
    app = os.environ.get("ORVANE_APP")
    if not os.environ.get("DISPLAY"):
        print("bench_page: no display (run under xvfb-run); skipped")
        return 0
    if not app or not os.access(app, os.X_OK):
        print("bench_page: ORVANE_APP does not name the built program; skipped")
        return 0
    from selenium.webdriver.support.ui import WebDriverWait
    from conftest import driven_program, private_bus, program_env

    data = tempfile.mkdtemp(prefix="orvane-bench-")
    config = tempfile.mkdtemp(prefix="orvane-config-")
    try:
        with private_bus() as bus, driven_program(program_env(data, config, bus)) as s:
            d = s.driver
            d.set_script_timeout(120)
            ready = lambda d: d.execute_script("return !!document.getElementById('add-bar-input')")
            WebDriverWait(d, 60, 0.05).until(ready)
            # Seeded from the quick-add page, which does not redraw on every change.
            d.get("orvane://localhost/quick-add.html")
            started = time.monotonic()
            assert d.execute_async_script(SEED, 500, 0) is True
            print("bench_page: 500 tasks saved in %.1f s" % (time.monotonic() - started), file=sys.stderr)
            d.get("orvane://localhost/index.html")
            WebDriverWait(d, 60, 0.05).until(lambda d: d.execute_script(PAINTED) is not None)
            first_paint = d.execute_script(PAINTED)
            print("bench_page: first paint", file=sys.stderr)
            redraws = [d.execute_async_script(REDRAW) for _ in range(10)]
            splits = [d.execute_async_script(SPLIT) for _ in range(10)]
            print("bench_page: redraws", file=sys.stderr)
            d.get("orvane://localhost/quick-add.html")
            assert d.execute_async_script(SEED, 4500, 500) is True
            print("bench_page: 5000 saved", file=sys.stderr)
            d.get("orvane://localhost/index.html")
            WebDriverWait(d, 60, 0.05).until(lambda d: d.execute_script(PAINTED) is not None)
            keys = [d.execute_async_script(SEARCH, "bench task 1" + str(i % 10)) for i in range(20)]
            d.execute_script("window.clearSearch()")
            print("bench_page: searched", file=sys.stderr)
            enters = [d.execute_async_script(ENTER, "Entered %d" % i) for i in range(10)]
        print("page_first_paint_today_500_ms    %.1f  (from the page's start, vault and load included)" % first_paint)
        print("page_redraw_today_500_ms         median %.1f  max %.1f" % (statistics.median(redraws), max(redraws)))
        print("page_redraw_markup_500_ms        median %.1f  (of a whole redraw's median %.1f)"
              % (statistics.median(x[0] for x in splits), statistics.median(x[1] for x in splits)))
        print("page_search_keystroke_5000_ms    median %.1f  max %.1f" % (statistics.median(keys), max(keys)))
        rows = [x[0] for x in enters]
        frames = [x[1] for x in enters]
        print("page_enter_to_row_ms             median %.1f  max %.1f  (target under 50)" % (statistics.median(rows), max(rows)))
        print("page_enter_to_frame_ms           median %.1f  max %.1f  (the row's first frame on screen; target under 50)"
              % (statistics.median(frames), max(frames)))
    finally:
        shutil.rmtree(data, ignore_errors=True)
        shutil.rmtree(config, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
