# The day's planning as a user goes through it, in the real program on a
# throw-away data folder: a brain dump written in Capture thoughts, organised
# offline and accepted as tasks; the morning plan picking a Top 3 that is
# pinned; closing the day moving today's tasks to tomorrow; and a focus
# session on one task, with a break, ended by marking the task done.
import datetime

from conftest import click, invoke, page_action, row, stored, stored_task, text, wait

DUMP = "buy milk\ncall the plumber\nbook the dentist"


def typed(d, element_id, value):
    page_action(d, 
        "const e = document.getElementById(arguments[0]); e.value = arguments[1];"
        "e.dispatchEvent(new Event('input', {bubbles: true}));", element_id, value)


def add_today(d, title):
    answer = invoke(d, "save_task", {"payload": {"title": title, "horizon": "today"}})
    assert answer["ok"], answer
    return answer["value"]["id"]


def test_a_brain_dump_is_organised_offline_and_accepted_as_tasks(launch):
    with launch() as s:
        d = s.driver
        click(d, "tools-capture")
        wait(d, lambda d: d.execute_script("return !!document.getElementById('brain-dump-textarea');"))
        typed(d, "brain-dump-textarea", DUMP)
        click(d, "brain-dump-organize")
        wait(d, lambda d: d.execute_script("return !!document.getElementById('brain-dump-plan');"))
        items = d.execute_script(
            "return Array.from(document.querySelectorAll('.brain-dump-item-title')).map((e) => e.textContent);")
        assert len(items) == 3, items
        assert "Add 3 tasks" in text(d, "brain-dump-add")
        click(d, "brain-dump-add")
        wait(d, lambda d: d.execute_script("return document.getElementById('brain-dump-dialog') === null;"))
        titles = {t["title"].lower() for t in stored(d)["tasks"]}
        for line in ("milk", "plumber", "dentist"):
            assert any(line in title for title in titles), (line, titles)
        # The draft was emptied: Capture thoughts opens blank.
        click(d, "tools-capture")
        wait(d, lambda d: d.execute_script("return document.getElementById('brain-dump-textarea')?.value === '';"))
        click(d, "brain-dump-cancel")


def test_start_my_day_pins_the_picks_and_closing_the_day_moves_the_rest_to_tomorrow(launch):
    with launch() as s:
        d = s.driver
        for title in ("Write report", "Gym", "Pay bills"):
            add_today(d, title)
        page_action(d, "window.OrvanePage.loader.syncFromBackend();")
        wait(d, lambda d: row(d, "Pay bills") is not None)
        click(d, "tools-morning")
        wait(d, lambda d: d.execute_script("return !!document.getElementById('morning-today');"))
        report = stored_task(d, "Write report")["id"]
        gym = stored_task(d, "Gym")["id"]
        click(d, "morning-pick-" + report)
        click(d, "morning-pick-" + gym)
        wait(d, lambda d: d.execute_script(
            "return document.getElementById(arguments[0])?.getAttribute('aria-pressed') === 'true';", "morning-pick-" + gym))
        if d.execute_script("return !!document.getElementById('ritual-next');"):
            click(d, "ritual-next")
        click(d, "ritual-finish")
        wait(d, lambda d: stored_task(d, "Write report")["is_pinned"] and stored_task(d, "Gym")["is_pinned"])
        assert not stored_task(d, "Pay bills")["is_pinned"]

        click(d, "tools-evening")
        wait(d, lambda d: d.execute_script("return !!document.getElementById('evening-finished');"))
        click(d, "ritual-next")
        click(d, "ritual-finish")
        tomorrow = (datetime.date.today() + datetime.timedelta(days=1)).isoformat()
        wait(d, lambda d: all((stored_task(d, t) or {}).get("do_date") == tomorrow for t in ("Write report", "Gym", "Pay bills")))
        assert {stored_task(d, t)["horizon"] for t in ("Write report", "Gym", "Pay bills")} == {"upcoming"}
        wait(d, lambda d: "to tomorrow" in (text(d, "toast") or d.execute_script("return document.body.innerText;")))


def test_a_focus_session_starts_from_the_task_pane_takes_a_break_and_ends(launch):
    with launch() as s:
        d = s.driver
        add_today(d, "Draft the newsletter")
        page_action(d, "window.OrvanePage.loader.syncFromBackend();")
        wait(d, lambda d: row(d, "Draft the newsletter") is not None)
        row(d, "Draft the newsletter", "open")
        click(d, "task-focus-button")
        wait(d, lambda d: d.execute_script("return !!document.getElementById('focus-cockpit');"))
        assert "Draft the newsletter" in text(d, "focus-title")
        # The program holds reminders for the session.
        wait(d, lambda d: "Reminders on hold" in (text(d, "focus-status") or ""))
        page_action(d, "window.startFocusBreak();")
        wait(d, lambda d: d.execute_script("return !!document.getElementById('focus-break-clock');"))
        click(d, "focus-back")
        wait(d, lambda d: d.execute_script("return !!document.getElementById('focus-clock');"))
        click(d, "focus-done")
        wait(d, lambda d: d.execute_script("return document.getElementById('focus-cockpit') === null;"))
        wait(d, lambda d: (stored_task(d, "Draft the newsletter") or {}).get("status") == "completed")


def test_a_brain_dump_saves_the_estimates_and_energy_its_plan_shows_written_as_the_region_writes_them(launch):
    with launch() as s:
        d = s.driver
        click(d, "tools-capture")
        wait(d, lambda d: d.execute_script("return !!document.getElementById('brain-dump-textarea');"))
        typed(d, "brain-dump-textarea", "do the taxes tomorrow at 9\nwater the plants\nclean out the garage this weekend")
        click(d, "brain-dump-organize")
        wait(d, lambda d: d.execute_script("return !!document.getElementById('brain-dump-plan');"))
        plan = d.execute_script("return window.OrvanePage.state.brainDumpPlan.tasks;")
        captions = d.execute_script(
            "return Array.from(document.querySelectorAll('.brain-dump-item > p.caption:first-of-type')).map((e) => e.textContent);")
        nine = d.execute_script("return Fmt.time(new Date(2000, 0, 1, 9, 0));")
        assert any(nine in c for c in captions), (nine, captions)
        assert not any("09:00" in c for c in captions) or nine == "09:00", captions
        click(d, "brain-dump-add")
        wait(d, lambda d: d.execute_script("return document.getElementById('brain-dump-dialog') === null;"))
        saved = {t["title"]: t for t in stored(d)["tasks"]}
        for x in plan:
            task = saved.get(x["title"])
            assert task, (x["title"], list(saved))
            assert task["estimated_minutes"] == x["estimated_minutes"], (x, task)
            assert task["emotional_weight"] == x["energy_weight"].lower().replace(" ", "_"), (x, task)
