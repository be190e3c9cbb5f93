#!/usr/bin/env python3
"""What a signed-in computer started again shows while its first sync turn runs, through orvane-invoke
against a running orvane-server with a stand-in in front of it that holds the turn's push: syncing,
not the off its start's record begins with (the realtime channel stays down while the status says off,
and the notices of that turn's push would wait for its end). Started with sync switched off, it shows
off throughout."""
import json
import os
import sys
import tempfile

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "scenarios"))
from invoke_session import Invoke  # noqa: E402
from server_suite import Server  # noqa: E402
from fault_proxy import PUSH, FaultProxy  # noqa: E402
from sync_computers import PASSWORD, computer, sign_in, synced, task, within  # noqa: E402

invoke, server, root = sys.argv[1:4]
EMAIL = "ada@example.org"


def states_heard(run):
    return [(json.loads(p) if isinstance(p, str) else p)["state"] for n, p in run.events if n == "sync-state"]


with tempfile.TemporaryDirectory() as home, Server(server, root) as srv, FaultProxy(srv) as proxy:
    srv.sign_up(EMAIL, PASSWORD)
    env = computer(home, "A", srv, url=f"https://127.0.0.1:{proxy.port}")
    run = Invoke(invoke, env)
    run.ok("save_task", task("made before"))
    sign_in(run, EMAIL)
    synced(run)
    run.ok("save_task", task("made before the start"))
    run.close()

    arrived = proxy.hold(PUSH)
    run = Invoke(invoke, env)
    assert arrived.wait(60), "the first turn pushed nothing"
    shown = run.ok("sync_status")
    assert (shown["state"], shown["error"]) == ("syncing", None) and shown["pending"] > 0, shown
    assert "off" not in states_heard(run), states_heard(run)
    proxy.release()
    assert within(60, lambda: run.ok("sync_status")["pending"] == 0), run.ok("sync_status")
    synced(run)
    assert "off" not in states_heard(run), states_heard(run)

    # Switched off, a start shows off throughout.
    run.ok("sync_set_enabled", {"enabled": False})
    run.close()
    run = Invoke(invoke, env)
    shown = run.ok("sync_now")
    assert shown["state"] == "off", shown
    assert set(states_heard(run)) <= {"off"}, states_heard(run)
    run.close()
print("ok")
