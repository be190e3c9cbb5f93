# The real program on a fresh data folder: the start-up vault boot makes the
# vault and the encrypted database, the page reaches a command that needs
# the database, and a second start on the same folder opens it with no code.
import os
import re
import shutil
import stat
import tempfile
import time

from conftest import APP, driven_program, page_action, private_bus, program_env

INVOKE = """
const [command, args, done] = arguments;
window.__ORVANE_IPC__.invoke(command, args).then(
  (value) => done({ok: true, value}),
  (error) => done({ok: false, error}));
"""


def invoke(driver, command, args=None):
    return driver.execute_async_script(INVOKE, command, args or {})


def wait_for_vault(driver, seconds=60):
    deadline = time.monotonic() + seconds
    while True:
        status = invoke(driver, "vault_status")
        assert status["ok"], status
        if status["value"]["state"] != "opening" or time.monotonic() > deadline:
            return status["value"]
        time.sleep(0.1)


BACKUP = re.compile(r"\d{4}-\d{2}-\d{2}\.db")


def upkeep_said(data):
    try:
        with open(os.path.join(data, "logs", "orvane.log")) as f:
            return "daily backup written" in f.read()
    except FileNotFoundError:
        return False


def todays_backup(data, seconds=180):
    """Today's verified copy, once the upkeep's low-priority thread has written it
    and the vault's copy beside it (as its log line says): a busy machine may
    take its time, and the program must not be ended before."""
    folder = os.path.join(data, "backups")
    deadline = time.monotonic() + seconds
    while True:
        copies = [n for n in os.listdir(folder) if BACKUP.fullmatch(n)] if os.path.isdir(folder) else []
        if (copies and upkeep_said(data)) or time.monotonic() > deadline:
            return copies
        time.sleep(0.1)


def test_the_first_start_makes_the_vault_and_the_next_opens_it_without_a_code():
    assert APP and os.access(APP, os.X_OK), "ORVANE_APP must name the built program"
    data = tempfile.mkdtemp(prefix="orvane-vault-")
    config = tempfile.mkdtemp(prefix="orvane-config-")
    try:
        with private_bus() as bus:
            env = program_env(data, config, bus)
            with driven_program(env) as s:
                status = wait_for_vault(s.driver)
                assert status["state"] == "unlocked", status
                assert os.path.exists(os.path.join(data, "vault.json"))
                with open(os.path.join(data, "orvane.db"), "rb") as f:
                    assert not f.read(16).startswith(b"SQLite format 3")  # encrypted
                answer = invoke(s.driver, "get_desktop_integration")
                assert answer["ok"], answer
                assert "capture_shortcut" in answer["value"], answer
                # The desktop's own layers answer: launching at login is an autostart entry.
                assert invoke(s.driver, "set_launch_at_login", {"enabled": True})["ok"]
                with open(os.path.join(config, "autostart", "com.orvane.todo.desktop")) as f:
                    assert "--in-tray" in f.read()
                # The upkeep after the unlock leaves today's verified copy.
                copies = todays_backup(data)
            # The start-up lines reached the log file once its folder was known.
            with open(os.path.join(data, "logs", "orvane.log")) as f:
                assert "setup callback started" in f.read()
            # The key that protects the vault on this computer stays outside the data folder.
            assert os.listdir(config)
            # One copy, encrypted too.
            assert len(copies) == 1, os.listdir(os.path.join(data, "backups"))
            with open(os.path.join(data, "backups", copies[0]), "rb") as f:
                assert not f.read(16).startswith(b"SQLite format 3")

            with driven_program(env) as s:
                status = wait_for_vault(s.driver)
                assert status["state"] == "unlocked", status
                assert not status["accepts_recovery_code"]
                assert invoke(s.driver, "get_desktop_integration")["ok"]
    finally:
        shutil.rmtree(data, ignore_errors=True)
        shutil.rmtree(config, ignore_errors=True)


def modes_not_private(top):
    """Every folder under `top` (itself included) that is not 0700 and every
    file that is not 0600, with its mode."""
    paths = [top]
    for root, dirs, files in os.walk(top):
        paths += [os.path.join(root, n) for n in dirs + files]
    wrong = []
    for path in paths:
        try:
            st = os.lstat(path)
        except FileNotFoundError:  # the web engine's own short-lived files come and go while we look
            continue
        mode = stat.S_IMODE(st.st_mode)
        if (stat.S_ISDIR(st.st_mode) and mode != 0o700) or (stat.S_ISREG(st.st_mode) and mode != 0o600):
            wrong.append((os.path.relpath(path, top), oct(mode)))
    return wrong


def test_every_folder_and_file_the_program_makes_is_for_the_user_alone():
    assert APP and os.access(APP, os.X_OK), "ORVANE_APP must name the built program"
    parent = tempfile.mkdtemp(prefix="orvane-modes-")
    data = os.path.join(parent, "data")  # the program makes it
    config = tempfile.mkdtemp(prefix="orvane-config-")
    # The usual umask of a desktop session, which lets other users read.
    umask = os.umask(0o022)
    try:
        with private_bus() as bus:
            env = program_env(data, config, bus)
            for title in ("Before the restart", "After the restart"):
                with driven_program(env) as s:
                    assert wait_for_vault(s.driver)["state"] == "unlocked"
                    answer = invoke(s.driver, "save_task", {"payload": {
                        "id": None, "title": title, "horizon": "today", "description": "", "tag_names": [],
                        "is_pinned": False, "is_urgent_alarm": False}})
                    assert answer["ok"], answer
                    page_action(s.driver, "window.localStorage.setItem('orvane-probe', arguments[0]);", title)
                    # The upkeep after the unlock leaves today's backup; the program is ended only after.
                    assert todays_backup(data), os.listdir(data)
        for made in ("logs", "backups", "webview", "vault.json", "orvane.db"):
            assert os.path.exists(os.path.join(data, made)), made
        assert modes_not_private(data) == []
    finally:
        os.umask(umask)
        shutil.rmtree(parent, ignore_errors=True)
        shutil.rmtree(config, ignore_errors=True)
