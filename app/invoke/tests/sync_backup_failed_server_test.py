#!/usr/bin/env python3
"""A computer whose backup before the account takes its tasks can't be written says so in the words
of the sync it holds back, through orvane-invoke against a running orvane-server: the turn fails,
nothing reaches the account, and the log names the failed backup before enabling sync, not a
database failure. With the backups folder back, the next turn sets the account up."""
import os
import shutil
import sys
import tempfile

sys.dont_write_bytecode = True
from invoke_session import Invoke  # noqa: E402
from server_suite import Server  # noqa: E402
from sync_computers import PASSWORD, computer, count, sign_in, task  # noqa: E402

invoke, server, root = sys.argv[1:4]

with tempfile.TemporaryDirectory() as home, Server(server, root) as srv:
    email = "backup@example.org"
    account = srv.sign_up(email, PASSWORD)
    log = os.path.join(home, "run.log")
    env = dict(computer(home, "computer", srv), ORVANE_INVOKE_LOG=log)
    run = Invoke(invoke, env)
    assert run.ok("vault_status")["state"] == "unlocked"
    run.ok("save_task", task("mine"))
    # A file where the backups folder goes: no backup can be written.
    backups = os.path.join(env["ORVANE_DATA_DIR"], "backups")
    shutil.rmtree(backups, ignore_errors=True)
    with open(backups, "w") as f:
        f.write("not a folder")

    sign_in(run, email)
    status = run.ok("sync_now")
    assert status["state"] == "error" and status["error"] == "SYNC_LOCAL", status
    assert count(srv, "orvane_sync_account", f"user_id = '{account.user_id}'") == 0
    with open(log, encoding="utf-8") as f:
        said = f.read()
    assert "the backup before enabling sync failed: " in said, said[-3000:]
    assert "database: the backup" not in said, said[-3000:]

    os.remove(backups)
    status = run.ok("sync_now")
    assert (status["state"], status["error"]) == ("syncing", None), status
    assert count(srv, "orvane_sync_account", f"user_id = '{account.user_id}'") == 1
    run.close()
print("ok")
