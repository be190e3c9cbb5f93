# Text too long to keep, as a user meets it in the real program on a
# throw-away data folder, in English and in German: a step and a list's name
# one character past what they may hold are refused, the page says how long
# they may be in the user's language, and nothing of them is stored; a title
# too long is told in the same way, never as a save Orvane will try again.
import pytest
from selenium.webdriver.common.keys import Keys

from conftest import click, driven_program, invoke, page_action, reach_today, row, stored, stored_task, text, type_keys, wait

STEP, NAME, TITLE = 10_000, 1_000, 10_000
SAID = {
    "en": ("A step can hold at most 10,000 characters.", "A list’s name can hold at most 1,000 characters.",
           "A title can hold at most 10,000 characters.", "Orvane will keep trying"),
    "de": ("Ein Schritt kann höchstens 10.000 Zeichen enthalten.",
           "Der Name einer Liste kann höchstens 1.000 Zeichen enthalten.",
           "Ein Titel kann höchstens 10.000 Zeichen enthalten.", "Orvane versucht es weiter"),
}

# Puts the text in the box as typing would, without a key press for each character.
FILL = """
const [id, text] = arguments;
const box = document.getElementById(id);
if (!box) return false;
box.focus();
box.value = text;
box.dispatchEvent(new Event('input', {bubbles: true}));
return document.activeElement === box;
"""


def toasts(d):
    return (text(d, "toast-dock") or "").replace("\u2068", "").replace("\u2069", "")


@pytest.mark.parametrize("tag", ["en", "de"])
def test_a_step_or_a_list_name_too_long_to_keep_is_refused_in_the_users_words(folder, tag):
    step_said, name_said, title_said, retry_said = SAID[tag]
    title = "Plan the move " + tag
    with driven_program(dict(folder, ORVANE_LANGUAGE=tag)) as s:
        d = s.driver
        reach_today(d)
        assert invoke(d, "save_task", {"payload": {"title": title, "horizon": "today"}})["ok"]
        page_action(d, "window.OrvanePage.loader.syncFromBackend();")
        wait(d, lambda d: row(d, title) is not None)
        row(d, title, "open")
        box = wait(d, lambda d: d.execute_script("return document.querySelector('[id^=\"new-subtask-input-\"]')?.id"))
        wait(d, lambda d: d.execute_script(FILL, box, "s" * (STEP + 1)))
        type_keys(d, Keys.ENTER)
        wait(d, lambda d: step_said in toasts(d))
        assert not stored_task(d, title)["subtasks"]

        wait(d, lambda d: d.execute_script(FILL, "task-title-input", "t" * (TITLE + 1)))
        wait(d, lambda d: title_said in toasts(d))
        assert retry_said not in toasts(d)
        assert stored_task(d, title) is not None

        click(d, "nav-new-list")
        wait(d, lambda d: d.execute_script(FILL, "list-modal-name-input", tag + "n" * NAME))
        type_keys(d, Keys.ENTER)
        wait(d, lambda d: name_said in toasts(d))
        assert max(len(l["name"]) for l in stored(d)["lists"]) < NAME
