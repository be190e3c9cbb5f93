#!/usr/bin/env python3
"""Restoring a backup at the next start asks who it is only while something is locked: with a
passcode set, the app lock off and no task locked it asks nothing and the request is made; once a
task is locked it asks for the passcode."""
import datetime
import os
import shutil
import sys
import tempfile

sys.dont_write_bytecode = True
from invoke_session import Invoke  # noqa: E402

program = sys.argv[1]
PASSCODE = "246813"

with tempfile.TemporaryDirectory() as data, tempfile.TemporaryDirectory() as keys:
    env = dict(os.environ, ORVANE_DATA_DIR=data, ORVANE_PROTECTOR_KEY_FILE=os.path.join(keys, "user-protection.key"))
    inv = Invoke(program, env)
    assert inv.ok("set_passcode", {"passcode": PASSCODE})["set"] is True
    diary = inv.ok("save_task", {"payload": {"title": "Diary"}})["id"]
    inv.close()
    # A copy of the closed database stands in for the daily backup the desktop program writes.
    backup = datetime.date.today().isoformat() + ".db"
    shutil.copyfile(os.path.join(data, "orvane.db"), os.path.join(data, "backups", backup))

    inv = Invoke(program, env)
    assert inv.call("restore_backup_on_restart", {"backup": backup}) == {"ok": None}
    inv.close()

    inv = Invoke(program, env)  # on the restored copy
    inv.ok("set_task_lock", {"id": diary, "locked": True, "passcode": PASSCODE})
    refused = inv.call("restore_backup_on_restart", {"backup": backup})
    assert "PASSCODE" in refused.get("err", ""), refused
    assert inv.call("restore_backup_on_restart", {"backup": backup, "passcode": PASSCODE}) == {"ok": None}
    inv.close()
print("ok")
