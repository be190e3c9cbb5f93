# Closing the main window as a user does (the title bar's close button). On a
# desktop where nothing shows the tray (no StatusNotifier watcher on the bus,
# as on a stock GNOME) it quits the program within the quit's own wait; where
# a stand-in tray shows, the window hides into it, the first close says once
# that the program keeps running there and how to quit, and once the tray
# goes away the window comes back and closing it quits. Ctrl+Q quits from the
# window itself. A start in the tray, as the login's autostart makes, waits
# hidden where a tray shows and shows its window where none does.
import contextlib
import datetime
import glob
import os
import shutil
import subprocess
import tempfile
import time

import pytest

from desktop_stand_in import DOUBLE, Desktop
from conftest import APP, driven_program, private_bus, program_env, reach_today, running, scaled, wait

BUILD_APP = os.path.dirname(os.path.dirname(APP or "."))
X_USER = os.path.join(BUILD_APP, "shell", "orvane-x-user")


@contextlib.contextmanager
def world(*flags):
    """The program's environment on a bus of the test's own, with the stand-in desktop's `flags`."""
    assert os.access(DOUBLE, os.X_OK) and os.access(X_USER, os.X_OK), (DOUBLE, X_USER)
    home = tempfile.mkdtemp(prefix="orvane-window-close-")
    try:
        with private_bus() as bus:
            env = program_env(os.path.join(home, "data"), os.path.join(home, "config"), bus)
            os.makedirs(env["ORVANE_DATA_DIR"])
            stand_in = Desktop(env, *flags) if flags else None
            try:
                yield env, stand_in
            finally:
                if stand_in:
                    stand_in.close()
    finally:
        shutil.rmtree(home, ignore_errors=True)


def log_lines(env):
    return "".join(open(f, errors="replace").read()
                   for f in sorted(glob.glob(os.path.join(env["ORVANE_DATA_DIR"], "logs", "*.log")))).splitlines()


def log_time(line):
    return datetime.datetime.fromisoformat(line.split()[0].replace("Z", "+00:00")).timestamp()


def close_main(s):
    """The close button of the program's shown windows; how many it asked."""
    done = subprocess.run([X_USER, "close", str(s.pid)], capture_output=True, text=True, timeout=scaled(10))
    assert done.returncode == 0, done.stderr
    return int(done.stdout.strip())


def press(*keys):
    """Keys pressed together on the X display, as a keyboard does."""
    done = subprocess.run([X_USER, "press", *keys], capture_output=True, text=True, timeout=scaled(10))
    assert done.returncode == 0, done.stderr


def main_shown(d):
    return d.execute_script("return document.visibilityState") == "visible"


def assert_quit_in_time(s, env, why):
    """The program ended by the quit's own wait once asked."""
    give_up = time.monotonic() + scaled(30)
    while running(s.pid):
        assert time.monotonic() < give_up, log_lines(env)[-30:]
        time.sleep(0.05)
    s.ended = True
    lines = log_lines(env)
    assert any(why in line for line in lines), lines[-30:]
    asked = [line for line in lines if "quit: asked" in line]
    ended = [line for line in lines if "quit: flush wait ended" in line]
    assert asked and ended, lines[-30:]
    assert log_time(ended[-1]) - log_time(asked[-1]) < 2.5, (asked[-1], ended[-1])


def test_with_no_tray_shown_closing_the_main_window_quits():
    with world() as (env, _), driven_program(env) as s:
        reach_today(s.driver)
        assert close_main(s) == 1
        assert_quit_in_time(s, env, "main window closed with no tray shown; quitting")


def test_ctrl_q_quits_from_the_window():
    with world() as (env, _), driven_program(env) as s:
        reach_today(s.driver)
        press("Control_L", "q")
        assert_quit_in_time(s, env, "quit chosen in a window")


