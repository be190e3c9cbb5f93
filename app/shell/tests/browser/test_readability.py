# What a user must be able to read, measured in the real program: the
# pinned task's Focus tag in both themes, the calendar under a dialog, its
# chips inside their day, past days apart from the days to come, every day
# of the calendar readable in the light, dark and high-contrast themes, and a
# very long title kept to a few lines of its row.
import datetime

import pytest

from contrast import contrast_ratio
from conftest import click, driven_program, invoke, page_action, reach_today, wait

COLOURS = """
const tag = Array.from(document.querySelectorAll('#main-view .task-row .tag'))
  .find((e) => e.textContent.trim() === arguments[0]);
if (!tag) return null;
const layers = [];
for (let e = tag; e; e = e.parentElement) layers.push(getComputedStyle(e).backgroundColor);
return {ink: getComputedStyle(tag).color, layers};
"""


def rgba(text):
    parts = text[text.index("(") + 1:text.index(")")].replace("/", ",").split(",")
    values = [float(p) for p in parts if p.strip()]
    return values[:3] + [values[3] if len(values) > 3 else 1.0]


def flattened(layers):
    """The colour seen through the element's backgrounds, over white."""
    colour = [255.0, 255.0, 255.0]
    for layer in reversed(layers):
        r, g, b, a = rgba(layer)
        colour = [c * (1 - a) + n * a for c, n in zip(colour, (r, g, b))]
    return colour


def add(d, payload):
    answer = invoke(d, "save_task", {"payload": payload})
    assert answer["ok"], answer
    return answer["value"]["id"]


def shown(d, title):
    page_action(d, "window.OrvanePage.loader.syncFromBackend();")
    wait(d, lambda d: d.execute_script(
        "return Array.from(document.querySelectorAll('#main-view .task-title')).some((e) => e.textContent.startsWith(arguments[0]));",
        title))


@pytest.mark.parametrize("theme", ["light", "dark"])
def test_the_focus_tag_reads_in_both_themes(launch, theme):
    with launch() as s:
        d = s.driver
        add(d, {"title": "Pinned for the day", "horizon": "today", "is_pinned": True})
        shown(d, "Pinned for the day")
        page_action(d, "window.setThemeMode(arguments[0]);", theme)
        wait(d, lambda d: d.execute_script("return document.documentElement.dataset.theme") == theme)
        seen = wait(d, lambda d: d.execute_script(COLOURS, "Focus"))
        ink = flattened([seen["ink"]] + seen["layers"])
        fill = flattened(seen["layers"])
        assert contrast_ratio(ink, fill) >= 4.5, (theme, seen)
        page_action(d, "window.setThemeMode('auto');")


NOW_COVERED = """
const line = document.querySelector('#calendar .cal-now');
if (!line) return null;
const r = line.getBoundingClientRect();
const hit = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
return hit ? !hit.closest('.cal-now') && !!hit.closest('.smoke') : null;
"""

CHIPS_INSIDE = """
return Array.from(document.querySelectorAll('#calendar .cal-chip')).map((chip) => {
  const c = chip.getBoundingClientRect();
  const box = chip.parentElement.getBoundingClientRect();
  return c.right <= box.right + 0.5 && c.left >= box.left - 0.5;
});
"""


def test_the_week_keeps_its_chips_in_their_day_and_its_time_line_under_a_dialog(launch):
    with launch() as s:
        d = s.driver
        add(d, {"title": "Send the parcel with no time at all on it", "horizon": "today"})
        # The grid shows 7 to 22 unless a block stretches it: one at each end
        # of the day keeps the line of the hour the test runs on the grid.
        today = datetime.date.today().isoformat()
        for title, at in (("Wake up early", "00:00"), ("Stay up late", "23:30")):
            add(d, {"title": title, "horizon": "today", "do_date": today, "scheduled_time": at, "estimated_minutes": 30})
        shown(d, "Send the parcel")
        page_action(d, "window.showCalendar('week');")
        wait(d, lambda d: d.execute_script("return !!document.querySelector('#calendar .cal-now') && !!document.querySelector('#calendar .cal-chip');"))
        assert all(d.execute_script(CHIPS_INSIDE))
        # The line stands at the hour the test runs: late in the day it is below the window's fold.
        page_action(d, "document.querySelector('#calendar .cal-now').scrollIntoView({block: 'center'});")
        click(d, "tools-capture")
        wait(d, lambda d: d.execute_script("return !!document.getElementById('brain-dump-dialog');"))
        # The dialog's layer covers the line once it is laid out, a frame or so after it is made.
        assert wait(d, lambda d: d.execute_script(NOW_COVERED) is True)
        click(d, "brain-dump-cancel")
        page_action(d, "window.showCalendar('month');")
        wait(d, lambda d: d.execute_script("return !!document.querySelector('#calendar .cal-month .cal-chip');"))
        assert all(d.execute_script(CHIPS_INSIDE))


LOOKS = """
return Array.from(document.querySelectorAll('#calendar .cal-month-cell:not(.is-outside):not(.is-today)')).map((cell) => {
  const s = getComputedStyle(cell);
  const day = getComputedStyle(cell.querySelector('.cal-month-day'));
  return {past: cell.classList.contains('is-past'), look: [s.backgroundColor, day.color, day.fontWeight].join('|')};
});
"""


