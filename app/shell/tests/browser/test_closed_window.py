# The real program after the driver closed its main window: the window and
# its view are gone, and what the program later sends to that window (the
# tray's "Today", an event to every window) must not reach them. GLib's
# warnings about a destroyed widget end the program here.
import os
import shutil
import signal
import tempfile
import time

import pytest
from selenium.webdriver.support.ui import WebDriverWait

from conftest import APP, driven_program, invoke, private_bus, program_env


@pytest.fixture(scope="module")
def strict_session():
    assert APP and os.path.isabs(APP) and os.access(APP, os.X_OK), "ORVANE_APP must name the built program"
    data = tempfile.mkdtemp(prefix="orvane-closed-")
    config = tempfile.mkdtemp(prefix="orvane-config-")
    try:
        with private_bus() as bus:
            env = dict(program_env(data, config, bus), G_DEBUG="fatal-criticals")
            with driven_program(env) as s:
                yield s
    finally:
        shutil.rmtree(data, ignore_errors=True)
        shutil.rmtree(config, ignore_errors=True)


def alive(pid):
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return False
    with open(f"/proc/{pid}/stat") as f:
        return f.read().rsplit(")", 1)[1].split()[0] != "Z"


def test_what_follows_a_closed_main_window_reaches_only_the_windows_left(strict_session):
    d = strict_session.driver
    main = d.current_window_handle
    WebDriverWait(d, 30, 0.1).until(lambda d: len(d.window_handles) == 2)
    quick_add = next(h for h in d.window_handles if h != main)
    d.close()
    d.switch_to.window(quick_add)
    WebDriverWait(d, 10, 0.05).until(lambda d: d.execute_script("return document.readyState") == "complete")
    d.execute_async_script("""
const done = arguments[0];
window.__heard = [];
window.__ORVANE_IPC__.listen("app-action", (e) => window.__heard.push(e.payload)).then(() => done(true));
""")
    strict_session.signal(signal.SIGUSR2)  # the tray's "Today": show the main window, tell every window
    WebDriverWait(d, 10, 0.05).until(lambda d: d.execute_script("return window.__heard.length") > 0)
    time.sleep(0.5)  # room for anything still queued for the closed window
    assert alive(strict_session.pid)
    assert d.execute_script("return window.__heard") == ["today"]
    assert invoke(d, "get_os_info")["ok"]
