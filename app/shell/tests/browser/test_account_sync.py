# The account and sync screens in two real programs on two data folders of
# one vault against a running orvane-server: the first signs up on the page,
# its name left out, with the code from the server's mail folder (every
# disabled button looking it) and switches sync on; the
# second (a data folder of its own) signs in and is linked by the eight
# digits it shows, typed in the first's approval dialog; a task
# added on one appears on the other without a reload; a title edited on both
# is settled in the two-versions rows; the first removes the second from its
# computers list.
import contextlib
import os
import shutil
import sys
import tempfile

import pytest

from selenium.common.exceptions import TimeoutException
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from conftest import (APP, click, driven_program, focus, invoke, page_action, private_bus, program_env,
                      reach_today, row, server_env, stored, type_keys, wait)

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", "..", "..", ".."))
BUILD = os.path.abspath(os.path.join(os.path.dirname(APP or "."), "..", ".."))
SERVER = os.path.join(BUILD, "app", "server", "orvane-server")
TOOL = os.path.join(BUILD, "app", "invoke", "orvane-invoke")
sys.path.insert(0, os.path.join(ROOT, "app", "server", "tests"))
sys.path.insert(0, os.path.join(ROOT, "app", "invoke", "tests"))
from server_fixture import Server  # noqa: E402

EMAIL, PASSWORD = "grace@example.org", "a long password 7"

FILL = """
const [id, text] = arguments;
const el = document.getElementById(id);
if (!el) return false;
el.value = text;
el.dispatchEvent(new Event('input', {bubbles: true}));
return true;
"""
# The disabled buttons that look as they would enabled: each is drawn enabled a moment to compare.
LOOKS_ENABLED = """
const same = [];
for (const b of document.querySelectorAll('.button:disabled')) {
  b.style.transition = 'none';
  const look = () => { const c = getComputedStyle(b); return [c.backgroundColor, c.color, c.opacity].join(); };
  const off = look();
  b.disabled = false;
  const on = look();
  b.disabled = true;
  b.style.transition = '';
  if (off === on) same.push(b.id || b.textContent.trim());
}
return same;
"""
STEP = "const f = document.getElementById('account-form'); return f ? f.getAttribute('data-step') : null;"
SYNC = "return window.OrvanePage.state.sync;"


def fill(d, element_id, text):
    wait(d, lambda d: d.execute_script(FILL, element_id, text))


def enabled(d, element_id):
    return d.execute_script("const e = document.getElementById(arguments[0]); return !!e && !e.disabled;", element_id)


def press(d, element_id):
    # Sync now gives way to the catching-up card while a first pull runs, which a loaded machine
    # can stretch past the usual wait.
    wait(d, lambda d: enabled(d, element_id), 120)
    click(d, element_id)


def sync_state(d):
    return d.execute_script(SYNC) or {}


def open_sync(d):
    page_action(d, "window.openSettingsSub('sync');")
    wait(d, lambda d: d.execute_script("return !!document.getElementById('settings-sync-default');"))


def switch_sync(d, on):
    """Turns the switch of Settings › Sync as the user does; waits for the answer."""
    open_sync(d)
    wait(d, lambda d: enabled(d, "settings-sync-enabled"), 60)
    if d.execute_script("return document.getElementById('settings-sync-enabled').checked;") != on:
        click(d, "settings-sync-enabled")
    wait(d, lambda d: (sync_state(d).get("state") == "off") != on and d.execute_script("return !window.OrvanePage.state.syncBusy;"), 90)


def sync_now(d):
    """Sync now, until nothing waits to be sent."""
    open_sync(d)
    for _ in range(10):
        press(d, "settings-sync-now")
        wait(d, lambda d: d.execute_script("return !window.OrvanePage.state.syncBusy;"), 90)
        status = sync_state(d)
        if status.get("error") is None and status.get("pending") == 0:
            return status
    return status


