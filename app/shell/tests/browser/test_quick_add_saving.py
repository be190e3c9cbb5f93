# The quick-add window in the real program, as the shortcut shows it: what
# is typed while a save runs stays in the box as the next capture, whether
# the window stays (Shift+Enter) or hides (Enter); a window that gets the
# focus back with an empty box shows the hint, not the last save's message.
from selenium.common.exceptions import WebDriverException
from selenium.webdriver.support.ui import WebDriverWait

from conftest import page_action, stored_task, wait

TYPE = """
const box = document.getElementById('qc-input');
box.value = arguments[0];
box.dispatchEvent(new Event('input', {bubbles: true}));
"""
# A save, then more typed at once: the answer can only come after it.
SAVE_THEN_TYPE = """
const [keep, more] = arguments;
window.handleQuickAdd(keep);
const box = document.getElementById('qc-input');
box.value = more;
box.dispatchEvent(new Event('input', {bubbles: true}));
"""
STATUS = "const s = document.getElementById('qc-status'); return s ? s.textContent.replace(/[\\u2068\\u2069]/g, '') : '';"
BOX = "return document.getElementById('qc-input').value;"


def quick_add_window(d):
    """Switches to the quick-add window once the program has made it and its page is up."""
    main = d.current_window_handle
    WebDriverWait(d, 30, 0.1).until(lambda d: len(d.window_handles) == 2)
    d.switch_to.window(next(h for h in d.window_handles if h != main))
    WebDriverWait(d, 30, 0.1, ignored_exceptions=[WebDriverException]).until(lambda d: d.execute_script(
        "return document.readyState === 'complete' && !!document.getElementById('qc-input');"))
    return main


def test_what_is_typed_during_a_save_is_the_next_capture_and_the_focus_brings_the_hint_back(launch):
    with launch() as s:
        d = s.driver
        main = quick_add_window(d)

        def saved(title):
            here = d.current_window_handle
            d.switch_to.window(main)
            try:
                return stored_task(d, title)
            finally:
                d.switch_to.window(here)

        # Shift+Enter: the window stays, says what was saved, and keeps what came after.
        page_action(d, TYPE, "Water the ferns")
        page_action(d, SAVE_THEN_TYPE, True, "Water the cactus")
        wait(d, lambda d: "Water the ferns" in d.execute_script(STATUS), 30)
        assert d.execute_script(BOX) == "Water the cactus"
        assert wait(d, lambda d: saved("Water the ferns"), 30)
        assert saved("Water the cactus") is None

        # The focus back with the box emptied: the hint, not the save's message.
        page_action(d, TYPE, "")
        page_action(d, "document.getElementById('qc-status').innerHTML = 'Saved a while ago';")
        page_action(d, "window.dispatchEvent(new Event('focus'));")
        wait(d, lambda d: d.execute_script("return !!document.querySelector('#qc-status .qc-hint');"), 30)

        # Enter: the window hides once saved; the new text waits in the box for its next opening.
        page_action(d, TYPE, "Buy milk")
        page_action(d, SAVE_THEN_TYPE, False, "Buy bread")
        assert wait(d, lambda d: saved("Buy milk"), 30)
        wait(d, lambda d: d.execute_script("return document.visibilityState === 'hidden';"), 30)
        assert d.execute_script(BOX) == "Buy bread"
        assert saved("Buy bread") is None
