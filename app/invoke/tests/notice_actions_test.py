#!/usr/bin/env python3
"""Reminders as the desktop shows them, through the program's reminder passes and its delivery, to a
stand-in notification server on a bus of its own: one in quiet hours still reaches the notification
list, quietly (low urgency, no sound); an alarm is urgent; a reminder offers its click and the four
snooze choices. A click opens the task's link in the program; a snooze queues the reminder again that
many minutes later, and it rings then with the texts and the quiet its task's reminders have then (private
texts, focus). The settings' test reminder is a reminder in the same form: its click opens the program,
its snoozes queue it again, quiet under focus as the others."""
import datetime
import json
import os
import queue
import subprocess
import sys
import tempfile
import threading
import time

sys.dont_write_bytecode = True  # the shared modules beside this script, without bytecode in the tree
from invoke_session import Invoke, env_for  # noqa: E402
from private_bus import PrivateBus  # noqa: E402

program, double, dbus_daemon = sys.argv[1:4]
WAIT_S = 120
AHEAD_S = 20  # far enough ahead that the pass after the save still queues it on a busy machine


def reminder_in(seconds):
    at = datetime.datetime.now(datetime.timezone.utc) + datetime.timedelta(seconds=seconds)
    return at.strftime("%Y-%m-%dT%H:%M:%SZ")


def hh_mm(delta_hours):
    return (datetime.datetime.now(datetime.timezone.utc) + datetime.timedelta(hours=delta_hours)).strftime("%H:%M")


