# The app lock, the Recovery Kit and erasing, in the real program on a
# throw-away data folder, as a new user meets them: a passcode is created and
# the app lock turned on in Settings > Privacy & encryption, "Lock now" brings
# the lock screen, wrong passcodes are refused and then made to wait, the
# right one unlocks; a Recovery Kit is made, kept and its last group
# confirmed, and the privacy page says so; erasing everything leaves a data
# folder the next start treats as new.
import os
import shutil
import tempfile
import time

import pytest
from selenium.common.exceptions import TimeoutException, WebDriverException
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

from conftest import APP, driven_program, page_action, private_bus, program_env, scaled

INVOKE = """
const [command, args, done] = arguments;
window.__ORVANE_IPC__.invoke(command, args).then(
  (value) => done({ok: true, value}),
  (error) => done({ok: false, error}));
"""
PASSCODE = "135790"


def invoke(d, command, args=None):
    return d.execute_async_script(INVOKE, command, args or {})


def wait(d, what, seconds=15):
    # A script answered while the page redraws can fail to come back (an
    # element gone, a result the driver cannot read): it is asked again.
    return WebDriverWait(d, seconds, 0.05, ignored_exceptions=[WebDriverException]).until(lambda d: what(d))


def wait_or_show(d, what, seconds=15):
    """As wait, but a timeout says what the page shows then: the passcode
    dialog, its error and wait lines, the focused element and the lock's state."""
    try:
        return wait(d, what, seconds)
    except TimeoutException:
        shown = d.execute_script(
            "const t = (id) => { const e = document.getElementById(id); return e ? e.innerText : null; };"
            "return {dialog: !!document.getElementById('passcode-dialog-host'), error: t('passcode-error'),"
            " wait: t('passcode-wait-line'), focused: document.activeElement && document.activeElement.id,"
            " card: t('app-lock-card')};")
        raise AssertionError(f"the page shows {shown}; the lock: {invoke(d, 'app_lock_status')}") from None


def exists(d, element_id):
    return d.execute_script("return !!document.getElementById(arguments[0]);", element_id)


def text(d, element_id):
    return d.execute_script("const e = document.getElementById(arguments[0]); return e ? e.innerText : null;", element_id)


def enabled(d, element_id):
    return d.execute_script("const e = document.getElementById(arguments[0]); return !!e && !e.disabled;", element_id)


def click(d, element_id):
    wait(d, lambda d: enabled(d, element_id))
    page_action(d, "document.getElementById(arguments[0]).click();", element_id)


def type_into(d, element_id, value, enter=False):
    wait(d, lambda d: enabled(d, element_id))
    box = d.find_element(By.ID, element_id)
    box.clear()
    box.send_keys(value + (Keys.ENTER if enter else ""))


def reach_page(d):
    wait(d, lambda d: d.execute_script(
        "return !!document.getElementById('add-bar-input') && !document.getElementById('splash');"), 60)


def focused(d):
    return d.execute_script("return document.activeElement && document.activeElement.id;")


def look(d, element_id):
    return d.execute_script(
        "const s = getComputedStyle(document.getElementById(arguments[0]));"
        "return [s.backgroundColor, s.color].join(' ');", element_id)


def seconds_in(line):
    digits = "".join(ch if ch.isdigit() else " " for ch in (line or "")).split()
    return int(digits[0]) if digits else None


def wait_shown(d):
    """The shut button's text while the lock screen counts a wait down, read
    in one look so that a wait ending between two reads is not half seen."""
    return d.execute_script(
        "const b = document.getElementById('app-lock-unlock'), w = document.getElementById('app-lock-wait');"
        "return b && b.disabled && w && w.textContent.trim() ? b.textContent : null;")


def open_privacy(d):
    page_action(d, "window.openPrivacySettings();")
    wait(d, lambda d: exists(d, "settings-privacy-status") and exists(d, "settings-kit-row"))


