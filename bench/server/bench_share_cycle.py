#!/usr/bin/env python3
"""A share pass with 20 shared lists and nothing new, through orvane-invoke against orvane-server:
the time of a sync turn that runs the share pass (median and worst of 10) and the backend calls of
one such turn (RPCs counted by PostgreSQL, table reads by its scan counters).
bench_share_cycle.py ORVANE_INVOKE ORVANE_SERVER REPO"""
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
from sync_computers import computer, share_invite, signed_in  # noqa: E402

invoke, server, root = sys.argv[1:4]
LISTS = 20
STATS_FLUSH = 11


def calls(srv):
    rpcs = srv.admin("SELECT coalesce(sum(calls), 0) FROM pg_stat_user_functions WHERE funcname IN "
                     "('orvane_my_streams', 'orvane_share_pull_all', 'orvane_share_push', 'orvane_roster_put', "
                     "'orvane_share_key_put', 'orvane_share_updates')")[0]
    reads = srv.admin("SELECT coalesce(sum(coalesce(seq_scan, 0) + coalesce(idx_scan, 0)), 0) FROM pg_stat_user_tables "
                      "WHERE relname IN ('orvane_share_keys', 'orvane_rosters', 'orvane_stream_members', "
                      "'orvane_identities', 'orvane_identity_secrets', 'orvane_invites')")[0]
    return int(rpcs), int(reads)


with tempfile.TemporaryDirectory() as home, Server(server, root) as srv:
    srv.exec_admin("ALTER SYSTEM SET track_functions = 'pl'")
    srv.sign_up("bench-share@example.org")
    run = Invoke(invoke, computer(home, "bench", srv))
    # Sharing needs this computer's vault, as on a computer set up by the user.
    run.ok("recovery_kit_begin")
    signed_in(run, "bench-share@example.org")
    for i in range(LISTS):
        list_id = run.ok("save_list", {"name": f"Shared {i}"})["id"]
        share_invite(run, "list", list_id, "viewer")
    for _ in range(3):
        run.ok("sync_now")
    times = []
    for _ in range(10):
        start = time.perf_counter()
        status = run.ok("sync_now")
        times.append((time.perf_counter() - start) * 1000)
        assert status["error"] is None, status
    # The server's sessions hand PostgreSQL their counts once idle for a while.
    time.sleep(STATS_FLUSH)
    before = calls(srv)
    run.ok("sync_now")
    time.sleep(STATS_FLUSH)
    after = calls(srv)
    run.close()
    print(f"share pass, {LISTS} shared lists, nothing new: turn median {statistics.median(times):.1f} ms, "
          f"worst {max(times):.1f} ms (the turn includes the account's own push and pull)")
    print(f"backend calls of one turn: {after[0] - before[0]} share RPCs, {after[1] - before[1]} share table scans")
