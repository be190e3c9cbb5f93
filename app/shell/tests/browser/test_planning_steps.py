# Suggest steps as a user meets it, in the real program on a throw-away data
# folder: the built-in recipes' steps for a phone call, one unticked, added to
# the task; then, with a model chosen (a scripted provider on 127.0.0.1), the
# model's steps named as written by it and saved without its markup; and
# the built-in steps of a French user's tasks say "vous".
import json
import os
import re
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "..", "invoke", "tests"))
from fake_provider import serve  # noqa: E402

from conftest import click, driven_program, invoke, page_action, reach_today, row, stored_task, text, wait  # noqa: E402

KEY = "sk-steps-51ff"


def shown(d, element_id):
    """An element's text without the marks that isolate the messages' arguments."""
    return (text(d, element_id) or "").replace("\u2068", "").replace("\u2069", "")


def add_task(d, title):
    answer = invoke(d, "save_task", {"payload": {"title": title, "horizon": "today"}})
    assert answer["ok"], answer
    page_action(d, "window.OrvanePage.loader.syncFromBackend();")
    wait(d, lambda d: row(d, title) is not None)


def open_steps(d, title):
    row(d, title, "open")
    click(d, "task-suggest-steps")
    wait(d, lambda d: d.execute_script(
        "return !!document.getElementById('breakdown-dialog') && !!document.getElementById('breakdown-add');"))


def saved_steps(d, title):
    task = stored_task(d, title) or {}
    return [(s["title"], s["is_completed"]) for s in task.get("subtasks") or []]


def test_built_in_steps_are_suggested_offline_and_the_ticked_ones_added(launch):
    with launch() as s:
        d = s.driver
        add_task(d, "Call the dentist")
        open_steps(d, "Call the dentist")
        assert "Read as" in text(d, "breakdown-read-as")
        steps = d.execute_script(
            "return Array.from(document.querySelectorAll('.breakdown-step-text')).map((e) => e.textContent);")
        assert len(steps) >= 3, steps
        assert "Written by" not in (text(d, "breakdown-dialog") or "")
        click(d, "breakdown-step-1")
        wait(d, lambda d: f"Add {len(steps) - 1} steps" in text(d, "breakdown-add"))
        click(d, "breakdown-add")
        wait(d, lambda d: saved_steps(d, "Call the dentist") == [(t, False) for i, t in enumerate(steps) if i != 1])
        assert d.execute_script("return document.getElementById('breakdown-dialog') === null;")


def test_a_models_steps_are_named_as_its_own_and_saved_without_markup(launch):
    answer = {"encouragement_notice": "One call at a time.", "is_atomic_bypass": False, "steps": [
        {"title": "Find the <b>number</b>", "estimated_minutes": 2, "is_startable_two_minute_step": True, "tips": ""},
        {"title": "Ask for  <i>a slot</i>", "estimated_minutes": 5, "is_startable_two_minute_step": False, "tips": ""},
        {"title": "Note the <time>", "estimated_minutes": 2, "is_startable_two_minute_step": False, "tips": ""}]}
    script = {"/v1/chat/completions": (200, json.dumps({"choices": [{"message": {"content": json.dumps(answer)}}]}))}
    seen = []
    base = serve(script, lambda method, path, body: seen.append(path))
    with launch() as s:
        d = s.driver
        settings = {"ai_provider": "openai", "ai_base_url": base, "ai_model": "gpt-6-luna"}
        assert invoke(d, "save_settings", {"settings": settings})["ok"]
        assert invoke(d, "set_ai_key", {"key": KEY})["ok"]
        add_task(d, "Call the vet about a check-up")
        open_steps(d, "Call the vet about a check-up")
        assert "/v1/chat/completions" in seen
        wait(d, lambda d: "Written by OpenAI (gpt-6-luna)." in shown(d, "ai-source-notice"))
        assert "sent to OpenAI (127.0.0.1:" in shown(d, "ai-sent-hint")
        click(d, "breakdown-add")
        wait(d, lambda d: saved_steps(d, "Call the vet about a check-up") == [
            ("Find the number", False), ("Ask for a slot", False), ("Note the <time>", False)])
        assert KEY not in d.page_source


def test_a_tasks_steps_are_sorted_by_store_aisle(launch):
    with launch() as s:
        d = s.driver
        add_task(d, "Weekly groceries")
        task = stored_task(d, "Weekly groceries")
        steps = [{"id": "00000000-0000-4000-8000-%012d" % n, "title": t, "is_completed": False}
                 for n, t in enumerate(["dish soap", "bananas", "whole milk", "apples"], 1)]
        assert invoke(d, "set_subtasks", {"taskId": task["id"], "steps": steps})["ok"]
        page_action(d, "window.OrvanePage.loader.syncFromBackend();")
        wait(d, lambda d: len((stored_task(d, "Weekly groceries") or {}).get("subtasks") or []) == 4)
        row(d, "Weekly groceries", "open")
        wait(d, lambda d: d.execute_script("return document.querySelectorAll('.steps li').length >= 4;"))
        click(d, "task-steps-sort")
        # The built-in aisles put the fruit together, ahead of or after the rest, never apart.
        wait(d, lambda d: saved_steps(d, "Weekly groceries") != [(s["title"], False) for s in steps])
        order = [t for t, _ in saved_steps(d, "Weekly groceries")]
        assert sorted(order) == sorted(s["title"] for s in steps)
        assert abs(order.index("bananas") - order.index("apples")) == 1, order
        wait(d, lambda d: invoke(d, "get_step_categories")["value"])  # the aisles are remembered


# A French user's tasks that the built-in recipes know: the steps, their tip
# and the encouragement speak to the user as the rest of the page does, "vous".
FRENCH_TASKS = ["Appeler le plombier", "Faire la vaisselle", "Payer la facture d'électricité", "Ranger le garage",
                "Préparer la réunion de lundi"]
FAMILIAR = re.compile(r"\b(tu|te|toi|ton|ta|tes)\b|\bt['’]|-toi\b", re.I)


def test_the_built_in_steps_speak_to_a_french_user_as_vous(folder):
    with driven_program(dict(folder, ORVANE_LANGUAGE="fr")) as s:
        d = s.driver
        reach_today(d)
        familiar = {}
        for title in FRENCH_TASKS:
            add_task(d, title)
            open_steps(d, title)
            words = wait(d, lambda d: d.execute_script(
                "const e = document.getElementById('breakdown-dialog'); return e && e.querySelector('.breakdown-step-text') ? e.innerText : null;"))
            if FAMILIAR.search(words):
                familiar[title] = [line for line in words.splitlines() if FAMILIAR.search(line)]
            click(d, "breakdown-cancel")
            wait(d, lambda d: d.execute_script("return !document.getElementById('breakdown-dialog');"))
        assert familiar == {}, familiar
