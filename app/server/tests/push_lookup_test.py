#!/usr/bin/env python3
"""A push reads only the rows of the operation ids it carries, however many the account's stream or
a shared stream already holds: counted as the rows the push's own transaction fetched from the
operations table, against a stream of 20,000 held operations. Pushing held ids again still keeps
their first seq."""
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
    srv.exec_admin(
        f"INSERT INTO orvane_sync_ops (user_id, seq, device_id, op_id, list_id, epoch, hlc, ciphertext, sig, page_item)"
        f" SELECT '{a.user_id}', n, 'dev-a', 'held-' || n, 'global', 1, 'h', 'c2VhbGVk', 'c2ln', '{{}}'"
        f" FROM generate_series(1, {HELD}) AS n;"
        f" INSERT INTO orvane_sync_counters (user_id, last_seq) VALUES ('{a.user_id}', {HELD})"
        f" ON CONFLICT (user_id) DO UPDATE SET last_seq = EXCLUDED.last_seq;"
        f" INSERT INTO orvane_share_ops (stream_id, seq, user_id, device_id, op_id, epoch, hlc, ciphertext, sig)"
        f" SELECT '{stream}', n, '{a.user_id}', 'dev-a', 'held-' || n, 1, 'h', 'c2VhbGVk', 'c2ln'"
        f" FROM generate_series(1, {HELD}) AS n;"
        f" UPDATE orvane_streams SET last_seq = {HELD} WHERE stream_id = '{stream}';"
        f" ANALYZE orvane_sync_ops; ANALYZE orvane_share_ops")

    ids = ["held-7", "new-1", "new-2", "held-19999"]
    # name, the call, the table it reads, what it answers
    cases = [
        ("own stream", "orvane_sync_push", {"p_ops": [op(i) for i in ids]}, "orvane_sync_ops",
         lambda r: [(i["op_id"], i["seq"]) for i in r["inserted"]] == [("new-1", HELD + 1), ("new-2", HELD + 2)]),
        ("shared stream", "orvane_share_push", {"p_stream": stream, "p_ops": [share_op(i) for i in ids]},
         "orvane_share_ops", lambda r: r["inserted"] == ["held-7", "held-19999", "new-1", "new-2"]
         and r["seq_max"] == HELD + 2),
    ]
    for name, function, args, table, answer_ok in cases:
        ok, lines = srv.sql_as_service(
            f"SELECT {function}('{json.dumps(args)}'::jsonb);\n"
            f"SELECT coalesce(seq_scan, 0) * {HELD} + coalesce(seq_tup_read, 0) + coalesce(idx_tup_fetch, 0)"
            f" FROM pg_stat_xact_user_tables WHERE relname = '{table}'", a.user_id)
        assert ok, (name, lines)
        answer, fetched = json.loads(lines[0]), int(lines[1])
        assert answer_ok(answer), (name, answer)
        assert fetched <= 4 * len(ids), f"{name}: the push read {fetched} rows of {HELD} held"

print("push_lookup: ok")
