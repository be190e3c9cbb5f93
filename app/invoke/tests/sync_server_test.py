#!/usr/bin/env python3
"""Sync through orvane-invoke against a running orvane-server: a computer signs in, switches sync
on and makes tasks; sync_now sets the account up (account row, device row, list keys) and pushes
the outbox, which ends empty with the operations on the server and the status syncing without
an error. A second computer of the same vault (a copy of the first's data folder opened with the
Recovery Kit code) joins under its own device row, pulls the first's tasks, and a task it makes
and one it deletes reach the first; a title edited on both becomes a conflict the user resolves. A copy of a computer's data joins as a computer of its own. A computer with a vault of its
own is told to link first. With
the server stopped the status is offline and the change waits until the server is back. With both
computers open, a task made on one shows on the other without it asking: the push is announced on
the realtime channel and the other's engine pulls."""
import os
import select
import shutil
import sys
import tempfile

sys.dont_write_bytecode = True
from invoke_session import Invoke  # noqa: E402
from server_suite import Live, Server  # noqa: E402
from sync_computers import PASSWORD, computer, kit_copy, settled, sign_in, task, titles_of, within  # noqa: E402

invoke, server, root, live_client = sys.argv[1:5]
EMAIL = "ada@example.org"


def rows(srv, account, sql):
    ok, found = srv.sql_as_service(sql, account.user_id)
    assert ok, found
    return found


def announced(watch, topic):
    """Whether a "changed" broadcast on the topic reaches the socket before it is quiet for 2 s."""
    while select.select([watch.proc.stdout.fileno()], [], [], 2)[0] or b"\n" in watch.pending:
        frame = watch.recv()
        if (frame["topic"], frame["event"], frame["payload"].get("event")) == ("realtime:" + topic, "broadcast",
                                                                                "changed"):
            return True
    return False


