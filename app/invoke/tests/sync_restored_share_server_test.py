#!/usr/bin/env python3
"""A server put back from a cold copy of its data folder under a computer active only in a shared
list: the owner's computer pushes to the list after the copy, the member's computer only reads it,
and nothing reaches the member's own account meanwhile. Restored, the member's computer learns it
from the list's counter the shared lists' pull gives beside its page, below where it has read the
list to, and stops with the restored-server error, keeping every task it holds, turn after turn."""
import os
import shutil
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True
from invoke_session import Invoke  # noqa: E402
from server_suite import Server  # noqa: E402
from sync_computers import (PASSWORD, computer, from_link, share_invite, signed_in, sync_now,  # noqa: E402
                            task, titles_of, turns_until)

invoke, server, root = sys.argv[1:4]
script = os.path.join(root, "scripts", "server")
OWNER, MEMBER = "ada@example.org", "grace@example.org"

with tempfile.TemporaryDirectory() as home, tempfile.TemporaryDirectory() as backup, \
        Server(server, root) as srv:
    srv.keep_port()
    srv.sign_up(OWNER, PASSWORD)
    srv.sign_up(MEMBER, PASSWORD)
    ada = Invoke(invoke, computer(home, "ada", srv))
    ada.ok("recovery_kit_begin")
    signed_in(ada, OWNER)
    grace = Invoke(invoke, computer(home, "grace", srv))
    grace.ok("recovery_kit_begin")
    signed_in(grace, MEMBER)

    SHOP = ada.ok("save_list", {"name": "Shopping"})["id"]
    ada.ok("save_task", task("Oat milk", SHOP))
    link = share_invite(ada, "list", SHOP, "collaborator")
    assert grace.ok("share_accept", {**from_link(link), "displayName": "Grace"})["role"] == "collaborator"
    assert turns_until([ada, grace], lambda: titles_of(grace, SHOP) == ["Oat milk"]), titles_of(grace, SHOP)

    subprocess.run([script, "stop", "--data", srv.data], check=True, timeout=60)
    copy = os.path.join(backup, "orvane-server")
    subprocess.run(["cp", "-a", srv.data, copy], check=True)
    srv.start()

    for title in ("Bread", "Apples"):
        ada.ok("save_task", task(title, SHOP))
    want = ["Apples", "Bread", "Oat milk"]
    assert turns_until([ada, grace], lambda: titles_of(grace, SHOP) == want), titles_of(grace, SHOP)
    held = titles_of(grace)

    subprocess.run([script, "stop", "--data", srv.data], check=True, timeout=60)
    shutil.rmtree(srv.data)
    subprocess.run(["cp", "-a", copy, srv.data], check=True)
    srv.start()

    for _ in range(2):
        status = sync_now(grace)
        assert (status["state"], status["error"]) == ("error", "SYNC_SERVER_RESTORED"), status
    assert titles_of(grace) == held, titles_of(grace)
    for run in (ada, grace):
        run.close()
print("ok")
