# Login keyrings that do not answer. One that takes every call and never
# answers (one stuck on a prompt nobody sees): the program signs up against a
# running orvane-server, keeps the sign-in in its private file, and asks the
# keyring once a start, whichever of its stores asks first, saying so once in
# its log; quit by SIGTERM while the vault's start waits on it, it exits 0
# within the quit's own wait. One that answers until it stops answering for
# the sign-in: quit while the sync engine's turn waits on it, the program
# exits 0 within the quit's own wait and says in its log what was still
# running; the next start is still signed in; an erase while it did not
# answer leaves its keyring entry for the next start that it answers, which
# removes it, and the windows' kept places go with the rest. One that holds
# the wrapping key and is locked at the start: the screen that says the key
# did not answer, whose Try again asks the keyring again each time, and opens
# the tasks once it answers. One that is locked with the key behind the lock:
# the start asks it to unlock, and its prompt, unanswered, outlives the
# start's wait: the same screen shows, the prompt stays open, and its answer
# opens the tasks, with or without a Try again in between. One that is locked
# as a login keyring read from disk (it shows nothing) and would die on a
# dismissed prompt: the same screen, never the Recovery Kit's, whose Try
# again asks it to unlock and leaves the prompt open past its wait, then
# reaches the keyring that came up in its place and opens the tasks once its
# prompt is answered. One with no login keyring, as in a new session: making
# one is offered once, and again only after one has appeared.
import contextlib
import datetime
import glob
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

import pytest
from selenium.webdriver.common.by import By

from conftest import (APP, driven_program, end_program, invoke, private_bus, program_env, reach_today,
                      running, scaled, server_env, wait)

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", "..", "..", ".."))
BUILD = os.path.abspath(os.path.join(os.path.dirname(APP or "."), "..", ".."))
SERVER = os.path.join(BUILD, "app", "server", "orvane-server")
KEYRING = os.path.join(BUILD, "app", "invoke", "orvane-silent-keyring")
sys.path.insert(0, os.path.join(ROOT, "app", "server", "tests"))
from server_fixture import Server  # noqa: E402

EMAIL, PASSWORD = "ada@example.org", "a long password 8"
SCREEN_UP = "return !!document.getElementById('vault-retry') && !document.getElementById('splash');"
TASKS_UP = "return !!document.getElementById('add-bar-input') && !document.getElementById('vault-view');"
TITLE = "return document.getElementById('vault-title')?.textContent;"
UNANSWERED = "The key to your tasks didn\u2019t answer"


