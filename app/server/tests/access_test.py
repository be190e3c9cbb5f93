#!/usr/bin/env python3
"""Two accounts on a fresh orvane-server. Every route is tried against account A's rows with
B's token, the anonymous key, no Authorization at all, an expired token of A and a token of A
signed with another secret: no answer shows A's data, and A's rows, stream and sign-in are
exactly as before. Then the server's own database role, given raw SQL, sees only the rows of the
user set for its transaction and cannot switch the policies off."""
import json
import sys

from server_fixture import Server, op

program, root = sys.argv[1], sys.argv[2]
MARK = "only-a-knows-this"

with Server(program, root) as srv:
    a = srv.sign_up("a@example.org")
    b = srv.sign_up("b@example.org")
    request_id = "req-" + a.user_id

    def ok(status, answer, *expected):
        assert status in expected, (status, answer)

    # A's rows, written through the routes the program uses.
    ok(*srv.call("POST", "/rest/v1/orvane_sync_account", a.access, prefer="resolution=ignore-duplicates,return=minimal",
                 body={"user_id": a.user_id, "vault_id": MARK, "ark_kcv": "kcv", "recovery_entry": {"k": MARK},
                       "ark_generation": 1, "schema_version": 1}), 201)
    ok(*srv.call("POST", "/rest/v1/orvane_sync_devices", a.access, prefer="resolution=ignore-duplicates,return=minimal",
                 body={"user_id": a.user_id, "device_id": "dev-a", "name": MARK, "x25519_pub": "x", "ed25519_pub": "e"}),
       201)
    ok(*srv.call("POST", "/rest/v1/orvane_sync_list_keys", a.access, prefer="return=minimal",
                 body={"user_id": a.user_id, "list_id": "global", "epoch": 1, "wrapped": MARK, "created_by": "dev-a"}), 201)
    ok(*srv.call("POST", "/rest/v1/orvane_link_requests", a.access, prefer="return=minimal",
                 body={"request_id": request_id, "user_id": a.user_id, "new_device_id": "dev-new",
                       "new_device_name": MARK, "pake_msg_a": "m", "new_x25519_pub": "x", "new_ed25519_pub": "e"}), 201)
    ok(*srv.call("PATCH", f"/rest/v1/profiles?id=eq.{a.user_id}", a.access, prefer="return=minimal",
                 body={"full_name": MARK, "country": "DE"}), 204)
    ok(*srv.call("POST", "/rest/v1/rpc/orvane_sync_push", a.access, body={"p_ops": [op("a-op-1"), op("a-op-2")]}), 200)

    tables = ["orvane_sync_account", "orvane_sync_devices", "orvane_sync_list_keys", "orvane_link_requests", "profiles"]

    def snapshot():
        seen = {}
        for t in tables:
            status, rows = srv.call("GET", f"/rest/v1/{t}?select=*", a.access)
            assert status == 200 and len(rows) == 1, (t, status, rows)
            seen[t] = rows
        status, seen["ops"] = srv.call("POST", "/rest/v1/rpc/orvane_sync_pull", a.access,
                                       body={"p_after": 0, "p_limit": 500})
        assert status == 200 and [o["op_id"] for o in seen["ops"]] == ["a-op-1", "a-op-2"], seen["ops"]
        status, seen["user"] = srv.call("GET", "/auth/v1/user", a.access)
        assert status == 200 and seen["user"]["id"] == a.user_id
        return seen

    before = snapshot()
    now = "2026-12-29T10:00:00+00:00"
    # method, path, body, Prefer
    routes = [
        ("GET", "/rest/v1/orvane_sync_account?select=*", None, None),
        ("GET", "/rest/v1/orvane_sync_devices?select=*", None, None),
        ("GET", "/rest/v1/orvane_sync_list_keys?list_id=eq.global&epoch=eq.1&select=*", None, None),
        ("GET", f"/rest/v1/orvane_link_requests?request_id=eq.{request_id}&select=*", None, None),
        ("GET", f"/rest/v1/profiles?id=eq.{a.user_id}&select=full_name", None, None),
        ("GET", f"/rest/v1/orvane_sync_devices?user_id=in.({a.user_id})&order=device_id.asc", None, None),
        ("POST", "/rest/v1/rpc/orvane_sync_pull", {"p_after": 0, "p_limit": 500}, None),
        ("POST", "/rest/v1/rpc/orvane_sync_push", {"p_ops": [op("intruder-op", "dev-x")]}, None),
        ("POST", "/rest/v1/rpc/accept_terms", {"p_product": "orvane", "p_terms_version": "v", "p_privacy_version": "v",
                                               "p_app_version": "0"}, None),
        ("POST", "/rest/v1/orvane_sync_list_keys", {"user_id": a.user_id, "list_id": "stolen", "epoch": 1,
                                                    "wrapped": "w", "created_by": "dev-x"}, "return=minimal"),
        ("POST", "/rest/v1/orvane_sync_devices", {"user_id": a.user_id, "device_id": "dev-a", "name": "n",
                                                  "x25519_pub": "x", "ed25519_pub": "e"},
         "resolution=ignore-duplicates,return=minimal"),
        ("POST", "/rest/v1/orvane_sync_account", {"user_id": a.user_id, "vault_id": "v", "ark_kcv": "k",
                                                  "recovery_entry": None, "ark_generation": 9, "schema_version": 1},
         "resolution=ignore-duplicates,return=minimal"),
        ("PATCH", "/rest/v1/orvane_sync_devices?device_id=eq.dev-a", {"revoked_at": now}, "return=minimal"),
        ("PATCH", "/rest/v1/orvane_sync_account", {"vault_id": "replaced"}, "return=representation"),
        ("PATCH", f"/rest/v1/orvane_link_requests?request_id=eq.{request_id}&status=eq.pending",
         {"status": "approved", "sealed_ark": "s"}, "return=representation"),
        ("PATCH", f"/rest/v1/profiles?id=eq.{a.user_id}", {"full_name": "taken"}, "return=minimal"),
        ("DELETE", f"/rest/v1/orvane_link_requests?request_id=eq.{request_id}", None, "return=minimal"),
        ("GET", "/auth/v1/user", None, None),
        ("PUT", "/auth/v1/user", {"password": "another password 2"}, None),
        ("POST", "/auth/v1/logout?scope=global", None, None),
    ]
    callers = [("other account", b.access), ("anonymous key", None), ("no authorization", ""),
               ("expired", srv.expired_token(a)), ("forged", srv.forged_token(a))]

    failures = []
    for method, path, body, prefer in routes:
        for who, token in callers:
            status, answer = srv.call(method, path, token, body=body, prefer=prefer)
            text = json.dumps(answer)
            if MARK in text or a.user_id in text or "a-op-" in text:
                failures.append(f"{who} {method} {path}: answered A's data {text}")
            if who in ("expired", "forged") and status != 401:
                failures.append(f"{who} {method} {path}: status {status}, expected 401")
            if who in ("anonymous key", "no authorization") and method != "GET" and 200 <= status < 300 \
                    and path.startswith("/rest/v1/rpc/orvane_sync_push"):
                failures.append(f"{who} pushed without an account")
    assert not failures, "\n".join(failures)

    after = snapshot()
    assert after == before, (before, after)
    # A still signs in with the old password and renews with the old refresh token.
    status, answer = srv.call("POST", "/auth/v1/token?grant_type=password",
                              body={"email": "a@example.org", "password": "correct horse 1"})
    assert status == 200, (status, answer)
    status, answer = srv.call("POST", "/auth/v1/token?grant_type=refresh_token", body={"refresh_token": a.refresh})
    assert status == 200 and answer["user"]["id"] == a.user_id, (status, answer)

    # Below the routes: the server's own login role, given any SQL at all, sees only the rows of
    # the user set for its transaction, and cannot turn the policies off.
    for t in tables[:-1] + ["orvane_sync_ops", "orvane_sync_counters", "orvane_document_acceptance"]:
        for user in ["", b.user_id, a.user_id]:
            ok, rows = srv.sql_as_service(f"SELECT DISTINCT user_id FROM {t}", user)
            assert ok and set(rows) <= ({user} if user else set()), (t, user, rows)
            if user == a.user_id and t != "orvane_document_acceptance":
                assert rows == [a.user_id], (t, rows)
    ok, rows = srv.sql_as_service("SELECT count(*) FROM auth_users", b.user_id)
    assert ok and rows == ["1"], rows
    for sql in ["SELECT password_hash FROM auth_users", "SET LOCAL row_security = off; SELECT * FROM profiles",
                "ALTER TABLE profiles DISABLE ROW LEVEL SECURITY", "SET ROLE orvane_admin",
                f"UPDATE orvane_sync_account SET user_id = '{b.user_id}'", "SELECT * FROM orvane_schema_migrations",
                "SELECT * FROM auth_refresh_tokens", "DELETE FROM auth_refresh_tokens", "CREATE TABLE mine (x int)",
                "SELECT * FROM auth_sign_in_networks", "SELECT password_generation FROM auth_users",
                # Definer functions nothing calls are not there to call: any address's hash, a new
                # account without its proof, whether any sign-in lives.
                "SELECT * FROM auth_password_of('a@example.org')",
                "SELECT auth_signup('c@example.org', 'hash', '{}'::jsonb)",
                "SELECT auth_family_live(gen_random_uuid())"]:
        ok, out = srv.sql_as_service(sql, a.user_id)
        assert not ok, (sql, out)
    # The sign-in functions and tables are the server's own: no route reaches them.
    for path in ["/rest/v1/rpc/auth_known_here", "/rest/v1/rpc/auth_start_family", "/rest/v1/rpc/auth_rotate",
                 "/rest/v1/rpc/auth_set_password", "/rest/v1/rpc/auth_code_check", "/rest/v1/auth_sign_in_networks"]:
        status, answer = srv.call("POST", path, a.access, body={})
        assert status == 404, (path, status, answer)
    ok, rows = srv.sql_as_service("SELECT rolsuper, rolbypassrls FROM pg_roles WHERE rolname = current_user")
    assert ok and rows == ["f|f"], rows
    ok, rows = srv.sql_as_service("SELECT count(*) FROM pg_tables WHERE tableowner = current_user")
    assert ok and rows == ["0"], rows

print("access: ok")