def edit_title(d, task_id, title):
    """A title typed in and saved, as the task pane saves it."""
    [task] = [t for t in stored(d)["tasks"] if t["id"] == task_id]
    payload = {"id": task_id, "title": title, "horizon": task.get("horizon") or "today", "description": task.get("description") or "",
               "tag_names": task.get("tag_names") or [], "is_pinned": bool(task.get("is_pinned")), "is_urgent_alarm": bool(task.get("is_urgent_alarm"))}
    answer = invoke(d, "save_task", {"payload": payload})
    assert answer["ok"], answer


@pytest.fixture(scope="module")
def world():
    assert os.access(SERVER, os.X_OK) and os.access(TOOL, os.X_OK), (SERVER, TOOL)
    home = tempfile.mkdtemp(prefix="orvane-acct-")
    try:
        with Server(SERVER, ROOT) as srv, private_bus() as bus1, private_bus() as bus2:
            backend = {**server_env(srv), "ORVANE_SYNC": "1"}
            envs = []
            for name, bus in (("first", bus1), ("second", bus2)):
                env = dict(program_env(os.path.join(home, name), os.path.join(home, name + "-config"), bus), **backend)
                env["HOME"] = home
                envs.append(env)
            first, second = envs
            for env in envs:
                os.makedirs(env["ORVANE_DATA_DIR"])
            yield srv, first, second
    finally:
        shutil.rmtree(home, ignore_errors=True)


