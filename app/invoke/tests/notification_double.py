"""A computer's stand-in notification server on its private bus, and what it was asked to show
and close, read as it comes; for the tests of reminders and notices."""
import datetime
import json
import queue
import subprocess
import threading
import time

WAIT_S = 120


class Notifications:
    def __init__(self, bus, double, first_id):
        self.p = bus.start([double, str(first_id)], stdout=subprocess.PIPE, text=True)
        assert self.p.stdout.readline().strip() == "ready"
        self.lines = queue.Queue()
        threading.Thread(target=lambda: [self.lines.put(json.loads(l)) for l in self.p.stdout], daemon=True).start()
        self.shown = []  # (summary, id) in turn
        self.closed = []

    def wait(self, done, what, turns=None):
        """Reads what the server saw until the check holds; `turns` is called between reads (a
        computer's sync turns), so that what it waits for may come with one."""
        give_up = time.monotonic() + WAIT_S
        while not done():
            assert time.monotonic() < give_up, "the notification server never saw " + what
            if turns:
                turns()
            try:
                line = self.lines.get(timeout=1)
            except queue.Empty:
                continue
            if "closed" in line:
                self.closed.append(line["closed"])
            else:
                self.shown.append((line["summary"], line["id"]))

    def id_of(self, summary):
        return next(i for s, i in self.shown if s == summary)

    def is_shown(self, summary):
        return any(s == summary for s, _ in self.shown)

    def stop(self):
        self.p.terminate()
        self.p.wait(timeout=10)


def reminder_in(seconds):
    at = datetime.datetime.now(datetime.timezone.utc) + datetime.timedelta(seconds=seconds)
    return at.strftime("%Y-%m-%dT%H:%M:%SZ")
