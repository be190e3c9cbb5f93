#!/usr/bin/env python3
"""A server whose database was migrated while the removed-computer file still had its first text
(another trigger, fewer policies) is brought to that file's text as released when it migrates the
rest: the triggers and policies are those of a fresh database, and removing a computer ends its
sign-in there as it does on a fresh one. A device row stored before the caps on stored values can
be removed once they came. A database whose accounts stored rows before every table counted
against the bytes quota has those rows counted when it migrates."""
import os
import re
import shutil
import sys

from server_fixture import Account, Server, older_tree, op

program, root = sys.argv[1], sys.argv[2]
HERE = os.path.dirname(os.path.abspath(__file__))
FIRST_TEXT = os.path.join(HERE, "data", "0043_removed_computers_first_text.sql")
REFRESH = "/auth/v1/token?grant_type=refresh_token"
CATALOGUE = ("SELECT string_agg(x, ',' ORDER BY x) FROM ("
             " SELECT 'trigger ' || tgname AS x FROM pg_trigger"
             "  WHERE tgrelid = 'orvane_sync_devices'::regclass AND NOT tgisinternal"
             " UNION ALL SELECT 'policy ' || tablename || ' ' || policyname FROM pg_policies"
             "  WHERE policyname LIKE 'not_removed%') s")


def catalogue(srv):
    return srv.psql(["-A", "-t", "-c", CATALOGUE]).stdout.strip()


with Server(program, root) as fresh:
    expected = catalogue(fresh)
assert "trigger free_rejoining_session" in expected.split(",") and "trigger end_removed_sessions" not in expected.split(","), expected

older = older_tree(root, "0044", replaced={"0043_removed_computers.sql": FIRST_TEXT})
try:
    with Server(program, older) as srv:
        assert "trigger end_removed_sessions" in catalogue(srv).split(",")
        srv.kill_server()
        srv.root = root
        srv.start()  # migrates the rest
        assert catalogue(srv) == expected, (catalogue(srv), expected)

        account = srv.sign_up("ada@example.org")
        a, c = srv.sign_in(account.email), srv.sign_in(account.email)
        assert srv.write_device_row(a["access_token"], account.user_id, "dev-a") == 201
        assert srv.write_device_row(c["access_token"], account.user_id, "dev-c") == 201
        assert srv.revoke_device(a["access_token"], "dev-c") == 204
        assert srv.call("POST", REFRESH, body={"refresh_token": c["refresh_token"]})[0] == 403
        # A computer rejoining under a new id removes its own old row and goes on.
        assert srv.write_device_row(a["access_token"], account.user_id, "dev-a-2") == 201
        assert srv.revoke_device(a["access_token"], "dev-a") == 204
        assert srv.call("POST", REFRESH, body={"refresh_token": a["refresh_token"]})[0] == 200
finally:
    shutil.rmtree(older, ignore_errors=True)

# A device row stored before the caps on stored values (a 4,096-byte name) can still be removed
# once they came, and the removal ends that computer's sign-in.
older = older_tree(root, "0052")
try:
    with Server(program, older) as srv:
        srv.exec_admin("INSERT INTO auth_users (email, password_hash, confirmed_at) VALUES ('ada@example.org', 'x', now())")
        for device, name in [("dev-o", "n"), ("dev-t", "n" * 4096)]:
            srv.exec_admin("INSERT INTO orvane_sync_devices (user_id, device_id, name, x25519_pub, ed25519_pub)"
                           f" SELECT id, '{device}', '{name}', 'x', 'e' FROM auth_users")
        srv.kill_server()
        srv.root = root
        srv.start()
        srv.sign_up("helper@example.org")
        srv.exec_admin("UPDATE auth_users SET password_hash = (SELECT password_hash FROM auth_users"
                       " WHERE email = 'helper@example.org') WHERE email = 'ada@example.org'")
        [known_hash] = srv.admin("SELECT password_hash FROM auth_users WHERE email = 'helper@example.org'")
        o, t = srv.sign_in("ada@example.org"), srv.sign_in("ada@example.org")
        uid = o["user"]["id"]
        assert srv.write_device_row(o["access_token"], uid, "dev-o") == 201
        assert srv.write_device_row(t["access_token"], uid, "dev-t") == 201
        status, answer = srv.call("PATCH", "/rest/v1/orvane_sync_devices?device_id=eq.dev-t", o["access_token"],
                                  prefer="return=minimal", body={"revoked_at": "2027-01-01T09:00:00+00:00"})
        assert status == 204, (status, answer)
        assert srv.call("POST", REFRESH, body={"refresh_token": t["refresh_token"]})[0] == 403
        # What a client writes from now on is still capped.
        status, answer = srv.call("PATCH", "/rest/v1/orvane_sync_devices?device_id=eq.dev-o", o["access_token"],
                                  prefer="return=minimal", body={"name": "n" * 2049})
        assert status == 403 and "name_at_most_2048" in answer["message"], (status, answer)
finally:
    shutil.rmtree(older, ignore_errors=True)

