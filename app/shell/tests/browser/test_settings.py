# Settings as a new user uses it, in the real program on a throw-away data
# folder: the theme and the language switch the page at once and are both
# there after a restart, and a row whose subsystem the program does not
# have yet shows the program's NOT_AVAILABLE answer in its error bar.
import os
import shutil
import tempfile

import pytest
from selenium.common.exceptions import StaleElementReferenceException
from selenium.webdriver.support.ui import WebDriverWait

from conftest import APP, driven_program, private_bus, program_env

INVOKE = """
const [command, args, done] = arguments;
window.__ORVANE_IPC__.invoke(command, args).then(
  (value) => done({ok: true, value}),
  (error) => done({ok: false, error}));
"""
NOT_AVAILABLE = "NOT_AVAILABLE"
# The rows Settings draws for subsystems of their own, and the command each asks.
PROBED_ROWS = [("account", "account_state"), ("sync", "sync_status"), ("connections", "bridge_list_clients")]


def invoke(d, command, args=None):
    return d.execute_async_script(INVOKE, command, args or {})


def not_built(d, command):
    answer = invoke(d, command)
    return not answer["ok"] and NOT_AVAILABLE in str(answer["error"])


def wait(d, what, seconds=15):
    # The page redraws from its state, so an element found a moment ago may be gone.
    return WebDriverWait(d, seconds, 0.05, ignored_exceptions=[StaleElementReferenceException]).until(lambda d: what(d))


def reach_today(d):
    wait(d, lambda d: d.execute_script(
        "const t = document.getElementById('nav-horizon-today');"
        "return !!document.getElementById('add-bar-input') && !!t && t.getAttribute('aria-current') === 'page'"
        " && !document.getElementById('splash');"), 60)


def click(d, element_id):
    wait(d, lambda d: d.execute_script(
        "const e = document.getElementById(arguments[0]); if (!e) return false; e.click(); return true;", element_id))


def choose(d, element_id, value):
    """Picks an entry of a combo box as the user's choice does: value, then change."""
    wait(d, lambda d: d.execute_script(
        "const s = document.getElementById(arguments[0]); if (!s) return false;"
        "s.value = arguments[1]; s.dispatchEvent(new Event('change', {bubbles: true})); return s.value === arguments[1];",
        element_id, value))


def text(d, element_id):
    return d.execute_script("const e = document.getElementById(arguments[0]); return e ? e.innerText : null;", element_id)


def value(d, element_id):
    return d.execute_script("const e = document.getElementById(arguments[0]); return e ? e.value : null;", element_id)


def theme(d):
    return d.execute_script("return document.documentElement.getAttribute('data-theme');")


def open_settings(d):
    click(d, "nav-settings")
    wait(d, lambda d: d.execute_script("return !!document.getElementById('settings-theme-mode');"))


@pytest.fixture(scope="module")
def folder():
    assert APP and os.access(APP, os.X_OK), "ORVANE_APP must name the built program"
    data = tempfile.mkdtemp(prefix="orvane-settings-")
    config = tempfile.mkdtemp(prefix="orvane-config-")
    try:
        with private_bus() as bus:
            yield program_env(data, config, bus)
    finally:
        shutil.rmtree(data, ignore_errors=True)
        shutil.rmtree(config, ignore_errors=True)


def test_the_theme_and_the_language_change_the_page_at_once_and_are_kept_after_a_restart(folder):
    with driven_program(folder) as s:
        d = s.driver
        reach_today(d)
        open_settings(d)
        assert text(d, "settings-title") == "Settings"
        start = "dark" if theme(d) == "light" else "light"
        choose(d, "settings-theme-mode", start)
        assert theme(d) == start, "the colours change with the choice, before anything else"
        assert d.execute_script("return localStorage.getItem('orvane-theme-mode')") == start
        assert value(d, "settings-theme-mode") == start, "the redrawn page shows the choice"
        choose(d, "settings-language", "de")
        wait(d, lambda d: text(d, "settings-title") == "Einstellungen")
        assert d.execute_script("return document.documentElement.lang") == "de"
        assert value(d, "settings-language") == "de"
        assert text(d, "settings-not-saved") is None, "the program kept the change"

    with driven_program(folder) as s:
        d = s.driver
        reach_today(d)
        assert theme(d) == start
        open_settings(d)
        assert value(d, "settings-theme-mode") == start
        assert text(d, "settings-title") == "Einstellungen"
        assert value(d, "settings-language") == "de"
        choose(d, "settings-language", "system")
        wait(d, lambda d: text(d, "settings-title") == "Settings")


def test_a_row_whose_subsystem_is_not_built_shows_the_not_available_bar(folder):
    with driven_program(folder) as s:
        d = s.driver
        reach_today(d)
        missing = [(row, command) for row, command in PROBED_ROWS if not_built(d, command)]
        if not missing:
            pytest.skip("every subsystem Settings asks about answers")
        open_settings(d)
        for row, _ in missing:
            bar = "settings-" + row + "-unavailable"
            wait(d, lambda d: text(d, bar) is not None)
            assert NOT_AVAILABLE in text(d, bar)
            assert d.execute_script("return document.getElementById(arguments[0]).getAttribute('role')", bar) == "alert"
