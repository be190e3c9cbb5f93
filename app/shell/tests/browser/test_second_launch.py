# The real program started as a user starts it (no automation), on a private
# bus and in folders of the test's own, so nothing of the user's session is
# touched: a second start hands its arguments to the first one and ends, and
# the start brings launch at login and the program's icon up to date.
import contextlib
import os
import shutil
import signal
import subprocess
import tempfile
import time

from conftest import APP, scaled


def wait_for(predicate, seconds):
    deadline = time.monotonic() + scaled(seconds)
    while time.monotonic() < deadline:
        if predicate():
            return True
        time.sleep(0.05)
    return False


@contextlib.contextmanager
def first_instance(prepare=lambda env: None):
    """The first instance, set up; yields its environment and its log reader."""
    root = tempfile.mkdtemp(prefix="orvane-second-")
    data, config, share = (os.path.join(root, name) for name in ("data", "config", "share"))
    for folder in (data, config, share):
        os.makedirs(folder)
    bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    first = None
    try:
        address = bus.stdout.readline().strip()
        assert address
        env = dict(os.environ, ORVANE_DATA_DIR=data, XDG_CONFIG_HOME=config, XDG_DATA_HOME=share,
                   DBUS_SESSION_BUS_ADDRESS=address)
        prepare(env)
        log_path = os.path.join(root, "first.log")
        with open(log_path, "w") as log:
            first = subprocess.Popen([APP], env=env, stdout=log, stderr=subprocess.STDOUT)
        read = lambda: open(log_path).read()
        assert wait_for(lambda: "setup callback completed" in read(), 20), read()
        yield env, read
    finally:
        if first is not None:
            first.send_signal(signal.SIGTERM)
            try:
                first.wait(timeout=scaled(10))
            except subprocess.TimeoutExpired:
                first.kill()
        bus.terminate()
        bus.wait(timeout=scaled(5))
        shutil.rmtree(root, ignore_errors=True)


def test_a_second_launch_hands_its_arguments_to_the_first():
    with first_instance() as (env, read):
        second = subprocess.run([APP, "--action", "capture-thoughts", "orvane-todo://open"], env=env,
                                capture_output=True, text=True, timeout=scaled(20))
        assert second.returncode == 0
        assert "setup callback started" not in second.stdout + second.stderr
        assert wait_for(lambda: 'app action action="capture-thoughts"' in read(), 10), read()


def test_the_start_points_launch_at_login_here_and_puts_the_icon_where_the_desktop_looks():
    def old_entry(env):
        autostart = os.path.join(env["XDG_CONFIG_HOME"], "autostart")
        os.makedirs(autostart)
        with open(os.path.join(autostart, "com.orvane.todo.desktop"), "w") as f:
            f.write('[Desktop Entry]\nType=Application\nName=Orvane\nExec="/opt/old/ovrane-app" --in-tray\n')

    with first_instance(old_entry) as (env, read):
        assert wait_for(lambda: "launch at login points at this program" in read(), 10), read()
        with open(os.path.join(env["XDG_CONFIG_HOME"], "autostart", "com.orvane.todo.desktop")) as f:
            assert 'Exec="%s" --in-tray\n' % os.path.realpath(APP) in f.read()

        assert wait_for(lambda: "notification sender introduced" in read(), 10), read()
        assert "notification sender registered" in read(), read()
        theme_icon = os.path.join(env["XDG_DATA_HOME"], "icons/hicolor/128x128/apps/com.orvane.todo.png")
        with open(theme_icon, "rb") as a, open(os.path.join(env["ORVANE_DATA_DIR"], "notification-icon.png"), "rb") as b:
            icon = a.read()
            assert icon == b.read()
        assert icon.startswith(b"\x89PNG\r\n\x1a\n")

        # The desktop entry that offers the app actions on the program's icon.
        assert wait_for(lambda: "desktop actions written" in read(), 10), read()
        with open(os.path.join(env["XDG_DATA_HOME"], "applications", "com.orvane.todo.desktop")) as f:
            entry = f.read()
        assert "[Desktop Action new-task]\n" in entry and 'Exec="%s" --action new-task' % os.path.realpath(APP) in entry


