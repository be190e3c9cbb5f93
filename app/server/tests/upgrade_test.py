#!/usr/bin/env python3
"""A server whose database was migrated while the removed-computer file still had its first text
(another trigger, fewer policies) is brought to that file's text as released when it migrates the
rest: the triggers and policies are those of a fresh database, and removing a computer ends its
sign-in there as it does on a fresh one."""
import os
import shutil
import subprocess
import sys
import tempfile

from server_fixture import Server

program, root = sys.argv[1], sys.argv[2]
HERE = os.path.dirname(os.path.abspath(__file__))
FIRST_TEXT = os.path.join(HERE, "data", "0043_removed_computers_first_text.sql")
REFRESH = "/auth/v1/token?grant_type=refresh_token"
CATALOGUE = ("SELECT string_agg(x, ',' ORDER BY x) FROM ("
             " SELECT 'trigger ' || tgname AS x FROM pg_trigger"
             "  WHERE tgrelid = 'orvane_sync_devices'::regclass AND NOT tgisinternal"
             " UNION ALL SELECT 'policy ' || tablename || ' ' || policyname FROM pg_policies"
             "  WHERE policyname LIKE 'not_removed%') s")


def older_tree():
    """scripts/server and the migrations before the sign-in file, the removed-computer one as first written."""
    tree = tempfile.mkdtemp(prefix="orvane-older-server-")
    os.chmod(tree, 0o755)  # the cluster's own user reads the migrations
    shutil.copytree(os.path.join(root, "scripts"), os.path.join(tree, "scripts"))
    sql = os.path.join(tree, "app", "server", "sql")
    os.makedirs(sql)
    for name in sorted(os.listdir(os.path.join(root, "app", "server", "sql"))):
        if name < "0044":
            shutil.copy(os.path.join(root, "app", "server", "sql", name), sql)
    shutil.copy(FIRST_TEXT, os.path.join(sql, "0043_removed_computers.sql"))
    for folder in (os.path.join(tree, "app"), os.path.join(tree, "app", "server"), sql):
        os.chmod(folder, 0o755)
    return tree


def catalogue(srv):
    env = {**os.environ, "PGPASSFILE": os.path.join(srv.data, "secrets", "pgpass")}
    done = subprocess.run(["/usr/lib/postgresql/15/bin/psql", "-X", "-q", "-A", "-t", "-h", os.path.join(srv.data, "run"),
                           "-U", "orvane_admin", "-d", "orvane", "-c", CATALOGUE],
                          check=True, capture_output=True, text=True, env=env, timeout=30)
    return done.stdout.strip()


def sign_in(srv, email):
    status, answer = srv.call("POST", "/auth/v1/token?grant_type=password",
                              body={"email": email, "password": "correct horse 1"})
    assert status == 200, (status, answer)
    return answer


def device(srv, token, user_id, device_id):
    return srv.call("POST", "/rest/v1/orvane_sync_devices", token, prefer="resolution=ignore-duplicates,return=minimal",
                    body={"user_id": user_id, "device_id": device_id, "name": "n", "x25519_pub": "x",
                          "ed25519_pub": "e"})[0]


def revoke(srv, token, device_id):
    return srv.call("PATCH", f"/rest/v1/orvane_sync_devices?device_id=eq.{device_id}", token, prefer="return=minimal",
                    body={"revoked_at": "2026-12-31T10:00:00+00:00"})[0]


with Server(program, root) as fresh:
    expected = catalogue(fresh)
assert "trigger free_rejoining_session" in expected.split(",") and "trigger end_removed_sessions" not in expected.split(","), expected

older = older_tree()
try:
    with Server(program, older) as srv:
        assert "trigger end_removed_sessions" in catalogue(srv).split(",")
        srv.kill_server()
        srv.root = root
        srv.start()  # migrates the rest
        assert catalogue(srv) == expected, (catalogue(srv), expected)

        account = srv.sign_up("ada@example.org")
        a, c = sign_in(srv, account.email), sign_in(srv, account.email)
        assert device(srv, a["access_token"], account.user_id, "dev-a") == 201
        assert device(srv, c["access_token"], account.user_id, "dev-c") == 201
        assert revoke(srv, a["access_token"], "dev-c") == 204
        assert srv.call("POST", REFRESH, body={"refresh_token": c["refresh_token"]})[0] == 403
        # A computer rejoining under a new id removes its own old row and goes on.
        assert device(srv, a["access_token"], account.user_id, "dev-a-2") == 201
        assert revoke(srv, a["access_token"], "dev-a") == 204
        assert srv.call("POST", REFRESH, body={"refresh_token": a["refresh_token"]})[0] == 200
finally:
    shutil.rmtree(older, ignore_errors=True)
print("upgrade: ok")
