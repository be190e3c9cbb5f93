# One WebKitWebDriver and one session on the real program for the module.
# The driver listens on a free port and is ended in `finally`; the program
# is started by the driver in automation mode with a throw-away data folder.
import os
import shutil
import signal
import socket
import subprocess
import tempfile
import time
import urllib.request

import pytest
from selenium import webdriver
from selenium.webdriver.webkitgtk.options import Options

APP = os.environ.get("ORVANE_APP")


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def wait_for_status(port, deadline):
    while time.monotonic() < deadline:
        try:
            with urllib.request.urlopen(f"http://127.0.0.1:{port}/status", timeout=1):
                return
        except OSError:
            time.sleep(0.05)
    raise TimeoutError("WebKitWebDriver did not come up")


def program_pid(driver_pid):
    """The program the driver started: its child running with --automation."""
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                ppid = int(f.read().rsplit(")", 1)[1].split()[1])
            with open(f"/proc/{entry}/cmdline", "rb") as f:
                cmdline = f.read().split(b"\0")
        except OSError:
            continue
        if ppid == driver_pid and b"--automation" in cmdline:
            return int(entry)
    raise LookupError("the program is not running")


class Session:
    def __init__(self, driver, pid):
        self.driver = driver
        self.pid = pid

    def signal(self, sig):
        os.kill(self.pid, sig)


@pytest.fixture(scope="module")
def session():
    assert APP and os.path.isabs(APP) and os.access(APP, os.X_OK), "ORVANE_APP must name the built program"
    data = tempfile.mkdtemp(prefix="orvane-browser-")
    env = dict(os.environ, ORVANE_DATA_DIR=data)
    port = free_port()
    driver_proc = subprocess.Popen(["WebKitWebDriver", f"--port={port}"], env=env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.STDOUT)
    d = None
    try:
        wait_for_status(port, time.monotonic() + 10)
        opts = Options()
        opts.binary_location = APP
        opts.add_argument("--automation")
        opts.set_capability("browserName", "orvane-todo")
        d = webdriver.Remote(command_executor=f"http://127.0.0.1:{port}", options=opts)
        d.set_script_timeout(10)
        yield Session(d, program_pid(driver_proc.pid))
    finally:
        try:
            if d is not None:
                d.quit()
        finally:
            driver_proc.terminate()
            try:
                driver_proc.wait(timeout=5)
            except subprocess.TimeoutExpired:
                driver_proc.kill()
            shutil.rmtree(data, ignore_errors=True)
