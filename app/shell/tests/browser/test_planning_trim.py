# Trim my day as a user meets an overfull Today, in the real program on a
# throw-away data folder: the built-in planner proposes moves, applying them
# takes tasks off Today in the database, and the toast's Undo puts them back.
from conftest import click, invoke, page_action, stored_task, wait

TITLES = ["Write the grant report", "Plan the offsite", "Refactor the importer", "Prepare the talk", "Review the budget"]


def horizons(d):
    return {t: (stored_task(d, t) or {}).get("horizon") for t in TITLES}


def test_trim_my_day_is_applied_and_undone(launch):
    with launch() as s:
        d = s.driver
        for title in TITLES:
            answer = invoke(d, "save_task", {"payload": {"title": title, "horizon": "today", "estimated_minutes": 150}})
            assert answer["ok"], answer
        page_action(d, "window.OrvanePage.loader.syncFromBackend();")
        click(d, "capacity-trim")
        wait(d, lambda d: d.execute_script("return !!document.getElementById('trim-rows');"), 30)
        click(d, "trim-apply")
        wait(d, lambda d: d.execute_script("return document.getElementById('trim-dialog') === null;"), 30)
        wait(d, lambda d: any(h != "today" for h in horizons(d).values()))
        moved = [t for t, h in horizons(d).items() if h != "today"]
        click(d, "toast-action")
        wait(d, lambda d: all(horizons(d)[t] == "today" for t in moved))


TRIM_BUTTON = """
const b = document.getElementById('capacity-trim');
const badge = document.querySelector('.capacity-card .badge');
return b && badge ? [badge.textContent.replace(/[\\u2068\\u2069]/g, ''), b.classList.contains('accent'), b.classList.contains('subtle')] : null;
"""


def test_trim_my_day_is_the_accent_only_once_the_day_is_overloaded(launch):
    with launch() as s:
        d = s.driver
        # The module's data folder may hold an earlier test's day: it goes to Later first.
        today = ("return window.OrvanePage.state.tasks.filter((t) => t.status === 'active' && t.horizon === 'today')"
                 ".map((t) => t.id);")
        for task in d.execute_script(today):
            page_action(d, "window.updateTaskHorizon(arguments[0], 'later');", task)
        wait(d, lambda d: not d.execute_script(today))
        capacity = d.execute_script(
            "const s = window.OrvanePage.state.settings || {};"
            " return Number.isFinite(s.daily_capacity_minutes) ? s.daily_capacity_minutes : 330;")
        # Minutes added to today in turn, the day's state then, and whether the button is the accent.
        steps = [(capacity, "Full", False), (capacity // 2, "Overloaded", True)]
        for i, (minutes, level, accent) in enumerate(steps):
            answer = invoke(d, "save_task", {"payload": {"title": f"Long task {i}", "horizon": "today", "estimated_minutes": minutes}})
            assert answer["ok"], answer
            page_action(d, "window.OrvanePage.loader.syncFromBackend();")
            wait(d, lambda d: (d.execute_script(TRIM_BUTTON) or [""])[0].endswith(level))
            assert d.execute_script(TRIM_BUTTON)[1:] == [accent, not accent], level