@pytest.fixture()
def folders():
    data = tempfile.mkdtemp(prefix="orvane-safety-")
    config = tempfile.mkdtemp(prefix="orvane-config-")
    yield data, config
    shutil.rmtree(data, ignore_errors=True)
    shutil.rmtree(config, ignore_errors=True)


def test_a_passcode_locks_the_app_refuses_wrong_tries_with_a_wait_and_unlocks(folders):
    assert APP and os.access(APP, os.X_OK), "ORVANE_APP must name the built program"
    with private_bus() as bus, driven_program(program_env(*folders, bus)) as s:
        d = s.driver
        reach_page(d)
        open_privacy(d)

        wait(d, lambda d: exists(d, "passcode-card"))
        # This computer has no Windows Hello: only the passcode is offered.
        assert not exists(d, "lock-method-hello")
        assert "Windows Hello" not in d.execute_script("return document.getElementById('settings-page').innerText;")
        click(d, "passcode-create-open-card" if exists(d, "passcode-create-open-card") else "passcode-create-open")
        wait(d, lambda d: exists(d, "passcode-new"))
        wait_or_show(d, lambda d: focused(d) == "passcode-new")
        # A PIN that breaks the rules is refused at the field, before anything is sent.
        type_into(d, "passcode-new", "1234")
        type_into(d, "passcode-confirm", "1234", enter=True)
        wait(d, lambda d: (text(d, "passcode-new-error") or "").strip() != "")
        type_into(d, "passcode-new", PASSCODE)
        type_into(d, "passcode-confirm", PASSCODE, enter=True)
        wait(d, lambda d: not exists(d, "passcode-dialog-host"))
        status = invoke(d, "passcode_status")
        assert status["ok"] and status["value"]["set"] and status["value"]["kind"] == "pin", status

        # Without Windows Hello the passcode is the way in; switching to it and
        # turning the lock on each ask for it.
        wait(d, lambda d: exists(d, "lock-method-passcode"))
        if invoke(d, "app_lock_status")["value"].get("method") != "passcode":
            click(d, "lock-method-passcode")
            wait_or_show(d, lambda d: exists(d, "passcode-proof"))
            wait_or_show(d, lambda d: focused(d) == "passcode-proof")
            type_into(d, "passcode-proof", PASSCODE, enter=True)
            wait_or_show(d, lambda d: not exists(d, "passcode-dialog-host"))
        assert invoke(d, "app_lock_status")["value"]["method"] == "passcode"
        wait(d, lambda d: exists(d, "app-lock-switch"))
        if not exists(d, "app-lock-now"):
            click(d, "app-lock-switch")
            if wait_or_show(d, lambda d: exists(d, "passcode-proof") or exists(d, "app-lock-now")) and exists(d, "passcode-proof"):
                type_into(d, "passcode-proof", PASSCODE, enter=True)
        wait_or_show(d, lambda d: exists(d, "app-lock-now"))
        click(d, "app-lock-now")

        wait(d, lambda d: exists(d, "app-lock-view") and exists(d, "app-lock-passcode-input"))
        assert d.execute_script("return document.getElementById('app').innerHTML === '';"), "the page is emptied under the lock"
        wait(d, lambda d: enabled(d, "app-lock-unlock"), 30)
        open_look = look(d, "app-lock-unlock")

        # Wrong tries are refused; after a few the program makes the next one
        # wait, and the screen counts down with the field and button shut.
        # The first waits last a second or two, which a slow program's status
        # read and this test's looks can outlast: the tries go on until a wait
        # is seen, and the waits double, short of the tenth try's pause.
        waited = None
        for _ in range(8):
            wait(d, lambda d: enabled(d, "app-lock-passcode-input"), 90)
            type_into(d, "app-lock-passcode-input", "000000", enter=True)
            assert d.find_element(By.ID, "app-lock-passcode-input").get_attribute("value") == ""
            wait(d, lambda d: enabled(d, "app-lock-passcode-input") or (text(d, "app-lock-wait") or "").strip() != "", 30)
            assert "passcode" in (text(d, "app-lock-error") or ""), text(d, "app-lock-error")
            waited = wait_shown(d)
            if waited:
                break
        assert waited and any(ch.isdigit() for ch in waited), waited
        # Enter during the wait sends nothing: the field is shut, and the
        # button looks shut too.
        assert not enabled(d, "app-lock-passcode-input")
        assert look(d, "app-lock-unlock") != open_look, "the shut button looks like the open one"
        # The wait counts down, and the error line holds no count that would stand still.
        first = seconds_in(text(d, "app-lock-wait"))
        assert first is not None, text(d, "app-lock-wait")
        if first > 2:
            wait(d, lambda d: (seconds_in(text(d, "app-lock-wait")) or first) < first, 30)
        assert "Try again in" not in (text(d, "app-lock-error") or ""), text(d, "app-lock-error")

        wait(d, lambda d: enabled(d, "app-lock-passcode-input"), 90)
        type_into(d, "app-lock-passcode-input", PASSCODE, enter=True)
        wait(d, lambda d: not exists(d, "app-lock-view"))
        # Settings was in front at the lock, so the page comes back on it,
        # where no Add bar is drawn.
        wait(d, lambda d: d.execute_script("return !document.getElementById('splash');"), 60)
        assert invoke(d, "get_bootstrap_state")["ok"]
        # The Settings tab that was open before the lock is there again.
        wait(d, lambda d: exists(d, "tab-settings") and exists(d, "settings-privacy-status"), 30)


