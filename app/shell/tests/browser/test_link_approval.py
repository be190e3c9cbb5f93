# Approving a new computer in the real program against a throwaway
# orvane-server: the program is a computer of the account; a new computer
# (orvane-invoke on a folder of its own) asks to join; the main window, in
# front, asks for the eight digits the new computer shows, says it is
# linked and closes the dialog, and the new computer then syncs and is
# listed. With another of its windows in front, the request opens the
# link-request window instead, which approves with the digits, says the
# computer is linked and closes; the name the new computer gives itself
# there, with a bidi override in it, leaves the window's own words in order.
import contextlib
import os
import sys
import tempfile
import time

from selenium.common.exceptions import TimeoutException
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

from conftest import APP, click, driven_program, invoke, page_action, reach_today, server_env, wait
from reading_order import OUT_OF_ORDER, out_of_order

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "app", "server", "tests"))
sys.path.insert(0, os.path.join(ROOT, "app", "invoke", "tests"))
from server_fixture import Server  # noqa: E402
from invoke_session import Invoke  # noqa: E402

BUILD = os.environ.get("ORVANE_BUILD") or os.path.dirname(os.path.dirname(os.path.dirname(APP or "/")))
SERVER = os.path.join(BUILD, "app", "server", "orvane-server")
INVOKE = os.path.join(BUILD, "app", "invoke", "orvane-invoke")
EMAIL, PASSWORD = "lin@example.org", "correct horse 3"
NAME = "Desk abc\u202Eexe.txt"


def backend_env(srv, home):
    return {**server_env(srv), "ORVANE_SYNC": "1", "HOME": home}


def until(what, seconds=30):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        found = what()
        if found:
            return found
        time.sleep(0.2)
    return what()


def signed_in_and_syncing(d, email):
    """The program signed in to `email` with sync on and a first turn done: a computer of the account."""
    assert invoke(d, "account_sign_in", {"email": email, "password": PASSWORD})["ok"]
    invoke(d, "sync_set_enabled", {"enabled": True})
    synced = until(lambda: (r := invoke(d, "sync_now")["value"]) and r["state"] == "syncing" and r["error"] is None)
    assert synced, invoke(d, "sync_status")


@contextlib.contextmanager
def asking_computer(srv, home, email, name=None):
    """A new computer (orvane-invoke on a folder of its own) signed in and asking to join, named `name` when
    given: it and its code."""
    named = {"COMPUTERNAME": name} if name else {}
    new_env = dict(os.environ, **named, ORVANE_DATA_DIR=os.path.join(home, "desk"), XDG_CONFIG_HOME=os.path.join(home, "desk-config"),
                   ORVANE_PROTECTOR_KEY_FILE=os.path.join(home, "desk.key"),
                   DBUS_SESSION_BUS_ADDRESS="unix:path=" + os.path.join(home, "no-bus"), **backend_env(srv, home))
    os.makedirs(new_env["ORVANE_DATA_DIR"])
    desk = Invoke(INVOKE, new_env)
    try:
        assert desk.ok("account_sign_in", {"email": email, "password": PASSWORD}) == {"next": "signed_in"}
        desk.ok("sync_set_enabled", {"enabled": True})
        # Sync switched on asks for a code by itself, the one its screen shows; asking again would
        # replace that request after the other computer may have shown it.
        asked = until(lambda: ((st := desk.ok("sync_status")).get("link") or {}).get("code") and st, 30)
        yield desk, asked["link"]["code"] if asked else desk.ok("link_start")["link"]["code"]
    finally:
        desk.close()


def test_a_new_computer_is_approved_in_the_main_window(folder):
    assert os.access(SERVER, os.X_OK) and os.access(INVOKE, os.X_OK), "needs the built orvane-server and orvane-invoke"
    with tempfile.TemporaryDirectory() as home, Server(SERVER, ROOT) as srv:
        srv.sign_up(EMAIL, PASSWORD)
        env = dict(folder, **backend_env(srv, home))
        with driven_program(env) as s:
            d = s.driver
            reach_today(d)
            signed_in_and_syncing(d, EMAIL)
            with asking_computer(srv, home, EMAIL) as (desk, code):
                # The main window is in front: its page asks for the digits.
                wait(d, lambda d: d.find_elements(By.ID, "sync-link-code"), 40)
                assert d.find_element(By.ID, "sync-link-title").text.endswith("wants your tasks")
                assert d.find_element(By.ID, "sync-link-approve").get_attribute("disabled") is not None
                d.find_element(By.ID, "sync-link-code").send_keys(code[:4] + "-" + code[4:] + "x")
                wait(d, lambda d: d.find_element(By.ID, "sync-link-code").get_attribute("value") == code[:4] + " " + code[4:])
                # The linked line shows for a moment only: a busy machine may poll past it, so its
                # words are noted as it comes.
                page_action(d, "window.__linkedText = null; new MutationObserver(() => {"
                               " const e = document.getElementById('sync-link-linked');"
                               " if (e && !window.__linkedText) window.__linkedText = e.innerText; })"
                               ".observe(document.body, {childList: true, subtree: true, characterData: true});")
                # Approve is offered once the digits are read as a whole code.
                wait(d, lambda d: d.find_element(By.ID, "sync-link-approve").get_attribute("disabled") is None)
                d.find_element(By.ID, "sync-link-approve").click()
                try:
                    wait(d, lambda d: d.execute_script("return window.__linkedText;"), 60)
                except TimeoutException:
                    raise AssertionError("no linked line; the dialog shows: " + d.execute_script(
                        "const e = document.getElementById('sync-link-dialog'); return e ? e.innerText : 'no dialog';"))
                assert "is linked" in d.execute_script("return window.__linkedText;")
                wait(d, lambda d: not d.find_elements(By.ID, "sync-link-dialog"), 10)
                linked = until(lambda: (st := desk.ok("sync_status"))["state"] == "syncing" and st["error"] is None and st, 40)
                assert linked, desk.ok("sync_status")
                both = until(lambda: len(invoke(d, "sync_now")["value"]["devices"]) == 2, 20)
                assert both, invoke(d, "sync_status")


