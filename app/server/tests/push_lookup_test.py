#!/usr/bin/env python3
"""A push reads only the rows of the operation ids it carries, however many the account's stream or
a shared stream already holds: counted as the rows the push's own transaction fetched from the
operations table, against a stream of 20,000 held operations, both with the table's
statistics taken before those rows came (as in a burst of pushes, before the database looks at
the table again) and after. Pushing held ids again still keeps their first seq."""
import json
import sys

from server_fixture import Server, op

program, root = sys.argv[1], sys.argv[2]
HELD = 20000


def share_op(op_id):
    o = op(op_id)
    del o["list_id"]
    return o


with Server(program, root) as srv:
    a = srv.sign_up("a@example.org")
    srv.register_device(a, "dev-a")
    status, stream = srv.call("POST", "/rest/v1/rpc/orvane_stream_create", a.access, body={"p_kind": "list", "p_group": None})
    assert status == 200, stream
    assert srv.call("POST", "/rest/v1/rpc/orvane_share_key_put", a.access,
                    body={"p_stream": stream, "p_epoch": 1, "p_recipient": a.user_id, "p_sealed": "a2V5",
                          "p_sig": "c2ln"})[1] == {"ok": True}
    # Statistics of the tables as they were before the held rows came, kept so until the second round.
    srv.exec_admin("ANALYZE orvane_sync_ops; ANALYZE orvane_share_ops;"
                   " ALTER TABLE orvane_sync_ops SET (autovacuum_enabled = off);"
                   " ALTER TABLE orvane_share_ops SET (autovacuum_enabled = off)")
    srv.exec_admin(
        f"INSERT INTO orvane_sync_ops (user_id, seq, device_id, op_id, list_id, epoch, hlc, ciphertext, sig, page_item)"
        f" SELECT '{a.user_id}', n, 'dev-a', 'held-' || n, 'global', 1, 'h', 'c2VhbGVk', 'c2ln', '{{}}'"
        f" FROM generate_series(1, {HELD}) AS n;"
        f" INSERT INTO orvane_sync_counters (user_id, last_seq) VALUES ('{a.user_id}', {HELD})"
        f" ON CONFLICT (user_id) DO UPDATE SET last_seq = EXCLUDED.last_seq;"
        f" INSERT INTO orvane_share_ops (stream_id, seq, user_id, device_id, op_id, epoch, hlc, ciphertext, sig)"
        f" SELECT '{stream}', n, '{a.user_id}', 'dev-a', 'held-' || n, 1, 'h', 'c2VhbGVk', 'c2ln'"
        f" FROM generate_series(1, {HELD}) AS n;"
        f" UPDATE orvane_streams SET last_seq = {HELD} WHERE stream_id = '{stream}'")

    def ids(fresh):
        return ["held-7", f"{fresh}-1", f"{fresh}-2", "held-19999"]

    def cases(fresh, top):
        """name, the call, the table it reads, what it answers"""
        own, shared = ids(fresh + "-own"), ids(fresh)
        return [
            ("own stream", "orvane_sync_push", {"p_ops": [op(i) for i in own]}, "orvane_sync_ops",
             lambda r: [(i["op_id"], i["seq"]) for i in r["inserted"]] == [(own[1], top + 1), (own[2], top + 2)]),
            ("shared stream", "orvane_share_push", {"p_stream": stream, "p_ops": [share_op(i) for i in shared]},
             "orvane_share_ops", lambda r: r["inserted"] == ["held-7", "held-19999", shared[1], shared[2]]
             and r["seq_max"] == top + 2),
        ]

    # Each push is rolled back: the second round's stream is the first's.
    for stats, fresh in [("statistics before the held rows", "new"), ("statistics after them", "newer")]:
        if fresh == "newer":
            srv.exec_admin("ANALYZE orvane_sync_ops; ANALYZE orvane_share_ops")
        for name, function, args, table, answer_ok in cases(fresh, HELD):
            ok, lines = srv.sql_as_service(
                f"SELECT {function}('{json.dumps(args)}'::jsonb);\n"
                f"SELECT coalesce(seq_scan, 0) * {HELD} + coalesce(seq_tup_read, 0) + coalesce(idx_tup_fetch, 0)"
                f" FROM pg_stat_xact_user_tables WHERE relname = '{table}'", a.user_id)
            assert ok, (stats, name, lines)
            answer, read = json.loads(lines[0]), int(lines[1])
            assert answer_ok(answer), (stats, name, answer)
            assert read <= 8 * len(args["p_ops"]), f"{stats}, {name}: the push read {read} rows of {HELD} held"

print("push_lookup: ok")
