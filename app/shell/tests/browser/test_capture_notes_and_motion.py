# Moments around a capture and a tick, in the real program: a time zone
# typed with the time is named on its chip, the note that says where a task
# went carries a check and its Show marks the row it opened, a tick pops
# only the box just ticked and the rows that moved slide to their place,
# and the focus clock reads as a timer's two-digit minutes and seconds.
import re

from selenium.common.exceptions import TimeoutException
from selenium.webdriver.common.keys import Keys

from conftest import click, focus, invoke, page_action, stored_task, text, type_keys, wait

CHIPS = """
return Array.from(document.querySelectorAll('#add-bar-preview .capture-chip')).map((c) => ({
  kind: c.dataset.kind, text: c.textContent.replace(/[\\u2068\\u2069×]/g, '').trim()}));
"""

# Every animation the page starts, with what it moves: the element's task
# (its row's, for a box) and whether it is the box.
RECORD = """
window.__moves = [];
if (!window.__animate) {
  window.__animate = Element.prototype.animate;
  Element.prototype.animate = function (frames, options) {
    const row = this.closest && this.closest('.task-row');
    window.__moves.push({task: row ? row.dataset.taskId : null, box: this.matches('input.task-check'),
      frames: JSON.stringify(frames), duration: options && options.duration, easing: options && options.easing});
    return window.__animate.call(this, frames, options);
  };
}
"""


def type_in_add_bar(d, words):
    focus(d, "add-bar-input")
    page_action(d, "const b = document.getElementById('add-bar-input'); b.value = ''; b.dispatchEvent(new Event('input', {bubbles: true}));")
    type_keys(d, words)


def date_chip(d):
    return next((c["text"] for c in d.execute_script(CHIPS) if c["kind"] == "date"), None)


def settled_date_chip(d, expected):
    """The date chip once it reads as expected, or what it reads when it never
    does: while the keys go in, a pause in typing draws the chips of the words
    so far ("tomorrow 3pm" before its zone)."""
    try:
        wait(d, lambda d: date_chip(d) == expected)
    except TimeoutException:
        pass
    return date_chip(d)


def add_today(d, title):
    answer = invoke(d, "save_task", {"payload": {"title": title, "horizon": "today"}})
    assert answer["ok"], answer
    return answer["value"]["id"]


def test_the_chip_names_the_zone_and_the_note_shows_where_the_task_went(launch):
    with launch() as s:
        d = s.driver
        type_in_add_bar(d, "call bob tomorrow 3pm PST")
        assert settled_date_chip(d, "Tomorrow, 3:00 PM (Los Angeles)") == "Tomorrow, 3:00 PM (Los Angeles)"
        # Without a zone, no city.
        type_in_add_bar(d, "call ann tomorrow 3pm")
        assert settled_date_chip(d, "Tomorrow, 3:00 PM") == "Tomorrow, 3:00 PM"

        # A task saved away from Today: the note carries a check, and Show marks the row.
        type_in_add_bar(d, "Learn the banjo someday")
        type_keys(d, Keys.ENTER)
        wait(d, lambda d: stored_task(d, "Learn the banjo") is not None)
        wait(d, lambda d: (text(d, "placement-note") or "").replace("\u2068", "").replace("\u2069", "").startswith("Saved to Someday"))
        assert d.execute_script("return !!document.querySelector('#placement-note > .icon svg');"), "the note shows a check icon"
        page_action(d, "document.querySelector('#placement-note button').click();")
        placed = stored_task(d, "Learn the banjo")["id"]
        marked = "return !!document.querySelector('.task-row.is-just-placed[data-task-id=\"' + arguments[0] + '\"]');"
        wait(d, lambda d: d.execute_script(marked, placed))
        assert d.execute_script("return document.activeElement.dataset.taskId;") == placed
        assert d.execute_script("return document.querySelectorAll('.task-row.is-just-placed').length;") == 1
        # The mark is a moment's: it goes by itself.
        wait(d, lambda d: not d.execute_script(marked, placed), 30)


