#!/usr/bin/env python3
"""Reminders follow what sync brings, through orvane-invoke against a running orvane-server, each of
two computers of one account with a stand-in notification server on a session bus of its own: a
task with a reminder made on A rings on B too once B has pulled it, and when A completes one task
and deletes another, B takes both shown reminders back as soon as it has pulled the changes, with
no command of its own; the one left alone stays up on both."""
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(HERE, "scenarios"))
from invoke_session import Invoke  # noqa: E402
from notification_double import Notifications, reminder_in  # noqa: E402
from private_bus import PrivateBus  # noqa: E402
from rows import same_rows  # noqa: E402
from server_suite import Server  # noqa: E402
from sync_computers import PASSWORD, computer, link_by_code, sign_in, synced  # noqa: E402

invoke, server, root, double, dbus_daemon = sys.argv[1:6]
EMAIL = "ada@example.org"
# Far enough ahead that both computers hold the tasks before they are due, on a busy machine too.
AHEAD_S = 45


with tempfile.TemporaryDirectory() as home, Server(server, root) as srv:
    srv.sign_up(EMAIL, PASSWORD)
    buses, runs, shows = {}, {}, {}
    try:
        for n, name in enumerate("AB"):
            buses[name] = PrivateBus(os.path.join(home, name + "-bus"), dbus_daemon)
            env = computer(home, name, srv)
            env.update(DBUS_SESSION_BUS_ADDRESS=buses[name].address, ORVANE_INVOKE_NOTIFIER="desktop",
                       ORVANE_INVOKE_SERVICES="1")
            shows[name] = Notifications(buses[name], double, 1 + 1000 * n)
            runs[name] = Invoke(invoke, env)
        a, b = runs["A"], runs["B"]
        sign_in(a, EMAIL)
        synced(a)
        sign_in(b, EMAIL)
        link_by_code(a, b)
        synced(b)

        at = reminder_in(AHEAD_S)
        titles = ["Completed on A", "Deleted on A", "Kept"]
        ids = {t: a.ok("save_task", {"payload": {"id": None, "title": t, "reminder_at": at}})["id"] for t in titles}
        synced(a)
        # B pulls them by its turns alone, and its own desktop shows all three when they are due.
        shows["B"].wait(lambda: all(shows["B"].is_shown(t) for t in titles), "B's three reminders",
                        turns=lambda: synced(b))
        shows["A"].wait(lambda: all(shows["A"].is_shown(t) for t in titles), "A's three reminders")

        a.ok("toggle_task", {"id": ids["Completed on A"]})
        a.ok("delete_task", {"id": ids["Deleted on A"]})
        synced(a)
        gone = ["Completed on A", "Deleted on A"]
        for name in "AB":
            show = shows[name]
            show.wait(lambda: all(show.id_of(t) in show.closed for t in gone),
                      f"{name} take back the completed and the deleted task's reminders",
                      turns=(lambda: synced(b)) if name == "B" else None)
            assert show.id_of("Kept") not in show.closed, (name, show.closed)
        synced(a)
        synced(b)
        same_rows(runs, ["A", "B"])
        for run in runs.values():
            run.close()
    finally:
        for run in runs.values():
            if run.p.poll() is None:
                run.p.kill()
        for bus in buses.values():
            bus.close()
print("ok")
