#!/usr/bin/env python3
"""Realtime joins as a client may write them, through the real listener: each join frame of the
table is taken or refused with the reason, and the server goes on serving every socket after it.
Then joins are limited: per socket waiting for their check, per account and in all in the
database work the checks wait in (the last places kept for accounts holding little), per socket
and per account a minute; one account at its limits leaves the others' joins and broadcasts alone;
a broadcast sent right behind a join waits for its check."""
import os
import subprocess
import sys

from live_socket import Live as Socket
from server_fixture import PSQL, Server

program, root, client = sys.argv[1], sys.argv[2], sys.argv[3]


def Live(srv, **kw):
    return Socket(client, srv, **kw)


with Server(program, root) as srv:
    a = srv.sign_up("a@example.org")
    ua = "orvane-user:" + a.user_id
    with open(os.path.join(srv.data, "server.pid")) as f:
        pid = int(f.read())

    def running():
        try:
            os.kill(pid, 0)
            return True
        except ProcessLookupError:
            return False

    # (what, the join's payload, the refusal's reason or None when it is taken)
    tok = a.access
    joins = [
        ("config empty", {"config": {}, "access_token": tok}, None),
        ("no config", {"access_token": tok}, None),
        ("config null", {"config": None, "access_token": tok}, None),
        ("broadcast null", {"config": {"broadcast": None}, "access_token": tok}, None),
        ("changes named", {"config": {"postgres_changes": [{"event": "*"}]}, "access_token": tok}, None),
        ("config a string", {"config": "broadcast", "access_token": tok}, "config must be an object"),
        ("broadcast a number", {"config": {"broadcast": 1}, "access_token": tok},
         "config.broadcast must be an object"),
        ("self a string", {"config": {"broadcast": {"self": "true"}}, "access_token": tok},
         "config.broadcast.self must be true or false"),
        ("ack a number", {"config": {"broadcast": {"ack": 0}}, "access_token": tok},
         "config.broadcast.ack must be true or false"),
        ("presence a list", {"config": {"presence": []}, "access_token": tok}, "config.presence must be an object"),
        ("changes an object", {"config": {"postgres_changes": {}}, "access_token": tok},
         "config.postgres_changes must be an array"),
        ("private a string", {"config": {"private": "yes"}, "access_token": tok}, "config.private must be true or false"),
        ("token a number", {"config": {}, "access_token": 7}, "access_token must be a string"),
        ("payload an array", [tok], "the join's payload must be an object"),
        ("payload a string", tok, "the join's payload must be an object"),
    ]
    one = Live(srv)
    for n, (what, payload, reason) in enumerate(joins, 1):
        one.send_frame({"topic": "realtime:" + ua, "event": "phx_join", "payload": payload, "ref": f"j{n}"})
        answer = one.recv()
        expected = {"status": "ok", "response": {"postgres_changes": []}} if reason is None else \
            {"status": "error", "response": {"reason": reason}}
        assert answer == {"topic": "realtime:" + ua, "event": "phx_reply", "payload": expected, "ref": f"j{n}"}, \
            (what, answer)
        assert running(), f"the server ended after the join with {what}"

    # Frames that are no frame at all are passed over; the socket goes on.
    for junk in [[1, 2], "text", {"topic": 5, "event": "phx_join"}, {"topic": ua, "event": None},
                 {"topic": ua, "event": "phx_join", "payload": None, "ref": {"deep": [1]}}]:
        one.send_frame(junk)
    answer = one.recv()
    assert answer["payload"] == {"status": "error", "response": {"reason": "invalid access token"}} and \
        answer["ref"] is None, ("a null payload reads as an empty one, a ref of another type as none", answer)
    ref = one.send("phoenix", "heartbeat")
    assert one.recv()["ref"] == ref and running()

    # A join that asks for its own broadcasts gets them; one that did not stays left out.
    two = Live(srv)
    ref = two.send(ua, "phx_join", {"config": {"broadcast": {"self": True}}, "access_token": tok})
    assert two.recv()["payload"]["status"] == "ok"
    two.broadcast(ua, "changed")
    assert two.recv()["payload"]["event"] == "changed", "self true was not read"
    assert one.recv()["payload"]["event"] == "changed"
    for live in (one, two):
        live.close()
    assert running()



