#!/usr/bin/env python3
"""Deleting an account cascades into every table that references it: every such column leads an
index (each foreign key in pg_constraint against pg_index), so no delete scans other accounts'
rows. Scale model: two accounts hold 300,000 share operations and 150 sign-ups two hours old were
never proven; three rounds of a sign-in code for a proven address and an honest sign-up, each from
a fresh /24, are all answered, the unproven accounts go with them, and pruning them reads the
operations' table through its index only."""
import sys

from server_fixture import FastConnection, Server

program, root = sys.argv[1], sys.argv[2]
SIGNUP = "/auth/v1/signup?redirect_to=https%3A%2F%2Fexample.org%2Fauth"

UNINDEXED = """
SELECT c.conrelid::regclass || '.' || c.conname FROM pg_constraint c
WHERE c.contype = 'f' AND NOT EXISTS (
  SELECT 1 FROM pg_index i WHERE i.indrelid = c.conrelid AND i.indpred IS NULL
    AND (SELECT array_agg(k ORDER BY k) FROM unnest((i.indkey::int2[])[0:cardinality(c.conkey) - 1]) k)
        = (SELECT array_agg(k ORDER BY k) FROM unnest(c.conkey) k))
ORDER BY 1"""


def at(srv, address, method, path, body):
    conn = FastConnection(srv.host, srv.port, context=srv.tls, timeout=60, source_address=(address, 0))
    try:
        return srv.call(method, path, body=body, conn=conn)
    finally:
        conn.close()


def unproven(srv):
    return int(srv.admin("SELECT count(*) FROM auth_users WHERE confirmed_at IS NULL"
                         " AND created_at < now() - interval '1 hour'")[0])


with Server(program, root, ["--auth-rate", "100000"]) as srv:
    assert srv.admin(UNINDEXED) == [], srv.admin(UNINDEXED)

    owner = srv.sign_up("owner@example.org")
    other = srv.sign_up("other@example.org")
    status, stream = srv.call("POST", "/rest/v1/rpc/orvane_stream_create", owner.access,
                              body={"p_kind": "list", "p_group": None})
    assert status == 200, stream
    srv.psql(["-c", "ALTER TABLE orvane_share_ops DISABLE TRIGGER USER",
              "-c", "INSERT INTO orvane_share_ops (stream_id, seq, user_id, device_id, op_id, epoch, hlc, ciphertext, sig)"
                    f" SELECT '{stream}', i, CASE WHEN i % 2 = 0 THEN '{owner.user_id}'::uuid"
                    f" ELSE '{other.user_id}'::uuid END, 'd', 'op-' || i, 1, 'h', 'c', 's'"
                    " FROM generate_series(1, 300000) i",
              "-c", "ALTER TABLE orvane_share_ops ENABLE TRIGGER USER",
              "-c", "INSERT INTO auth_users (email, password_hash, created_at)"
                    " SELECT 'never-' || i || '@example.org', 'x', now() - interval '2 hours'"
                    " FROM generate_series(1, 150) i",
              "-c", "VACUUM ANALYZE orvane_share_ops, auth_users"], timeout=300)
    assert unproven(srv) == 150

    # Pruning a batch, as a request does it, never scans the operations.
    plan = srv.psql(["-A", "-t"], script=(
        "BEGIN;\nSELECT auth_prune_sign_ups(3600, '') \\g /dev/null\n"
        "SELECT seq_scan FROM pg_stat_xact_user_tables WHERE relname = 'orvane_share_ops';\nROLLBACK;\n")).stdout
    assert plan.split() == ["0"], plan
    assert unproven(srv) == 150

    for round in range(3):
        status, answer = at(srv, f"127.0.{50 + round}.1", "POST", "/auth/v1/otp", {"email": owner.email})
        assert status == 200, (status, answer)
        status, answer = at(srv, f"127.0.{60 + round}.1", "POST", SIGNUP,
                            {"email": f"honest-{round}@example.org", "password": "correct horse 1"})
        assert status == 200, (status, answer)
    assert unproven(srv) == 0
    assert srv.admin("SELECT count(*) FROM orvane_share_ops")[0] == "300000"
print("references: ok")
