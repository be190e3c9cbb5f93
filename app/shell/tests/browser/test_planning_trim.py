# Trim my day as a user meets an overfull Today, in the real program on a
# throw-away data folder: the built-in planner proposes moves, applying them
# takes tasks off Today in the database, and the toast's Undo puts them back.
from conftest import click, invoke, stored_task, wait

TITLES = ["Write the grant report", "Plan the offsite", "Refactor the importer", "Prepare the talk", "Review the budget"]


def horizons(d):
    return {t: (stored_task(d, t) or {}).get("horizon") for t in TITLES}


def test_trim_my_day_is_applied_and_undone(launch):
    with launch() as s:
        d = s.driver
        for title in TITLES:
            answer = invoke(d, "save_task", {"payload": {"title": title, "horizon": "today", "estimated_minutes": 150}})
            assert answer["ok"], answer
        d.execute_script("window.OrvanePage.loader.syncFromBackend();")
        click(d, "capacity-trim")
        wait(d, lambda d: d.execute_script("return !!document.getElementById('trim-rows');"), 30)
        click(d, "trim-apply")
        wait(d, lambda d: d.execute_script("return document.getElementById('trim-dialog') === null;"), 30)
        wait(d, lambda d: any(h != "today" for h in horizons(d).values()))
        moved = [t for t, h in horizons(d).items() if h != "today"]
        click(d, "toast-action")
        wait(d, lambda d: all(horizons(d)[t] == "today" for t in moved))
