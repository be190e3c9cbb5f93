# The quick-add window in the real program, opened from the welcome window: the
# window is as tall as what it shows (its rows, the gaps and the margins),
# growing with the preview of what is typed and shrinking back, with no
# empty band under the key hints.
from selenium.common.exceptions import WebDriverException
from selenium.webdriver.support.ui import WebDriverWait

from conftest import click, invoke, page_action, wait

# What the page's rows ask for: their heights, 8 px between rows, 12 above and below, at least 84.
WANTED = """
const rows = Array.from(document.querySelectorAll('#qc-form > *')).filter((el) => el.getClientRects().length);
return Math.max(84, rows.reduce((sum, el) => sum + Math.max(el.offsetHeight, el.scrollHeight), 0) + 8 * Math.max(0, rows.length - 1) + 24);
"""
TYPE = """
const box = document.getElementById('qc-input');
box.value = arguments[0];
box.dispatchEvent(new Event('input', {bubbles: true}));
"""


def test_the_quick_add_window_is_as_tall_as_its_content(launch):
    with launch() as s:
        d = s.driver
        main = d.current_window_handle
        # The quick-add window is made once the main page has loaded.
        WebDriverWait(d, 30, 0.1).until(lambda d: len(d.window_handles) == 2)
        quick_add = next(h for h in d.window_handles if h != main)
        before = set(d.window_handles)
        click(d, "nav-welcome")
        WebDriverWait(d, 30, 0.1).until(lambda d: len(set(d.window_handles) - before) == 1)
        d.switch_to.window(next(iter(set(d.window_handles) - before)))
        # The welcome window's own way to a quick capture shows the window.
        WebDriverWait(d, 30, 0.1, ignored_exceptions=[WebDriverException]).until(
            lambda d: invoke(d, "welcome_action", {"action": "new-task"})["ok"])
        d.switch_to.window(quick_add)
        WebDriverWait(d, 30, 0.1, ignored_exceptions=[WebDriverException]).until(lambda d: d.execute_script(
            "return document.readyState === 'complete' && !!document.getElementById('qc-input');"))

        def fits(d):
            want, have = d.execute_script(WANTED), d.execute_script("return innerHeight;")
            return want == have and (want, have)

        empty = wait(d, fits, 15)[0]
        page_action(d, TYPE, "Call the plumber tomorrow at 5pm #home ~30m @Errands remind me 10 minutes before")
        wait(d, lambda d: d.execute_script("return !!document.querySelector('#qc-status .capture-chip');"), 15)
        grown = wait(d, fits, 15)[0]
        assert grown > empty, (empty, grown)
        assert d.execute_script("return innerWidth;") == 640
        page_action(d, TYPE, "")
        assert wait(d, fits, 15)[0] == empty
