#!/usr/bin/env python3
"""What the database says reaches the program's log: a new folder's database is opened and each of
its migrations applied, in lines of the database's own; the next start opens it and applies none."""
import os
import re
import sys
import tempfile

sys.dont_write_bytecode = True  # the shared modules beside this script, without bytecode in the tree
from invoke_session import Invoke, env_for  # noqa: E402

program = sys.argv[1]


def run_once(env):
    inv = Invoke(program, env)
    inv.ok("get_bootstrap_state")
    inv.close()


with tempfile.TemporaryDirectory() as root:
    log = os.path.join(root, "run.log")
    env = env_for(root, "data", ORVANE_INVOKE_LOG=log)
    run_once(env)
    with open(log, encoding="utf-8") as f:
        first = f.read()
    opened = [l for l in first.splitlines() if "Opening encrypted SQLite database" in l]
    assert opened and all("orvane_db::connection::encrypted" in l for l in opened), first
    assert os.path.join(root, "data") in opened[0], opened
    # Every migration from the first, each begun and finished.
    applying = [int(v) for v in re.findall(r"Applying SQLite migration.*?version\W+(\d+)", first)]
    applied = [int(v) for v in re.findall(r"Migration successfully applied.*?version\W+(\d+)", first)]
    assert applying == applied == list(range(1, len(applying) + 1)) and len(applying) > 30, (applying, applied)

    run_once(env)
    with open(log, encoding="utf-8") as f:
        second = f.read()[len(first):]
    assert "Opening encrypted SQLite database" in second, second
    assert "Applying SQLite migration" not in second, second
print("database log: ok")
