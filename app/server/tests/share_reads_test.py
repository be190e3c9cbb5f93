#!/usr/bin/env python3
"""What a read of a share table costs is what the caller's own streams hold. Another account's
stream holds 1.5 million roster versions (about a day of roster puts at its rate, put in by the
administrator), 200,000 key copies and, over 200,000 streams of its own, as many member rows; it
holds a million device certificates, and 100,000 other accounts an identity each; a
caller in no stream reads each share table without a filter, gets nothing, and its read touches
a handful of the database's pages, read off the plan, never off a clock. A member still reads
what its streams hold, through a group too, and only its own key copies, and the certificates and
identity of whom it shares with. No row policy hands a row's column to a function, which would
run on every row a scan meets. An account holds at most `device_certs_per_account` certificates
(here 3). Putting a roster keeps the stream's four newest."""
import re
import sys

from server_fixture import Server

program, root = sys.argv[1], sys.argv[2]
TABLES = {"orvane_rosters": "version", "orvane_stream_members": "user_id", "orvane_share_keys": "epoch",
          "orvane_invites": "invite_id", "orvane_device_certs": "device_id", "orvane_identities": "user_id"}
SQL_WORDS = {"and", "or", "not", "is", "null", "true", "false", "as", "select", "text", "any", "all", "array", "uuid"}


def per_row_calls(srv):
    """The policies that pass a column of their table's rows to a function."""
    columns = {}
    for line in srv.admin("SELECT table_name || '|' || column_name FROM information_schema.columns"
                          " WHERE table_schema = 'public'"):
        table, column = line.split("|")
        columns.setdefault(table, set()).add(column)
    found = []
    for line in srv.admin("SELECT tablename || '|' || policyname || '|' || coalesce(qual, '') || ' '"
                          " || coalesce(with_check, '') FROM pg_policies WHERE schemaname = 'public'"):
        table, policy, text = line.split("|", 2)
        for call in re.finditer(r"\b([a-z_][a-z0-9_]*)\(", text):
            depth, end = 1, call.end()
            while depth and end < len(text):
                depth += {"(": 1, ")": -1}.get(text[end], 0)
                end += 1
            args = re.sub(r"'[^']*'", "", text[call.end():end - 1])
            named = set(re.findall(r"\b([a-z_][a-z0-9_]*)\b(?!\s*\()", args)) - SQL_WORDS
            if named & columns.get(table, set()):
                found.append(f"{table}.{policy}: {call[1]}({text[call.end():end - 1]})")
    return found
# Read only through functions, which read them under the same policies.
INNER = {"orvane_streams": "stream_id", "orvane_share_ops": "seq"}


def rpc(srv, who, name, **args):
    return srv.call("POST", f"/rest/v1/rpc/{name}", who.access, body=args)


def pages(srv, who, table, column):
    """The shared buffers an unfiltered read of one row of `table` touches, as `who`, the catalog
    aside."""
    plan = srv.psql(["-A", "-t"], role="orvane_app", script=(
        f"BEGIN;\nSELECT set_config('orvane.user_id', '{who.user_id}', true) \\g /dev/null\n"
        # Once before, so the session's caches of the catalog hold what the policy's functions need.
        f"SELECT {column} FROM {table} LIMIT 1 \\g /dev/null\n"
        f"EXPLAIN (ANALYZE, BUFFERS, COSTS OFF, TIMING OFF) SELECT {column} FROM {table} LIMIT 1;\nROLLBACK;\n")).stdout
    found = re.search(r"Buffers: shared(?: hit=(\d+))?(?: read=(\d+))?", plan.split("Planning")[0])
    return (int(found[1] or 0) + int(found[2] or 0)) if found else 0, plan


with Server(program, root, ["--auth-rate", "100000", "--setting", "device_certs_per_account=3"]) as srv:
    assert per_row_calls(srv) == [], per_row_calls(srv)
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
              "-c", "ALTER TABLE orvane_device_certs DISABLE TRIGGER USER",
              "-c", "INSERT INTO orvane_device_certs (user_id, device_id, generation, device_pub, issued_at, cert_sig)"
                    f" SELECT '{owner.user_id}', 'dev-' || i, 1, 'p', i, 's' FROM generate_series(1, 1000000) i",
              "-c", "ALTER TABLE orvane_device_certs ENABLE TRIGGER USER",
              "-c", "ALTER TABLE orvane_identities DISABLE TRIGGER USER",
              "-c", "INSERT INTO auth_users (email, password_hash, confirmed_at)"
                    " SELECT 'someone-' || i || '@example.org', 'x', now() FROM generate_series(1, 100000) i",
              "-c", "INSERT INTO orvane_identities (user_id, generation, x25519_pub, ed25519_pub, mlkem_pub)"
                    " SELECT id, 1, 'x', 'e', 'm' FROM auth_users WHERE email LIKE 'someone-%'",
              "-c", "ALTER TABLE orvane_identities ENABLE TRIGGER USER",
              "-c", "VACUUM ANALYZE orvane_rosters, orvane_share_keys, orvane_streams, orvane_stream_members,"
                    " orvane_device_certs, orvane_identities, auth_users"],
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
    # Its first row of the long roster is found without a pass over the stream, and so is the
    # owner's first certificate and identity.
    srv.exec_admin("INSERT INTO orvane_identities (user_id, generation, x25519_pub, ed25519_pub, mlkem_pub)"
                   f" VALUES ('{owner.user_id}', 1, 'x', 'e', 'm')")
    for table, column in {"orvane_rosters": "version", "orvane_stream_members": "user_id",
                          "orvane_device_certs": "device_id", "orvane_identities": "user_id"}.items():
        touched, plan = pages(srv, member, table, column)
        assert touched < 50, (table, touched, plan)
    status, rows = srv.call("GET", f"/rest/v1/orvane_device_certs?user_id=eq.{owner.user_id}&device_id=eq.dev-7"
                                   "&select=device_id", member.access)
    assert (status, rows) == (200, [{"device_id": "dev-7"}]), (status, rows)
    status, rows = srv.call("GET", "/rest/v1/orvane_identities?select=user_id", member.access)
    assert (status, [r["user_id"] for r in rows]) == (200, [owner.user_id]), (status, rows)

    # Certificates beyond the account's bound are refused while all are of the account's computers.
    srv.register_device(member, "m-0")
    for device in ("m-1", "m-2"):
        assert srv.write_device_row(member.access, member.user_id, device) == 201

    def cert(device):
        return srv.call("POST", "/rest/v1/orvane_device_certs", member.access, prefer="return=minimal",
                        body=[{"user_id": member.user_id, "device_id": device, "generation": 1, "device_pub": "cA==",
                               "issued_at": 1, "cert_sig": "cw=="}])
    assert [cert(f"m-{n}")[0] for n in range(3)] == [201] * 3
    status, answer = cert("m-3")
    assert (status, answer["code"]) == (403, "23514"), (status, answer)
print("share reads: ok")