def test_past_days_in_the_month_look_unlike_the_days_to_come(launch):
    with launch() as s:
        d = s.driver
        page_action(d, "window.showCalendar('month');")
        wait(d, lambda d: d.execute_script("return !!document.querySelector('#calendar .cal-month-cell');"))
        cells = d.execute_script(LOOKS)
        # A month that begins or ends today is measured with its neighbour.
        step = 1 if all(c["past"] for c in cells) else -1 if not any(c["past"] for c in cells) else 0
        if step:
            title = d.execute_script("return document.getElementById('calendar-title').textContent;")
            page_action(d, "window.shiftCalendar(arguments[0]);", step)
            wait(d, lambda d: d.execute_script("return document.getElementById('calendar-title')?.textContent;") != title)
            cells += d.execute_script(LOOKS)
        past = {c["look"] for c in cells if c["past"]}
        ahead = {c["look"] for c in cells if not c["past"]}
        assert past and ahead and not past & ahead, (past, ahead)


def test_a_very_long_title_shows_a_few_lines_and_the_pane_holds_it_whole(launch):
    long_title = ("Plan the garden " * 625).strip()
    with launch() as s:
        d = s.driver
        add(d, {"title": long_title, "horizon": "today"})
        shown(d, "Plan the garden")
        sizes = d.execute_script(
            "const t = Array.from(document.querySelectorAll('#main-view .task-title')).find((e) => e.textContent.startsWith('Plan the garden'));"
            "return {height: t.getBoundingClientRect().height, line: parseFloat(getComputedStyle(t).lineHeight) || 20,"
            " row: t.closest('.task-row').getBoundingClientRect().height};")
        assert sizes["height"] <= sizes["line"] * 4 and sizes["row"] < 200, sizes
        page_action(d, 
            "Array.from(document.querySelectorAll('#main-view .task-row')).find((r) => r.textContent.includes('Plan the garden')).click();")
        wait(d, lambda d: d.execute_script("const e = document.getElementById('task-title-input'); return !!e && e.value === arguments[0];", long_title))


# Each calendar text that says a day, with its ink, how much of it shows
# through its own and its holders' opacity, and the backgrounds under it.
DAY_TEXTS = """
const out = [];
for (const e of document.querySelectorAll(arguments[0])) {
  if (!e.getClientRects().length || !e.textContent.trim()) continue;
  let shows = 1;
  const layers = [];
  for (let x = e; x; x = x.parentElement) { const s = getComputedStyle(x); shows *= Number(s.opacity); layers.push(s.backgroundColor); }
  out.push({text: e.textContent.trim(), ink: getComputedStyle(e).color, shows, layers,
            kind: e.closest('.is-today') ? 'today' : e.closest('.is-outside') ? 'other month' : e.closest('.is-past, :disabled') ? 'past' : 'ahead'});
}
return out;
"""
DAY_SELECTORS = {"week": "#calendar .cal-day-head > *", "month": "#calendar .cal-month-cell .cal-month-day"}


def seen_contrast(text):
    """The text's ink as it shows (its opacity mixes it into what lies under), against that."""
    under = flattened(text["layers"][1:] if rgba(text["layers"][0])[3] == 0 else text["layers"])
    r, g, b, a = rgba(text["ink"])
    a *= text["shows"]
    ink = [u * (1 - a) + c * a for u, c in zip(under, (r, g, b))]
    return contrast_ratio(ink, under)


@pytest.mark.parametrize("look", ["light", "dark", "high contrast light", "high contrast dark"])
def test_every_day_in_the_calendar_reads_in_each_theme(folder, look):
    env = dict(folder, GTK_THEME="HighContrast") if look.startswith("high") else folder
    least = 4.5 if look.startswith("high") else 3.0
    with driven_program(env) as s:
        d = s.driver
        reach_today(d)
        theme = look.split()[-1]
        page_action(d, "window.setThemeMode(arguments[0]);", theme)
        wait(d, lambda d: d.execute_script("return document.documentElement.dataset.theme") == theme)
        if look.startswith("high"):
            assert d.execute_script("return matchMedia('(prefers-contrast: more)').matches;")
        try:
            low = []
            for view, css in DAY_SELECTORS.items():
                page_action(d, "window.showCalendar(arguments[0]);", view)
                # Measured once the view's entrance has played.
                wait(d, lambda d: d.execute_script("return document.getAnimations().every((a) => a.playState !== 'running');"))
                texts = wait(d, lambda d: d.execute_script(DAY_TEXTS, css))
                # Today and the days around it; on the last day of a week or month none lies ahead.
                kinds = {t["kind"] for t in texts}
                assert "today" in kinds and len(kinds) >= 2, texts
                low += [(view, t["kind"], t["text"], round(seen_contrast(t), 2)) for t in texts if seen_contrast(t) < least]
            assert low == [], low
        finally:
            page_action(d, "window.setActiveView('list'); window.setThemeMode('auto');")
