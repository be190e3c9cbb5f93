# The offered guesses and questions of the Add bar and the quick-add window:
# a guess the program is not sure of is a "+" pill, choosing it saves it; a
# question's answer pill answers it, and the saved task holds that answer;
# a value filled in and turned down is left out of it.
from selenium.common.exceptions import StaleElementReferenceException
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

from conftest import focus, page_action, stored_task, type_keys, wait

PREVIEW = """
const box = document.getElementById('add-bar-preview');
if (!box) return null;
const words = (e) => e.textContent.replace(/[\u2068\u2069×]/g, '').trim();
const pills = (from) => Array.from(from.querySelectorAll('.capture-pill')).map((p) => ({kind: p.dataset.kind, text: words(p)}));
return {
  pills: pills(box.querySelector('.capture-preview') || document.createElement('div')),
  chips: Array.from(box.querySelectorAll('.capture-chip')).map((c) => ({kind: c.dataset.kind, text: words(c)})),
  questions: Array.from(box.querySelectorAll('.capture-question')).map((q) => ({
    prompt: words(q.querySelector('.capture-question-prompt')), options: pills(q)})),
};
"""

FIND = """
const [css, text] = arguments;
return Array.from(document.querySelectorAll('#add-bar-preview ' + css)).find((p) => p.textContent.replace(/[\\u2068\\u2069]/g, '').trim() === text) || null;
"""


def click_pill(d, css, text):
    """Clicks the pill as a mouse does; the box must keep the focus."""
    def attempt(d):
        pill = d.execute_script(FIND, css, text)
        if not pill:
            return False
        try:
            ActionChains(d).click(pill).perform()
        except StaleElementReferenceException:
            return False
        return True
    wait(d, attempt)
    return d.execute_script("return document.activeElement && document.activeElement.id === 'add-bar-input';")


def preview(d, words, drawn):
    focus(d, "add-bar-input")
    page_action(d, "const b = document.getElementById('add-bar-input'); b.value = ''; b.dispatchEvent(new Event('input', {bubbles: true}));")
    type_keys(d, words)
    return wait(d, lambda d: (lambda p: p if p and drawn(p) else None)(d.execute_script(PREVIEW)))


def test_a_guess_pill_and_a_question_pill_choose_what_is_saved(launch):
    with launch() as s:
        d = s.driver
        # "call" suggests a quick win without being sure of it; "at 8" may be morning or evening.
        shown = preview(d, "Call mum tomorrow at 8", lambda p: p["pills"] and p["questions"])
        pill = next(p for p in shown["pills"] if p["kind"] == "emotional_weight")
        assert pill["text"].startswith("+ "), pill
        label = pill["text"][2:].strip()
        question = shown["questions"][0]
        assert "8" in question["prompt"] and len(question["options"]) == 2, question
        evening = next(o["text"] for o in question["options"] if "PM" in o["text"] or "20" in o["text"])

        assert click_pill(d, ".capture-pill", pill["text"]), "the pill leaves the focus in the box"
        shown = wait(d, lambda d: (lambda p: p if not any(x["kind"] == "emotional_weight" for x in p["pills"]) else None)(
            d.execute_script(PREVIEW)))
        assert {"kind": "emotional_weight", "text": label} in shown["chips"], shown

        assert click_pill(d, ".capture-question .capture-pill", evening)
        wait(d, lambda d: not d.execute_script(PREVIEW)["questions"])
        type_keys(d, Keys.ENTER)
        task = wait(d, lambda d: stored_task(d, "Call mum"))
        assert task["emotional_weight"] == "quick_win", task
        assert (task.get("scheduled_time") or "").startswith("20:00"), task

        # A value filled in and turned down is not saved.
        preview(d, "Call dad tomorrow at 9pm", lambda p: any(c["kind"] == "reminder_at" for c in p["chips"]))
        assert click_pill(d, ".capture-chip-filled[data-kind='reminder_at'] .capture-chip-x", "×")
        wait(d, lambda d: not any(c["kind"] == "reminder_at" for c in d.execute_script(PREVIEW)["chips"]))
        type_keys(d, Keys.ENTER)
        task = wait(d, lambda d: stored_task(d, "Call dad"))
        assert task["reminder_at"] is None and (task.get("scheduled_time") or "").startswith("21:00"), task


QUICK_ADD = """
const box = document.getElementById('qc-status');
return box ? Array.from(box.querySelectorAll('.capture-pill')).map((p) => ({
  kind: p.dataset.kind, text: p.textContent.replace(/[\\u2068\\u2069]/g, '').trim(), question: !!p.closest('.capture-question')})) : null;
"""


def test_the_quick_add_window_offers_the_same_pills_and_saves_what_they_chose(launch):
    with launch() as s:
        d = s.driver
        # The quick-add page in the main window, as the window's own view shows it.
        d.get("orvane://localhost/quick-add.html")
        focus(d, "qc-input")
        type_keys(d, "Call the bank tomorrow at 9")
        pills = wait(d, lambda d: (lambda p: p if p and any(x["question"] for x in p) and any(
            x["kind"] == "emotional_weight" for x in p) else None)(d.execute_script(QUICK_ADD)))
        evening = next(x["text"] for x in pills if x["question"] and ("PM" in x["text"] or "21" in x["text"]))
        pick = "return Array.from(document.querySelectorAll('#qc-status .capture-pill')).find((p) => p.textContent.replace(/[\\u2068\\u2069]/g, '').trim() === arguments[0]) || null;"
        for text in (next(x["text"] for x in pills if x["kind"] == "emotional_weight"), evening):
            wait(d, lambda d: d.execute_script(pick, text))
            ActionChains(d).click(d.execute_script(pick, text)).perform()
            wait(d, lambda d: not d.execute_script(pick, text))
            assert d.execute_script("return document.activeElement.id;") == "qc-input"
        type_keys(d, Keys.SHIFT, Keys.ENTER, Keys.SHIFT)
        task = wait(d, lambda d: stored_task(d, "Call the bank"))
        assert task["emotional_weight"] is not None and (task.get("scheduled_time") or "").startswith("21:00"), task
