# The page as a new user uses it, in the real program on a throw-away data
# folder: the first start reaches Today; a task is added, completed and the
# completion undone, its title and notes edited, a list and a group made, the
# task moved to the list, a search run; after a restart everything is there.
# A sentence typed in the Add bar or the quick-add window becomes a task with
# its date, time and tag.
import datetime
import os
import shutil
import tempfile
import time

import pytest
from selenium.common.exceptions import StaleElementReferenceException
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

from conftest import APP, driven_program, private_bus, program_env

INVOKE = """
const [command, args, done] = arguments;
window.__ORVANE_IPC__.invoke(command, args).then(
  (value) => done({ok: true, value}),
  (error) => done({ok: false, error}));
"""
GREETINGS = {"Welcome to Orvane", "Good morning", "Good afternoon", "Good evening"}


def invoke(driver, command, args=None):
    return driver.execute_async_script(INVOKE, command, args or {})


def wait(d, what, seconds=15):
    # The page redraws from its state, so an element found a moment ago may be gone.
    return WebDriverWait(d, seconds, 0.05, ignored_exceptions=[StaleElementReferenceException]).until(lambda d: what(d))


def stored(d):
    """What the database holds, read as the page reads it."""
    answer = invoke(d, "get_bootstrap_state")
    assert answer["ok"], answer
    return answer["value"]


def stored_task(d, title):
    found = [t for t in stored(d)["tasks"] if t["title"] == title]
    return found[0] if found else None


ROW = """
const [title, act] = arguments;
const row = Array.from(document.querySelectorAll("#main-view .task-row"))
  .find((r) => r.querySelector(".task-title").textContent === title);
if (!row) return null;
if (act === "open") row.click();
if (act === "tick") row.querySelector("input.task-check").click();
return {text: row.innerText, checked: row.querySelector("input.task-check").checked};
"""


def row(d, title, act=None):
    """The row of a task on screen, as its text and tick; act "open" or "tick" clicks it."""
    return d.execute_script(ROW, title, act)


def text(d, element_id):
    return d.execute_script("const e = document.getElementById(arguments[0]); return e ? e.innerText : null;", element_id)


def click(d, element_id):
    d.execute_script("document.getElementById(arguments[0]).click();", element_id)


def reach_today(d):
    wait(d, lambda d: d.execute_script(
        "const t = document.getElementById('nav-horizon-today');"
        "return !!document.getElementById('add-bar-input') && !!t && t.getAttribute('aria-current') === 'page'"
        " && !document.getElementById('splash');"), 60)


def focus(d, element_id):
    wait(d, lambda d: d.execute_script(
        "const e = document.getElementById(arguments[0]); if (e) e.focus(); return document.activeElement === e;", element_id))


def type_keys(d, *keys):
    """Keys to whatever has the focus: a redraw that replaces the field must keep it there."""
    ActionChains(d).send_keys(*keys).perform()


def add_task(d, words):
    focus(d, "add-bar-input")
    type_keys(d, words, Keys.ENTER)


@pytest.fixture(scope="module")
def folder():
    assert APP and os.access(APP, os.X_OK), "ORVANE_APP must name the built program"
    data = tempfile.mkdtemp(prefix="orvane-daily-")
    config = tempfile.mkdtemp(prefix="orvane-config-")
    try:
        with private_bus() as bus:
            yield program_env(data, config, bus)
    finally:
        shutil.rmtree(data, ignore_errors=True)
        shutil.rmtree(config, ignore_errors=True)