class HeldChecks:
    """Holds the table every sign-in check reads, so that joins wait in the server's work."""

    def __init__(self, srv):
        env = {**os.environ, "PGPASSFILE": os.path.join(srv.data, "secrets", "pgpass")}
        self.psql = subprocess.Popen([PSQL, "-X", "-q", "-A", "-t", "-h", os.path.join(srv.data, "run"),
                                      "-U", "orvane_admin", "-d", "orvane"], stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, text=True, env=env)
        self.psql.stdin.write("BEGIN;\nLOCK TABLE auth_sign_ins IN ACCESS EXCLUSIVE MODE;\nSELECT 'held';\n")
        self.psql.stdin.flush()
        assert self.psql.stdout.readline().strip() == "held"

    def release(self):
        self.psql.communicate("ROLLBACK;\n", timeout=30)


BUSY = "the server is busy; join again in a moment"
WAITING = "too many joins waiting on this socket; wait for their replies"
MINUTE = "too many joins from this account; wait a minute"
with Server(program, root, ["--setting", "live_joins_in_flight=3", "--setting", "live_work=6",
                            "--setting", "live_work_per_account=5", "--setting", "live_work_reserved=2",
                            "--setting", "live_work_reserved_below=1", "--setting", "live_joins_per_minute=20",
                            "--setting", "live_socket_joins_per_minute=12"]) as srv:
    a, b, c, d, e, f = (srv.sign_up(f"{n}@example.org") for n in "abcdef")

    def topic(who):
        return "orvane-user:" + who.user_id

    def replies(live, n):
        return sorted(((m["ref"], m["payload"]["status"], m["payload"]["response"].get("reason")) for m in
                       (live.recv() for _ in range(n))), key=lambda r: int(r[0]))

    # While the checks wait: three joins a socket, and of the six places in all the last two
    # only for accounts holding none.
    held = HeldChecks(srv)
    a1, a2, bee, see, dee = (Live(srv) for _ in range(5))
    for _ in range(4):
        a1.join(topic(a), a.access)
    assert a1.recv()["payload"]["response"]["reason"] == WAITING, "a fourth join waited on the socket"
    second = [a2.join(topic(a), a.access) for _ in range(2)]
    assert a2.recv() == {"topic": "realtime:" + topic(a), "event": "phx_reply", "ref": second[1],
                         "payload": {"status": "error", "response": {"reason": BUSY}}}, "A took a reserved place"
    # (socket, account) in order; a heartbeat's reply shows the join before it was read.
    for live, who in ((bee, b), (see, c)):
        live.join(topic(who), who.access)
        ref = live.send("phoenix", "heartbeat")
        assert live.recv()["ref"] == ref
    dee.join(topic(d), d.access)
    assert dee.recv()["payload"]["response"]["reason"] == BUSY, "a seventh join was held"
    held.release()
    for live, n in ((a1, 3), (a2, 1), (bee, 1), (see, 1)):
        assert [r[1] for r in replies(live, n)] == ["ok"] * n, "a held join was lost"
    # The places come back: D joins now.
    dee.join(topic(d), d.access)
    assert dee.recv()["payload"]["status"] == "ok"

    # A minute's joins: twelve a socket (past them it is closed), twenty an account.
    e1 = Live(srv)
    for _ in range(12):
        e1.join(topic(e), e.access)
        assert e1.recv()["payload"]["status"] == "ok"
    e1.join(topic(e), e.access)
    assert e1.end() == "closed 1008 too many joins on this socket"
    e2 = Live(srv)
    for n in range(9):
        e2.join(topic(e), e.access)
        assert e2.recv()["payload"]["response"].get("reason") == (MINUTE if n == 8 else None), n
    # Another account's joins and broadcasts between sockets joined before go on.
    f1 = Live(srv)
    f1.join(topic(f), f.access)
    assert f1.recv()["payload"]["status"] == "ok"
    a1.broadcast(topic(a), "changed")
    assert a2.recv()["payload"]["event"] == "changed"
    # A broadcast sent right behind its join, while the join is checked, waits for it and goes out.
    held = HeldChecks(srv)
    a3 = Live(srv)
    joined = a3.join(topic(a), a.access)
    a3.broadcast(topic(a), "changed")
    ref = a3.send("phoenix", "heartbeat")
    assert a3.recv()["ref"] == ref, "the broadcast was refused as if on a topic not joined"
    held.release()
    assert a3.recv() == {"topic": "realtime:" + topic(a), "event": "phx_reply", "ref": joined,
                         "payload": {"status": "ok", "response": {"postgres_changes": []}}}
    assert a2.recv()["payload"]["event"] == "changed", "lost behind its join"
    for live in (a1, a2, a3, bee, see, dee, e2, f1):
        live.close()

print("live joins: ok")