def test_a_recovery_kit_is_made_kept_and_confirmed_and_the_privacy_page_reports_it(folders):
    assert APP and os.access(APP, os.X_OK), "ORVANE_APP must name the built program"
    with private_bus() as bus, driven_program(program_env(*folders, bus)) as s:
        d = s.driver
        reach_page(d)
        open_privacy(d)
        click(d, "settings-kit-set-up")
        wait(d, lambda d: exists(d, "kit-view"))
        click(d, "kit-begin")
        wait(d, lambda d: exists(d, "kit-code"))
        code = text(d, "kit-code").strip()
        groups = code.split("-")
        assert len(groups) == 7 and all(len(g) == 4 for g in groups), code
        click(d, "kit-code-next")
        wait(d, lambda d: exists(d, "kit-print"))
        # Next refuses until the kit is kept somewhere.
        click(d, "kit-next")
        wait(d, lambda d: (text(d, "kit-error") or "").strip() != "")
        # The browser's own print sheet is not under test.
        page_action(d, "window.print = () => undefined;")
        click(d, "kit-print")
        wait(d, lambda d: exists(d, "kit-printed"))
        click(d, "kit-next")
        # Back and Confirm stand apart.
        wait(d, lambda d: exists(d, "kit-confirm"))
        apart = d.execute_script(
            "const a = document.getElementById('kit-back').getBoundingClientRect();"
            "const b = document.getElementById('kit-confirm').getBoundingClientRect();"
            "return Math.max(b.left - a.right, a.left - b.right, b.top - a.bottom, a.top - b.bottom);")
        assert apart >= 6, apart
        type_into(d, "kit-confirm-input", "ZZZZ" if groups[-1] != "ZZZZ" else "0000", enter=True)
        wait(d, lambda d: (text(d, "kit-error") or "").strip() != "")
        type_into(d, "kit-confirm-input", groups[-1].lower(), enter=True)
        wait(d, lambda d: exists(d, "kit-done"))
        assert code not in d.execute_script("return document.body.innerHTML;"), "the code is gone once confirmed"
        click(d, "kit-done")
        wait(d, lambda d: not exists(d, "kit-view"))
        open_privacy(d)
        wait(d, lambda d: exists(d, "settings-kit-new") and not exists(d, "settings-kit-set-up"))
        # What the encryption protects and what not, then where the data may go.
        counts = d.execute_script(
            "return ['settings-privacy-protects-list', 'settings-privacy-not-protects-list']"
            ".map((id) => document.querySelectorAll('#' + id + ' > li').length);")
        assert counts == [4, 5], counts
        assert exists(d, "settings-section-your-data") and exists(d, "settings-privacy-ai") and exists(d, "settings-export-card")
        unlocks = text(d, "settings-privacy-unlocks")
        assert "keyring" in unlocks or "file" in unlocks, unlocks
        status = invoke(d, "recovery_kit_status")
        assert status["ok"] and status["value"]["state"] == "verified", status
        assert code not in d.execute_script("return JSON.stringify(window.localStorage) + document.body.innerHTML;")