def test_without_a_session_bus_a_second_program_on_the_folder_is_turned_away():
    root = tempfile.mkdtemp(prefix="orvane-no-bus-")
    data, config, share = (os.path.join(root, name) for name in ("data", "config", "share"))
    for folder in (config, share):
        os.makedirs(folder)
    # No bus answers here, so nothing hands a second start to the first. The
    # accessibility bridge, finding no bus, leaves its strings behind, which
    # the sanitizer build would count against the second start's exit.
    env = dict(os.environ, ORVANE_DATA_DIR=data, XDG_CONFIG_HOME=config, XDG_DATA_HOME=share,
               DBUS_SESSION_BUS_ADDRESS="unix:path=" + os.path.join(root, "no-bus"), NO_AT_BRIDGE="1")
    tool_env = dict(env, ORVANE_PROTECTOR_KEY_FILE=os.path.join(config, "com.orvane.todo", "user-protection.key"))
    tool = os.path.join(os.path.dirname(os.path.dirname(APP)), "invoke", "orvane-invoke")
    first = None
    try:
        log_path = os.path.join(root, "first.log")
        with open(log_path, "w") as log:
            # A full desktop start leaves the font and text layout caches of its
            # toolkit to the exit; the sanitizer build would count them.
            first_env = dict(env)
            if "ASAN_OPTIONS" in first_env:
                first_env["ASAN_OPTIONS"] += ":detect_leaks=0"
            first = subprocess.Popen([APP], env=first_env, stdout=log, stderr=subprocess.STDOUT)
        read = lambda: open(log_path).read()
        assert wait_for(lambda: "setup callback completed" in read(), 30), read()

        second = subprocess.run([APP, "--action", "new-task"], env=env, capture_output=True, text=True, timeout=scaled(30))
        said = second.stdout + second.stderr
        assert second.returncode == 1, said
        assert "orvane-todo: Orvane is already running on this folder" in said
        assert "setup callback started" not in said and "vault" not in said.lower(), said
        assert first.poll() is None

        tool_run = subprocess.run([tool], input="", env=tool_env, capture_output=True, text=True, timeout=scaled(30))
        assert tool_run.returncode == 2, tool_run.stdout + tool_run.stderr
        assert tool_run.stderr == "orvane-invoke: Orvane is already running on this folder\n"
        assert tool_run.stdout == ""

        # Its log names what runs on Linux.
        assert wait_for(lambda: "focus watcher following" in read(), 20), read()
        assert 'vault unlocked kind="key store"' in read(), read()
        for word in ("dpapi", "jump list", "windows focus", "preloaded"):
            assert word not in read().lower(), word

        first.send_signal(signal.SIGTERM)
        assert first.wait(timeout=scaled(20)) == 0, read()[-4000:]
        # Once the program has ended, the folder is the tool's.
        tool_run = subprocess.run([tool], input="", env=tool_env, capture_output=True, text=True, timeout=scaled(60))
        assert tool_run.returncode == 0, tool_run.stderr[-2000:]
        assert '"event":"vault-state"' in tool_run.stdout.replace(" ", ""), tool_run.stdout
    finally:
        if first is not None and first.poll() is None:
            first.kill()
            first.wait(timeout=scaled(10))
        shutil.rmtree(root, ignore_errors=True)


def test_help_prints_the_options_and_starts_nothing():
    root = tempfile.mkdtemp(prefix="orvane-help-")
    try:
        data = os.path.join(root, "data")
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        env.update(ORVANE_DATA_DIR=data, XDG_CONFIG_HOME=root, XDG_DATA_HOME=root,
                   DBUS_SESSION_BUS_ADDRESS="unix:path=" + os.path.join(root, "no-bus"))
        for flag in ("--help", "-h"):
            shown = subprocess.run([APP, "--in-tray", flag], env=env, capture_output=True, text=True, timeout=scaled(20))
            assert shown.returncode == 0, shown.stderr
            assert shown.stdout.startswith("Usage: orvane-todo [--in-tray] [--action ACTION] [LINK]\n"), shown.stdout
            for option in ("--in-tray", "--action ACTION", "--mcp-stdio --client ID", "ORVANE_DATA_DIR"):
                assert option in shown.stdout
            assert shown.stderr == ""
        assert not os.path.exists(data)
    finally:
        shutil.rmtree(root, ignore_errors=True)