with tempfile.TemporaryDirectory() as home, Server(server, root) as srv:
    account = srv.sign_up(EMAIL, PASSWORD)
    first_env = computer(home, "first", srv)
    # The second computer starts from a copy of the first's data folder, taken before it had
    # tasks or had synced.
    second_env = computer(home, "second", srv)
    kit_code = kit_copy(lambda env: Invoke(invoke, env), first_env, second_env)
    first = Invoke(invoke, first_env)
    sign_in(first, EMAIL, sync=False)
    titles = ["Buy milk", "Call the bank", "Write to Grace"]
    ids = {title: first.ok("save_task", task(title))["id"] for title in titles}
    on = first.ok("sync_set_enabled", {"enabled": True})
    assert on["state"] in ("syncing", "signed_out") and on["pending"] >= len(titles), on
    status = settled(first)
    assert (status["state"], status["error"], status["pending"], status["parked"]) == ("syncing", None, 0, 0), status
    assert status["last_ok_at"], status
    assert [d["this"] for d in status["devices"]] == [True], status
    first_id = status["devices"][0]["device_id"]
    # The computer that made the account kept a copy of its tasks from just before.
    backups = os.path.join(first_env["ORVANE_DATA_DIR"], "backups")
    assert [f for f in os.listdir(backups) if f.endswith(".db")], os.listdir(backups)

    # What the server holds now: the account row, this computer's row, the list keys, the ops.
    uid = account.user_id
    assert rows(srv, account, f"SELECT count(*) FROM orvane_sync_account WHERE user_id = '{uid}'") == ["1"]
    assert rows(srv, account, f"SELECT count(*) FROM orvane_sync_devices WHERE user_id = '{uid}'") == ["1"]
    keys = rows(srv, account, f"SELECT list_id FROM orvane_sync_list_keys WHERE user_id = '{uid}' AND epoch = 1")
    assert "global" in keys and len(keys) == len(set(keys)), keys
    pushed = int(rows(srv, account, f"SELECT count(*) FROM orvane_sync_ops WHERE user_id = '{uid}'")[0])
    assert pushed >= len(titles), pushed

    # A later change goes out in the next turn; a turn with nothing new sends nothing.
    first.ok("save_task", task("Water the plants"))
    status = settled(first)
    assert (status["error"], status["pending"]) == (None, 0), status
    more = int(rows(srv, account, f"SELECT count(*) FROM orvane_sync_ops WHERE user_id = '{uid}'")[0])
    assert more > pushed, (pushed, more)
    status = first.ok("sync_now")
    assert (status["error"], status["pending"]) == (None, 0), status
    assert rows(srv, account, f"SELECT count(*) FROM orvane_sync_ops WHERE user_id = '{uid}'") == [str(more)]
    first.close()

    # The second computer joins the account and pulls what the first pushed.
    second = Invoke(invoke, second_env)
    assert titles_of(second) == [], titles_of(second)
    sign_in(second, EMAIL)
    status = settled(second)
    assert (status["state"], status["error"], status["pending"]) == ("syncing", None, 0), status
    assert sorted(d["this"] for d in status["devices"]) == [False, True], status
    assert titles_of(second) == sorted(titles + ["Water the plants"]), titles_of(second)
    assert rows(srv, account, f"SELECT count(*) FROM orvane_sync_devices WHERE user_id = '{uid}'") == ["2"]

    # And back: a task made and a task deleted on the second reach the first.
    second.ok("save_task", task("Book the train"))
    assert second.ok("delete_task", {"id": ids["Buy milk"]}) is None
    assert settled(second)["pending"] == 0
    second.close()
    first = Invoke(invoke, first_env)
    status = settled(first)
    assert (status["error"], status["pending"]) == (None, 0), status
    both = sorted(["Call the bank", "Write to Grace", "Water the plants", "Book the train"])
    assert titles_of(first) == both, titles_of(first)
    first.close()
    second = Invoke(invoke, second_env)
    assert titles_of(second) == both, titles_of(second)
    second.close()

    # The same title edited on both: a conflict the user resolves, then both agree.
    for env, title in [(first_env, "Call the bank at nine"), (second_env, "Call the bank today")]:
        run = Invoke(invoke, env)
        edit = task(title)
        edit["payload"]["id"] = ids["Call the bank"]
        run.ok("save_task", edit)
        run.close()
    for env in (first_env, second_env, first_env):
        run = Invoke(invoke, env)
        assert settled(run)["error"] is None
        run.close()
    # The later edit (the second's) is on both; the title it replaced is kept as a conflict.
    both = sorted(["Call the bank today", "Write to Grace", "Water the plants", "Book the train"])
    second = Invoke(invoke, second_env)
    assert titles_of(second) == both, titles_of(second)
    [conflict] = second.ok("conflicts_list")
    assert (conflict["task_id"], conflict["on_title"], conflict["on_notes"]) == (ids["Call the bank"], True, False)
    assert (conflict["local_title"], conflict["remote_title"]) == ("Call the bank today", "Call the bank at nine")
    # The user keeps the other computer's title; it goes back out to the first.
    assert second.ok("conflicts_resolve", {"conflictId": conflict["conflict_id"], "resolution": "keep_remote"}) == []
    assert titles_of(second) == sorted(["Call the bank at nine", "Write to Grace", "Water the plants",
                                        "Book the train"])
    assert settled(second)["pending"] == 0
    second.close()
    both = sorted(["Call the bank at nine", "Write to Grace", "Water the plants", "Book the train"])
    first = Invoke(invoke, first_env)
    assert settled(first)["error"] is None
    assert titles_of(first) == both, titles_of(first)
    first.close()

    # A computer with a vault of its own must be linked first: it sends nothing and reads nothing.
    before = rows(srv, account, f"SELECT count(*) FROM orvane_sync_ops WHERE user_id = '{uid}'")
    third = Invoke(invoke, computer(home, "third", srv))
    third.ok("save_task", task("Not for this account"))
    sign_in(third, EMAIL)
    status = third.ok("sync_now")
    if status["state"] != "linking":
        status = third.ok("sync_now")
    assert status["state"] == "linking" and status["pending"] > 0, status
    assert titles_of(third) == ["Not for this account"]
    third.close()
    assert rows(srv, account, f"SELECT count(*) FROM orvane_sync_ops WHERE user_id = '{uid}'") == before
    assert rows(srv, account, f"SELECT count(*) FROM orvane_sync_devices WHERE user_id = '{uid}'") == ["2"]

    # A copy of the first's data taken after it synced carries the first's sync id and keys: the
    # copy drops them and joins as a computer of its own, never signing as the first.
    fourth_env = computer(home, "fourth", srv)
    os.rmdir(fourth_env["ORVANE_DATA_DIR"])
    shutil.copytree(first_env["ORVANE_DATA_DIR"], fourth_env["ORVANE_DATA_DIR"])
    fourth = Invoke(invoke, fourth_env)
    assert fourth.ok("unlock_with_recovery_code", {"code": kit_code})["state"] == "unlocked"
    fourth.close()
    fourth = Invoke(invoke, fourth_env)
    sign_in(fourth, EMAIL, sync=False)
    fourth.ok("save_task", task("From the copy"))
    status = settled(fourth)
    assert (status["state"], status["error"], status["pending"]) == ("syncing", None, 0), status
    assert sorted(d["this"] for d in status["devices"]) == [False, False, True], status
    [own] = [d["device_id"] for d in status["devices"] if d["this"]]
    assert not own.startswith(first_id), (own, first_id)
    fourth.close()
    devices = rows(srv, account, f"SELECT device_id FROM orvane_sync_devices WHERE user_id = '{uid}'")
    assert len(set(devices)) == 3, devices
    writers = rows(srv, account, f"SELECT DISTINCT device_id FROM orvane_sync_ops WHERE user_id = '{uid}'")
    assert len(writers) == 3, writers
    both = sorted(both + ["From the copy"])
    first = Invoke(invoke, first_env)
    assert settled(first)["error"] is None
    assert titles_of(first) == both, titles_of(first)
    first.close()

    # The server gone: the status says offline and the change waits; once it is back it goes out.
    srv.kill_server()
    first = Invoke(invoke, first_env)
    first.ok("save_task", task("Made offline"))
    for _ in range(5):
        status = first.ok("sync_now")
        if status["state"] == "offline":
            break
    assert status["state"] == "offline" and status["pending"] > 0, status
    first.close()
    srv.start()
    back = dict(first_env, ORVANE_BACKEND_URL=f"https://{srv.host}:{srv.port}")
    first = Invoke(invoke, back)
    status = settled(first)
    assert (status["state"], status["error"], status["pending"]) == ("syncing", None, 0), status
    first.close()
    second = Invoke(invoke, dict(second_env, ORVANE_BACKEND_URL=back["ORVANE_BACKEND_URL"]))
    assert settled(second)["error"] is None
    assert titles_of(second) == sorted(both + ["Made offline"]), titles_of(second)
    second.close()
    # Both open: each computer's realtime channel joins the account's topic (seen on a socket of
    # the test's own once a push of that computer is announced there), and then a push of the
    # first makes the second pull the new task without being asked.
    watch = Live(live_client, srv)
    user_topic = "orvane-user:" + uid
    ref = watch.join(user_topic, account.access)
    assert watch.recv()["ref"] == ref

    def joined(run, name):
        for round in range(20):
            run.ok("save_task", task(f"{name} {round}"))
            assert settled(run)["pending"] == 0
            if announced(watch, user_topic):
                return
        raise AssertionError(f"the {name}'s pushes were never announced")

    second = Invoke(invoke, dict(second_env, ORVANE_BACKEND_URL=back["ORVANE_BACKEND_URL"]))
    joined(second, "second")
    first = Invoke(invoke, back)
    joined(first, "first")
    first.ok("save_task", task("Pick up the parcel"))
    assert settled(first)["pending"] == 0
    assert within(20, lambda: "Pick up the parcel" in titles_of(second)), titles_of(second)
    watch.close()
    first.close()
    second.close()
print("ok")
