#!/usr/bin/env python3
"""Two computers of one account through orvane-invoke against a running orvane-server, the second with
a vault of its own joining by the code it shows: 500 tasks made on each reach the other; a task
deleted on one while the other retitles it stays deleted on both. Then either program is killed
(SIGKILL) in the middle of its sync, 20 times, pushing what it just saved or pulling what the other
pushed. At the end nothing acknowledged is lost, nothing is doubled, both outboxes are empty and the
two computers hold the same rows."""
import hashlib
import json
import random
import sys
import tempfile
import time

sys.dont_write_bytecode = True
from invoke_session import Invoke  # noqa: E402
from server_suite import Server  # noqa: E402
from sync_computers import (PASSWORD, computer, link_by_code, live_tasks, settled, sign_in, synced,  # noqa: E402
                            task, titles_of)

invoke, server, root = sys.argv[1:4]
EMAIL = "ada@example.org"
MANY = 500


def run_on(env):
    return Invoke(invoke, env)


def digest(run):
    """The rows both computers must agree on, as one hash; and the live titles."""
    rows = sorted((t["id"], t["title"], t["status"], t["list_id"], t["horizon"], t.get("do_date"),
                   t["is_deleted"]) for t in run.ok("get_tasks_since", {"since": 0})["tasks"])
    return hashlib.sha256(json.dumps(rows).encode()).hexdigest(), titles_of(run)


def signed_in_and_settled(env):
    """A kill during a session renewal leaves the computer signed in: nobody signs in again."""
    run = run_on(env)
    synced(run)
    return run


with tempfile.TemporaryDirectory() as home, Server(server, root) as srv:
    srv.sign_up(EMAIL, PASSWORD)
    envs = {name: computer(home, name, srv) for name in ("first", "second")}
    runs = {name: run_on(env) for name, env in envs.items()}
    for name, run in runs.items():
        for i in range(MANY):
            run.ok("save_task", task(f"{name} {i}"))
        sign_in(run, EMAIL, sync=False)
    # The first sets the account up; the second, a vault of its own, then joins by the code it shows.
    runs["first"].ok("sync_set_enabled", {"enabled": True})
    status = settled(runs["first"])
    assert (status["state"], status["error"], status["pending"]) == ("syncing", None, 0), status
    runs["second"].ok("sync_set_enabled", {"enabled": True})
    link_by_code(runs["first"], runs["second"])
    for run in runs.values():
        status = settled(run)
        assert (status["state"], status["error"], status["pending"]) == ("syncing", None, 0), status
        run.close()
    made = sorted(f"{name} {i}" for name in envs for i in range(MANY))
    for name in ("first", "second"):
        run = signed_in_and_settled(envs[name])
        assert digest(run)[1] == made, name
        run.close()

    # The second deletes a task; the first, not yet told, retitles it later: the delete wins.
    run = run_on(envs["first"])
    target = next(t for t in live_tasks(run) if t["title"] == "first 7")
    run.close()
    run = run_on(envs["second"])
    assert run.ok("delete_task", {"id": target["id"]}) is None
    assert settled(run)["pending"] == 0
    run.close()
    run = run_on(envs["first"])
    edit = task("first 7, renamed")
    edit["payload"]["id"] = target["id"]
    run.ok("save_task", edit)
    run.close()
    made.remove("first 7")

    # Saved again once the first holds the delete (the user edits what the other deleted): the task
    # comes back under its id, on both.
    run = signed_in_and_settled(envs["first"])
    again = task("first 7, back")
    again["payload"]["id"] = target["id"]
    back = run.ok("save_task", again)
    assert (back["id"], back["title"], back["is_deleted"]) == (target["id"], "first 7, back", False), back
    assert settled(run)["pending"] == 0
    run.close()
    made.append("first 7, back")

    # Killed during sync: a push of what was just saved, or a pull of what the other pushed.
    rng = random.Random(55)
    for round_ in range(20):
        name = ("first", "second")[round_ % 2]
        run = run_on(envs[name])
        for i in range(3):
            title = f"{name} kill {round_}-{i}"
            run.ok("save_task", task(title))
            made.append(title)
        run.p.stdin.write(json.dumps({"cmd": "sync_now", "args": {}}) + "\n")
        run.p.stdin.flush()
        time.sleep(rng.uniform(0.05, 0.8))
        run.p.kill()
        run.p.wait()

    # Three rounds settle any order of who pulled what.
    for name in ("first", "second", "first", "second"):
        run = signed_in_and_settled(envs[name])
        run.close()
    first, second = signed_in_and_settled(envs["first"]), signed_in_and_settled(envs["second"])
    assert digest(first)[1] == sorted(made), sorted(set(made) ^ set(digest(first)[1]))
    assert digest(first) == digest(second)
    first.close()
    second.close()
print("ok")
