#!/usr/bin/env python3
"""What a read of a share table costs is what the caller's own streams hold. Another account's
stream holds 1.5 million roster versions (about a day of roster puts at its rate, put in by the
administrator), 200,000 key copies and, over 200,000 streams of its own, as many member rows; a
caller in no stream reads each share table without a filter, gets nothing, and its read touches
a handful of the database's pages, read off the plan, never off a clock. A member still reads
what its streams hold, through a group too, and only its own key copies. Putting a roster keeps
the stream's four newest."""
import re
import sys

from server_fixture import Server

program, root = sys.argv[1], sys.argv[2]
TABLES = {"orvane_rosters": "version", "orvane_stream_members": "user_id", "orvane_share_keys": "epoch",
          "orvane_invites": "invite_id"}
# Read only through functions, which read them under the same policies.
INNER = {"orvane_streams": "stream_id", "orvane_share_ops": "seq"}


def rpc(srv, who, name, **args):
    return srv.call("POST", f"/rest/v1/rpc/{name}", who.access, body=args)


def pages(srv, who, table, column):
    """The shared buffers an unfiltered read of one row of `table` touches, as `who`."""
    plan = srv.psql(["-A", "-t"], role="orvane_app", script=(
        f"BEGIN;\nSELECT set_config('orvane.user_id', '{who.user_id}', true) \\g /dev/null\n"
        f"EXPLAIN (ANALYZE, BUFFERS, COSTS OFF, TIMING OFF) SELECT {column} FROM {table} LIMIT 1;\nROLLBACK;\n")).stdout
    found = re.search(r"Buffers: shared(?: hit=(\d+))?(?: read=(\d+))?", plan.split("Planning")[0])
    return (int(found[1] or 0) + int(found[2] or 0)) if found else 0, plan


with Server(program, root, ["--auth-rate", "100000"]) as srv:
    owner = srv.sign_up("owner@example.org")
    member = srv.sign_up("member@example.org")
    stranger = srv.sign_up("stranger@example.org")
    status, group = rpc(srv, owner, "orvane_stream_create", p_kind="group", p_group=None)
    assert status == 200, group
    status, stream = rpc(srv, owner, "orvane_stream_create", p_kind="list", p_group=group)
    assert status == 200, stream

    # Roster puts keep the four newest versions.
    for version in range(1, 7):
        assert rpc(srv, owner, "orvane_roster_put", p_stream=stream, p_version=version, p_roster={},
                   p_sig="c2ln") == (200, {"ok": True})
    assert srv.admin(f"SELECT string_agg(version::text, ',' ORDER BY version) FROM orvane_rosters"
                     f" WHERE stream_id = '{stream}'") == ["3,4,5,6"]
    assert rpc(srv, owner, "orvane_roster_put", p_stream=stream, p_version=2, p_roster={},
               p_sig="c2ln")[1] == {"ok": False, "reason": "stale"}

    # A long past of the owner's, put in past the triggers that count its bytes.
    srv.psql(["-c", "ALTER TABLE orvane_rosters DISABLE TRIGGER USER",
              "-c", "INSERT INTO orvane_rosters (stream_id, version, roster, sig)"
                    f" SELECT '{stream}', i, '{{}}'::jsonb, 's' FROM generate_series(100, 1500099) i",
              "-c", "ALTER TABLE orvane_rosters ENABLE TRIGGER USER",
              "-c", "ALTER TABLE orvane_share_keys DISABLE TRIGGER USER",
              "-c", "INSERT INTO orvane_share_keys (stream_id, epoch, recipient_id, sealed, sig)"
                    f" SELECT '{stream}', i, '{owner.user_id}', 'k', 's' FROM generate_series(1, 200000) i",
              "-c", "ALTER TABLE orvane_share_keys ENABLE TRIGGER USER",
              "-c", "ALTER TABLE orvane_streams DISABLE TRIGGER USER",
              "-c", "ALTER TABLE orvane_stream_members DISABLE TRIGGER USER",
              "-c", "INSERT INTO orvane_streams (stream_id, kind, owner_id)"
                    f" SELECT 'old-' || i, 'list', '{owner.user_id}' FROM generate_series(1, 200000) i",
              "-c", "INSERT INTO orvane_stream_members (stream_id, user_id, role)"
                    f" SELECT 'old-' || i, '{owner.user_id}', 'owner' FROM generate_series(1, 200000) i",
              "-c", "ALTER TABLE orvane_streams ENABLE TRIGGER USER",
              "-c", "ALTER TABLE orvane_stream_members ENABLE TRIGGER USER",
              "-c", "VACUUM ANALYZE orvane_rosters, orvane_share_keys, orvane_streams, orvane_stream_members"],
             timeout=600)

    # The stranger reads nothing of it, and touches next to nothing to learn so.
    for table, column in TABLES.items():
        status, rows = srv.call("GET", f"/rest/v1/{table}?select={column}&limit=1", stranger.access)
        assert (status, rows) == (200, []), (table, status, rows)
    for table, column in {**TABLES, **INNER}.items():
        touched, plan = pages(srv, stranger, table, column)
        assert touched < 50, (table, touched, plan)

    # A member of the group reads the list inside it, and only its own key copies.
    # (as an invite taken up makes it)
    srv.exec_admin(f"INSERT INTO orvane_stream_members (stream_id, user_id, role) VALUES ('{group}', '{member.user_id}', 'viewer')")
    status, answer = rpc(srv, owner, "orvane_share_key_put", p_stream=stream, p_epoch=1, p_recipient=member.user_id,
                         p_sealed="a2V5", p_sig="c2ln")
    assert status == 200 and answer["ok"], answer
    status, rows = srv.call("GET", f"/rest/v1/orvane_rosters?stream_id=eq.{stream}&version=gt.1500096&select=version",
                            member.access)
    assert (status, [r["version"] for r in rows]) == (200, [1500097, 1500098, 1500099]), (status, rows)
    status, rows = srv.call("GET", f"/rest/v1/orvane_share_keys?stream_id=eq.{stream}&select=recipient_id,epoch",
                            member.access)
    assert (status, rows) == (200, [{"recipient_id": member.user_id, "epoch": 1}]), (status, rows)
    status, rows = srv.call("GET", f"/rest/v1/orvane_stream_members?stream_id=eq.{group}&select=user_id",
                            member.access)
    assert status == 200 and member.user_id in {r["user_id"] for r in rows}, (status, rows)
    # Its first row of the long roster is found without a pass over the stream.
    for table, column in {"orvane_rosters": "version", "orvane_stream_members": "user_id"}.items():
        touched, plan = pages(srv, member, table, column)
        assert touched < 50, (table, touched, plan)
print("share reads: ok")
