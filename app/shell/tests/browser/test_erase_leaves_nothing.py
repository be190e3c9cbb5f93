# Erase all data in the real program, on a home of the test's own where the
# program keeps its desktop files as a user's run does: signed in against a
# running orvane-server and started at login, the erase takes the desktop
# entry, the icon, the autostart file and every credential entry (the
# sign-in, its renewal, the proofs of earlier sign-ins) before the program
# restarts; the restarted program is signed out.
import glob
import os
import shutil
import sys
import tempfile

from conftest import (APP, driven_program, end_program, invoke, private_bus, program_env, reach_today, scaled,
                      server_env, wait)

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", "..", "..", ".."))
BUILD = os.path.abspath(os.path.join(os.path.dirname(APP or "."), "..", ".."))
SERVER = os.path.join(BUILD, "app", "server", "orvane-server")
sys.path.insert(0, os.path.join(ROOT, "app", "server", "tests"))
from server_fixture import Server  # noqa: E402

EMAIL, PASSWORD = "lin@example.org", "a long password 9"


def log_text(data):
    return "".join(open(f, errors="replace").read() for f in sorted(glob.glob(os.path.join(data, "logs", "*.log"))))


def test_erase_takes_the_desktop_files_and_the_sign_in_before_the_restart():
    assert os.access(SERVER, os.X_OK), SERVER
    home = tempfile.mkdtemp(prefix="orvane-erase-home-")
    try:
        with Server(SERVER, ROOT) as srv, private_bus() as bus:
            env = dict(program_env(os.path.join(home, "data"), os.path.join(home, "config"), bus),
                       HOME=home, XDG_DATA_HOME=os.path.join(home, "share"), ORVANE_AUTOMATION_DESKTOP="1",
                       **server_env(srv))
            data = env["ORVANE_DATA_DIR"]
            os.makedirs(data)
            entry = os.path.join(env["XDG_DATA_HOME"], "applications", "com.orvane.todo.desktop")
            icon = os.path.join(env["XDG_DATA_HOME"], "icons", "hicolor", "128x128", "apps", "com.orvane.todo.png")
            autostart = os.path.join(env["XDG_CONFIG_HOME"], "autostart", "com.orvane.todo.desktop")
            credentials = os.path.join(env["XDG_CONFIG_HOME"], "com.orvane.todo", "credentials")

            with driven_program(env) as s:
                d = s.driver
                d.set_script_timeout(scaled(60))
                reach_today(d)
                signup = {"email": EMAIL, "password": PASSWORD, "fullName": "Lin", "marketing": False}
                assert invoke(d, "account_sign_up", signup) == {"ok": True, "value": {"next": "code"}}
                code = "".join(srv.take_code(EMAIL))
                answer = invoke(d, "account_verify_code", {"email": EMAIL, "code": code, "kind": "signup"})
                assert answer["ok"] and answer["value"]["next"] == "signed_in", answer
                assert invoke(d, "set_launch_at_login", {"enabled": True})["ok"]
                wait(d, lambda d: os.path.exists(entry) and os.path.exists(icon) and os.path.exists(autostart), 60)
                assert "account-refresh-token" in os.listdir(credentials), os.listdir(credentials)

                erased = invoke(d, "erase_all_data", {"confirm": "ERASE"})
                assert erased["ok"], erased
                # Checked as the erase answers, inside the pause before the restart writes the entry anew.
                left = [p for p in (entry, icon, autostart) if os.path.exists(p)]
                assert not left, left
                kept = os.listdir(credentials) if os.path.isdir(credentials) else []
                assert not kept, kept

                # The restart: the same process, started anew on the emptied folder.
                wait(d, lambda d: "setup callback completed" in log_text(data), 120)
                s.ended = True
                end_program(s.pid)

            with driven_program(env) as s:
                d = s.driver
                reach_today(d)
                state = invoke(d, "account_state")
                assert state["ok"] and state["value"]["signedIn"] is False, state
                assert not os.path.exists(autostart)
    finally:
        shutil.rmtree(home, ignore_errors=True)
