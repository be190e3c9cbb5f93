# The app lock in the real program, as a user meets it: a passcode is set
# and the lock switched on (through the page's bridge, as the settings page
# will), the app is locked, the page clears itself and every call for the
# user's work is refused; a wrong passcode keeps it locked, the right one
# unlocks it and the task added before is there again. The lock screen keeps
# the keyboard: Tab and Shift+Tab go round its controls from wherever the
# focus fell; its switch and its "Lock after" box in Settings name themselves.
from selenium.common.exceptions import StaleElementReferenceException
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

from conftest import page_action

INVOKE = """
const [command, args, done] = arguments;
window.__ORVANE_IPC__.invoke(command, args).then(
  (value) => done({ok: true, value}),
  (error) => done({ok: false, error}));
"""
PASSCODE = "24681357"
TITLE = "Call the plumber"


def invoke(d, command, args=None):
    return d.execute_async_script(INVOKE, command, args or {})


def answered(d, command, args=None):
    answer = invoke(d, command, args)
    assert answer["ok"], (command, answer)
    return answer["value"]


def wait(d, what, seconds=15):
    return WebDriverWait(d, seconds, 0.05, ignored_exceptions=[StaleElementReferenceException]).until(
        lambda d: what(d))


def page_ready(d):
    wait(d, lambda d: d.execute_script(
        "const t = document.getElementById('nav-horizon-today');"
        "return !!document.getElementById('add-bar-input') && !!t && t.getAttribute('aria-current') === 'page'"
        " && !document.getElementById('splash');"), 60)


def add_task(d, title):
    wait(d, lambda d: d.execute_script(
        "const e = document.getElementById('add-bar-input'); if (e) e.focus(); return document.activeElement === e;"))
    ActionChains(d).send_keys(title, Keys.ENTER).perform()


def row_shown(d, title):
    return d.execute_script(
        "return Array.from(document.querySelectorAll('#main-view .task-row .task-title'))"
        ".some((e) => e.textContent === arguments[0]);", title)


def stored_titles(d):
    return [t["title"] for t in answered(d, "get_bootstrap_state")["tasks"]]


def page_locked(d):
    return d.execute_script("const a = document.getElementById('app'); return !!a && a.hasAttribute('inert');")


def test_a_locked_app_refuses_until_the_passcode_unlocks_it(session):
    d = session.driver
    page_ready(d)
    add_task(d, TITLE)
    wait(d, lambda d: TITLE in stored_titles(d))

    assert answered(d, "set_passcode", {"passcode": PASSCODE})["set"] is True
    on = answered(d, "set_app_lock", {"mode": "hello", "idleMinutes": 5, "passcode": PASSCODE})
    assert on["mode"] == "hello" and on["locked"] is False and on["method"] == "passcode"

    assert answered(d, "lock_app_now")["locked"] is True
    wait(d, page_locked)
    assert not row_shown(d, TITLE), "the page cleared what it showed"
    refused = invoke(d, "get_bootstrap_state")
    assert not refused["ok"] and "ORVANE_UI_LOCKED" in str(refused["error"]), refused
    assert answered(d, "app_lock_status")["locked"] is True

    wrong = invoke(d, "unlock_app_with_passcode", {"passcode": "11113333"})
    assert not wrong["ok"], wrong
    assert not invoke(d, "get_bootstrap_state")["ok"]

    assert answered(d, "unlock_app_with_passcode", {"passcode": PASSCODE})["locked"] is False
    wait(d, lambda d: not page_locked(d))
    assert TITLE in stored_titles(d)
    wait(d, lambda d: row_shown(d, TITLE))


FOCUSED = "const e = document.activeElement; return e === document.body ? 'body' : e.id || e.tagName;"


def tab_stops(d, back, count):
    """Where the focus lands on each of `count` Tab (or Shift+Tab) presses."""
    stops = []
    for _ in range(count):
        keys = ActionChains(d)
        keys = keys.key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT) if back else keys.send_keys(Keys.TAB)
        keys.perform()
        stops.append(d.execute_script(FOCUSED))
    return stops


def test_the_lock_screen_is_reached_with_tab_after_a_click_on_its_background(session):
    d = session.driver
    page_ready(d)
    if not answered(d, "passcode_status")["set"]:
        answered(d, "set_passcode", {"passcode": PASSCODE})
    if answered(d, "app_lock_status")["mode"] != "hello":
        answered(d, "set_app_lock", {"mode": "hello", "idleMinutes": 5, "passcode": PASSCODE})
    assert answered(d, "lock_app_now")["locked"] is True
    wait(d, page_locked)
    wait(d, lambda d: d.execute_script("return !!document.getElementById('app-lock-use-code');"))
    controls = ["app-lock-passcode-input", "app-lock-unlock", "app-lock-use-code"]
    for back in (False, True):
        # A click on the screen's background leaves the focus on the page body.
        view = d.find_element("id", "app-lock-view")
        ActionChains(d).move_to_element_with_offset(view, 4 - view.rect["width"] // 2, 4 - view.rect["height"] // 2).click().perform()
        wait(d, lambda d: d.execute_script("return document.activeElement === document.body;"))
        stops = tab_stops(d, back, len(controls) + 1)
        # Every stop is a control of the lock screen, each reached, and Tab goes round them.
        assert set(stops) == set(controls), (back, stops)
        assert stops[0] == (controls[-1] if back else controls[0]) and stops[-1] == stops[0], (back, stops)
    # Typing still reaches the field, and Enter unlocks.
    page_action(d, "document.getElementById('app-lock-passcode-input').focus();")
    ActionChains(d).send_keys(PASSCODE, Keys.ENTER).perform()
    wait(d, lambda d: not page_locked(d), 30)


NAMES = """
const name = (id) => { const e = document.getElementById(id); if (!e) return null;
  const by = e.getAttribute('aria-labelledby'); const l = by && document.getElementById(by);
  return l ? l.textContent.replace(/[\\u2068\\u2069]/g, '').trim() : ''; };
return [name('app-lock-switch'), name('app-lock-idle')];
"""


def test_the_app_locks_switch_and_its_lock_after_box_name_themselves_in_each_language(session):
    d = session.driver
    page_ready(d)
    if not answered(d, "passcode_status")["set"]:
        answered(d, "set_passcode", {"passcode": PASSCODE})
    if answered(d, "app_lock_status")["mode"] != "hello":
        answered(d, "set_app_lock", {"mode": "hello", "idleMinutes": 5, "passcode": PASSCODE})
    page_action(d, "window.openPrivacySettings();")
    unnamed = {}
    for tag in ["en", "fr", "de", "es", "pt-BR"]:
        d.execute_async_script("const [tag, done] = arguments; I18n.setLocale({ui_locale: tag}).then(() => done());", tag)
        page_action(d, "window.OrvanePage.drawNow();")
        names = wait(d, lambda d: (lambda n: n if n[0] is not None and n[1] is not None else None)(d.execute_script(NAMES)))
        own = d.execute_script("return [I18n.tPlain('app-lock-name'), I18n.tPlain('app-lock-after')];")
        if names != own:
            unnamed[tag] = names
    d.execute_async_script("const done = arguments[0]; I18n.setLocale({ui_locale: 'en'}).then(() => done());")
    assert unnamed == {}, unnamed