# Device rows of about 990,000 bytes written before they were counted leave no room, once migrated,
# for a push of a MiB under a quota of two million; an account without them still has it.
# Today's function files, but for those the later numbered files make (they refuse to make them again),
# with the columns they read, which a later file adds again if it is not there.
LATER_COLUMNS = ("ALTER TABLE auth_email_codes ADD COLUMN key_hash bytea, ADD COLUMN asked_from text;\n"
                 "ALTER TABLE auth_code_decoys ADD COLUMN key_hash bytea, ADD COLUMN asked_from text;\n"
                 "ALTER TABLE orvane_session_devices ADD COLUMN proven boolean NOT NULL DEFAULT true,"
                 " ADD COLUMN signed boolean NOT NULL DEFAULT true;\n"
                 "ALTER TABLE auth_users ADD COLUMN password_generation bigint NOT NULL DEFAULT 0;\n"
                 "ALTER TABLE auth_refresh_tokens ADD COLUMN password_generation bigint NOT NULL DEFAULT 0;\n"
                 "ALTER TABLE auth_email_codes ADD COLUMN keyed boolean NOT NULL DEFAULT false;\n"
                 "ALTER TABLE auth_code_decoys ADD COLUMN keyed boolean NOT NULL DEFAULT false;\n"
                 "ALTER TABLE orvane_sync_devices ADD COLUMN made_up boolean NOT NULL DEFAULT false;\n"
                 "ALTER TABLE orvane_sync_devices ADD COLUMN wrote boolean NOT NULL DEFAULT false,"
                 " ADD COLUMN unproven boolean NOT NULL DEFAULT false;\n"
                 "ALTER TABLE orvane_sync_list_keys ADD COLUMN written_in uuid,"
                 " ADD COLUMN made_up boolean NOT NULL DEFAULT false,"
                 " ADD COLUMN unproven boolean NOT NULL DEFAULT false;\n"
                 "CREATE TABLE auth_sign_in_networks (user_id uuid NOT NULL REFERENCES auth_users(id) ON DELETE CASCADE,"
                 " network text NOT NULL, signed_in timestamptz NOT NULL DEFAULT now(), PRIMARY KEY (user_id, network));\n"
                 "CREATE TABLE auth_sign_ins (family uuid PRIMARY KEY,"
                 " user_id uuid NOT NULL REFERENCES auth_users(id) ON DELETE CASCADE,"
                 " revoked boolean NOT NULL DEFAULT false, password_generation bigint NOT NULL DEFAULT 0,"
                 " renewals bigint NOT NULL DEFAULT 0, token_hash bytea, parent_hash bytea, retry_hash bytea,"
                 " network text NOT NULL DEFAULT '', started_at timestamptz NOT NULL DEFAULT now(),"
                 " renewed_at timestamptz NOT NULL DEFAULT now());\n")
older = older_tree(root, "0058", functions=True, added={"0057_zz_columns_of_later_functions.sql": LATER_COLUMNS})
for later in sorted(os.listdir(os.path.join(root, "app", "server", "sql"))):
    if re.fullmatch(r"\d{4}_[a-z0-9_]+\.sql", later) and later >= "0058":
        with open(os.path.join(root, "app", "server", "sql", later)) as f:
            for made_there in re.findall(r"CREATE FUNCTION (\w+)", f.read()):
                # A function a later file made and a still later one dropped has no file any more.
                made = os.path.join(older, "app", "server", "sql", "functions", made_there + ".sql")
                if os.path.exists(made):
                    os.remove(made)
try:
    with Server(program, older, ["--setting", "bytes_quota=2000000"]) as srv:
        # Today's code functions need today's columns: the accounts are made as proven ones.
        signed = []
        for email in ("full@example.org", "empty@example.org"):
            srv.exec_admin("INSERT INTO auth_users (email, password_hash, confirmed_at)"
                           f" VALUES ('{email}', '{known_hash}', now())")
            got = srv.sign_in(email)
            signed.append(Account(got["access_token"], got["refresh_token"], got["user"]["id"], email))
        full, empty = signed
        status, _ = srv.call("POST", "/rest/v1/orvane_sync_devices", full.access, prefer="return=minimal",
                             body=[{"user_id": full.user_id, "device_id": f"dev-{i}", "name": "n" * 2048,
                                    "x25519_pub": "x" * 1024, "ed25519_pub": "e" * 1024, "mlkem_pub": "m" * 8192}
                                   for i in range(80)])
        assert status == 201
        srv.kill_server()
        srv.root = root
        srv.start()  # migrates the rest
        srv.register_device(empty, "dev-0")
        for who, answer in ((full, {"ok": False, "reason": "quota"}), (empty, None)):
            pushed = srv.call("POST", "/rest/v1/rpc/orvane_sync_push", who.access,
                              body={"p_ops": [{**op(who.email, "dev-0"), "ciphertext": "c" * 1048576}]})[1]
            assert pushed == answer if answer else pushed["ok"], (who.email, pushed)
finally:
    shutil.rmtree(older, ignore_errors=True)
print("upgrade: ok")
