# The real program with aisles of a task's steps kept in the web view's
# local storage by an older version, beside the aisles the database holds:
# the next start moves the old ones in without losing the stored ones, and
# the task shows its steps under both.
import json
import uuid

from conftest import invoke, page_action, row, wait

BANANAS, MILK = str(uuid.uuid4()), str(uuid.uuid4())


def test_old_local_aisles_join_the_stored_ones_at_the_next_start(launch):
    with launch() as s:
        d = s.driver
        saved = invoke(d, "save_task", {"payload": {"id": None, "title": "Weekly shop", "horizon": "today", "description": "",
                                                   "tag_names": [], "is_pinned": False, "is_urgent_alarm": False}})
        assert saved["ok"], saved
        steps = [{"id": BANANAS, "title": "Bananas", "is_completed": False}, {"id": MILK, "title": "Milk", "is_completed": False}]
        assert invoke(d, "set_subtasks", {"taskId": saved["value"]["id"], "steps": steps, "seen": []})["ok"]
        assert invoke(d, "save_step_categories", {"categories": {BANANAS: "Produce"}})["ok"]
        # What an older version left: an aisle for the step that has none, and one the database already answers.
        page_action(d, "window.localStorage.setItem('orvane-step-categories', arguments[0]);",
                       json.dumps({BANANAS: "Bakery", MILK: "Dairy"}))
    with launch() as s:
        d = s.driver
        wait(d, lambda d: d.execute_script("return window.localStorage.getItem('orvane-step-categories') === null;"))
        stored = invoke(d, "get_step_categories")
        assert stored["ok"] and stored["value"] == {BANANAS: "Produce", MILK: "Dairy"}, stored
        row(d, "Weekly shop", "open")
        wait(d, lambda d: d.execute_script(
            "return Array.from(document.querySelectorAll('.step-heading'), (h) => h.textContent).join('|');") == "Produce|Dairy")
