#!/usr/bin/env python3
"""What a sign-in costs does not grow with its age. A sign-in renewed a million times (its past
put in by the administrator, as the renewals of a few hours from one network leave it) ends in one
small write when a used token of it is shown again, sixteen such at once among them, and renews at
the cost of a new one; renewals leave no row behind; an account keeps at most
`sign_ins_per_account` sign-ins (here 3), and sign-ins left unused past `session_idle_seconds` go
when it signs in again, with what bound them to their computers. Cost is read off the database (its write-ahead log, the buffers a renewal
touches), never off a clock."""
import hashlib
import re
import sys
import threading

from server_fixture import Account, FastConnection, Server

program, root = sys.argv[1], sys.argv[2]
REFRESH = "/auth/v1/token?grant_type=refresh_token"


def renew(srv, token, conn=None):
    return srv.call("POST", REFRESH, body={"refresh_token": token}, conn=conn)


def wal(srv):
    return int(srv.admin("SELECT pg_current_wal_lsn() - '0/0'::pg_lsn")[0])


def digest(token):
    """What the database keeps of a refresh token ("<sign-in>.<secret>.<tag>"): the digest of its secret."""
    return hashlib.sha256(token.split(".")[1].encode()).hexdigest()


def renewal_buffers(srv, token):
    """The shared buffers one renewal of `token` touches, its work rolled back."""
    family = token.split(".", 1)[0]
    plan = srv.psql(["-A", "-t"], script=(
        "BEGIN;\nEXPLAIN (ANALYZE, BUFFERS, COSTS OFF, TIMING OFF) SELECT * FROM auth_rotate("
        f"'{family}', decode('{digest(token)}', 'hex'), decode('{'00' * 32}', 'hex'), NULL, 7776000, true);\n"
        "ROLLBACK;\n")).stdout
    found = re.search(r"Buffers: shared(?: hit=(\d+))?(?: read=(\d+))?(?: dirtied=(\d+))?", plan)
    assert found, plan
    return int(found[1] or 0) + int(found[2] or 0)


def pull(srv, access):
    return srv.call("POST", "/rest/v1/rpc/orvane_sync_pull", access, body={"p_after": 0, "p_limit": 1})[0]


with Server(program, root, ["--auth-rate", "100000", "--setting", "sign_ins_per_account=3"]) as srv:
    owner = srv.sign_up("owner@example.org")
    old = srv.sign_in(owner.email)
    family = old["refresh_token"].split(".", 1)[0]

    # Renewals keep one row for the sign-in, and none for its tokens.
    tokens = [old["refresh_token"]]
    for _ in range(30):
        status, answer = renew(srv, tokens[-1])
        assert status == 200, answer
        tokens.append(answer["refresh_token"])
    rows = srv.admin(f"SELECT (SELECT count(*) FROM auth_refresh_tokens WHERE family = '{family}'),"
                     f" (SELECT renewals FROM auth_sign_ins WHERE family = '{family}')")
    assert rows == ["0|30"], rows

    # A million renewals' past, as an older server kept it.
    srv.psql(["-c", "INSERT INTO auth_refresh_tokens (user_id, family, token_hash, used, created_at)"
                    f" SELECT '{owner.user_id}', '{family}', sha256(i::text::bytea), true,"
                    " now() - interval '3 hours' + i * interval '10 ms' FROM generate_series(1, 1000000) i",
              "-c", "VACUUM ANALYZE auth_refresh_tokens"], timeout=300)

    # Renewing the old sign-in costs what renewing a new one does.
    fresh = srv.sign_in(owner.email)["refresh_token"]
    aged, new = renewal_buffers(srv, tokens[-1]), renewal_buffers(srv, fresh)
    assert aged <= 1.5 * new + 10, (aged, new)

    # Sixteen replays of a used token at once each end the sign-in with a small write; the newest
    # token renews no more, and its access token reads nothing.
    status, newest = renew(srv, tokens[-1])
    assert status == 200, newest
    before = wal(srv)
    answers = [None] * 16

    def replay(n):
        conn = FastConnection(srv.host, srv.port, context=srv.tls, timeout=120)
        answers[n] = renew(srv, tokens[5], conn)[0]

    threads = [threading.Thread(target=replay, args=(n,)) for n in range(16)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    written = wal(srv) - before
    assert answers == [400] * 16, answers
    assert written < 1024 * 1024, written
    assert renew(srv, newest["refresh_token"])[0] == 400
    assert pull(srv, newest["access_token"]) == 401
    assert srv.admin(f"SELECT revoked FROM auth_sign_ins WHERE family = '{family}'") == ["t"]
    srv.exec_admin(f"DELETE FROM auth_refresh_tokens WHERE family = '{family}'")

    # A token of the old kind (its secret alone, known by its row) still renews once, into one of
    # the new kind, and shown again ends its sign-in, however often that renewed since.
    for renewals in (1, 2):
        legacy_family = srv.sign_in(owner.email)["refresh_token"].split(".", 1)[0]
        srv.exec_admin(f"UPDATE auth_sign_ins SET token_hash = sha256('legacy-token'::bytea)"
                       f" WHERE family = '{legacy_family}';"
                       "INSERT INTO auth_refresh_tokens (user_id, family, token_hash)"
                       f" VALUES ('{owner.user_id}', '{legacy_family}', sha256('legacy-token'::bytea))")
        status, answer = renew(srv, "legacy-token")
        assert status == 200 and answer["refresh_token"].startswith(legacy_family + "."), answer
        for _ in range(renewals - 1):
            status, answer = renew(srv, answer["refresh_token"])
            assert status == 200, answer
        assert renew(srv, "legacy-token")[0] == 400
        assert renew(srv, answer["refresh_token"])[0] == 400, renewals
        srv.exec_admin(f"DELETE FROM auth_refresh_tokens WHERE family = '{legacy_family}'")

    # The account keeps its three sign-ins renewed last; a fourth ends the one renewed longest ago.
    kept = [srv.sign_in(owner.email) for _ in range(3)]
    srv.register_device(Account(kept[0]["access_token"], kept[0]["refresh_token"], owner.user_id, owner.email), "laptop")
    assert srv.admin(f"SELECT count(*) FROM auth_sign_ins WHERE user_id = '{owner.user_id}'") == ["3"]
    fourth = srv.sign_in(owner.email)
    assert renew(srv, kept[0]["refresh_token"])[0] == 400
    assert pull(srv, kept[0]["access_token"]) == 401
    for live in (kept[1], kept[2], fourth):
        assert pull(srv, live["access_token"]) == 200
    # And sign-ins unused past the idle time go, with the rows an older server left of them.
    srv.exec_admin(f"UPDATE auth_sign_ins SET renewed_at = now() - interval '91 days' WHERE user_id = '{owner.user_id}'")
    srv.sign_in(owner.email)
    assert srv.admin(f"SELECT count(*) FROM auth_sign_ins WHERE user_id = '{owner.user_id}'") == ["1"]
    assert srv.admin("SELECT count(*) FROM auth_refresh_tokens") == ["0"]
    assert srv.admin(f"SELECT count(*) FROM orvane_device_sessions WHERE user_id = '{owner.user_id}'") == ["0"]
print("sign-in age: ok")