def test_where_a_tray_shows_the_window_hides_into_it_with_one_notice_until_the_tray_goes():
    with world("--tray") as (env, tray), driven_program(env) as s:
        d = s.driver
        reach_today(d)
        wait(d, lambda d: any("tray shown" in line and "shown=true" in line for line in log_lines(env)), 30)
        told = "told once that closing the window leaves the program in the tray"
        marker = os.path.join(env["XDG_CONFIG_HOME"], "com.orvane.todo", ".tray-notice-shown")

        assert close_main(s) == 1
        wait(d, lambda d: not main_shown(d), 30)
        wait(d, lambda d: any(told in line for line in log_lines(env)), 30)
        assert running(s.pid) and os.path.exists(marker)

        # Brought back from the tray and closed again: hidden again, and said only the once.
        s.signal(__import__("signal").SIGUSR2)
        wait(d, main_shown, 30)
        close_main(s)
        wait(d, lambda d: not main_shown(d), 30)
        time.sleep(scaled(0.5))
        assert running(s.pid)
        assert len([line for line in log_lines(env) if told in line]) == 1

        # The tray's panel ends with the window in it: the window comes back, and closing it quits.
        tray.tell("tray gone")
        wait(d, main_shown, 30)
        close_main(s)
        assert_quit_in_time(s, env, "main window closed with no tray shown; quitting")


def shown_windows(pid):
    done = subprocess.run([X_USER, "shown", str(pid)], capture_output=True, text=True, timeout=scaled(10))
    assert done.returncode == 0, done.stderr
    return int(done.stdout.strip())


# Started as the login's autostart starts it, without the driver, whose
# session would show the window itself.
@pytest.mark.parametrize("flags", [(), ("--tray",)], ids=["no tray", "a tray"])
def test_a_start_in_the_tray_shows_the_window_only_where_no_tray_shows(flags):
    said = "started in the tray, but no tray shows; showing the window"
    with world(*flags) as (env, _):
        program = subprocess.Popen([APP, "--in-tray"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            give_up = time.monotonic() + scaled(60)

            def logged(text):
                return any(text in line for line in log_lines(env))

            def until(done):
                while not done():
                    assert time.monotonic() < give_up and program.poll() is None, log_lines(env)[-30:]
                    time.sleep(0.05)

            if flags:
                until(lambda: logged("tray shown shown=true") and logged("started in the tray; the window stays hidden"))
                assert shown_windows(program.pid) == 0 and not logged(said)
                return
            until(lambda: logged(said) and shown_windows(program.pid) == 1)
            assert len([line for line in log_lines(env) if said in line]) == 1
            # As on any start where nothing shows the tray, closing it quits.
            done = subprocess.run([X_USER, "close", str(program.pid)], capture_output=True, text=True,
                                  timeout=scaled(10))
            assert done.returncode == 0, done.stderr
            program.wait(timeout=scaled(30))
            assert logged("main window closed with no tray shown; quitting")
        finally:
            if program.poll() is None:
                program.terminate()
                program.wait(timeout=scaled(30))


def test_the_capture_shortcut_opens_the_quick_add_window_and_a_second_press_closes_it():
    with world() as (env, _), driven_program(env) as s:
        d = s.driver
        reach_today(d)
        wait(d, lambda d: any("global shortcut registered" in line and "ok=true" in line for line in log_lines(env)),
             30)
        def shown():
            done = subprocess.run([X_USER, "shown", str(s.pid)], capture_output=True, text=True, timeout=scaled(10))
            assert done.returncode == 0, done.stderr
            return int(done.stdout.strip())

        # Watched from outside: a driver's switch to the quick-add window would take the focus, which closes it.
        assert shown() == 1
        shortcut = ("Control_L", "Shift_L", "space")
        press(*shortcut)
        wait(d, lambda d: shown() == 2, 30)
        press(*shortcut)
        wait(d, lambda d: shown() == 1, 30)
        try:
            wait(d, lambda d: any("capture shortcut pressed again" in line for line in log_lines(env)), 10)
        except Exception:
            raise AssertionError("\n".join(log_lines(env)[-25:]))
        time.sleep(scaled(0.5))
        assert shown() == 1
        # And the press after opens it again.
        press(*shortcut)
        wait(d, lambda d: shown() == 2, 30)
