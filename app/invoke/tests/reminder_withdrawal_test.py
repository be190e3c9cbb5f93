#!/usr/bin/env python3
"""A reminder the desktop has shown is taken back once its task is locked, completed or deleted, and
all of them once private reminders are switched on: through the program's reminder passes and its
delivery, to a stand-in notification server on a bus of its own that records each Notify and
CloseNotification. With the server gone the withdrawal waits, and a pass after the server is back
closes it."""
import os
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # the shared modules beside this script, without bytecode in the tree
from invoke_session import Invoke, env_for  # noqa: E402
from notification_double import Notifications, reminder_in  # noqa: E402
from private_bus import PrivateBus  # noqa: E402

program, double, dbus_daemon = sys.argv[1:4]
WAIT_S = 120
# Far enough ahead that the pass after the saves still queues it on a busy machine (one due within
# 5 s is not queued).
AHEAD_S = 20


def logged(path, text):
    give_up = time.monotonic() + WAIT_S
    while time.monotonic() < give_up:
        if os.path.exists(path) and text in open(path, encoding="utf-8", errors="replace").read():
            return
        time.sleep(0.1)
    raise AssertionError("the log never said " + repr(text))


with tempfile.TemporaryDirectory() as root:
    bus = PrivateBus(os.path.join(root, "bus"), dbus_daemon)
    log = os.path.join(root, "run.log")
    try:
        server = Notifications(bus, double, 1)
        env = env_for(root, "data", DBUS_SESSION_BUS_ADDRESS=bus.address, ORVANE_INVOKE_NOTIFIER="desktop",
                      ORVANE_INVOKE_SERVICES="1", ORVANE_INVOKE_LOG=log)
        inv = Invoke(program, env)
        inv.ok("set_passcode", {"passcode": "246813"})  # a task can be locked only with a way to open it

        def task(title, at):
            return inv.ok("save_task", {"payload": {"id": None, "title": title, "reminder_at": at}})["id"]

        # Each case: the task's title, and what is done to it while its reminder is on the desktop.
        cases = [
            ("Locked", lambda i: inv.ok("set_task_lock", {"id": i, "locked": True})),
            ("Completed", lambda i: inv.ok("toggle_task", {"id": i})),
            ("Deleted", lambda i: inv.ok("delete_task", {"id": i})),
        ]
        at = reminder_in(AHEAD_S)
        ids = {title: task(title, at) for title, _ in cases}
        ids["Kept"] = task("Kept", at)
        server.wait(lambda: len(server.shown) == 4, "four reminders")
        for title, action in cases:
            action(ids[title])
            server.wait(lambda: server.id_of(title) in server.closed, "the %s task's reminder closed" % title)
        assert server.id_of("Kept") not in server.closed, server.closed

        inv.ok("save_settings", {"settings": {"private_reminders": True}})
        server.wait(lambda: server.id_of("Kept") in server.closed, "every shown reminder closed")
        assert sorted(server.closed) == sorted(i for _, i in server.shown), (server.closed, server.shown)

        # The server goes away with a reminder shown: the lock's withdrawal fails and stays queued.
        gone = task("Private too", reminder_in(AHEAD_S))
        server.wait(lambda: len(server.shown) == 5, "the private reminder")
        private_id = server.shown[-1][1]
        server.stop()
        inv.ok("set_task_lock", {"id": gone, "locked": True})
        logged(log, "could not clear finished reminders: ")
        back = Notifications(bus, double, 1000)
        task("Any change", reminder_in(3600))  # the next pass
        back.wait(lambda: private_id in back.closed, "the queued reminder closed once it was back")
        inv.close()
    except BaseException:
        if os.path.exists(log):  # what the passes said, for the failure's reader
            sys.stderr.write(open(log, encoding="utf-8", errors="replace").read()[-6000:])
        raise
    finally:
        bus.close()
print("ok")