def test_a_tick_pops_its_own_box_and_the_rows_that_moved_slide_to_their_place(launch):
    with launch() as s:
        d = s.driver
        first = add_today(d, "Water the ferns")
        second = add_today(d, "Oil the hinges")
        page_action(d, "window.OrvanePage.loader.syncFromBackend();")
        box = "return document.querySelector('.task-row[data-task-id=\"' + arguments[0] + '\"] input.task-check');"
        wait(d, lambda d: d.execute_script(box, first) and d.execute_script(box, second))
        ids = d.execute_script("return Array.from(document.querySelectorAll('#main-view .task-row')).map((r) => r.dataset.taskId);")
        top, below = (first, second) if ids.index(first) < ids.index(second) else (second, first)
        page_action(d, RECORD)
        d.execute_script(box, top).click()
        # The ticked box pops, as the Part's spring; no other box does.
        wait(d, lambda d: d.execute_script("return window.__moves.some((m) => m.box);"))
        pops = d.execute_script("return window.__moves.filter((m) => m.box);")
        assert pops and all(m["task"] == top for m in pops), pops
        assert pops[0]["duration"] == 220 and pops[0]["easing"] == "cubic-bezier(0.175, 0.885, 0.32, 1.275)"
        assert re.search(r'"scale\(0\.8\)".*"scale\(1\.15\)","offset":0\.6.*"scale\(1\)"', pops[0]["frames"]), pops[0]["frames"]
        # Once the list re-sorts, the row below slides up from where it stood.
        wait(d, lambda d: d.execute_script(
            "return window.__moves.some((m) => m.task === arguments[0] && !m.box && m.frames.includes('translateY'));", below), 30)
        slide = d.execute_script("return window.__moves.find((m) => m.task === arguments[0] && !m.box);", below)
        dy = float(re.search(r"translateY\((-?[\d.]+)px\)", slide["frames"]).group(1))
        assert dy > 0 and slide["duration"] == 220, slide
        assert stored_task(d, "Water the ferns" if top == first else "Oil the hinges")["status"] == "completed"
        # Brought back from the completed rows, the row rises from 4 px below.
        click(d, "toggle-completed")
        page_action(d, "window.__moves = [];")
        wait(d, lambda d: d.execute_script(box, top))
        d.execute_script(box, top).click()
        wait(d, lambda d: d.execute_script(
            "return window.__moves.some((m) => m.task === arguments[0] && !m.box && m.frames.includes('translateY(4px)'));", top), 30)


def test_the_focus_clock_and_the_break_read_as_a_timer(launch):
    with launch() as s:
        d = s.driver
        task = add_today(d, "Sketch the logo")
        page_action(d, "window.OrvanePage.loader.syncFromBackend();")
        wait(d, lambda d: d.execute_script("return window.OrvanePage.state.tasks.some((t) => t.id === arguments[0]);", task))
        page_action(d, "window.startFocusMode(arguments[0]);", task)
        clock = wait(d, lambda d: text(d, "focus-clock"))
        assert re.fullmatch(r"\d\d:\d\d", clock), clock
        assert clock.startswith("00:"), clock
        click(d, "focus-take-break")
        wait(d, lambda d: text(d, "focus-break-clock"))
        # Time left is rounded up: a break just begun reads its whole five minutes.
        assert text(d, "focus-break-clock") in ("05:00", "04:59"), text(d, "focus-break-clock")
        left = d.execute_script(
            "return [document.getElementById('focus-break-clock').textContent,"
            " (window.OrvanePage.state.focusBreakEndsAt - Date.now()) / 1000];")
        shown = int(left[0][:2]) * 60 + int(left[0][3:])
        assert shown >= int(left[1]) and re.fullmatch(r"\d\d:\d\d", left[0]), left
        click(d, "focus-back")
        wait(d, lambda d: re.fullmatch(r"\d\d:\d\d", text(d, "focus-clock") or ""))
        page_action(d, "window.exitFocusMode();")
