# The page as a new user uses it, in the real program on a throw-away data
# folder: the first start reaches Today; a task is added, completed and the
# completion undone, its title and notes edited, a list and a group made, the
# task moved to the list, a search run; after a restart everything is there.
# The sentence capture and the quick-add window need the program's sentence
# reader and are skipped, saying so, while it answers NOT_AVAILABLE.
import os
import shutil
import tempfile
import time

import pytest
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select, WebDriverWait

from conftest import APP, driven_program, private_bus, program_env

INVOKE = """
const [command, args, done] = arguments;
window.__ORVANE_IPC__.invoke(command, args).then(
  (value) => done({ok: true, value}),
  (error) => done({ok: false, error}));
"""
NOT_AVAILABLE = "NOT_AVAILABLE"


def invoke(driver, command, args=None):
    return driver.execute_async_script(INVOKE, command, args or {})


def wait(d, what, seconds=15):
    return WebDriverWait(d, seconds, 0.05).until(lambda d: what(d))


def stored(d):
    """What the database holds, read as the page reads it."""
    answer = invoke(d, "get_bootstrap_state")
    assert answer["ok"], answer
    return answer["value"]


def stored_task(d, title):
    found = [t for t in stored(d)["tasks"] if t["title"] == title]
    return found[0] if found else None


def row(d, title):
    for r in d.find_elements(By.CSS_SELECTOR, "#main-view .task-row"):
        if r.find_element(By.CSS_SELECTOR, ".task-title").text == title:
            return r
    return None


def reach_today(d):
    wait(d, lambda d: d.find_elements(By.ID, "add-bar-input") and d.find_elements(By.ID, "nav-horizon-today"), 60)
    wait(d, lambda d: d.find_element(By.ID, "nav-horizon-today").get_attribute("aria-current") == "page")


def add_task(d, text):
    box = d.find_element(By.ID, "add-bar-input")
    box.click()
    box.send_keys(text)
    box.send_keys(Keys.ENTER)