# Notes the link window's linked line in the program's storage, which outlives the window.
NOTE_LINKED = """
const outOfOrder = function () {""" + OUT_OF_ORDER + """};
const names = arguments[0];
localStorage.removeItem('test-linked-view');
const note = () => {
  if (document.body.dataset.view !== 'linked' || localStorage.getItem('test-linked-view')) return;
  localStorage.setItem('test-linked-view', JSON.stringify({
    text: document.getElementById('lr-hint').innerText, faults: outOfOrder('#lr-hint', names)}));
};
new MutationObserver(note).observe(document.body, {attributes: true, childList: true, subtree: true, characterData: true});
"""


def test_the_link_request_window_approves_while_another_window_is_in_front(folder):
    assert os.access(SERVER, os.X_OK) and os.access(INVOKE, os.X_OK), "needs the built orvane-server and orvane-invoke"
    email = "win@example.org"
    with tempfile.TemporaryDirectory() as home, Server(SERVER, ROOT) as srv:
        srv.sign_up(email, PASSWORD)
        env = dict(folder, **backend_env(srv, home))
        with driven_program(env) as s:
            d = s.driver
            reach_today(d)
            main = d.current_window_handle
            signed_in_and_syncing(d, email)
            # The welcome window takes the front from the main window.
            WebDriverWait(d, 30, 0.1).until(lambda d: len(d.window_handles) == 2)
            before = set(d.window_handles)
            click(d, "nav-welcome")
            WebDriverWait(d, 30, 0.1).until(lambda d: len(set(d.window_handles) - before) == 1)
            d.switch_to.window(next(iter(set(d.window_handles) - before)))
            wait(d, lambda d: d.execute_script("return document.hasFocus();"))
            opened = set(d.window_handles)

            # The new computer names itself with an override: it turns its own name round, not the window's words.
            with asking_computer(srv, home, email, NAME) as (desk, code):
                WebDriverWait(d, 40, 0.2).until(lambda d: len(set(d.window_handles) - opened) == 1)
                prompt = next(iter(set(d.window_handles) - opened))
                d.switch_to.window(prompt)
                assert d.current_url.startswith("orvane://localhost/link-request.html")
                wait(d, lambda d: d.find_elements(By.ID, "lr-code"), 30)
                assert d.find_element(By.ID, "lr-title").text.endswith("wants your tasks"), d.find_element(By.ID, "lr-title").text
                assert out_of_order(d, "#lr-title", [NAME]) == []
                # The window may call only its own commands.
                assert not invoke(d, "update_status")["ok"]
                d.find_element(By.ID, "lr-code").send_keys(code)
                wait(d, lambda d: d.find_element(By.ID, "lr-code").get_attribute("value") == code[:4] + " " + code[4:])
                # The linked line shows a moment before the window closes, which a busy machine may
                # poll past: where its words went is noted as it comes, where the main window reads it.
                page_action(d, NOTE_LINKED, [NAME])
                wait(d, lambda d: d.find_element(By.ID, "lr-link").get_attribute("disabled") is None)
                d.find_element(By.ID, "lr-link").click()
                WebDriverWait(d, 60, 0.2).until(lambda d: prompt not in d.window_handles)
                d.switch_to.window(main)
                # Another window's storage reaches this one a moment after it is written.
                linked = until(lambda: d.execute_script("return JSON.parse(localStorage.getItem('test-linked-view'));"), 10)
                assert linked, "the window closed without showing that the computer is linked"
                assert "is linked" in linked["text"]
                assert linked["faults"] == []
                linked = until(lambda: (st := desk.ok("sync_status"))["state"] == "syncing" and st["error"] is None and st, 40)
                assert linked, desk.ok("sync_status")
