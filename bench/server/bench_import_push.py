#!/usr/bin/env python3
"""An import with sync on, as its user meets it: a computer signed in with sync on imports the tasks
from a CSV file, and the engine pushes every operation the import queued. Figures: the import's own
seconds, and the seconds from its answer until nothing is left to push, beside the goal. Through
orvane-invoke against orvane-server. bench_import_push.py ORVANE_INVOKE ORVANE_SERVER REPO [TASKS ...]
(default 10000)"""
import os
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "app", "server", "tests"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "app", "invoke", "tests"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "app", "invoke", "tests", "scenarios"))
from fleet import Fleet, importing  # noqa: E402
from server_fixture import Server  # noqa: E402

invoke, server, root = sys.argv[1:4]
COUNTS = [int(n) for n in sys.argv[4:]] or [10000]
EMAIL = "import-push@example.org"
GOAL_S = {10000: 30.0}


def import_push(count):
    with tempfile.TemporaryDirectory() as home, Server(server, root) as srv:
        f = Fleet(invoke, srv, home, kills=False)
        try:
            f.sign_up(EMAIL)
            f.add("A1", EMAIL, kit=False)
            f.sign_in("A1")
            a = f["A1"]
            f.turn("A1")
            start = time.perf_counter()
            importing(a, [f"Task {i}" for i in range(count)])
            imported = time.perf_counter()
            queued = a.ok("sync_status")["pending"]
            # The engine starts on the import's own commits; the status is read twice a second, as
            # sync_now answers a long cycle only at its end or after its 20 s wait.
            status, errors = a.ok("sync_status"), []
            while status["pending"] > 0 or status["error"] is not None:
                if status["error"] is not None:
                    errors.append(status["error"])
                if time.perf_counter() - imported > 600:
                    raise SystemExit(f"{count} tasks: {status['pending']} operations still unpushed after 10 minutes")
                time.sleep(0.5)
                status = a.ok("sync_status")
            took = time.perf_counter() - imported
            assert a.ok("sync_now")["pending"] == 0
            goal = GOAL_S.get(count)
            print(f"{count} tasks imported with sync on: import {imported - start:.1f} s; its push of "
                  f"{queued} operations {took:.1f} s" + (f" (goal {goal:.0f} s)" if goal else "") +
                  (f"; errors on the way: {', '.join(sorted(set(errors)))}" if errors else ""))
        finally:
            f.close_all()


for n in COUNTS:
    import_push(n)