def capture_answers(d):
    answer = invoke(d, "parse_capture", {"rawText": "x", "ignoredSpans": [], "view": None, "overrides": {"set": [], "dismissed": []}})
    return answer["ok"] or NOT_AVAILABLE not in str(answer.get("error"))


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
        assert d.find_element(By.ID, "view-title").text == "Welcome to Orvane"

        # Adding: the row shows at once and the database has it.
        add_task(d, "Buy milk")
        wait(d, lambda d: row(d, "Buy milk") is not None)
        wait(d, lambda d: stored_task(d, "Buy milk") is not None)
        assert d.switch_to.active_element.get_attribute("id") == "add-bar-input", "the Add bar keeps the focus"

        # Completing, then Undo from the toast.
        row(d, "Buy milk").find_element(By.CSS_SELECTOR, "input.task-check").click()
        wait(d, lambda d: "Completed" in d.find_element(By.CSS_SELECTOR, ".toast").text)
        wait(d, lambda d: stored_task(d, "Buy milk")["status"] == "completed")
        d.find_element(By.ID, "toast-action").click()
        wait(d, lambda d: stored_task(d, "Buy milk")["status"] == "active")
        wait(d, lambda d: row(d, "Buy milk") is not None
             and not row(d, "Buy milk").find_element(By.CSS_SELECTOR, "input.task-check").is_selected())

        # Editing the title and the notes in the task's pane.
        row(d, "Buy milk").click()
        title = wait(d, lambda d: d.find_element(By.ID, "task-title-input"))
        title.send_keys(Keys.END, " and oats")
        notes = d.find_element(By.ID, "task-notes-input")
        notes.click()
        notes.send_keys("Two cartons")
        wait(d, lambda d: (stored_task(d, "Buy milk and oats") or {}).get("description") == "Two cartons")
        assert row(d, "Buy milk and oats") is not None

        # A new list, from the navigation pane.
        d.find_element(By.ID, "nav-new-list").click()
        name = wait(d, lambda d: d.find_element(By.ID, "list-name-input"))
        name.send_keys("Errands", Keys.ENTER)
        wait(d, lambda d: any(l["name"] == "Errands" for l in stored(d)["lists"]))
        wait(d, lambda d: d.find_element(By.ID, "view-title").text == "Errands")
        errands = [l for l in stored(d)["lists"] if l["name"] == "Errands"][0]

        # A group beside it.
        d.find_element(By.ID, "nav-new-group").click()
        name = wait(d, lambda d: d.find_element(By.ID, "list-name-input"))
        name.send_keys("Home things", Keys.ENTER)
        wait(d, lambda d: any(g["name"] == "Home things" for g in stored(d).get("list_groups", [])))
        wait(d, lambda d: "Home things" in d.find_element(By.ID, "nav-lists").text)

        # Moving the task to the list, from Today.
        d.find_element(By.ID, "nav-horizon-today").click()
        wait(d, lambda d: row(d, "Buy milk and oats") is not None)
        row(d, "Buy milk and oats").click()
        Select(wait(d, lambda d: d.find_element(By.ID, "task-list-input"))).select_by_visible_text("Errands")
        wait(d, lambda d: stored_task(d, "Buy milk and oats")["list_id"] == errands["id"])

        # Searching, without the accent and in another case.
        add_task(d, "Café visit")
        wait(d, lambda d: stored_task(d, "Café visit") is not None)
        search = d.find_element(By.ID, "top-nav-search-input")
        search.send_keys("CAFE")
        wait(d, lambda d: d.find_element(By.ID, "view-title").text == "Search results")
        assert row(d, "Café visit") is not None and row(d, "Buy milk and oats") is None
        search.send_keys(" nothing like it")
        wait(d, lambda d: "No matches" in d.find_element(By.ID, "main-view").text)
        search.send_keys(Keys.ESCAPE)
        wait(d, lambda d: d.find_element(By.ID, "top-nav-search-input").get_attribute("value") == "")

    with driven_program(folder) as s:
        d = s.driver
        reach_today(d)
        assert row(d, "Café visit") is not None
        assert "Errands" in d.find_element(By.ID, "nav-lists").text
        assert "Home things" in d.find_element(By.ID, "nav-lists").text
        d.find_element(By.XPATH, "//button[@data-nav-row='list'][.//span[text()='Errands']]").click()
        wait(d, lambda d: row(d, "Buy milk and oats") is not None)
        assert "Two cartons" in row(d, "Buy milk and oats").text


def test_a_sentence_in_the_add_bar_is_previewed_and_lands_in_upcoming_with_its_tag(folder):
    with driven_program(folder) as s:
        d = s.driver
        reach_today(d)
        if not capture_answers(d):
            pytest.skip("the program does not read capture sentences yet (parse_capture answers NOT_AVAILABLE)")
        box = d.find_element(By.ID, "add-bar-input")
        box.send_keys("Call the dentist tomorrow at 9 #health")
        wait(d, lambda d: d.find_elements(By.CSS_SELECTOR, "#add-bar-preview .capture-chip"))
        box.send_keys(Keys.ENTER)
        wait(d, lambda d: stored_task(d, "Call the dentist") is not None)
        task = stored_task(d, "Call the dentist")
        assert "health" in task.get("tag_names", [])
        d.find_element(By.ID, "nav-horizon-upcoming").click()
        wait(d, lambda d: row(d, "Call the dentist") is not None)
        assert "#health" in row(d, "Call the dentist").text


def test_the_quick_add_page_creates_a_task_the_main_page_shows(folder):
    with driven_program(folder) as s:
        d = s.driver
        reach_today(d)
        if not capture_answers(d):
            pytest.skip("the quick-add window needs the program's capture commands, which answer NOT_AVAILABLE yet")
        d.get("orvane://localhost/quick-add.html")
        box = wait(d, lambda d: d.find_element(By.ID, "qc-input"))
        box.send_keys("Water the plants", Keys.SHIFT, Keys.ENTER)
        wait(d, lambda d: stored_task(d, "Water the plants") is not None)
        d.get("orvane://localhost/index.html")
        reach_today(d)
        d.find_element(By.ID, "top-nav-search-input").send_keys("Water the plants")
        wait(d, lambda d: row(d, "Water the plants") is not None)
