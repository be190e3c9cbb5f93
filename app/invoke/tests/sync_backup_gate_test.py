#!/usr/bin/env python3
"""A backup waiting to come from a cloud drive holds sync back on a fresh computer, through
orvane-invoke against a running orvane-server: while the offer (icloud-offer.json, with its folder
backups-icloud) waits, the status is waiting_backup and nothing reaches the account; once it is gone,
sync switched on sets the account up. An offer whose backup is gone is forgotten, and the account waits
one turn. A computer that already holds the user's tasks is never held back: signed in, it shows sync
off until it is switched on."""
import json
import os
import shutil
import sys
import tempfile
import time

sys.dont_write_bytecode = True
from invoke_session import Invoke  # noqa: E402
from server_suite import Server  # noqa: E402
from sync_computers import PASSWORD, computer, count, sign_in, task  # noqa: E402

invoke, server, root = sys.argv[1:4]
READY = {"ready": ["2026-01-04", "from the other computer"], "downloading": False, "empty": 0}

# name, the marker, whether its backup folder is there, a task made first,
# then the first turn's state (or the states it may show), whether the account waits for it, and
# whether the marker stays
CASES = [
    ("downloading", {"downloading": True, "empty": 0}, False, False, "waiting_backup", True, True),
    ("ready", READY, True, False, "waiting_backup", True, True),
    # (the turn held by it may be the one the sign-in starts, so only the next one's off is seen)
    ("backup gone", {"downloading": False, "empty": 0}, False, False, ("syncing", "off"), None, False),
    ("tasks here already", {"downloading": True, "empty": 0}, False, True, "off", False, True),
]



def turned(run):
    """sync_now's status once its turn has ended: on a busy machine sync_now answers after its own
    bound with the first turn still under way (syncing, never done, no error)."""
    status = run.ok("sync_now")
    deadline = time.monotonic() + 180
    while (status["state"], status["last_ok_at"], status["error"]) == ("syncing", None, None) and time.monotonic() < deadline:
        time.sleep(0.2)
        status = run.ok("sync_status")
    return status


with tempfile.TemporaryDirectory() as home, Server(server, root) as srv:
    for n, (name, marker, folder, used, state, waits, stays) in enumerate(CASES):
        email = f"gate{n}@example.org"
        account = srv.sign_up(email, PASSWORD)
        env = computer(home, f"computer{n}", srv)
        run = Invoke(invoke, env)
        assert run.ok("vault_status")["state"] == "unlocked", name
        if used:
            run.ok("save_task", task("mine"))
        data = env["ORVANE_DATA_DIR"]
        offer = os.path.join(data, "icloud-offer.json")
        with open(offer, "w") as f:
            json.dump(marker, f)
        if folder:
            os.makedirs(os.path.join(data, "backups-icloud"))

        # Signed in, sync not switched on yet: nothing reaches the account, held or not.
        sign_in(run, email, sync=False)
        status = turned(run)
        assert status["state"] in (state if isinstance(state, tuple) else (state,)), (name, status)
        assert status["error"] is None, (name, status)
        assert count(srv, "orvane_sync_account", f"user_id = '{account.user_id}'") == 0, name
        assert os.path.exists(offer) == stays, name
        if waits:
            status = run.ok("sync_now")
            assert status["state"] == state, (name, status)
            assert count(srv, "orvane_sync_account", f"user_id = '{account.user_id}'") == 0, name
            # The backup taken or given up.
            os.remove(offer)
            shutil.rmtree(os.path.join(data, "backups-icloud"), ignore_errors=True)
        # Sync switched on: the account is set up.
        run.ok("sync_set_enabled", {"enabled": True})
        status = turned(run)
        assert (status["state"], status["error"]) == ("syncing", None), (name, status)
        assert count(srv, "orvane_sync_account", f"user_id = '{account.user_id}'") == 1, name
        run.close()
print("ok")
