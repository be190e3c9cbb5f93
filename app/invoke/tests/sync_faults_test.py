#!/usr/bin/env python3
"""Sync through orvane-invoke when the backend fails: a stand-in in front of a test orvane-server
makes the push of the outbox get no answer, answer after the program's 15 s, answer 429 or 500, or
refuse it for quota. Each time the status says what happened (and the log why no answer came), and
the change waits in the outbox; when the backend answers again it goes out. Left to itself the engine backs off between tries.
A change the backend refuses while it takes the others is parked after three tries alone:
counted and kept while the rest goes out, shown as refused (never as syncing), and the next set-up
sends it."""
import os
import re
import sys
import tempfile
import time

sys.dont_write_bytecode = True
from fault_proxy import FaultProxy  # noqa: E402
from invoke_session import Invoke  # noqa: E402
from server_suite import Server  # noqa: E402
from sync_computers import PASSWORD, computer, settled, sign_in, sync_now, task  # noqa: E402

invoke, server, root = sys.argv[1:4]
EMAIL = "ada@example.org"


def pushed_ops(srv, account):
    ok, found = srv.sql_as_service(
        f"SELECT count(*) FROM orvane_sync_ops WHERE user_id = '{account.user_id}'", account.user_id)
    assert ok, found
    return int(found[0])


with tempfile.TemporaryDirectory() as home, Server(server, root) as srv, FaultProxy(srv) as proxy:
    account = srv.sign_up(EMAIL, PASSWORD)
    env = computer(home, "data", srv, url=f"https://127.0.0.1:{proxy.port}")
    log = os.path.join(home, "faults.log")
    env["ORVANE_INVOKE_LOG"] = log
    run = Invoke(invoke, env)
    sign_in(run, EMAIL, sync=False)
    run.ok("save_task", task("Before the faults"))
    run.ok("sync_set_enabled", {"enabled": True})
    status = settled(run)
    assert (status["state"], status["error"], status["pending"]) == ("syncing", None, 0), status

    # fault, state, error code
    cases = [
        ("no_answer", "offline", None),
        ("slow", "offline", None),
        (429, "error", "SYNC_BUSY"),
        (500, "error", "SYNC_SERVER"),
        ("quota", "error", "SYNC_QUOTA"),
    ]
    for fault, state, error in cases:
        proxy.set(fault)
        before = pushed_ops(srv, account)
        run.ok("save_task", task(f"Made during {fault}"))
        status = sync_now(run)
        assert proxy.pushes >= 1, (fault, proxy.pushes)
        assert (status["state"], status["error"]) == (state, error), (fault, status)
        assert status["pending"] > 0 and status["parked"] == 0, (fault, status)
        assert pushed_ops(srv, account) == before, fault
        if state == "offline":
            # No answer says why in the log, beyond "offline": the connection closed, the time ran out.
            failed = [line for line in open(log) if "sync cycle failed" in line]
            assert failed, fault
            why = re.sub(r"\boffline\b|[:=\s\"]|error", "", failed[-1].split("sync cycle failed", 1)[1])
            assert why, (fault, failed[-1])
        proxy.set(None)
        status = settled(run)
        assert (status["state"], status["error"], status["pending"]) == ("syncing", None, 0), (fault, status)
        assert pushed_ops(srv, account) > before, fault

    # Left to itself while the backend answers 500, the engine tries again after 2 s, then 5 s,
    # then 15 s, each stretched or shrunk by up to a quarter; it does not hammer the backend.
    proxy.set(500)
    run.ok("save_task", task("Made while the backend fails"))
    # The first try may be slow to come on a busy machine; the back-off is timed from it.
    deadline = time.monotonic() + 120
    while not proxy.push_times and time.monotonic() < deadline:
        time.sleep(0.2)
    deadline = time.monotonic() + 60
    while len(proxy.push_times) < 4 and time.monotonic() < deadline:
        time.sleep(0.2)
    times = list(proxy.push_times)
    assert len(times) >= 4, times
    gaps = [b - a for a, b in zip(times, times[1:4])]
    print("back-off gaps", [round(g, 2) for g in gaps])
    for gap, (low, high) in zip(gaps, [(1.5, 2.5), (3.75, 6.25), (11.25, 18.75)]):
        assert low - 0.1 <= gap <= high + 3, gaps
    assert run.ok("sync_status")["error"] == "SYNC_SERVER"
    proxy.set(None)
    status = settled(run)
    assert (status["state"], status["error"], status["pending"]) == ("syncing", None, 0), status

    # One change refused each time it is sent (a task of one list) while the rest goes through:
    # a batch that holds it is halved until it goes alone; refused alone three times it is parked:
    # counted, kept, and not sent again...
    refused_list = run.ok("save_list", {"name": "Refused"})["id"]
    assert settled(run)["pending"] == 0
    proxy.set("one_list", refused_list)
    before = pushed_ops(srv, account)
    refused_task = task("Refused three times")
    refused_task["payload"]["list_id"] = refused_list
    run.ok("save_task", task("Goes before it"))
    run.ok("save_task", refused_task)
    run.ok("save_task", task("Goes after it"))
    for turn in range(12):
        status = sync_now(run)
        if status["parked"]:
            break
        assert (status["state"], status["error"]) == ("error", "SYNC_REFUSED"), (turn, status)
    change = status["parked"]
    refused = set(proxy.refused_ops)
    assert change > 0 and change == len(refused), (status, refused)
    status = sync_now(run)
    assert (status["state"], status["error"], status["pending"]) == ("error", "SYNC_REFUSED", change), status
    assert pushed_ops(srv, account) >= before + 2
    proxy.set(None)
    before = pushed_ops(srv, account)
    status = sync_now(run)
    assert (status["error"], status["pending"], status["parked"]) == ("SYNC_REFUSED", change, change), status
    assert proxy.pushes == 0 and pushed_ops(srv, account) == before, proxy.pushes
    run.close()
    # ...until the next set-up, which a new start of sync makes: then it goes out.
    run = Invoke(invoke, env)
    run.ok("sync_set_enabled", {"enabled": False})
    run.ok("sync_set_enabled", {"enabled": True})
    status = settled(run)
    assert (status["state"], status["error"], status["pending"], status["parked"]) == ("syncing", None, 0, 0), status
    # (switching sync on again also queues every item whole, so more than the change goes out)
    assert pushed_ops(srv, account) >= before + change
    titles = [t["title"] for t in run.ok("get_tasks_since", {"since": 0})["tasks"]]
    assert "Refused three times" in titles, titles
    ids = ",".join(f"'{op}'" for op in refused)
    ok, found = srv.sql_as_service(
        f"SELECT count(*) FROM orvane_sync_ops WHERE user_id = '{account.user_id}' AND op_id IN ({ids})",
        account.user_id)
    assert ok and int(found[0]) == change, found
    run.close()
print("ok")
