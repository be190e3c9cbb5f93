#!/usr/bin/env python3
"""Realtime joins as a client may write them, through the real listener: each join frame of the
table is taken or refused with the reason, and the server goes on serving every socket after it."""
import os
import sys

from live_socket import Live as Socket
from server_fixture import Server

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

print("live joins: ok")
