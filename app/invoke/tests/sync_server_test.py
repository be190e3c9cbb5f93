#!/usr/bin/env python3
"""Sync through orvane-invoke against a running orvane-server: a computer signs in, switches sync
on and makes tasks; sync_now sets the account up (account row, device row, list keys) and pushes
the outbox, which ends empty with the operations on the server and the status syncing without
an error."""
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "..", "server", "tests"))
from invoke_session import Invoke  # noqa: E402
from server_fixture import Server  # noqa: E402

invoke, server, root = sys.argv[1], sys.argv[2], sys.argv[3]
EMAIL, PASSWORD = "ada@example.org", "correct horse 1"


def computer(home, name, srv):
    env = dict(os.environ, ORVANE_DATA_DIR=os.path.join(home, name), HOME=home,
               XDG_CONFIG_HOME=os.path.join(home, name + "-config"),
               ORVANE_PROTECTOR_KEY_FILE=os.path.join(home, name + "-user-protection.key"),
               DBUS_SESSION_BUS_ADDRESS="unix:path=" + os.path.join(home, "no-bus"),
               ORVANE_BACKEND_URL=f"https://{srv.host}:{srv.port}", ORVANE_BACKEND_ANON_KEY=srv.anon,
               ORVANE_BACKEND_CA=os.path.join(srv.data, "tls", "ca.pem"), ORVANE_SYNC="1")
    os.makedirs(env["ORVANE_DATA_DIR"])
    return env


def task(title):
    return {"payload": {"id": None, "title": title, "horizon": "today", "description": "", "tag_names": [],
                        "is_pinned": False, "is_urgent_alarm": False}}


def settled(run):
    """sync_now until a turn leaves nothing waiting (each call waits for one turn)."""
    for _ in range(10):
        status = run.ok("sync_now")
        if status["error"] is not None or status["pending"] == 0:
            return status
    return status


def rows(srv, account, sql):
    ok, found = srv.sql_as_service(sql, account.user_id)
    assert ok, found
    return found


with tempfile.TemporaryDirectory() as home, Server(server, root) as srv:
    account = srv.sign_up(EMAIL, PASSWORD)
    first = Invoke(invoke, computer(home, "first", srv))
    assert first.ok("account_sign_in", {"email": EMAIL, "password": PASSWORD}) == {"next": "signed_in"}
    titles = ["Buy milk", "Call the bank", "Write to Grace"]
    for title in titles:
        first.ok("save_task", task(title))
    on = first.ok("sync_set_enabled", {"enabled": True})
    assert on["state"] in ("syncing", "signed_out") and on["pending"] >= len(titles), on
    status = settled(first)
    assert (status["state"], status["error"], status["pending"], status["parked"]) == ("syncing", None, 0, 0), status
    assert status["last_ok_at"], status
    assert [d["this"] for d in status["devices"]] == [True], status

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
print("ok")
