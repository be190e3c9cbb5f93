# A second start of the real program hands its arguments to the first one
# over the session bus and ends; the first carries out the asked action.
# Runs on a private bus so that nothing of the user's session is touched.
import os
import shutil
import signal
import subprocess
import tempfile
import time

from conftest import APP


def wait_for(predicate, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if predicate():
            return True
        time.sleep(0.05)
    return False


def test_a_second_launch_hands_its_arguments_to_the_first():
    data = tempfile.mkdtemp(prefix="orvane-second-")
    config = tempfile.mkdtemp(prefix="orvane-config-")
    bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    first = None
    try:
        address = bus.stdout.readline().strip()
        assert address
        env = dict(os.environ, ORVANE_DATA_DIR=data, XDG_CONFIG_HOME=config, DBUS_SESSION_BUS_ADDRESS=address)
        log_path = os.path.join(data, "first.log")
        with open(log_path, "w") as log:
            first = subprocess.Popen([APP], env=env, stdout=log, stderr=subprocess.STDOUT)
        read = lambda: open(log_path).read()
        assert wait_for(lambda: "setup callback completed" in read(), 20), read()

        second = subprocess.run([APP, "--action", "capture-thoughts", "orvane-todo://open"], env=env,
                                capture_output=True, text=True, timeout=20)
        assert second.returncode == 0
        assert "setup callback started" not in second.stdout + second.stderr
        assert wait_for(lambda: 'app action action="capture-thoughts"' in read(), 10), read()
    finally:
        if first is not None:
            first.send_signal(signal.SIGTERM)
            try:
                first.wait(timeout=10)
            except subprocess.TimeoutExpired:
                first.kill()
        bus.terminate()
        bus.wait(timeout=5)
        shutil.rmtree(data, ignore_errors=True)
        shutil.rmtree(config, ignore_errors=True)
