#!/usr/bin/env python3
"""The realtime channel of orvane-server on the wire, through a Boost.Beast test client: the
upgrade's key and version, join replies and a refused join's reason, heartbeat, broadcasts that
reach the other sockets on the topic and not the sender, leave, a stream topic for current members
only, the notice to someone now in a stream on their own topic, a topic closed when its token expires or its
sign-in ends, and two server processes on one database acting as one."""
import base64
import json
import os
import re
import select
import subprocess
import sys
import time

from live_socket import WAIT, Live as Socket
from server_fixture import Account, Server, sign_token

program, root, client = sys.argv[1], sys.argv[2], sys.argv[3]


def Live(srv, **kw):
    return Socket(client, srv, **kw)

def ok_reply(topic, ref):
    return {"topic": "realtime:" + topic, "event": "phx_reply", "payload": {"status": "ok", "response": {"postgres_changes": []}}, "ref": ref}


def error_reply(topic, ref, reason):
    return {"topic": "realtime:" + topic, "event": "phx_reply", "payload": {"status": "error", "response": {"reason": reason}}, "ref": ref}


def pushed(topic, event, inner=None):
    return {"topic": "realtime:" + topic, "event": "broadcast", "payload": {"type": "broadcast", "event": event,
                                                                           "payload": inner or {}}, "ref": None}