def test_a_new_user_works_through_a_day_and_finds_it_all_after_a_restart(folder):
    with driven_program(folder) as s:
        d = s.driver
        reach_today(d)
        assert text(d, "view-title") in GREETINGS
        assert "Nothing planned for today" in text(d, "main-view")

        # Adding: the row shows at once and the database has it.
        add_task(d, "Buy milk")
        wait(d, lambda d: row(d, "Buy milk") is not None)
        wait(d, lambda d: stored_task(d, "Buy milk") is not None)
        assert d.switch_to.active_element.get_attribute("id") == "add-bar-input", "the Add bar keeps the focus"

        # Completing, then Undo from the toast.
        row(d, "Buy milk", "tick")
        wait(d, lambda d: "Completed" in (text(d, "toast-dock") or ""))
        wait(d, lambda d: stored_task(d, "Buy milk")["status"] == "completed")
        click(d, "toast-action")
        wait(d, lambda d: stored_task(d, "Buy milk")["status"] == "active")
        wait(d, lambda d: (row(d, "Buy milk") or {}).get("checked") is False)

        # Editing the title and the notes in the task's pane.
        row(d, "Buy milk", "open")
        focus(d, "task-title-input")
        type_keys(d, Keys.END, " and oats")
        focus(d, "task-notes-input")
        type_keys(d, "Two cartons")
        wait(d, lambda d: (stored_task(d, "Buy milk and oats") or {}).get("description") == "Two cartons")
        assert row(d, "Buy milk and oats") is not None, "the row follows the typing"

        # A new list, from the navigation pane.
        click(d, "nav-new-list")
        focus(d, "list-modal-name-input")
        type_keys(d, "Errands", Keys.ENTER)
        wait(d, lambda d: any(l["name"] == "Errands" for l in stored(d)["lists"]))
        wait(d, lambda d: text(d, "view-title") == "Errands")
        errands = [l for l in stored(d)["lists"] if l["name"] == "Errands"][0]

        # A group beside it.
        click(d, "nav-new-group")
        focus(d, "nav-group-dialog-name")
        type_keys(d, "Home things", Keys.ENTER)
        wait(d, lambda d: any(g["name"] == "Home things" for g in stored(d).get("list_groups", [])))
        wait(d, lambda d: "Home things" in text(d, "nav-lists"))

        # Moving the task to the list, from Today.
        click(d, "nav-horizon-today")
        wait(d, lambda d: row(d, "Buy milk and oats") is not None)
        row(d, "Buy milk and oats", "open")
        wait(d, lambda d: d.execute_script(
            "const s = document.getElementById('task-list-input'); if (!s) return false;"
            "s.value = 'Errands'; s.dispatchEvent(new Event('change', {bubbles: true})); return true;"))
        wait(d, lambda d: stored_task(d, "Buy milk and oats")["list_id"] == errands["id"])

        # Searching, without the accent and in another case.
        add_task(d, "Café visit")
        wait(d, lambda d: stored_task(d, "Café visit") is not None)
        focus(d, "top-nav-search-input")
        type_keys(d, "CAFE")
        wait(d, lambda d: text(d, "view-title") == "Search results")
        assert row(d, "Café visit") is not None and row(d, "Buy milk and oats") is None
        type_keys(d, " nothing like it")
        wait(d, lambda d: "No matches" in text(d, "main-view"))
        type_keys(d, Keys.ESCAPE)
        wait(d, lambda d: d.execute_script("return document.getElementById('top-nav-search-input').value") == "")

    with driven_program(folder) as s:
        d = s.driver
        reach_today(d)
        wait(d, lambda d: row(d, "Café visit") is not None)
        assert "Errands" in text(d, "nav-lists") and "Home things" in text(d, "nav-lists")
        click(d, "nav-list-" + errands["id"])
        wait(d, lambda d: row(d, "Buy milk and oats") is not None)
        assert "Two cartons" in row(d, "Buy milk and oats")["text"]


def test_a_sentence_in_the_add_bar_is_previewed_and_lands_in_upcoming_with_its_tag(folder):
    with driven_program(folder) as s:
        d = s.driver
        reach_today(d)
        focus(d, "add-bar-input")
        type_keys(d, "Call the dentist tomorrow at 9 #health")
        wait(d, lambda d: d.execute_script("return document.querySelectorAll('#add-bar-preview .capture-chip').length") > 0)
        type_keys(d, Keys.ENTER)
        wait(d, lambda d: stored_task(d, "Call the dentist") is not None)
        task = stored_task(d, "Call the dentist")
        assert "health" in task.get("tag_names", [])
        assert task["do_date"] == (datetime.date.today() + datetime.timedelta(days=1)).isoformat()
        assert task["scheduled_time"] == "09:00"
        click(d, "nav-horizon-upcoming")
        wait(d, lambda d: row(d, "Call the dentist") is not None)
        assert "#health" in row(d, "Call the dentist")["text"]


def test_the_quick_add_page_creates_a_task_the_main_page_shows(folder):
    with driven_program(folder) as s:
        d = s.driver
        reach_today(d)
        d.get("orvane://localhost/quick-add.html")
        focus(d, "qc-input")
        ActionChains(d).send_keys("Water the plants").key_down(Keys.SHIFT).send_keys(Keys.ENTER).key_up(Keys.SHIFT).perform()
        wait(d, lambda d: stored_task(d, "Water the plants") is not None)
        d.get("orvane://localhost/index.html")
        reach_today(d)
        focus(d, "top-nav-search-input")
        type_keys(d, "Water the plants")
        wait(d, lambda d: row(d, "Water the plants") is not None)