with tempfile.TemporaryDirectory() as root:
    bus = PrivateBus(os.path.join(root, "bus"), dbus_daemon)
    log = os.path.join(root, "run.log")
    try:
        server = bus.start([double], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        assert server.stdout.readline().strip() == "ready"
        lines = queue.Queue()
        threading.Thread(target=lambda: [lines.put(json.loads(l)) for l in server.stdout], daemon=True).start()
        shown = {}

        def shown_as(title):
            give_up = time.monotonic() + WAIT_S
            while title not in shown:
                try:
                    line = lines.get(timeout=max(0.1, give_up - time.monotonic()))
                except queue.Empty:
                    raise AssertionError("the server never showed " + title) from None
                if "summary" in line:
                    shown[line["summary"]] = line
            return shown[title]

        env = env_for(root, "data", DBUS_SESSION_BUS_ADDRESS=bus.address, ORVANE_INVOKE_NOTIFIER="desktop",
                      ORVANE_INVOKE_SERVICES="1", ORVANE_INVOKE_LOG=log, TZ="UTC")
        inv = Invoke(program, env)

        def task(title, at, alarm=False):
            return inv.ok("save_task", {"payload": {"id": None, "title": title, "reminder_at": at,
                                                    "is_urgent_alarm": alarm}})["id"]

        inv.ok("save_settings", {"settings": {"quiet_hours_enabled": True, "quiet_hours_start": hh_mm(-2),
                                              "quiet_hours_end": hh_mm(2)}})
        task("In quiet hours", reminder_in(AHEAD_S))
        quiet = shown_as("In quiet hours")
        assert quiet["urgency"] == 0 and quiet["silent"] is True, quiet

        inv.ok("save_settings", {"settings": {"quiet_hours_enabled": False}})
        plain = task("Call the bank", reminder_in(AHEAD_S))
        task("Leave for the train", reminder_in(AHEAD_S), alarm=True)
        reminder = shown_as("Call the bank")
        keys, labels = reminder["actions"][0::2], reminder["actions"][1::2]
        assert keys == ["default", "snooze-5", "snooze-10", "snooze-30", "snooze-60"], reminder
        assert all(labels[1:]) and len(set(labels[1:])) == 4, labels
        assert reminder["urgency"] == 1, reminder
        assert shown_as("Leave for the train")["urgency"] == 2

        # A click on the notice: the program opens the task it is about.
        server.stdin.write(f"{reminder['id']} default\n")
        server.stdin.flush()
        link = "orvane-todo://task/" + plain
        give_up = time.monotonic() + WAIT_S
        while not any(name == "open-link" and payload == link for name, payload in inv.events):
            assert time.monotonic() < give_up, inv.events
            inv.ok("vault_status")
            time.sleep(0.1)

        # Snoozed for 10 minutes: queued again for then, and kept by the next pass.
        asked = time.time()
        server.stdin.write(f"{reminder['id']} snooze-10\n")
        server.stdin.flush()
        schedule = os.path.join(env["ORVANE_DATA_DIR"], "reminder-schedule.json")

        def snoozed():
            if not os.path.exists(schedule):
                return []
            with open(schedule) as f:
                return [e for e in json.load(f)["scheduled"]
                        if e["tag"] == "task-" + plain and e["id"].startswith("snoozed-")]

        give_up = time.monotonic() + WAIT_S
        while not snoozed():
            assert time.monotonic() < give_up, open(schedule).read()
            time.sleep(0.1)
        [again] = snoozed()
        assert asked + 600 - 5 <= again["at"] <= time.time() + 600 + 5, (again, asked)
        assert again["title"] == "Call the bank" and again["launch"] == link, again
        task("Any change", reminder_in(3600))  # the next pass
        inv.ok("vault_status")
        assert snoozed(), open(schedule).read()

        def until(what, why):
            give_up = time.monotonic() + WAIT_S
            while not what():
                assert time.monotonic() < give_up, why()
                inv.ok("vault_status")
                time.sleep(0.1)

        # Private reminders switched on: the snoozed reminder still rings, with the private texts; under
        # focus it rings quietly, as the others do.
        inv.ok("save_settings", {"settings": {"private_reminders": True}})
        until(lambda: snoozed() and snoozed()[0]["title"] == "You have a reminder", lambda: open(schedule).read())
        inv.ok("set_focus_mode", {"active": True})
        until(lambda: snoozed() and snoozed()[0]["suppress_popup"] is True, lambda: open(schedule).read())
        inv.ok("set_focus_mode", {"active": False})
        until(lambda: snoozed() and snoozed()[0]["suppress_popup"] is False, lambda: open(schedule).read())

        # The settings' test reminder is a reminder: its click and its four snoozes, the click opening the
        # program, a snooze queuing it again and the next pass keeping it.
        inv.ok("send_test_reminder")
        test = shown_as("Reminders are working")
        assert test["actions"][0::2] == keys and test["urgency"] == 1 and test["silent"] is False, test
        server.stdin.write(f"{test['id']} default\n")
        server.stdin.flush()
        until(lambda: any(name == "open-link" and payload == "orvane-todo://open" for name, payload in inv.events),
              lambda: inv.events)
        server.stdin.write(f"{test['id']} snooze-5\n")
        server.stdin.flush()

        def test_snoozed():
            with open(schedule) as f:
                return [e for e in json.load(f)["scheduled"] if e["tag"] == "test" and e["id"].startswith("snoozed-")]

        until(test_snoozed, lambda: open(schedule).read())
        task("Another change", reminder_in(3600))
        inv.ok("vault_status")
        assert test_snoozed() and test_snoozed()[0]["launch"] == "orvane-todo://open", open(schedule).read()
        # Under focus the snoozed test reminder rings quietly too, and aloud again after it.
        inv.ok("set_focus_mode", {"active": True})
        until(lambda: test_snoozed() and test_snoozed()[0]["suppress_popup"] is True, lambda: open(schedule).read())
        inv.ok("set_focus_mode", {"active": False})
        until(lambda: test_snoozed() and test_snoozed()[0]["suppress_popup"] is False, lambda: open(schedule).read())
        inv.close()
    except BaseException:
        if os.path.exists(log):  # what the passes said, for the failure's reader
            sys.stderr.write(open(log, encoding="utf-8", errors="replace").read()[-6000:])
        raise
    finally:
        bus.close()
print("ok")