with Server(program, root) as srv:
    a, b, c = (srv.sign_up(f"{n}@example.org") for n in "abc")
    ua, ub = "orvane-user:" + a.user_id, "orvane-user:" + b.user_id

    # The upgrade takes the anonymous key and version 1.0.0 only.
    upgrade = {"Connection": "Upgrade", "Upgrade": "websocket", "Sec-WebSocket-Version": "13",
               "Sec-WebSocket-Key": "dGhlIHNhbXBsZSBub25jZQ=="}
    for path, status in [(f"/realtime/v1/websocket?apikey=wrong&vsn=1.0.0", 401),
                         (f"/realtime/v1/websocket?vsn=1.0.0", 401),
                         (f"/realtime/v1/websocket?apikey={srv.anon}&vsn=2.0.0", 400),
                         (f"/realtime/v1/elsewhere?apikey={srv.anon}&vsn=1.0.0", 404),
                         (f"/realtime/v1/websocket?apikey={srv.anon}&vsn=1.0.0", 101)]:
        conn = srv.connection()
        conn.request("GET", path, headers=upgrade)
        assert conn.getresponse().status == status, (path, status)
        conn.close()
    for apikey, first in [("wrong", "refused"), (None, "open")]:
        probe = Live(srv, apikey=apikey)
        assert probe.first.startswith(first), (apikey, probe.first)
        probe.close()

    # Joins: the own user topic only, with a valid token that has not expired.
    one = Live(srv)
    ref = one.join(ua, a.access)
    assert one.recv() == ok_reply(ua, ref)
    now = int(time.time())
    for topic, token, reason in [
            (ub, a.access, "Unauthorized: you may not join this topic"),
            ("orvane-other:x", a.access, "Unauthorized: you may not join this topic"),
            (ub, srv.expired_token(b), "the access token has expired"),
            (ub, srv.forged_token(b), "invalid access token"),
            (ub, "", "invalid access token"),
            (ub, sign_token(srv.secret, {"sub": b.user_id, "role": "anon", "exp": now + 600}), "invalid access token")]:
        ref = one.join(topic, token)
        assert one.recv() == error_reply(topic, ref, reason), (topic, reason)
    ref = one.send("phoenix", "heartbeat")
    assert one.recv() == {"topic": "phoenix", "event": "phx_reply", "payload": {"status": "ok", "response": {}}, "ref": ref}

    # A second computer of the same account: a broadcast reaches it, not the sender.
    two = Live(srv)
    ref = two.join(ua, a.access)
    assert two.recv() == ok_reply(ua, ref)
    one.broadcast(ua, "changed")
    assert two.recv() == pushed(ua, "changed")
    two.broadcast(ua, "link-step")
    assert one.recv() == pushed(ua, "link-step"), "the sender got its own broadcast back"
    # A broadcast on a topic not joined is refused, and reaches nobody.
    ref = one.send(ub, "broadcast", {"type": "broadcast", "event": "changed", "payload": {}})
    assert one.recv() == error_reply(ub, ref, "unmatched topic")

    # Stream topics: current members only; a removed member's topic is closed.
    # Someone in a stream they were not in hears of it on their own topic, every computer of theirs.
    bees = Live(srv)
    ref = bees.join(ub, b.access)
    assert bees.recv() == ok_reply(ub, ref)
    status, stream = srv.call("POST", "/rest/v1/rpc/orvane_stream_create", a.access, body={"p_kind": "list", "p_group": None})
    st = "orvane-stream:" + stream
    assert one.recv() == pushed(ua, "shared") and two.recv() == pushed(ua, "shared")
    srv.exec_admin(f"INSERT INTO orvane_stream_members (stream_id, user_id, role) VALUES ('{stream}', '{b.user_id}', 'collaborator')")
    assert bees.recv() == pushed(ub, "shared")
    ref = one.join(st, a.access)
    assert one.recv() == ok_reply(st, ref)
    bee = Live(srv)
    ref = bee.join(st, b.access)
    assert bee.recv() == ok_reply(st, ref)
    see = Live(srv)
    ref = see.join(st, c.access)
    assert see.recv() == error_reply(st, ref, "Unauthorized: you may not join this topic")
    bee.broadcast(st, "activity", {"user": b.user_id, "kind": "editing"})
    assert one.recv() == pushed(st, "activity", {"user": b.user_id, "kind": "editing"})
    # New keys (two rows at once) tell every socket on the topic once; an activity names the
    # account that sent it, whoever it claims to be.
    srv.exec_admin(f"INSERT INTO orvane_share_keys (stream_id, epoch, recipient_id, sealed, sig) VALUES "
                   f"('{stream}', 1, '{a.user_id}', 's', 's'), ('{stream}', 1, '{b.user_id}', 's', 's')")
    assert bee.recv() == pushed(st, "changed")
    bee.broadcast(st, "activity", {"user": a.user_id, "kind": "adding"})
    assert one.recv() == pushed(st, "changed")
    assert one.recv() == pushed(st, "activity", {"user": b.user_id, "kind": "adding"}), "a second notice or a borrowed name"
    srv.exec_admin(f"INSERT INTO orvane_rosters (stream_id, version, roster, sig) VALUES ('{stream}', 1, '{{}}', 's')")
    assert one.recv() == pushed(st, "changed") and bee.recv() == pushed(st, "changed")

    # Leave: the topic's broadcasts stop.
    ref = one.send(st, "phx_leave")
    assert one.recv() == {"topic": "realtime:" + st, "event": "phx_reply", "payload": {"status": "ok", "response": {}}, "ref": ref}
    bee.broadcast(st, "changed")
    two.broadcast(ua, "changed")
    assert one.recv() == pushed(ua, "changed"), "a left topic still delivered"

    # Removal closes the stream topic at the next membership check.
    assert srv.call("POST", "/rest/v1/rpc/orvane_member_remove", a.access, body={"p_stream": stream, "p_user": b.user_id})[1]["ok"]
    closing = [bee.recv(), bee.recv()]
    assert [m["event"] for m in closing] == ["system", "phx_close"] and closing[0]["payload"]["status"] == "error", closing
    assert all(m["topic"] == "realtime:" + st for m in closing), closing
    # Taken in again, they are in the share anew.
    srv.exec_admin(f"UPDATE orvane_stream_members SET removed_at = NULL WHERE stream_id = '{stream}' "
                   f"AND user_id = '{b.user_id}'")
    assert bees.recv() == pushed(ub, "shared")
    bees.close()

    # A topic lasts as long as the token that joined it.
    session = json.loads(base64.urlsafe_b64decode(c.access.split(".")[1] + "=="))["session_id"]
    short = sign_token(srv.secret, {"sub": c.user_id, "role": "authenticated", "aud": "authenticated",
                                    "session_id": session,
                                    "iat": int(time.time()), "exp": int(time.time()) + 2})
    ref = see.join("orvane-user:" + c.user_id, short)
    assert see.recv() == ok_reply("orvane-user:" + c.user_id, ref)
    closing = [see.recv(), see.recv()]
    assert closing[0]["event"] == "system" and closing[0]["payload"]["message"] == "the access token has expired", closing
    assert closing[1] == {"topic": "realtime:orvane-user:" + c.user_id, "event": "phx_close", "payload": {}, "ref": None}

    # Signing out closes that sign-in's topics at once, ahead of anything sent after it; the
    # account's other sign-ins keep theirs. A sign-in ended by a replayed token closes the same way.
    out, stays, replayed = (srv.sign_in(c.email) for _ in range(3))
    uc = "orvane-user:" + c.user_id
    sockets = {}
    for name, login in (("out", out), ("stays", stays), ("replayed", replayed)):
        sockets[name] = Live(srv)
        ref = sockets[name].join(uc, login["access_token"])
        assert sockets[name].recv() == ok_reply(uc, ref), name
    assert srv.call("POST", "/auth/v1/logout?scope=local", out["access_token"])[0] == 204
    for _ in range(2):
        assert srv.call("POST", "/auth/v1/token?grant_type=refresh_token",
                        body={"refresh_token": replayed["refresh_token"]})[0] in (200, 400, 401)
    sockets["stays"].broadcast(uc, "changed")
    for name in ("out", "replayed"):
        first = sockets[name].recv()
        assert first["event"] == "system", (name, "the topic outlived its sign-in", first)
        assert first["payload"]["message"] == "this sign-in has ended; sign in again", (name, first)
        assert sockets[name].recv()["event"] == "phx_close", name
    sockets["stays"].send("phoenix", "heartbeat")
    assert sockets["stays"].recv()["event"] == "phx_reply", "the sign-in that stayed lost its topic"
    # A deleted account's sign-ins end with it: its topics close ahead of a broadcast that one of
    # its sockets, whose access token has not expired yet, sends after.
    g = srv.sign_up("g@example.org")
    ug = "orvane-user:" + g.user_id
    for name in ("gone", "sender"):
        sockets[name] = Live(srv)
        ref = sockets[name].join(ug, g.access)
        assert sockets[name].recv() == ok_reply(ug, ref), name
    assert srv.call("POST", "/functions/v1/delete-account", g.access, body={"confirm": g.email}) == (200, {"deleted": True})
    sockets["sender"].broadcast(ug, "changed")
    first = sockets["gone"].recv()
    assert first["event"] == "system" and first["payload"]["message"] == "this sign-in has ended; sign in again", first
    # A new password ends the account's other sign-ins, a listed computer's too: their topics close
    # as ended sign-ins, not as removed computers.
    h = srv.sign_up("h@example.org")
    listed, changer = srv.sign_in(h.email), srv.sign_in(h.email)
    srv.register_device(Account(listed["access_token"], None, h.user_id, h.email), "dev-h")
    uh = "orvane-user:" + h.user_id
    sockets["listed"] = Live(srv)
    ref = sockets["listed"].join(uh, listed["access_token"])
    assert sockets["listed"].recv() == ok_reply(uh, ref)
    assert srv.call("PUT", "/auth/v1/user", changer["access_token"], body={"password": "h's new password 2"})[0] == 200
    first = sockets["listed"].recv()
    assert first["event"] == "system" and first["payload"]["message"] == "this sign-in has ended; sign in again", first
    for live in sockets.values():
        live.close()

    # A second server process on the same database: broadcasts cross between them.
    conf = open(os.path.join(srv.data, "server.conf")).read().replace(
        os.path.join(srv.data, "run", "server.port"), os.path.join(srv.data, "run", "second.port"))
    conf = "\n".join(line for line in conf.splitlines() if not line.startswith("admin_"))
    with open(os.path.join(srv.data, "second.conf"), "w") as f:
        # A port of its own: the first server's settings keep the port it picked.
        f.write(re.sub(r"^listen_port = \d+$", "listen_port = 0", conf, flags=re.M) + "\n")
    second = subprocess.Popen([program, "--config", os.path.join(srv.data, "second.conf")],
                              stderr=open(os.path.join(srv.data, "second.log"), "w"))
    try:
        port_file = os.path.join(srv.data, "run", "second.port")
        for _ in range(400):
            if os.path.exists(port_file) and open(port_file).read().strip():
                break
            time.sleep(0.05)
        far = Live(srv, port=int(open(port_file).read()))
        ref = far.join(ua, a.access)
        assert far.recv() == ok_reply(ua, ref)
        one.broadcast(ua, "link")
        assert far.recv() == pushed(ua, "link")
        assert two.recv() == pushed(ua, "link")
        far.broadcast(ua, "changed")
        assert one.recv() == pushed(ua, "changed") and two.recv() == pushed(ua, "changed")
        far.close()
    finally:
        second.terminate()
        second.wait(timeout=WAIT)
    for live in (one, two, bee, see):
        live.close()

print("live: ok")
