# The desktop's screen lock locks the app, however the desktop says it: a
# stand-in login manager on a system bus of the test's own and stand-in
# screen savers on its session bus send logind's Lock, the session's
# LockedHint turning true, and GNOME's and freedesktop's ActiveChanged(true),
# each of which locks the app with a login session and, for the screen
# savers, without one. Said all at once they make one lock.
import contextlib
import glob
import os
import shutil
import tempfile
import time

from desktop_stand_in import DOUBLE, Desktop
from conftest import driven_program, invoke, private_bus, program_env, reach_today, scaled, wait

PASSCODE = "24681357"


@contextlib.contextmanager
def desktop(login):
    """The program's environment on buses of the test's own, and the stand-in desktop on them."""
    assert os.access(DOUBLE, os.X_OK), DOUBLE
    home = tempfile.mkdtemp(prefix="orvane-session-lock-")
    try:
        with private_bus() as session_bus, private_bus() as system_bus:
            env = dict(program_env(os.path.join(home, "data"), os.path.join(home, "config"), session_bus),
                       DBUS_SYSTEM_BUS_ADDRESS=system_bus)
            env.pop("XDG_SESSION_ID", None)
            if login:
                env["XDG_SESSION_ID"] = "c7"
            os.makedirs(env["ORVANE_DATA_DIR"])
            stand_in = Desktop(env, *(["--login"] if login else []))
            try:
                yield env, stand_in
            finally:
                stand_in.close()
    finally:
        shutil.rmtree(home, ignore_errors=True)


def answered(d, command, args=None):
    answer = invoke(d, command, args or {})
    assert answer["ok"], (command, answer)
    return answer["value"]


def log_lines(env):
    return "".join(open(f, errors="replace").read()
                   for f in sorted(glob.glob(os.path.join(env["ORVANE_DATA_DIR"], "logs", "*.log")))).splitlines()


def session_locks(env):
    return [line for line in log_lines(env) if "app locked" in line and "session locked" in line]


def page_locked(d):
    return d.execute_script("const a = document.getElementById('app'); return !!a && a.hasAttribute('inert');")


def locked_by(d, env, stand_in, line):
    """Sends `line` and waits for the app to lock; unlocks it with the passcode."""
    before = len(session_locks(env))
    stand_in.tell(line)
    wait(d, lambda d: page_locked(d) and len(session_locks(env)) > before, 30)
    assert answered(d, "app_lock_status")["locked"] is True
    assert answered(d, "unlock_app_with_passcode", {"passcode": PASSCODE})["locked"] is False
    wait(d, lambda d: not page_locked(d), 30)


def started_with_the_lock_on(s, env):
    d = s.driver
    reach_today(d)
    assert answered(d, "set_passcode", {"passcode": PASSCODE})["set"] is True
    answered(d, "set_app_lock", {"mode": "hello", "idleMinutes": 5, "passcode": PASSCODE})
    # The watcher has subscribed on both buses before the desktop says anything.
    wait(d, lambda d: any("session lock followed" in line and "ok=true" in line for line in log_lines(env)), 60)
    return d


def test_each_way_the_desktop_says_a_lock_locks_the_app_in_a_login_session():
    with desktop(login=True) as (env, stand_in), driven_program(env) as s:
        d = started_with_the_lock_on(s, env)
        for line, unlock in (("lock", "unlock"), ("hint true", "hint false"), ("gnome true", "gnome false"),
                             ("freedesktop true", "freedesktop false")):
            locked_by(d, env, stand_in, line)
            stand_in.tell(unlock)

        # The shield sets the hint and says ActiveChanged on both interfaces, lock-session adds
        # logind's Lock: one lock of the app, which stays unlocked once the passcode is given.
        before = len(session_locks(env))
        for line in ("hint true", "gnome true", "freedesktop true", "lock"):
            stand_in.tell(line)
        wait(d, page_locked, 30)
        time.sleep(scaled(0.5))
        assert answered(d, "unlock_app_with_passcode", {"passcode": PASSCODE})["locked"] is False
        for line in ("gnome true", "hint true"):
            stand_in.tell(line)
        time.sleep(scaled(0.5))
        assert not page_locked(d)
        assert len(session_locks(env)) == before + 1, session_locks(env)

        # Said again after the desktop unlocked, the hint locks the app again.
        stand_in.tell("hint false")
        locked_by(d, env, stand_in, "hint true")


def test_the_screen_savers_lock_the_app_without_a_login_session():
    with desktop(login=False) as (env, stand_in), driven_program(env) as s:
        d = started_with_the_lock_on(s, env)
        for line, unlock in (("gnome true", "gnome false"), ("freedesktop true", "freedesktop false")):
            locked_by(d, env, stand_in, line)
            stand_in.tell(unlock)
