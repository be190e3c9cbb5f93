# The calendar in the real program on a throw-away data folder: an .ics
# file's events show as busy blocks in the week, a task dragged to an hour
# is saved there and put back by the toast's Undo, Alt+arrow moves it by a
# quarter of an hour, and the month view holds it and the busy day. A
# block's tick, next after it in the focus order, completes it on Space, and
# a click on the block opens the task. A day's chips and blocks carry their
# whole titles, and an over-full day's note keeps to one line.
import datetime

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

from conftest import click, focus, invoke, page_action, stored_task, type_keys, wait

TODAY = datetime.date.today()
ICS = "\r\n".join([
    "BEGIN:VCALENDAR", "VERSION:2.0", "PRODID:-//Test//EN",
    "BEGIN:VEVENT", "UID:standup@test", f"DTSTART:{TODAY:%Y%m%d}T080000", f"DTEND:{TODAY:%Y%m%d}T090000",
    "SUMMARY:Standup", "END:VEVENT", "END:VCALENDAR", ""])

COLUMN = """
const col = document.querySelector(`#calendar .cal-col[data-day="${arguments[0]}"]`);
if (!col) return null;
const r = col.getBoundingClientRect();
return {x: r.left + r.width / 2, y: r.top, first: Number(document.getElementById('calendar').dataset.firstHour)};
"""
BOX = """
const e = document.querySelector(arguments[0]);
if (!e) return null;
e.scrollIntoView({block: 'center'});
const r = e.getBoundingClientRect();
return {x: r.left + r.width / 2, y: r.top + r.height / 2};
"""


def box(d, selector):
    return d.execute_script(BOX, selector)


def drag_to(d, selector, day, minute):
    start = box(d, selector)
    col = d.execute_script(COLUMN, day)
    y = col["y"] + (minute - col["first"] * 60) * 48 / 60 + 5
    body = d.find_element("tag name", "body")
    origin = d.execute_script("const r = document.body.getBoundingClientRect(); return {x: r.left + r.width / 2, y: r.top + r.height / 2};")
    def at(x, y):
        return (int(x - origin["x"]), int(y - origin["y"]))
    ActionChains(d, duration=50).move_to_element_with_offset(body, *at(start["x"], start["y"])).click_and_hold() \
        .move_to_element_with_offset(body, *at(start["x"] + 10, start["y"] + 10)) \
        .move_to_element_with_offset(body, *at(col["x"], y)).release().perform()


def alt(d, key):
    ActionChains(d).key_down(Keys.ALT).send_keys(key).key_up(Keys.ALT).perform()


def task_state(d, title):
    t = stored_task(d, title) or {}
    return t.get("do_date"), (t.get("scheduled_time") or "")[:5] or None, t.get("horizon")


def test_busy_blocks_a_dragged_task_its_undo_alt_arrows_and_the_month(launch):
    with launch() as s:
        d = s.driver
        assert invoke(d, "import_calendar_ics", {"rawIcs": ICS})["ok"]
        page_action(d, "window.OrvanePage.loader.syncFromBackend();")
        focus(d, "add-bar-input")
        type_keys(d, "Write the report", Keys.ENTER)
        wait(d, lambda d: stored_task(d, "Write the report") is not None and stored_task(d, "Write the report")["id"])
        task_id = stored_task(d, "Write the report")["id"]

        click(d, "view-switch-week")
        wait(d, lambda d: d.execute_script("return !!document.querySelector('#calendar[data-mode=week]')"))
        busy = wait(d, lambda d: d.execute_script(
            "const b = document.querySelector(`#calendar .cal-col[data-day='${arguments[0]}'] .cal-busy`); return b && b.title;",
            TODAY.isoformat()))
        assert busy.startswith("Standup, ") and busy.endswith("Busy, from your imported calendar"), busy
        chip = f'#calendar .cal-notime .cal-task[data-task-id="{task_id}"]'
        wait(d, lambda d: box(d, chip))

        drag_to(d, chip, TODAY.isoformat(), 15 * 60)
        wait(d, lambda d: task_state(d, "Write the report")[:2] == (TODAY.isoformat(), "15:00"))
        wait(d, lambda d: "Moved" in d.execute_script("return document.getElementById('toast-dock').innerText"))
        click(d, "toast-action")
        wait(d, lambda d: task_state(d, "Write the report")[1] is None)
        wait(d, lambda d: box(d, chip))

        drag_to(d, chip, TODAY.isoformat(), 15 * 60)
        block = f'#calendar .cal-block.cal-task[data-task-id="{task_id}"]'
        wait(d, lambda d: task_state(d, "Write the report")[1] == "15:00")
        page_action(d, "document.querySelector(arguments[0]).focus();", block)
        alt(d, Keys.ARROW_DOWN)
        wait(d, lambda d: task_state(d, "Write the report")[1] == "15:15")
        assert d.execute_script("return document.activeElement.dataset.taskId") == task_id, "the focus stays on the task"
        alt(d, Keys.ARROW_UP)
        alt(d, Keys.ARROW_UP)
        wait(d, lambda d: task_state(d, "Write the report") == (TODAY.isoformat(), "14:45", "today"))

        click(d, "view-switch-month")
        wait(d, lambda d: d.execute_script("return !!document.querySelector('#calendar[data-mode=month]')"))
        cell = wait(d, lambda d: d.execute_script(
            "const c = document.querySelector(`.cal-month-cell[data-day='${arguments[0]}']`); return c && c.innerText;", TODAY.isoformat()))
        assert "Write the report" in cell and "1 busy" in cell.replace("\u2068", "").replace("\u2069", ""), cell


