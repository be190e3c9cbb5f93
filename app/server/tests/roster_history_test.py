#!/usr/bin/env python3
"""Roster versions kept for the rows stored under them. An owner puts six roster versions of a
stream, with operations stored under the first and the fourth only: the table computers read the
newest from keeps the four newest, the first is kept apart for its rows and the second goes, since
no row of its time remains. `orvane_roster_history` answers the version in force at a moment and
when the next was taken, null before every kept version, and nothing of another account's stream;
a bad argument is refused, and a removed computer's token reaches nothing (removed_test). A
deleted stream takes its kept versions along."""
import sys

from server_fixture import Server

program, root = sys.argv[1], sys.argv[2]


def rpc(srv, who, name, args):
    return srv.call("POST", f"/rest/v1/rpc/{name}", who.access, body=args)


def store_op(srv, stream, owner, seq):
    """An operation of the stream, put in as the administrator: its time is the server's now."""
    srv.admin(f"INSERT INTO orvane_share_ops (stream_id, seq, user_id, device_id, op_id, epoch, hlc, ciphertext, sig)"
              f" VALUES ('{stream}', {seq}, '{owner.user_id}', 'dev-a', 'op-{seq}', 1, 'h', 'c', 's')")
    return srv.admin(f"SELECT to_char(created_at AT TIME ZONE 'UTC', 'YYYY-MM-DD\"T\"HH24:MI:SS.US\"Z\"')"
                     f" FROM orvane_share_ops WHERE stream_id = '{stream}' AND seq = {seq}")[0]


def versions(srv, table, stream):
    rows = srv.admin(f"SELECT string_agg(version::text, ',' ORDER BY version) FROM {table}"
                     f" WHERE stream_id = '{stream}'")
    return rows[0] if rows else ""


with Server(program, root) as srv:
    owner = srv.sign_up("owner@example.org")
    stranger = srv.sign_up("stranger@example.org")
    status, stream = rpc(srv, owner, "orvane_stream_create", {"p_kind": "list", "p_group": None})
    assert status == 200, stream
    at = {}
    for version in range(1, 7):
        roster = {"members": [], "v": version}
        assert rpc(srv, owner, "orvane_roster_put", {"p_stream": stream, "p_version": version, "p_roster": roster,
                                                   "p_sig": "c2ln"}) == (200, {"ok": True})
        if version in (1, 4):
            at[version] = store_op(srv, stream, owner, version)
    assert versions(srv, "orvane_rosters", stream) == "3,4,5,6"
    assert versions(srv, "orvane_roster_history", stream) == "1"

    # The version in force at each row's time, and when the next was taken.
    status, first = rpc(srv, owner, "orvane_roster_history", {"p_stream": stream, "p_at": at[1]})
    assert status == 200 and (first["version"], first["roster"]["v"], first["sig"]) == (1, 1, "c2ln"), first
    # Compared as times: the answer's text drops a fraction's trailing zeros.
    same = srv.admin(f"SELECT taken_at = '{first['until']}'::timestamptz FROM orvane_rosters"
                     f" WHERE stream_id = '{stream}' AND version = 3")[0]
    assert same == "t", (first["until"], same)
    status, fourth = rpc(srv, owner, "orvane_roster_history", {"p_stream": stream, "p_at": at[4]})
    assert status == 200 and fourth["version"] == 4 and fourth["until"] is not None, fourth
    status, newest = rpc(srv, owner, "orvane_roster_history", {"p_stream": stream, "p_at": "2999-01-01T00:00:00Z"})
    assert status == 200 and (newest["version"], newest["until"]) == (6, None), newest
    assert rpc(srv, owner, "orvane_roster_history", {"p_stream": stream, "p_at": "2000-01-01T00:00:00Z"}) == (200, None)

    # Another account reads nothing of the stream.
    assert rpc(srv, stranger, "orvane_roster_history", {"p_stream": stream, "p_at": at[1]}) == (200, None)

    # Every argument of the wrong type, missing or empty is refused.
    for args in ({"p_at": at[1]}, {"p_stream": 7, "p_at": at[1]}, {"p_stream": stream}, {"p_stream": stream, "p_at": 5},
                 {"p_stream": stream, "p_at": ""}, {"p_stream": stream, "p_at": "yesterday"},
                 {"p_stream": stream, "p_at": "x" * 100}, {}):
        status, answer = rpc(srv, owner, "orvane_roster_history", args)
        assert status == 400, (args, status, answer)
    assert rpc(srv, owner, "orvane_roster_history", {"p_stream": "", "p_at": at[1]}) == (200, None)

    # A stopped and deleted stream takes its kept versions along.
    srv.admin(f"DELETE FROM orvane_streams WHERE stream_id = '{stream}'")
    assert versions(srv, "orvane_roster_history", stream) == ""
print("ok")
