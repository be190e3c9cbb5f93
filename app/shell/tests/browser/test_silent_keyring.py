# A login keyring that takes every call and never answers (one stuck on a
# prompt nobody sees): the program signs up against a running orvane-server
# and keeps the sign-in in its private file; quit by SIGTERM while a body
# still waits on the keyring, it exits 0 and says in its log what was still
# running; the next start is still signed in.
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

from conftest import APP, driven_program, invoke, private_bus, program_env, reach_today, scaled, wait

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", "..", "..", ".."))
BUILD = os.path.abspath(os.path.join(os.path.dirname(APP or "."), "..", ".."))
SERVER = os.path.join(BUILD, "app", "server", "orvane-server")
KEYRING = os.path.join(BUILD, "app", "invoke", "orvane-silent-keyring")
sys.path.insert(0, os.path.join(ROOT, "app", "server", "tests"))
from server_fixture import Server  # noqa: E402

EMAIL, PASSWORD = "ada@example.org", "a long password 8"


class SilentKeyring:
    """The stand-in keyring on `bus`; the calls it was sent, as it prints them."""

    def __init__(self, bus):
        self.proc = subprocess.Popen([KEYRING], env=dict(os.environ, DBUS_SESSION_BUS_ADDRESS=bus),
                                     stdout=subprocess.PIPE, text=True)
        assert self.proc.stdout.readline().strip() == "ready"
        self.calls = []
        self.reader = threading.Thread(target=self.read, daemon=True)
        self.reader.start()

    def read(self):
        for line in self.proc.stdout:
            self.calls.append(line.strip())

    def close(self):
        self.proc.terminate()
        self.proc.wait(timeout=scaled(10))


def log_text(data):
    return "".join(open(f, errors="replace").read() for f in sorted(glob.glob(os.path.join(data, "logs", "*.log"))))


@pytest.fixture(scope="module")
def world():
    assert os.access(SERVER, os.X_OK) and os.access(KEYRING, os.X_OK), (SERVER, KEYRING)
    home = tempfile.mkdtemp(prefix="orvane-silent-keyring-")
    try:
        with Server(SERVER, ROOT) as srv, private_bus() as bus:
            keyring = SilentKeyring(bus)
            try:
                env = dict(program_env(os.path.join(home, "data"), os.path.join(home, "config"), bus),
                           HOME=home, ORVANE_BACKEND_URL=f"https://{srv.host}:{srv.port}",
                           ORVANE_BACKEND_ANON_KEY=srv.anon, ORVANE_BACKEND_CA=os.path.join(srv.data, "tls", "ca.pem"))
                os.makedirs(env["ORVANE_DATA_DIR"])
                yield srv, keyring, env
            finally:
                keyring.close()
    finally:
        shutil.rmtree(home, ignore_errors=True)


def test_a_keyring_that_never_answers_neither_loses_the_sign_in_nor_holds_the_quit(world):
    srv, keyring, env = world
    data = env["ORVANE_DATA_DIR"]
    kept = os.path.join(env["XDG_CONFIG_HOME"], "com.orvane.todo", "credentials", "account-refresh-token")

    with driven_program(env) as s:
        d = s.driver
        d.set_script_timeout(scaled(120))
        reach_today(d)
        signup = {"email": EMAIL, "password": PASSWORD, "fullName": "Ada", "marketing": False}
        assert invoke(d, "account_sign_up", signup) == {"ok": True, "value": {"next": "code"}}
        code = "".join(srv.take_code(EMAIL))
        answer = invoke(d, "account_verify_code", {"email": EMAIL, "code": code, "kind": "signup"})
        assert answer["ok"] and answer["value"]["next"] == "signed_in", answer
        # The keyring took the sign-in's save and never answered: the private file holds it.
        wait(d, lambda d: os.path.exists(kept), 60)
        assert oct(os.stat(kept).st_mode & 0o777) == "0o600"

    # The wrapping key was looked for in the keyring once: after that call went unanswered, the
    # program's later needs of the key went to its file at once.
    looked = [c for c in keyring.calls if c.startswith("call SearchItems") and "user-protection" in c]
    assert len(looked) == 1, keyring.calls

    # Started again (as a user starts it), the program asks the keyring for the sign-in; it is
    # quit while that call waits.
    asked = len(keyring.calls)
    with open(os.path.join(data, "run.out"), "w") as out:
        program = subprocess.Popen([APP], env=dict(env, XDG_DATA_HOME=os.path.join(env["HOME"], "share")),
                                   stdout=out, stderr=subprocess.STDOUT)
    try:
        give_up = time.monotonic() + scaled(120)
        while not any("account-refresh-token" in c for c in keyring.calls[asked:]):
            assert time.monotonic() < give_up, keyring.calls[asked:]
            assert program.poll() is None, open(os.path.join(data, "run.out")).read()[-3000:]
            time.sleep(0.05)
        program.send_signal(signal.SIGTERM)
        assert program.wait(timeout=scaled(120)) == 0
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()
    log = log_text(data)
    assert "quit: ended with work still running" in log, log[-3000:]

    with driven_program(env) as s:
        d = s.driver
        d.set_script_timeout(scaled(120))
        reach_today(d)
        state = invoke(d, "account_state")
        assert state["ok"] and state["value"]["signedIn"], state
