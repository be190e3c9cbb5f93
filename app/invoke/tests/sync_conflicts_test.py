#!/usr/bin/env python3
"""Two computers of one account through orvane-invoke against a running orvane-server edit the
same titles while apart, so each records a conflict; then one of them settles each conflict with
one of the page's words. The word decides the text on both computers, whichever title the clocks
had put on the task, the conflict is gone from both lists once the settlement has synced, and the
two computers end with the same rows. The computers list names each computer after its host."""
import socket
import sys
import tempfile

sys.dont_write_bytecode = True
from invoke_session import Invoke  # noqa: E402
from server_suite import Server  # noqa: E402
from sync_computers import PASSWORD, computer, kit_copy, settled, sign_in, synced, task  # noqa: E402

invoke, server, root = sys.argv[1:4]
EMAIL = "ada@example.org"

# (who settles, the word). The second computer edits last, so its title is the one the clocks
# keep on both: each word is tried where this computer's text won and where it lost.
CASES = [(side, word) for side in ("a", "b") for word in ("keep_this", "keep_local", "keep_remote", "keep_both")]


def host_name():
    """The name this host goes by for people: the pretty name when one is set, else the host name."""
    try:
        with open("/etc/machine-info", encoding="utf-8") as f:
            for line in f:
                key, _, value = line.strip().partition("=")
                if key == "PRETTY_HOSTNAME" and value.strip().strip("\"'"):
                    return value.strip().strip("\"'")
    except OSError:
        pass
    return socket.gethostname()


def rows(run):
    """Every task as both computers must hold it, and the titles of the live ones."""
    tasks = run.ok("get_tasks_since", {"since": 0})["tasks"]
    return sorted((t["id"], t["title"], t.get("description"), t["is_deleted"]) for t in tasks)


def on(env, work):
    run = Invoke(invoke, env)
    try:
        return work(run)
    finally:
        run.close()


def sync(env):
    return on(env, synced)


with tempfile.TemporaryDirectory() as home, Server(server, root) as srv:
    srv.sign_up(EMAIL, PASSWORD)
    envs = {"a": computer(home, "a", srv), "b": computer(home, "b", srv)}
    kit_copy(lambda env: Invoke(invoke, env), envs["a"], envs["b"])

    def start(run, titles):
        sign_in(run, EMAIL, sync=False)
        ids = [run.ok("save_task", task(t))["id"] for t in titles]
        run.ok("sync_set_enabled", {"enabled": True})
        return ids

    ids = on(envs["a"], lambda run: start(run, [f"task {i}" for i in range(len(CASES))]))
    sync(envs["a"])
    on(envs["b"], lambda run: start(run, []))
    sync(envs["b"])

    # Apart, each computer retitles every task; the second one last.
    def retitle(side):
        def work(run):
            for i, task_id in enumerate(ids):
                edit = task(f"{side} {i}")
                edit["payload"]["id"] = task_id
                run.ok("save_task", edit)
        return work

    for side in ("a", "b"):
        on(envs[side], retitle(side))
    for side in ("a", "b", "a"):
        sync(envs[side])
    for side in ("a", "b"):
        open_ = on(envs[side], lambda run: run.ok("conflicts_list"))
        assert sorted(c["task_id"] for c in open_) == sorted(ids), (side, open_)
        assert all(c["title"] == f"b {ids.index(c['task_id'])}" for c in open_), (side, open_)

    # Each case's conflict is settled on its side with its word.
    def settle(side):
        def work(run):
            for i, (who, word) in enumerate(CASES):
                if who != side:
                    continue
                [c] = [c for c in run.ok("conflicts_list") if c["task_id"] == ids[i]]
                left = run.ok("conflicts_resolve", {"conflictId": c["conflict_id"], "resolution": word})
                assert ids[i] not in [x["task_id"] for x in left], (side, word, left)
                # Settled, it is settled: keeping this computer's text asks the store, whose
                # answer comes as the database error's text; the other words find no open conflict.
                again = "keep_this" if word != "keep_this" else "keep_remote"
                want = ("Invalid state transition or invariant violation: Sync conflict %s has already "
                        "been resolved" % c["conflict_id"] if again == "keep_this" else "NOT_FOUND")
                answer = run.call("conflicts_resolve", {"conflictId": c["conflict_id"], "resolution": again})
                assert answer == {"err": want}, (side, word, answer)
        return work

    for side in ("a", "b"):
        on(envs[side], settle(side))
    for side in ("a", "b", "a", "b"):
        sync(envs[side])

    ends = {side: on(envs[side], rows) for side in ("a", "b")}
    assert ends["a"] == ends["b"], ends
    titles = {}
    for task_id, title, _, deleted in ends["a"]:
        if not deleted:
            titles.setdefault(title.split(" ")[1], []).append((task_id, title))
    for i, (who, word) in enumerate(CASES):
        other = "b" if who == "a" else "a"
        expected = {"keep_this": [f"{who} {i}"], "keep_local": [f"{who} {i}"], "keep_remote": [f"{other} {i}"],
                    "keep_both": ["a " + str(i), "b " + str(i)]}[word]
        got = titles.get(str(i), [])
        assert sorted(t for _, t in got) == expected, (who, word, got)
        # The task keeps its id; a copy, when both are kept, is a task of its own.
        assert ids[i] in [t for t, _ in got], (who, word, got)
    # Nothing is asked again on either computer.
    for side in ("a", "b"):
        assert on(envs[side], lambda run: run.ok("conflicts_list")) == [], side

    # Each computer is listed under its host's name, never a stand-in.
    devices = on(envs["a"], settled)["devices"]
    assert len(devices) == 2 and all(d["name"] == host_name() for d in devices), devices