class SilentKeyring:
    """The stand-in keyring on `bus` (a working one with `keep`); the calls it was sent and what it
    kept and let go, as it prints them."""

    def __init__(self, bus, keep=False, args=()):
        self.proc = subprocess.Popen([KEYRING] + (["--keep"] if keep else []) + list(args),
                                     env=dict(os.environ, DBUS_SESSION_BUS_ADDRESS=bus),
                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        assert self.proc.stdout.readline().strip() == "ready"
        self.calls = []
        self.reader = threading.Thread(target=self.read, daemon=True)
        self.reader.start()

    def read(self):
        for line in self.proc.stdout:
            self.calls.append(line.strip())

    def tell(self, command):
        """Sends `command` to a kept keyring and waits until it was taken."""
        self.proc.stdin.write(command + "\n")
        self.proc.stdin.flush()
        give_up = time.monotonic() + scaled(30)
        while f"done {command}" not in self.calls:
            assert time.monotonic() < give_up, self.calls[-20:]
            time.sleep(0.02)

    def close(self):
        if self.proc.poll() is not None:
            return
        self.proc.terminate()
        self.proc.wait(timeout=scaled(10))


def log_text(data):
    return "".join(open(f, errors="replace").read() for f in sorted(glob.glob(os.path.join(data, "logs", "*.log"))))


def unanswered_lines(data):
    return [line for line in log_text(data).splitlines() if "keyring did not answer" in line]


def wait_until(what, seconds, why=""):
    give_up = time.monotonic() + scaled(seconds)
    while not what():
        assert time.monotonic() < give_up, why() if callable(why) else why
        time.sleep(0.05)


@contextlib.contextmanager
def keyring_world(keep=False, own_data_folder=True, args=()):
    """A server, a private bus with the stand-in keyring, and the program's environment on a home of
    the test's own; without `own_data_folder` the program keeps its data where a user's run does."""
    assert os.access(SERVER, os.X_OK) and os.access(KEYRING, os.X_OK), (SERVER, KEYRING)
    home = tempfile.mkdtemp(prefix="orvane-silent-keyring-")
    try:
        with Server(SERVER, ROOT) as srv, private_bus() as bus:
            keyring = SilentKeyring(bus, keep, args)
            try:
                env = dict(program_env(os.path.join(home, "data"), os.path.join(home, "config"), bus),
                           HOME=home, **server_env(srv))
                if own_data_folder:
                    os.makedirs(env["ORVANE_DATA_DIR"])
                else:
                    del env["ORVANE_DATA_DIR"]
                    env["XDG_DATA_HOME"] = os.path.join(home, "share")
                yield srv, keyring, env
            finally:
                keyring.close()
    finally:
        shutil.rmtree(home, ignore_errors=True)


def sign_up(d, srv, email):
    d.set_script_timeout(scaled(120))
    reach_today(d)
    signup = {"email": email, "password": PASSWORD, "fullName": "Ada", "marketing": False}
    assert invoke(d, "account_sign_up", signup) == {"ok": True, "value": {"next": "code"}}
    code = "".join(srv.take_code(email))
    answer = invoke(d, "account_verify_code", {"email": email, "code": code, "kind": "signup"})
    assert answer["ok"] and answer["value"]["next"] == "signed_in", answer


def signed_in(d):
    d.set_script_timeout(scaled(120))
    reach_today(d)
    state = invoke(d, "account_state")
    assert state["ok"], state
    return state["value"]["signedIn"]


def test_a_keyring_that_never_answers_is_asked_once_a_start_and_keeps_no_sign_in():
    with keyring_world() as (srv, keyring, env):
        data = env["ORVANE_DATA_DIR"]
        kept = os.path.join(env["XDG_CONFIG_HOME"], "com.orvane.todo", "credentials", "account-refresh-token")

        with driven_program(env) as s:
            sign_up(s.driver, srv, EMAIL)
            # The wrapping key's lookup went unanswered at the start: the sign-in went to the private
            # file at once, without asking the keyring again.
            wait(s.driver, lambda d: os.path.exists(kept), 60)
            assert oct(os.stat(kept).st_mode & 0o777) == "0o600"
        looked = [c for c in keyring.calls if c.startswith("call SearchItems") and "user-protection" in c]
        assert len(looked) == 1, keyring.calls
        assert not [c for c in keyring.calls if "account-refresh-token" in c], keyring.calls
        lines = unanswered_lines(data)
        assert len(lines) == 1 and 'step="lookup"' in lines[0] and "wrapping key" in lines[0], lines

        # Started again, signed in: one call, one wait and one line again.
        asked = len(keyring.calls)
        with driven_program(env) as s:
            assert signed_in(s.driver)
        since = keyring.calls[asked:]
        assert len([c for c in since if c.startswith("call SearchItems")]) == 1, since
        assert not [c for c in since if "account-refresh-token" in c], since
        assert len(unanswered_lines(data)) == 2, unanswered_lines(data)


def test_a_quit_while_the_start_waits_on_the_keyring_ends_with_the_quits_own_wait():
    with keyring_world() as (srv, keyring, env):
        data = env["ORVANE_DATA_DIR"]
        with open(os.path.join(data, "run.out"), "w") as out:
            program = subprocess.Popen([APP], env=env, stdout=out, stderr=subprocess.STDOUT)
        try:
            # The vault's start asks the keyring for the wrapping key, which never comes.
            wait_until(lambda: any("user-protection" in c for c in keyring.calls) or program.poll() is not None, 120,
                       lambda: keyring.calls)
            wait_until(lambda: "setup callback completed" in log_text(data) or program.poll() is not None, 120,
                       lambda: log_text(data)[-3000:])
            assert program.poll() is None, open(os.path.join(data, "run.out")).read()[-3000:]
            program.send_signal(signal.SIGTERM)
            assert program.wait(timeout=scaled(120)) == 0
        finally:
            if program.poll() is None:
                program.kill()
                program.wait()
        assert_quit_ended_with_its_flush_wait(data, "vault-boot")


def assert_quit_ended_with_its_flush_wait(data, still_running):
    """The quit's log: the work named was still running when it ended, and the whole quit, the
    flush wait and the stop after it together, took the flush wait's own 1.5 s from the moment it
    was asked, however loaded the machine (its waits end by the clock, not by work done), not
    another wait after it, nor the rest of the keyring's 10 s or a sync turn's 5 s."""
    lines = log_text(data).splitlines()
    asked = [line for line in lines if "quit: asked" in line]
    ended = [line for line in lines if "quit: flush wait ended" in line]
    still = [line for line in lines if "quit: ended with work still running" in line]
    assert asked and ended and still and still_running in still[-1], lines[-40:]
    assert log_time(still[-1]) - log_time(asked[-1]) < 2.5, (asked[-1], ended[-1], still[-1])


def log_time(line):
    """The monotonic enough wall time of a log line, in seconds."""
    stamp = line.split()[0]
    return datetime.datetime.fromisoformat(stamp.replace("Z", "+00:00")).timestamp()


def test_a_quit_while_the_sync_turn_waits_on_the_keyring_ends_with_the_quits_own_wait():
    with keyring_world(keep=True) as (srv, keyring, env):
        data = env["ORVANE_DATA_DIR"]
        with driven_program(env) as s:
            sign_up(s.driver, srv, EMAIL)
            # The keyring answered: it holds the sign-in.
            wait(s.driver, lambda d: any(c.startswith("kept") and "account-refresh-token" in c
                                         for c in keyring.calls), 60)

        # It stops answering for the sign-in; the program started again (as a user starts it) asks for
        # it in its sync turn and is quit while that call waits.
        keyring.tell("silent account-refresh-token")
        asked = len(keyring.calls)
        with open(os.path.join(data, "run.out"), "w") as out:
            program = subprocess.Popen([APP], env=dict(env, XDG_DATA_HOME=os.path.join(env["HOME"], "share")),
                                       stdout=out, stderr=subprocess.STDOUT)
        try:
            wait_until(lambda: any(c.startswith("call ") and "account-refresh-token" in c
                                   for c in keyring.calls[asked:]) or program.poll() is not None, 120,
                       lambda: keyring.calls[asked:])
            assert program.poll() is None, open(os.path.join(data, "run.out")).read()[-3000:]
            # Said under the sync engine's own target.
            wait_until(lambda: "orvane_app_lib::sync: sync engine started" in log_text(data), 60,
                       lambda: log_text(data)[-3000:])
            program.send_signal(signal.SIGTERM)
            assert program.wait(timeout=scaled(120)) == 0
        finally:
            if program.poll() is None:
                program.kill()
                program.wait()
        assert_quit_ended_with_its_flush_wait(data, "a sync turn")

        keyring.tell("answer")
        with driven_program(env) as s:
            assert signed_in(s.driver)


def test_an_erase_while_the_keyring_is_silent_takes_its_sign_in_once_it_answers_and_the_windows_places():
    with keyring_world(keep=True, own_data_folder=False) as (srv, keyring, env):
        data = os.path.join(env["XDG_DATA_HOME"], "com.orvane.todo")
        places = os.path.join(env["XDG_CONFIG_HOME"], "com.orvane.todo", ".window-state.json")
        credentials = os.path.join(env["XDG_CONFIG_HOME"], "com.orvane.todo", "credentials")
        with driven_program(env) as s:
            sign_up(s.driver, srv, "erase@example.org")
            wait(s.driver, lambda d: any(c.startswith("kept") and "account-refresh-token" in c
                                         for c in keyring.calls), 60)
            s.driver.set_window_rect(x=50, y=60, width=900, height=600)
            wait(s.driver, lambda d: d.get_window_rect()["width"] == 900, 30)
            s.signal(signal.SIGTERM)
            wait_until(lambda: not running(s.pid), 60, "the program never ended after SIGTERM")
            s.ended = True
        # The quit kept the main window's place.
        assert os.path.exists(places)

        # The next start's sign-in lookup goes unanswered: the keyring is out for the rest of the run,
        # and the erase reaches only the sign-in's files.
        keyring.tell("silent account-refresh-token")
        with driven_program(env) as s:
            d = s.driver
            d.set_script_timeout(scaled(120))
            reach_today(d)
            wait(d, lambda d: any("credentials" in line for line in unanswered_lines(data)), 120)
            erased = invoke(d, "erase_all_data", {"confirm": "ERASE"})
            assert erased["ok"], erased
            assert not [c for c in keyring.calls if c.startswith("gone") and "account-refresh-token" in c]
            keyring.tell("answer")
            # The restart (the same process on the emptied folder) finds the keyring answering again and
            # takes the entry the erase could not reach; the windows' places went before any window.
            wait(d, lambda d: any(c.startswith("gone") and "account-refresh-token" in c
                                  for c in keyring.calls), 120)
            wait(d, lambda d: "setup callback completed" in log_text(data), 120)
            assert not os.path.exists(places)
            wait(d, lambda d: not (os.listdir(credentials) if os.path.isdir(credentials) else []), 60)
            s.ended = True
            end_program(s.pid)
        held = keyring.calls[:]
        keyring.tell("items")
        # Of the sign-in (its token, its renewal, the proof of the address) nothing is left there: only
        # the key that protects this user's data, which is not the account's.
        items = [c for c in keyring.calls[len(held):] if c.startswith("items")]
        assert items == ["items user-protection;"], (items, [c for c in keyring.calls if c.startswith("kept")])


def test_try_again_asks_a_keyring_that_did_not_answer_at_the_start_and_opens_once_it_answers():
    with keyring_world(keep=True) as (srv, keyring, env):
        with driven_program(env) as s:
            s.driver.set_script_timeout(scaled(120))
            reach_today(s.driver)
        assert any(c.startswith("kept") and "user-protection" in c for c in keyring.calls), keyring.calls

        def lookups():
            return len([c for c in keyring.calls if c.startswith("call SearchItems") and "user-protection" in c])

        # Locked at the start, and still when the user first tries again: each Try again asks once more.
        keyring.tell("silent user-protection")
        with driven_program(env) as s:
            d = s.driver
            wait(d, lambda d: d.execute_script(SCREEN_UP), 120)
            assert d.execute_script(TITLE) == UNANSWERED
            asked = lookups()
            d.find_element(By.ID, "vault-retry").click()
            wait(d, lambda d: lookups() > asked, 60)
            wait(d, lambda d: d.execute_script("return !document.getElementById('vault-retry')?.disabled;"), 120)
            assert d.execute_script(TITLE) == UNANSWERED

            # Unlocked by hand: the next Try again opens the tasks.
            keyring.tell("answer")
            asked = lookups()
            d.find_element(By.ID, "vault-retry").click()
            wait(d, lambda d: d.execute_script(TASKS_UP), 120)
            assert lookups() > asked


@contextlib.contextmanager
def keyring_holding_the_key():
    """A kept stand-in keyring that keeps its items in a file, holding the wrapping key of the
    program's first start; the world and the file."""
    kept = tempfile.mkdtemp(prefix="orvane-locked-keyring-")
    items = os.path.join(kept, "items")
    try:
        with keyring_world(keep=True, args=[items]) as (srv, keyring, env):
            with driven_program(env) as s:
                s.driver.set_script_timeout(scaled(120))
                reach_today(s.driver)
            assert any(c.startswith("kept") and "user-protection" in c for c in keyring.calls), keyring.calls
            yield keyring, env, items
    finally:
        shutil.rmtree(kept, ignore_errors=True)


def prompt_still_open(keyring):
    """The prompt was never dismissed under the user, and the keyring lives on."""
    assert "prompt dismissed" not in keyring.calls and keyring.proc.poll() is None, keyring.calls[-20:]


@pytest.mark.parametrize("try_again_first", [False, True], ids=["answered", "try-again-then-answered"])
def test_a_locked_keyrings_prompt_outlives_the_starts_wait_and_its_answer_opens_the_tasks(try_again_first):
    with keyring_holding_the_key() as (keyring, env, items):
        # Locked as a running keyring is: the key is found behind the lock, and the start asks to
        # unlock it.
        keyring.tell("lock visible")
        with driven_program(env) as s:
            d = s.driver
            wait_until(lambda: "prompt shown" in keyring.calls, 120, lambda: keyring.calls[-20:])
            # Nobody answers: once the start's wait is over the screen says the key didn't answer, and
            # the prompt stays.
            wait(d, lambda d: d.execute_script(SCREEN_UP), 120)
            assert d.execute_script(TITLE) == UNANSWERED
            prompt_still_open(keyring)
            if try_again_first:
                # Try again waits for the open prompt rather than asking a second time.
                d.find_element(By.ID, "vault-retry").click()
            keyring.tell("unlock")
            wait(d, lambda d: d.execute_script(TASKS_UP), 120)
            assert keyring.calls.count("prompt asked") == 1, keyring.calls
            prompt_still_open(keyring)


def test_a_locked_keyring_that_shows_nothing_keeps_try_agains_prompt_open_and_its_successor_opens_the_tasks():
    with keyring_holding_the_key() as (keyring, env, items):
        # Locked as a login keyring read from disk is, it finds nothing: the key did not answer, it
        # is not gone, and nothing is asked until the user tries again.
        keyring.tell("lock")
        with driven_program(env) as s:
            d = s.driver
            wait(d, lambda d: d.execute_script(SCREEN_UP), 120)
            assert d.execute_script(TITLE) == UNANSWERED
            assert "prompt asked" not in keyring.calls

            # Try again asks it to unlock; nobody answers the prompt, and past the wait the screen is
            # back with the prompt still open.
            d.find_element(By.ID, "vault-retry").click()
            wait_until(lambda: "prompt shown" in keyring.calls, 120, lambda: keyring.calls[-20:])
            wait(d, lambda d: d.execute_script("return !document.getElementById('vault-retry')?.disabled;"), 120)
            assert d.execute_script(TITLE) == UNANSWERED
            prompt_still_open(keyring)

            # The keyring ends of itself and another comes up in its place, locked from its file: Try
            # again reaches it, its prompt is answered, and the tasks open.
            keyring.close()
            second = SilentKeyring(env["DBUS_SESSION_BUS_ADDRESS"], True, [items, "--locked"])
            try:
                d.find_element(By.ID, "vault-retry").click()
                wait_until(lambda: "prompt shown" in second.calls, 120, lambda: second.calls[-20:])
                assert d.execute_script(TITLE) == UNANSWERED
                second.tell("unlock")
                wait(d, lambda d: d.execute_script(TASKS_UP), 120)
            finally:
                second.close()


def test_with_no_login_keyring_making_one_is_offered_once_until_one_appears():
    with keyring_world(keep=True, args=["--no-login"]) as (srv, keyring, env):
        key_file = os.path.join(env["XDG_CONFIG_HOME"], "com.orvane.todo", "user-protection.key")

        def offers():
            return keyring.calls.count("create prompt asked")

        # A new session's first start offers the new key to the keyring, which asks to make one; the
        # user cancels, and the key goes to its file.
        with driven_program(env) as s:
            s.driver.set_script_timeout(scaled(120))
            wait_until(lambda: "create prompt shown" in keyring.calls, 120, lambda: keyring.calls[-20:])
            keyring.tell("cancel")
            reach_today(s.driver)
        assert offers() == 1 and os.path.exists(key_file), keyring.calls

        # The next start opens the tasks from the file without asking again.
        with driven_program(env) as s:
            s.driver.set_script_timeout(scaled(120))
            reach_today(s.driver)
        assert offers() == 1, keyring.calls
        assert os.path.exists(key_file)

        # A keyring appears on its own: the next start gives it the key, and the file goes.
        keyring.tell("make-login")
        with driven_program(env) as s:
            s.driver.set_script_timeout(scaled(120))
            reach_today(s.driver)
        assert any(c.startswith("kept") and "user-protection" in c for c in keyring.calls), keyring.calls
        assert offers() == 1 and not os.path.exists(key_file)