def test_erasing_all_data_restarts_into_a_first_start(folders):
    assert APP and os.access(APP, os.X_OK), "ORVANE_APP must name the built program"
    data, config = folders
    with private_bus() as bus:
        env = program_env(data, config, bus)
        with driven_program(env) as s:
            d = s.driver
            reach_page(d)
            type_into(d, "add-bar-input", "Water the plants", enter=True)
            wait(d, lambda d: any(t["title"] == "Water the plants" for t in invoke(d, "get_bootstrap_state")["value"]["tasks"]))
            # With the passcode as the way to prove it is the user, erasing asks for it.
            assert invoke(d, "set_passcode", {"passcode": PASSCODE})["ok"]
            assert invoke(d, "set_lock_method", {"method": "passcode", "passcode": PASSCODE})["ok"]
            page_action(d, "window.openSettings();")
            wait(d, lambda d: exists(d, "settings-title"))
            click(d, "settings-erase-open")
            wait(d, lambda d: exists(d, "erase-confirm-input"))
            type_into(d, "erase-confirm-input", "nope", enter=True)
            wait(d, lambda d: (text(d, "erase-error") or "").strip() != "")
            assert text(d, "erase-error").strip() == "Type ERASE to confirm.", "the wrong word is named, not a failed erase"
            assert os.path.exists(os.path.join(data, "orvane.db"))
            type_into(d, "erase-confirm-input", " erase ", enter=True)
            wait(d, lambda d: exists(d, "passcode-proof"), 30)
            assert os.path.exists(os.path.join(data, "orvane.db")), "nothing is erased before the passcode"
            with open(os.path.join(data, "vault.json"), "rb") as f:
                old_vault = f.read()
            type_into(d, "passcode-proof", PASSCODE, enter=True)
            wait(d, lambda d: exists(d, "erase-title") and not exists(d, "erase-confirm-input"), 60)
            assert not exists(d, "erase-cancel"), "the done screen cannot be closed"

        # The program restarts itself soon after the done screen; on a slow
        # machine that start may already have made a new vault and database.
        def old_data_gone():
            if not os.path.exists(os.path.join(data, "orvane.db")):
                return True
            try:
                with open(os.path.join(data, "vault.json"), "rb") as f:
                    return f.read() != old_vault
            except FileNotFoundError:
                return False
        deadline = time.monotonic() + scaled(30)
        while not old_data_gone() and time.monotonic() < deadline:
            time.sleep(0.1)
        assert old_data_gone(), os.listdir(data)
        # The next start is a first start: a new vault with no kit, no
        # passcode and no tasks of the old one.
        with driven_program(env) as s:
            d = s.driver
            reach_page(d)
            state = invoke(d, "get_bootstrap_state")
            assert state["ok"], state
            assert not [t for t in state["value"]["tasks"] if t["title"] == "Water the plants"]
            kit = invoke(d, "recovery_kit_status")
            assert kit["ok"] and kit["value"]["state"] == "needs_setup", kit
            passcode = invoke(d, "passcode_status")
            assert passcode["ok"] and not passcode["value"]["set"], passcode
