# What the Add bar's chips say before Enter, where the note says the task
# went, and what its row shows after: a time to the minute, the reminder and
# a new list in words, the values filled in marked as such, the day the
# preview named, a row that carries its reminder and its repeat, and a
# corrected word kept as typed from the toast that names it.
import datetime
import re

from selenium.webdriver.common.keys import Keys

from conftest import click, focus, page_action, row, stored_task, text, type_keys, wait

CHIPS = """
return Array.from(document.querySelectorAll('#add-bar-preview .capture-chip')).map((c) => ({
  kind: c.dataset.kind, text: c.textContent.replace('×', '').trim(),
  filled: c.classList.contains('capture-chip-filled'), info: c.classList.contains('capture-chip-info')}));
"""


def chips_for(d, words, drawn=lambda chips: any(c["kind"] == "date" for c in chips)):
    """Types `words` into the Add bar; the chips once `drawn` holds of them.
    The preview follows the keys, so chips of a part of the words come first."""
    focus(d, "add-bar-input")
    page_action(d, "const b = document.getElementById('add-bar-input'); b.value = ''; b.dispatchEvent(new Event('input', {bubbles: true}));")
    type_keys(d, words)
    return wait(d, lambda d: (lambda c: c if drawn(c) else None)(d.execute_script(CHIPS)))


def test_the_chips_say_the_minute_the_reminder_and_the_new_list_and_mark_what_was_filled_in(launch):
    with launch() as s:
        d = s.driver
        chips_for(d, "Call the plumber tomorrow at 2:30pm")
        # A slow build may draw the chips of "tomorrow" before the time is read: wait for the time.
        chips = wait(d, lambda d: (lambda c: c if any(
            x["kind"] == "date" and re.search(r"\d:\d\d", x["text"]) for x in c) else None)(d.execute_script(CHIPS)))
        date = [c for c in chips if c["kind"] == "date"][0]["text"]
        assert re.search(r"\b(2:30|14:30)\b", date) and not re.search(r"\d:\d\d:\d\d", date), date
        filled = [c for c in chips if c["filled"]]
        assert filled and all(c["text"] for c in filled), "the reminder the time brings is shown as filled in"

        chips = chips_for(d, "Fix the shed tomorrow at 9am remind me 10 minutes before @Garage", lambda c: any(
            x["kind"] == "reminder" for x in c) and any(x["kind"] == "list" and "Garage" in x["text"] for x in c))
        reminder = [c for c in chips if c["kind"] == "reminder"][0]["text"]
        assert reminder.lower() != "reminder" and "10" in reminder, reminder
        garage = [c for c in chips if c["kind"] == "list"][0]
        assert garage["info"] and "New list" in garage["text"] and "Garage" in garage["text"], garage

        # Enter saves what the chips said, and the note names the day they named.
        type_keys(d, Keys.ENTER)
        wait(d, lambda d: stored_task(d, "Fix the shed") is not None)
        note = wait(d, lambda d: (text(d, "placement-note") or "").replace("\u2068", "").replace("\u2069", ""))
        assert note.startswith("Saved for tomorrow") and "Upcoming" not in note, note


def test_enter_saves_the_day_the_chips_named_and_the_row_shows_its_reminder_and_repeat(launch):
    with launch() as s:
        d = s.driver
        chips = chips_for(d, "Stretch every day at 7pm")
        named = [c for c in chips if c["kind"] == "date"][0]["text"]
        # Before seven in the evening the first time is tonight.
        now = datetime.datetime.now()
        first = now.date() if now.time() < datetime.time(19) else now.date() + datetime.timedelta(days=1)
        type_keys(d, Keys.ENTER)
        wait(d, lambda d: stored_task(d, "Stretch") is not None)
        task = stored_task(d, "Stretch")
        assert task["do_date"] == first.isoformat(), (task["do_date"], named)
        assert d.execute_script("return window.OrvaneCapture.friendlyDate(arguments[0])", task["do_date"]) in named
        assert task["recurrence_rule"] is not None and task["reminder_lead_minutes"] == 0

        click(d, "nav-horizon-" + ("today" if task["horizon"] == "today" else "upcoming"))
        wait(d, lambda d: row(d, "Stretch"))
        tags = d.execute_script(
            "const r = Array.from(document.querySelectorAll('#main-view .task-row')).find((x) => x.querySelector('.task-title').textContent === 'Stretch');"
            "return Array.from(r.querySelectorAll('.task-tags .tag')).map((t) => t.textContent.trim());")
        assert any(re.search(r"(7:00|19:00)", x) and ("Today" in x or "Tomorrow" in x) for x in tags), tags
        assert "Every day" in tags, tags


SWEEP = """
const r = Array.from(document.querySelectorAll('#main-view .task-row')).find((x) => x.querySelector('.task-title').textContent === arguments[0]);
if (!r || !r.classList.contains('is-finishing')) return null;
return r.getAnimations({subtree: true}).map((a) => a.animationName).filter(Boolean).sort();
"""


def test_a_ticked_row_strikes_its_title_and_fades_before_it_is_completed(launch):
    with launch() as s:
        d = s.driver
        focus(d, "add-bar-input")
        type_keys(d, "Sweep the porch", Keys.ENTER)
        wait(d, lambda d: stored_task(d, "Sweep the porch") is not None)
        click(d, "nav-horizon-" + stored_task(d, "Sweep the porch")["horizon"])
        wait(d, lambda d: row(d, "Sweep the porch"))
        row(d, "Sweep the porch", "tick")
        assert wait(d, lambda d: d.execute_script(SWEEP, "Sweep the porch")) == ["task-row-exit", "task-strike"]
        assert (row(d, "Sweep the porch") or {}).get("checked"), "the box stays ticked while the row plays out"
        wait(d, lambda d: stored_task(d, "Sweep the porch")["status"] == "completed")
        wait(d, lambda d: "Completed" in (text(d, "toast-dock") or ""))


def test_a_corrected_word_is_named_in_a_toast_whose_undo_keeps_it_as_typed(launch):
    with launch() as s:
        d = s.driver
        chips_for(d, "Water the ferns tomorow")
        type_keys(d, Keys.ENTER)
        wait(d, lambda d: stored_task(d, "Water the ferns") is not None)
        toast = wait(d, lambda d: d.execute_script(
            "const t = document.querySelector('.toast .toast-text'); return t ? t.textContent : null;"))
        assert "tomorow" in toast, toast
        click(d, "toast-action")
        kept = wait(d, lambda d: stored_task(d, "Water the ferns tomorow"))
        assert kept["do_date"] is None, kept
        assert stored_task(d, "Water the ferns") is None
