#!/usr/bin/env python3
"""A request whose work fails with an exception, not an error value, still gives its database
connection back: after more such failures than the pool has connections, every other request is
still answered instead of waiting for a connection for ever."""
import sys

from server_fixture import FastConnection, Server

program, root = sys.argv[1], sys.argv[2]
POOL = 2

with Server(program, root, ["--setting", f"pool_size={POOL}"]) as srv:
    a = srv.sign_up("a@example.org")
    refresh = [srv.sign_in("a@example.org")["refresh_token"] for _ in range(POOL + 1)]
    # A renewal whose sign-in time is missing breaks the route's reading of the row: it throws.
    srv.psql(["-c", "DROP FUNCTION auth_rotate(uuid, bytea, bytea, bytea, bigint, boolean)", "-c",
              "CREATE FUNCTION auth_rotate(p_family uuid, p_old bytea, p_new bytea, p_retry bytea, p_idle_seconds bigint, "
              "p_given boolean, OUT user_id uuid, OUT family uuid, OUT proved_at bigint, OUT removed boolean) LANGUAGE sql AS "
              f"$$ SELECT '{a.user_id}'::uuid, gen_random_uuid(), NULL::bigint, false $$",
              "-c", "GRANT EXECUTE ON FUNCTION auth_rotate(uuid, bytea, bytea, bytea, bigint, boolean) TO orvane_app"])
    for token in refresh:
        status, _ = srv.call("POST", "/auth/v1/token?grant_type=refresh_token", "", body={"refresh_token": token})
        assert status == 500, status
    # Waiting for a connection that never comes back would run into this time-out.
    srv.kept = FastConnection(srv.host, srv.port, context=srv.tls, timeout=20)
    status, user = srv.call("GET", "/auth/v1/user", a.access)
    assert status == 200 and user["id"] == a.user_id, (status, user)
    status, rows = srv.call("GET", "/rest/v1/orvane_sync_devices?select=device_id", a.access)
    assert status == 200, (status, rows)

print("pool: ok")