def test_two_computers_sign_up_sync_settle_and_remove(world):
    srv, first_env, second_env = world
    with contextlib.ExitStack() as stack:
        one = stack.enter_context(driven_program(first_env)).driver
        reach_today(one)

        # Sign up from Settings › Account: the panel, then the account screen.
        page_action(one, "window.openSettings();")
        press(one, "settings-account-open")
        press(one, "account-panel-sign-in")
        wait(one, lambda d: d.execute_script(STEP) == "signUp")
        fill(one, "account-f-email", EMAIL)
        fill(one, "account-f-newPassword", "short")
        click(one, "account-f-agree")
        assert not enabled(one, "account-main"), "a password under 8 characters keeps Create account off"
        assert one.execute_script(LOOKS_ENABLED) == [], "a button that does nothing looks it"
        # The name may stay empty.
        fill(one, "account-f-newPassword", PASSWORD)
        press(one, "account-main")
        wait(one, lambda d: d.execute_script(STEP) == "code", 60)
        assert EMAIL in one.execute_script("return document.getElementById('account-info').textContent;")
        fill(one, "account-f-code", " ".join(srv.take_code(EMAIL)))
        press(one, "account-main")
        wait(one, lambda d: d.execute_script(STEP) is None, 60)
        assert one.execute_script("return window.OrvaneAccount.signedIn && window.OrvaneAccount.email;") == EMAIL
        page_action(one, "window.openSettings();")
        wait(one, lambda d: d_text(d, "settings-account-card"))
        assert f"Signed in as {EMAIL}" in d_text(one, "settings-account-card"), d_text(one, "settings-account-card")
        assert "Sign in to sync" not in d_text(one, "settings-account-card")

        switch_sync(one, True)
        assert sync_now(one)["state"] == "syncing"

        # The second computer signs in to the same account and syncs.
        two = stack.enter_context(driven_program(second_env)).driver
        reach_today(two)
        page_action(two, "window.OrvaneAccount.openSignIn();")
        wait(two, lambda d: d.execute_script(STEP) == "signUp")
        click(two, "account-go-sign-in")
        wait(two, lambda d: d.execute_script(STEP) == "signIn")
        fill(two, "account-f-email", EMAIL)
        fill(two, "account-f-password", "not it at all")
        press(two, "account-main")
        wait(two, lambda d: d.execute_script("return !!document.getElementById('account-error');"), 60)
        assert d_text(two, "account-error"), "a wrong password is said on the step"
        fill(two, "account-f-password", PASSWORD)
        # Enter in a field presses the step's main button.
        focus(two, "account-f-password")
        type_keys(two, Keys.ENTER)
        wait(two, lambda d: d.execute_script(STEP) is None, 60)
        switch_sync(two, True)

        # A new computer of the account is linked: it shows eight digits, typed on the first.
        wait(two, lambda d: sync_state(d).get("state") == "linking", 60)
        open_sync(two)
        # Sync switched on asks for a code by itself; asking for another would replace that request
        # after the first computer may have shown it.
        own = lambda d: d_text(d, "sync-link-own-code").replace(" ", "")
        try:
            digits = wait(two, own, 60)
        except TimeoutException:
            press(two, "sync-link-start")
            digits = wait(two, own, 60)
        assert len(digits) == 8 and digits.isdigit(), digits
        wait(one, lambda d: d.find_elements(By.ID, "sync-link-code"), 60)
        one.find_element(By.ID, "sync-link-code").send_keys(digits)
        # The "linked" line shows for a moment only: a busy machine may poll past it, so its coming is noted.
        page_action(one, "window.__linkedSeen = false; new MutationObserver(() => {"
                           " if (document.getElementById('sync-link-linked')) window.__linkedSeen = true; })"
                           ".observe(document.body, {childList: true, subtree: true});")
        press(one, "sync-link-approve")
        wait(one, lambda d: d.execute_script("return window.__linkedSeen === true;"), 120)
        wait(two, lambda d: sync_state(d).get("state") == "syncing", 90)
        # The first turns after linking may still be catching up before the computers are listed.
        wait(two, lambda d: sorted(x["this"] for x in sync_now(d)["devices"]) == [False, True], 120)
        assert sync_now(two)["state"] == "syncing"

        # A task added on the first shows on the second without a reload.
        page_action(one, "window.selectHorizon('today');")
        fill(one, "add-bar-input", "Call the bank")
        page_action(one, "document.getElementById('add-bar-submit').click();")
        wait(one, lambda d: row(d, "Call the bank"))
        page_action(two, "window.selectHorizon('today');")
        marker = two.execute_script("window.__notReloaded = true; return true;")
        sync_now(one)
        wait(two, lambda d: row(d, "Call the bank"), 120)
        assert two.execute_script("return window.__notReloaded === true;") and marker

        # The same title edited on both: the second settles it in the two-versions rows.
        [task] = [t for t in stored(one)["tasks"] if t["title"] == "Call the bank"]
        # The second edits before the first's change goes out, so neither has seen the other's:
        # a turn of the second still running as it is switched off cannot pull the first's edit
        # in ahead of its own.
        switch_sync(two, False)
        edit_title(two, task["id"], "Call the bank today")
        edit_title(one, task["id"], "Call the bank at nine")
        sync_now(one)
        switch_sync(two, True)
        sync_now(two)
        open_sync(two)
        # Read again until the pull has recorded the two versions, as reopening the screen would.
        wait(two, lambda d: d.execute_script(
            "window.loadConflicts(); return !!document.getElementById('settings-sync-conflicts');"), 120)
        press(two, "settings-sync-conflicts-toggle")
        pair = d_text(two, "settings-sync-conflict-0")
        assert "Call the bank today" in pair and "Call the bank at nine" in pair, pair
        press(two, "settings-sync-conflict-0-keep_other")
        wait(two, lambda d: not d.execute_script("return !!document.getElementById('settings-sync-conflicts');"), 60)

        def settled(d):
            sync_now(d)
            return [t["title"] for t in stored(d)["tasks"] if t["id"] == task["id"]] == ["Call the bank at nine"]
        wait(two, settled, 120)
        wait(one, settled, 120)

        # The first removes the second from its computers.
        status = sync_now(one)
        assert len(status["devices"]) == 2, status
        at = [i for i, x in enumerate(status["devices"]) if not x["this"]][0]
        press(one, f"settings-sync-remove-{at}")
        press(one, "settings-sync-remove-confirm")
        wait(one, lambda d: not d.execute_script("return !!document.getElementById('settings-sync-remove-dialog');"), 60)
        removed = [x for x in sync_state(one)["devices"] if not x["this"]]
        assert [x["revoked"] for x in removed] == [True], removed
        assert not one.execute_script(f"return !!document.getElementById('settings-sync-remove-{at}');")
        assert "Removed" in d_text(one, "settings-page")


def d_text(d, element_id):
    return d.execute_script("const e = document.getElementById(arguments[0]); return e ? e.textContent : '';", element_id)
