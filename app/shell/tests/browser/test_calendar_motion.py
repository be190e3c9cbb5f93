# The calendar's moves between weeks and months in the real web view: the
# root names each motion while the new period comes in, is clear again
# afterwards, and the page is still drawn once it has moved.
from conftest import page_action, wait

RECORD = """
window.__motions = [];
new MutationObserver(() => {
  const m = document.documentElement.dataset.calMotion;
  if (m) window.__motions.push(m);
}).observe(document.documentElement, {attributes: true, attributeFilter: ["data-cal-motion"]});
"""
# The screenshot waits for a frame; a dot that changes for a moment gives it one.
KEEP_DRAWING = """
const dot = document.createElement("div");
dot.style.cssText = "position:fixed;left:0;top:0;width:1px;height:1px;pointer-events:none";
document.body.appendChild(dot);
let n = 0;
const timer = setInterval(() => { dot.style.opacity = String(0.01 + (n++ % 2) * 0.01); if (n > 60) { clearInterval(timer); dot.remove(); } }, 16);
"""


def test_week_and_month_changes_move_and_the_page_stays_drawn(launch):
    with launch() as s:
        d = s.driver
        page_action(d, "window.showCalendar('week');")
        wait(d, lambda d: d.execute_script("return !!document.querySelector('#calendar[data-mode=week]');"))
        page_action(d, RECORD)
        for step, mode in (("window.showCalendar('month')", "month"), ("window.shiftCalendar(1)", "month"),
                           ("window.calendarToday()", "month"), ("window.showCalendar('week')", "week")):
            page_action(d, step)
            wait(d, lambda d: d.execute_script(f"return !!document.querySelector('#calendar[data-mode={mode}]');"))
            wait(d, lambda d: d.execute_script("return document.documentElement.dataset.calMotion === undefined;"))
        assert d.execute_script("return window.__motions;") == ["zoom-out", "next", "fade", "zoom-in"]
        page_action(d, KEEP_DRAWING)
        # A black web view compresses to almost nothing.
        assert len(d.get_screenshot_as_png()) > 10000, "the page is drawn after the moves"
        page_action(d, "window.setActiveView('list');")
