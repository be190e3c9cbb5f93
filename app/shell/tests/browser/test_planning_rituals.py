# The rituals' other ways through, in the real program on a throw-away data
# folder: the morning plan opening on the tasks left from earlier days, one
# kept in Today and one let go, before today's plan; and the weekly review
# counting the week's finished task, bringing a backlog task into Today and
# saying what is coming up.
import datetime

from conftest import click, invoke, page_action, row, stored_task, wait


def add(d, title, horizon, do_date=None):
    answer = invoke(d, "save_task", {"payload": {"title": title, "horizon": horizon, "do_date": do_date}})
    assert answer["ok"], answer
    return answer["value"]["id"]


def shown(d, *titles):
    page_action(d, "window.OrvanePage.loader.syncFromBackend();")
    for title in titles:
        wait(d, lambda d: d.execute_script(
            "return window.OrvanePage.state.tasks.some((t) => t.title === arguments[0]);", title))


def text(d, element_id):
    """What the element says, without the marks that set names apart from the words round them."""
    said = d.execute_script("const e = document.getElementById(arguments[0]); return e ? e.innerText : '';", element_id)
    return said.replace("\u2068", "").replace("\u2069", "")


def ritual_text(d):
    return text(d, "ritual-body")


def test_the_morning_plan_first_settles_the_tasks_left_from_earlier_days(launch):
    today = datetime.date.today()
    with launch() as s:
        d = s.driver
        earlier = (today - datetime.timedelta(days=2)).isoformat()
        keep = add(d, "Renew the passport", "today", earlier)
        drop = add(d, "Sort the old photos", "today", earlier)
        add(d, "Water the plants", "today", today.isoformat())
        shown(d, "Renew the passport", "Sort the old photos", "Water the plants")

        click(d, "tools-morning")
        wait(d, lambda d: "2 tasks are still here from earlier days" in ritual_text(d))
        body = ritual_text(d)
        assert "Renew the passport" in body and "Sort the old photos" in body and "Water the plants" not in body, body
        click(d, "ritual-keep-" + keep)
        wait(d, lambda d: (stored_task(d, "Renew the passport") or {}).get("do_date") == today.isoformat())
        click(d, "ritual-let-go-" + drop)
        wait(d, lambda d: (stored_task(d, "Sort the old photos") or {}).get("status") == "let_go")
        wait(d, lambda d: "Renew the passport" not in ritual_text(d) and "Sort the old photos" not in ritual_text(d))

        # Today's plan holds the kept task beside today's own, and not the one let go.
        click(d, "ritual-next")
        wait(d, lambda d: d.execute_script("return !!document.getElementById('morning-today');"))
        plan = text(d, "morning-today")
        assert "Renew the passport" in plan and "Water the plants" in plan and "Sort the old photos" not in plan, plan
        assert text(d, "morning-today-count") == "2 tasks on today's plan."
        click(d, "ritual-finish")
        wait(d, lambda d: d.execute_script("return document.getElementById('ritual-dialog') === null;"))
        wait(d, lambda d: row(d, "Renew the passport") is not None)
        assert row(d, "Sort the old photos") is None


def test_the_weekly_review_counts_the_week_brings_a_backlog_task_into_today_and_looks_ahead(launch):
    today = datetime.date.today()
    with launch() as s:
        d = s.driver
        add(d, "Send the invoice", "today", today.isoformat())
        later = add(d, "Fix the bike", "later")
        add(d, "Dentist", "upcoming", (today + datetime.timedelta(days=3)).isoformat())
        shown(d, "Send the invoice", "Fix the bike", "Dentist")
        page_action(d, "window.selectHorizon('today');")
        wait(d, lambda d: row(d, "Send the invoice") is not None)
        row(d, "Send the invoice", "tick")
        wait(d, lambda d: (stored_task(d, "Send the invoice") or {}).get("status") == "completed")

        click(d, "tools-weekly")
        wait(d, lambda d: text(d, "review-finished") == "You finished 1 task this week.")
        click(d, "ritual-next")
        wait(d, lambda d: d.execute_script("return !!document.getElementById('review-backlog');"))
        assert "Fix the bike" in text(d, "review-backlog")
        click(d, "review-today-" + later)
        wait(d, lambda d: (stored_task(d, "Fix the bike") or {}).get("horizon") == "today")
        click(d, "ritual-next")
        wait(d, lambda d: text(d, "review-ahead").startswith("1 task is coming up."))
        # Back goes to the backlog, which no longer holds the task taken into Today.
        click(d, "ritual-back")
        wait(d, lambda d: d.execute_script("return !!document.getElementById('review-backlog');"))
        assert "Fix the bike" not in text(d, "review-backlog")
        click(d, "ritual-next")
        click(d, "ritual-finish")
        wait(d, lambda d: d.execute_script("return document.getElementById('ritual-dialog') === null;"))
        wait(d, lambda d: row(d, "Fix the bike") is not None)
