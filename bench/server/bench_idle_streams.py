#!/usr/bin/env python3
"""An idle sync turn beside streams nothing happens in, through orvane-invoke against orvane-server:
the median and worst of 10 turns of a computer sharing one list, alone, beside 1,100 streams a
thief's sign-in made with the password (listed, never taken up), with 100 of them given the
standing of streams made before streams were marked (taken up, then idle), and after the owner's
new password leaves only those 100.
bench_idle_streams.py ORVANE_INVOKE ORVANE_SERVER REPO"""
import os
import statistics
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "app", "server", "tests"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "app", "invoke", "tests"))
from invoke_session import Invoke  # noqa: E402
from server_fixture import Server  # noqa: E402
from sync_computers import PASSWORD, admin, computer, count, share_invite, signed_in, sync_now  # noqa: E402

invoke, server, root = sys.argv[1:4]
THIEFS, OLDER = 1100, 100
EMAIL = "bench-idle@example.org"


def turns(run, label):
    for _ in range(3):
        sync_now(run)
    times = []
    for _ in range(10):
        start = time.perf_counter()
        status = run.ok("sync_now")
        times.append((time.perf_counter() - start) * 1000)
        assert status["error"] is None, status
    print(f"idle turn {label}: median {statistics.median(times):.1f} ms, worst {max(times):.1f} ms")


with tempfile.TemporaryDirectory() as home, \
        Server(server, root, ["--setting", "rest_requests_per_minute=100000"]) as srv:
    user = srv.sign_up(EMAIL, PASSWORD)
    run = Invoke(invoke, computer(home, "bench", srv))
    signed_in(run, EMAIL)
    share_invite(run, "list", run.ok("save_list", {"name": "Shared"})["id"], "viewer")
    turns(run, "alone")
    [shared] = admin(srv, "SELECT stream_id FROM orvane_streams")
    thief = srv.sign_in(EMAIL, PASSWORD)["access_token"]
    for _ in range(THIEFS):
        assert srv.call("POST", "/rest/v1/rpc/orvane_stream_create", thief, body={"p_kind": "list"})[0] == 200
    turns(run, f"beside {THIEFS} streams a thief made")
    admin(srv, "ALTER TABLE orvane_streams DISABLE TRIGGER stream_made_up; "
               f"UPDATE orvane_streams SET made_up = false WHERE stream_id IN (SELECT stream_id FROM orvane_streams "
               f"WHERE stream_id <> '{shared}' ORDER BY created_at LIMIT {OLDER}); "
               "ALTER TABLE orvane_streams ENABLE TRIGGER stream_made_up")
    older = f"stream_id IN (SELECT stream_id FROM orvane_streams WHERE NOT made_up AND stream_id <> '{shared}')"
    for _ in range(30):
        if count(srv, "orvane_rosters", older) == OLDER:
            break
        sync_now(run)
    turns(run, f"beside them, {OLDER} of them taken up")
    run.ok("account_set_password", {"password": "a new password 5"})
    turns(run, f"after the new password, {OLDER} taken-up streams left")
    run.close()
