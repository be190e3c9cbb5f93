# The stand-in desktop (orvane-desktop-double) that browser tests start on
# buses of their own: a login manager, screen savers, a tray watcher.
import os
import subprocess
import threading
import time

from conftest import APP, scaled

DOUBLE = os.path.join(os.path.dirname(os.path.dirname(APP or ".")), "invoke", "orvane-desktop-double")


class Desktop:
    """The stand-in desktop with `flags`; `tell` sends one of its lines and waits until it was sent."""

    def __init__(self, env, *flags):
        self.proc = subprocess.Popen([DOUBLE, *flags], env=env, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     text=True)
        assert self.proc.stdout.readline().strip() == "ready"
        self.said = []
        threading.Thread(target=self.read, daemon=True).start()

    def read(self):
        for line in self.proc.stdout:
            self.said.append(line.strip())

    def tell(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()
        give_up = time.monotonic() + scaled(30)
        while f"done {line}" not in self.said:
            assert time.monotonic() < give_up, self.said
            time.sleep(0.02)

    def close(self):
        self.proc.terminate()
        self.proc.wait(timeout=scaled(10))
