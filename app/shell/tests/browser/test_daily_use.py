# The page as a new user uses it, in the real program on a throw-away data
# folder: the first start reaches Today; a task is added, completed and the
# completion undone, its title and notes edited, a list and a group made, the
# task moved to the list, a search run; after a restart everything is there.
# A sentence typed in the Add bar or the quick-add window becomes a task with
# its date, time and tag.
import datetime

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

from conftest import click, focus, page_action, reach_today, row, stored, stored_task, text, type_keys, value, wait

GREETINGS = {"Welcome to Orvane", "Good morning", "Good afternoon", "Good evening"}


def add_task(d, words):
    focus(d, "add-bar-input")
    type_keys(d, words, Keys.ENTER)


def test_a_new_user_works_through_a_day_and_finds_it_all_after_a_restart(launch):
    with launch() as s:
        d = s.driver
        assert s.opened_on_today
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

    with launch() as s:
        d = s.driver
        wait(d, lambda d: row(d, "Café visit") is not None)
        assert "Errands" in text(d, "nav-lists") and "Home things" in text(d, "nav-lists")
        click(d, "nav-list-" + errands["id"])
        wait(d, lambda d: row(d, "Buy milk and oats") is not None)
        assert "Two cartons" in row(d, "Buy milk and oats")["text"]


def test_a_sentence_in_the_add_bar_is_previewed_and_lands_in_upcoming_with_its_tag(launch):
    with launch() as s:
        d = s.driver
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


def test_the_quick_add_page_creates_a_task_the_main_page_shows(launch):
    with launch() as s:
        d = s.driver
        d.get("orvane://localhost/quick-add.html")
        focus(d, "qc-input")
        ActionChains(d).send_keys("Water the plants").key_down(Keys.SHIFT).send_keys(Keys.ENTER).key_up(Keys.SHIFT).perform()
        wait(d, lambda d: stored_task(d, "Water the plants") is not None)
        d.get("orvane://localhost/index.html")
        reach_today(d)
        focus(d, "top-nav-search-input")
        type_keys(d, "Water the plants")
        wait(d, lambda d: row(d, "Water the plants") is not None)


TASK_TAB = """
const tab = Array.from(document.querySelectorAll('.tab-button')).find((b) => b.dataset.tabKey.startsWith('task:'));
return tab ? {label: tab.textContent, selected: tab.getAttribute('aria-selected') === 'true'} : null;
"""


def test_a_task_opened_in_its_own_tab_shows_its_page_and_comes_back_after_a_restart(launch):
    with launch() as s:
        d = s.driver
        add_task(d, "Plan the trip")
        wait(d, lambda d: stored_task(d, "Plan the trip") is not None)
        row(d, "Plan the trip", "open")
        click(d, "task-open-tab")
        wait(d, lambda d: d.execute_script("return !!document.getElementById('task-page') && !document.getElementById('task-pane');"))
        assert value(d, "task-title-input") == "Plan the trip"
        assert d.switch_to.active_element.get_attribute("id") == "view-title", "the focus follows to the page"
        assert d.execute_script(TASK_TAB) == {"label": "Plan the trip", "selected": True}
        focus(d, "task-notes-input")
        type_keys(d, "Book the train")
        wait(d, lambda d: (stored_task(d, "Plan the trip") or {}).get("description") == "Book the train")

    with launch(to_today=False) as s:
        d = s.driver
        wait(d, lambda d: value(d, "task-notes-input") == "Book the train")
        assert d.execute_script(TASK_TAB) == {"label": "Plan the trip", "selected": True}
        page_action(d, "document.querySelector('.tab-button[data-tab-key^=\"task:\"]').parentElement.querySelector('.tab-close').click();")
        wait(d, lambda d: d.execute_script(TASK_TAB) is None and not d.execute_script("return !!document.getElementById('task-page');"))
