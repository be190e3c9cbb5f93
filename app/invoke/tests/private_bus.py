"""A session bus of the test's own, with no service started behind its back, and optionally an
unlocked login keyring on it, for the tests that meet the desktop's services."""
import os
import subprocess
import time

CONFIG = """<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig><type>session</type><listen>unix:path=%s</listen><auth>EXTERNAL</auth>
<policy context="default"><allow send_destination="*" eavesdrop="true"/><allow eavesdrop="true"/>
<allow own="*"/></policy></busconfig>
"""


class PrivateBus:
    def __init__(self, root, dbus_daemon="dbus-daemon"):
        os.makedirs(root, exist_ok=True)
        config = os.path.join(root, "bus.conf")
        with open(config, "w") as f:
            f.write(CONFIG % os.path.join(root, "bus"))
        self.bus = subprocess.Popen([dbus_daemon, "--nofork", "--config-file=" + config, "--print-address=1"],
                                    stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.address = self.bus.stdout.readline().strip()
        assert self.address, "dbus-daemon gave no address"
        self.env = dict(os.environ, DBUS_SESSION_BUS_ADDRESS=self.address)
        self.others = []

    def start(self, argv, env=None, **kw):
        p = subprocess.Popen(argv, env=env or self.env, **kw)
        self.others.append(p)
        return p

    def start_keyring(self, env):
        """An unlocked login keyring (an empty line is its empty password), answering once this returns."""
        keyring = self.start(["gnome-keyring-daemon", "--foreground", "--unlock", "--components=secrets"],
                             env=env, stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
        keyring.stdin.write(b"\n")
        keyring.stdin.close()
        give_up = time.monotonic() + 30
        while self.call(["--dest", "org.freedesktop.secrets", "--object-path", "/org/freedesktop/secrets",
                         "--method", "org.freedesktop.DBus.Properties.Get", "org.freedesktop.Secret.Service",
                         "Collections"]) is None:
            assert time.monotonic() < give_up, "the keyring never answered"
            time.sleep(0.1)

    def call(self, args):
        """gdbus's answer on this bus, or None when the call failed."""
        done = subprocess.run(["gdbus", "call", "--session"] + args, env=self.env, capture_output=True, text=True)
        return done.stdout if done.returncode == 0 else None

    def close(self):
        for p in reversed(self.others):
            p.terminate()
            try:
                p.wait(timeout=10)
            except subprocess.TimeoutExpired:
                p.kill()
        self.bus.terminate()
        self.bus.wait(timeout=10)
