#!/usr/bin/env python3
"""Link requests on orvane-server, as the two computers of one account drive them: the server fills
the times and the attempt count, each move is a compare-and-set PATCH on status that only goes
forward, a request past its expiry by the server's clock takes no move, is read by nobody until
the next request marks it "expired", too many requests answer
"too many attempts", also when they are sent at once, and another account sees and changes
nothing."""
import os
import subprocess
import sys
import threading
import time
from datetime import datetime

from server_fixture import PSQL, FastConnection, Server, random_id

program, root = sys.argv[1], sys.argv[2]
TABLE = "/rest/v1/orvane_link_requests"


def new_row(account):
    return {"request_id": random_id(), "user_id": account.user_id, "new_device_id": "dev-new",
            "new_device_name": "Laptop", "pake_msg_a": "QQ==", "new_x25519_pub": "WA==", "new_ed25519_pub": "RQ==",
            "new_mlkem_pub": "", "status": "pending", "pake_msg_b": None, "sealed_ark": None,
            "sealer_device_id": None, "sealer_sig": None}


with Server(program, root) as srv:
    a, b = srv.sign_up("a@example.org"), srv.sign_up("b@example.org")

    def create(account, **extra):
        return srv.call("POST", TABLE, account.access, body={**new_row(account), **extra}, prefer="return=minimal")

    def move(account, request_id, expected, change):
        return srv.call("PATCH", f"{TABLE}?request_id=eq.{request_id}&status=eq.{expected}", account.access,
                        body=change, prefer="return=representation")

    def fetch(account, request_id):
        return srv.call("GET", f"{TABLE}?request_id=eq.{request_id}&select=*", account.access)[1]

    def pending(account):
        # The server's clock alone tells which are past their expiry: the query names no time.
        query = "status=in.(pending,confirming,confirmed)&select=*"
        return [r["request_id"] for r in srv.call("GET", f"{TABLE}?{query}", account.access)[1]]

    # Creation: the server sets created_at, expires_at (ten minutes) and attempts.
    row = new_row(a)
    assert srv.call("POST", TABLE, a.access, body=row, prefer="return=minimal") == (201, None)
    rid = row["request_id"]
    [got] = fetch(a, rid)
    assert got["status"] == "pending" and got["attempts"] == 0 and got["kem_ct"] is None, got
    life = datetime.fromisoformat(got["expires_at"]) - datetime.fromisoformat(got["created_at"])
    assert life.total_seconds() == 600, got
    assert pending(a) == [rid]

    # What a new request may not carry.
    for extra, status in [({"status": "approved"}, 403), ({"pake_msg_b": "Qg=="}, 403), ({"refusal": "code"}, 403),
                          ({"attempts": 0}, 400), ({"expires_at": "2099-01-01T00:00:00Z"}, 400),
                          ({"user_id": b.user_id}, 403)]:
        got, answer = create(a, **extra)
        assert got == status, (extra, got, answer)

    # The other account sees nothing of it and moves nothing.
    assert fetch(b, rid) == [] and pending(b) == []
    assert move(b, rid, "pending", {"status": "confirming", "pake_msg_b": "Qg==", "sealer_device_id": "dev-b"}) == (200, [])
    assert srv.call("DELETE", f"{TABLE}?request_id=eq.{rid}", b.access, prefer="return=representation") == (200, [])
    assert fetch(a, rid)[0]["status"] == "pending"

    # Moves out of order, or without what they must write, are refused and change nothing.
    for expected, change in [("pending", {"status": "confirmed", "confirm_new": "Qw=="}),
                             ("pending", {"status": "approved", "sealed_ark": "Uw==", "sealer_sig": "Uw=="}),
                             ("pending", {"status": "confirming"}),
                             ("pending", {"status": "pending", "pake_msg_b": "Qg=="}),
                             ("pending", {"status": "expired"}),
                             ("pending", {"status": "confirming", "pake_msg_b": "Qg==", "sealer_device_id": "d",
                                          "new_x25519_pub": "Wg=="}),
                             ("pending", {"status": "Confirming", "pake_msg_b": "Qg==", "sealer_device_id": "d"})]:
        status, answer = move(a, rid, expected, change)
        assert status == 403 and answer["code"] == "23514" and answer["message"], (change, status, answer)
    assert fetch(a, rid)[0]["status"] == "pending"

    # The forward path; a second computer racing for the same move finds the row moved on.
    path = [("pending", {"status": "confirming", "pake_msg_b": "Qg==", "kem_ct": "Sw==", "sealer_device_id": "dev-old"}),
            ("confirming", {"status": "confirmed", "confirm_new": "Qw=="}),
            ("confirmed", {"status": "approved", "sealed_ark": "Uw==", "sealer_sig": "Uw=="})]
    for expected, change in path:
        status, rows = move(a, rid, expected, change)
        assert status == 200 and len(rows) == 1 and rows[0]["status"] == change["status"], (expected, rows)
        assert move(a, rid, expected, change) == (200, []), ("the same move ran twice", expected)
    assert pending(a) == []
    # A finished request moves no more.
    status, _ = move(a, rid, "approved", {"status": "refused", "refusal": "code"})
    assert status == 403

    # Refusal from each unfinished state.
    for steps in [0, 1, 2]:
        row = new_row(a)
        assert create(a, **{k: row[k] for k in ["request_id"]})[0] == 201
        for expected, change in path[:steps]:
            assert len(move(a, row["request_id"], expected, change)[1]) == 1
        state = ["pending", "confirming", "confirmed"][steps]
        status, rows = move(a, row["request_id"], state, {"status": "refused", "refusal": "code"})
        assert status == 200 and rows[0]["refusal"] == "code", (state, rows)

    # Expiry: the request takes no move, leaves the pending list and then reads "expired".
    row = new_row(a)
    assert create(a, request_id=row["request_id"])[0] == 201
    # Time moved on, past the rule that keeps the column as the server set it.
    srv.exec_admin(f"SET session_replication_role = replica; UPDATE orvane_link_requests SET expires_at = now() - interval '1 second' "
                   f"WHERE request_id = '{row['request_id']}'")
    assert move(a, row["request_id"], "pending", path[0][1]) == (200, [])
    assert row["request_id"] not in pending(a)
    # Nor does anyone read it while it still says pending: a computer whose clock runs behind would
    # take it for open.
    assert fetch(a, row["request_id"]) == []
    assert create(a)[0] == 201  # opening another tidies the account's old ones
    assert fetch(a, row["request_id"])[0]["status"] == "expired"

    # The own computer deletes its request; ten requests an hour, counted across deletions.
    assert srv.call("DELETE", f"{TABLE}?request_id=eq.{row['request_id']}", a.access, prefer="return=minimal")[0] == 204
    assert fetch(a, row["request_id"]) == []
    opened = 6  # so far in this hour, the deleted one among them
    while (got := create(a))[0] == 201 and opened < 20:
        opened += 1
    assert opened == 10 and got[0] == 403 and "too many attempts" in got[1]["message"], (opened, got)
    assert create(b)[0] == 201, "one account's attempts held up another"

    # Thirty sent at once by another account, past its first, store nine, the rest answered "too
    # many attempts".
    c = srv.sign_up("c@example.org")
    assert create(c)[0] == 201
    # The account's byte counter is held meanwhile, as a long write would, so that ten and more
    # starts are under way at once before any commits.
    held = subprocess.Popen([PSQL, "-X", "-q", "-A", "-t", "-v", "ON_ERROR_STOP=1", "-h", os.path.join(srv.data, "run"),
                             "-U", "orvane_admin", "-d", "orvane"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                            text=True, env={**os.environ, "PGPASSFILE": os.path.join(srv.data, "secrets", "pgpass")})
    held.stdin.write(f"BEGIN;\nSELECT 'held' FROM orvane_sync_counters WHERE user_id = '{c.user_id}' FOR UPDATE;\n")
    held.stdin.flush()
    assert held.stdout.readline().strip() == "held"
    answers = [None] * 30

    def start(n):
        conn = FastConnection(srv.host, srv.port, context=srv.tls, timeout=120)
        answers[n] = srv.call("POST", TABLE, c.access, body={**new_row(c), "new_device_id": f"dev-{n}"},
                              prefer="return=minimal", conn=conn)[0]

    threads = [threading.Thread(target=start, args=(n,)) for n in range(30)]
    for t in threads:
        t.start()
    deadline = time.monotonic() + 120
    while int(srv.admin("SELECT count(*) FROM pg_stat_activity WHERE wait_event_type IN ('Lock', 'LWLock')"
                        " AND query LIKE '%orvane_link_requests%'")[0]) < 10:
        assert time.monotonic() < deadline, "the starts never came"
        time.sleep(0.02)
    held.communicate("COMMIT;\n", timeout=60)
    for t in threads:
        t.join()
    assert sorted(answers) == [201] * 9 + [403] * 21, answers
    assert srv.admin(f"SELECT count(*) FROM orvane_link_requests WHERE user_id = '{c.user_id}'") == ["10"]
    assert [r["attempts"] for r in srv.call("GET", f"{TABLE}?select=attempts&order=attempts.desc&limit=1", a.access)[1]] == [9]

print("link: ok")
