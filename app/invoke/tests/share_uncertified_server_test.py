#!/usr/bin/env python3
"""A shared stream that holds rows under a device id with no certificate, from the owner's account and
from the member's, as a computer whose certificate never reached the server or a faulty pusher could
once store them: each computer passes them and still gets the other's next change, instead of holding
the stream at them for good. The server itself takes a share push only under a device id the pusher
has registered and not removed."""
import re
import sys
import tempfile

sys.dont_write_bytecode = True
from invoke_session import Invoke  # noqa: E402
from server_suite import Server  # noqa: E402
from sync_computers import (admin, computer, count, live_tasks, settled, signed_in, task, titles_of,  # noqa: E402
                            turns_until)

invoke, server, root = sys.argv[1:4]
OWNER, MEMBER, PASSWORD = "ada@example.org", "grace@example.org", "correct horse 1"


with tempfile.TemporaryDirectory() as home, Server(server, root) as srv:
    ada = srv.sign_up(OWNER, PASSWORD)
    grace = srv.sign_up(MEMBER, PASSWORD)
    owner = Invoke(invoke, computer(home, "owner", srv))
    owner.ok("recovery_kit_begin")
    signed_in(owner, OWNER)
    LIST = owner.ok("save_list", {"name": "Groceries"})["id"]
    link = owner.ok("share_create_invite", {"invite": {"kind": "list", "role": "collaborator", "localId": LIST,
                                                       "via": "link", "expiresDays": 7}})
    m = re.fullmatch(r"https://[^#]+/orvane/join/([0-9a-f-]{36})#([A-Za-z0-9_-]{22})", link["url"])
    owner.ok("save_task", {"payload": {**task("Oat milk")["payload"], "list_id": LIST}})
    assert settled(owner)["pending"] == 0
    [stream] = admin(srv, "SELECT stream_id FROM orvane_streams")

    member = Invoke(invoke, computer(home, "member", srv))
    member.ok("recovery_kit_begin")
    signed_in(member, MEMBER)
    assert member.ok("share_accept", {"inviteId": m[1], "secret": m[2], "displayName": "Grace"})["role"] == "collaborator"
    assert turns_until([member], lambda: "Oat milk" in titles_of(member)), titles_of(member)
    # The owner's pass puts the member on the roster, so the member's rows count as a member's.
    assert turns_until([owner], lambda: grace.user_id in str(owner.ok("share_members", {"kind": "list",
                                                                                          "localId": LIST})))

    # The server takes no share push under a device id the member never registered.
    status, answer = srv.call("POST", "/rest/v1/rpc/orvane_share_push", grace.access, body={
        "p_stream": stream, "p_ops": [{"device_id": "never-registered", "op_id": "forged", "epoch": 1,
                                       "hlc": "0000000001-0000-x", "ciphertext": "c2VhbGVk", "sig": "c2ln"}]})
    assert (status, answer) == (200, {"ok": False, "reason": "unknown_device"}), (status, answer)
    assert count(srv, "orvane_share_ops", "op_id = 'forged'") == 0

    # Copies of the stream's newest row under a device with no certificate, one from each account,
    # stored past the push's own checks.
    for user in (ada, grace):
        admin(srv, f"""
            WITH last AS (SELECT * FROM orvane_share_ops WHERE stream_id = '{stream}' ORDER BY seq DESC LIMIT 1),
                 moved AS (UPDATE orvane_streams SET last_seq = last_seq + 1 WHERE stream_id = '{stream}'
                           RETURNING last_seq)
            INSERT INTO orvane_share_ops (stream_id, seq, user_id, device_id, op_id, epoch, hlc, ciphertext, sig)
            SELECT l.stream_id, m.last_seq, '{user.user_id}', 'no-certificate', l.op_id || '-{user.email}', l.epoch,
                   l.hlc, l.ciphertext, l.sig FROM last l, moved m RETURNING seq""")
    owner.ok("save_task", {"payload": {**task("Bread")["payload"], "list_id": LIST}})
    assert settled(owner)["pending"] == 0
    assert turns_until([member], lambda: titles_of(member) == ["Bread", "Oat milk"]), titles_of(member)
    [oat] = [t for t in live_tasks(member) if t["title"] == "Oat milk"]
    member.ok("save_task", {"payload": {**task("Oat milk, 2 l")["payload"], "id": oat["id"], "list_id": LIST}})
    want = ["Bread", "Oat milk, 2 l"]
    assert turns_until([member, owner], lambda: titles_of(owner) == want), titles_of(owner)
    member.close()
    owner.close()
print("ok")