def test_the_tick_after_a_block_completes_its_task_and_a_click_on_the_block_opens_it(launch):
    with launch() as s:
        d = s.driver
        assert invoke(d, "save_task", {"payload": {
            "id": None, "title": "Ring the bank", "horizon": "today", "do_date": TODAY.isoformat(),
            "scheduled_time": "23:00", "estimated_minutes": 30, "tag_names": [], "is_pinned": False,
            "is_urgent_alarm": False}})["ok"]
        page_action(d, "window.OrvanePage.loader.syncFromBackend();")
        task_id = wait(d, lambda d: (stored_task(d, "Ring the bank") or {}).get("id"))
        click(d, "view-switch-week")
        block = f'#calendar .cal-block.cal-task[data-task-id="{task_id}"]'
        wait(d, lambda d: box(d, block))

        page_action(d, "document.querySelector(arguments[0]).focus();", block)
        ActionChains(d).send_keys(Keys.TAB).perform()
        assert d.execute_script("const a = document.activeElement; return [a.getAttribute('aria-label'), a.parentElement.dataset.taskId];") \
            == ["Ring the bank", task_id], "the tick comes after its block"
        ActionChains(d).send_keys(Keys.SPACE).perform()
        wait(d, lambda d: stored_task(d, "Ring the bank")["status"] == "completed")

        at = wait(d, lambda d: box(d, block + " .cal-block-title"))
        body = d.find_element("tag name", "body")
        origin = d.execute_script("const r = document.body.getBoundingClientRect(); return {x: r.left + r.width / 2, y: r.top + r.height / 2};")
        ActionChains(d).move_to_element_with_offset(body, int(at["x"] - origin["x"]), int(at["y"] - origin["y"])).click().perform()
        wait(d, lambda d: d.execute_script("return window.OrvanePage.state.selectedTaskId") == task_id)


WEEK_CHIPS = """
return Array.from(document.querySelectorAll('#calendar .cal-notime .cal-task, #calendar .cal-block.cal-task'))
  .map((c) => ({id: c.dataset.taskId, title: c.title}));
"""
# The lines the over-full day's note takes in its day head.
OVER_LINES = """
const note = document.querySelector('#calendar .cal-over [aria-hidden=true]');
if (!note) return null;
return new Set(Array.from(note.getClientRects()).filter((r) => r.width > 0).map((r) => Math.round(r.top))).size;
"""


def test_the_weeks_chips_carry_their_whole_titles_wide_and_narrow(launch):
    with launch() as s:
        d = s.driver
        titles = ["Date night with Sam at the new place", "Dentist appointment on Main Street", "Pay rent"]
        ids = {}
        for title in titles:
            answer = invoke(d, "save_task", {"payload": {"title": title, "horizon": "today"}})
            assert answer["ok"], answer
            ids[answer["value"]["id"]] = title
        # A block at a time, long enough to fill the day past what it holds.
        timed = "Quarterly planning workshop with the whole team"
        answer = invoke(d, "save_task", {"payload": {"title": timed, "horizon": "today", "do_date": TODAY.isoformat(),
                                                     "scheduled_time": "10:00", "estimated_minutes": 600}})
        assert answer["ok"], answer
        ids[answer["value"]["id"]] = timed
        page_action(d, "window.OrvanePage.loader.syncFromBackend();")
        click(d, "view-switch-week")
        for width in (1152, 480):
            d.set_window_size(width, 900)
            wait(d, lambda d: d.execute_script("return !!document.querySelector('#calendar[data-mode=week]')"))
            wait(d, lambda d: {c["id"] for c in d.execute_script(WEEK_CHIPS)} >= set(ids))
            chips = [c for c in d.execute_script(WEEK_CHIPS) if c["id"] in ids]
            # A narrow day cuts a chip's or a block's words: its title names it whole.
            assert [(ids[c["id"]], c["title"]) for c in chips] == [(ids[c["id"]], ids[c["id"]]) for c in chips], width
            assert d.execute_script(OVER_LINES) == 1, (width, "the over-full day's note keeps one line")
