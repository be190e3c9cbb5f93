#!/usr/bin/env python3
"""Sharing on orvane-server, driven through the REST tables and RPCs the program calls: streams,
identities, device certificates, keys, rosters, link and mail invites, members and shared
operations. The server holds sealed bytes only and decides who reads and writes: a member reads
while a member, the owner alone changes the roster, keys, members and invites, a removed member's
reads end at once, an invite is used once and dies at its expiry. The access case table tries
every read and write as an outsider, a removed member, and with a used or expired invite, the
stream's realtime topic among them."""
import base64
import hashlib
import os
import sys

from live_socket import Live
from server_fixture import Server, op

program, root, client = sys.argv[1], sys.argv[2], sys.argv[3]
RPC = "/rest/v1/rpc/"


def b64(data):
    return base64.b64encode(data).decode()


def share_op(op_id, device="dev-b"):
    o = op(op_id, device)
    del o["list_id"]
    return o


with Server(program, root) as srv:
    a, b, c, d = (srv.sign_up(f"{n}@example.org") for n in "abcd")

    def rpc(who, name, **args):
        return srv.call("POST", RPC + name, who.access, body=args)

    def rows(who, table, query):
        status, answer = srv.call("GET", f"/rest/v1/{table}?{query}", who.access)
        assert status == 200, (table, query, status, answer)
        return answer

    # Identities are read by the people their account shares with; their wrapped secrets only by their own.
    for who in (a, b, c, d):
        ident = {"user_id": who.user_id, "generation": 1, "x25519_pub": "WA==", "ed25519_pub": "RQ==",
                 "mlkem_pub": "TQ==", "display_name": who.email[0].upper()}
        for table, body in [("orvane_identities", ident),
                            ("orvane_identity_secrets", {"user_id": who.user_id, "generation": 1, "wrapped": "c2VjcmV0"})]:
            assert srv.call("POST", f"/rest/v1/{table}", who.access, body=body,
                            prefer="resolution=ignore-duplicates,return=minimal") == (201, None), table
    assert rows(c, "orvane_identities", "select=user_id,display_name") == [{"user_id": c.user_id, "display_name": "C"}]
    assert [r["user_id"] for r in rows(c, "orvane_identity_secrets", "select=user_id,generation,wrapped")] == [c.user_id]
    assert srv.call("POST", "/rest/v1/orvane_identities", c.access, prefer="return=minimal",
                    body={"user_id": a.user_id, "generation": 2, "x25519_pub": "", "ed25519_pub": "", "mlkem_pub": ""})[0] == 403

    # The owner makes a list stream, its roster and its own key.
    status, stream = rpc(a, "orvane_stream_create", p_kind="list", p_group=None)
    assert status == 200 and isinstance(stream, str), stream
    assert rpc(a, "orvane_roster_put", p_stream=stream, p_version=1, p_roster={"members": []}, p_sig="c2ln") == (200, {"ok": True})
    assert rpc(a, "orvane_roster_put", p_stream=stream, p_version=1, p_roster={}, p_sig="c2ln")[1] == {"ok": False, "reason": "stale"}
    assert rpc(a, "orvane_share_key_put", p_stream=stream, p_epoch=1, p_recipient=a.user_id, p_sealed="a2V5", p_sig="c2ln")[1]["ok"]
    assert rpc(a, "orvane_share_key_put", p_stream=stream, p_epoch=1, p_recipient=b.user_id, p_sealed="a2V5",
               p_sig="c2ln")[1] == {"ok": False, "reason": "not_member"}, "a key went to someone outside the share"

    # A link invite is taken up once, with the proof its secret gives.
    proof = os.urandom(32)
    invite = "inv-" + os.urandom(12).hex()
    status, made = rpc(a, "orvane_invite_create", p_stream=stream, p_role="collaborator", p_kind="link",
                       p_expires_days=7, p_access_until=None, p_inviter_name="Ann", p_link_sealed="YnVuZGxl",
                       p_link_proof_hash=hashlib.sha256(proof).hexdigest(), p_invite=invite)
    assert status == 200 and made["ok"] is True and made["expires_at"], made
    assert rpc(a, "orvane_invite_create", p_stream=stream, p_role="viewer", p_kind="link", p_expires_days=7,
               p_access_until=None, p_inviter_name=None, p_link_sealed="eA==", p_link_proof_hash="0" * 64,
               p_invite=invite)[1] == {"ok": False, "reason": "exists"}
    status, peek = rpc(b, "orvane_invite_peek", p_invite=invite)
    assert peek["ok"] is True and peek["owner_id"] == a.user_id and peek["kind"] == "link" and peek["link_sealed"] == "YnVuZGxl", peek
    for wrong in [None, b64(os.urandom(32)), "not base64!"]:
        assert rpc(c, "orvane_invite_accept", p_invite=invite, p_proof=wrong, p_bind=None)[1] == {"ok": False, "reason": "proof"}
    assert rpc(a, "orvane_invite_accept", p_invite=invite, p_proof=b64(proof), p_bind=None)[1] == {"ok": False, "reason": "own"}
    status, accepted = rpc(b, "orvane_invite_accept", p_invite=invite, p_proof=b64(proof), p_bind="YmluZA==")
    assert accepted == {"ok": True, "stream_id": stream, "role": "collaborator"}, accepted
    assert rows(a, "orvane_invites", f"stream_id=eq.{stream}&select=invite_id,stream_id,kind,status,bind,accepted_by,expires_at")[0] \
        == {**rows(a, "orvane_invites", f"stream_id=eq.{stream}&select=*")[0], "status": "accepted", "bind": "YmluZA==",
            "accepted_by": b.user_id}

    # Members read and, when collaborators, write; keys reach only their recipient.
    assert rpc(a, "orvane_share_key_put", p_stream=stream, p_epoch=1, p_recipient=b.user_id, p_sealed="Yi1rZXk=", p_sig="c2ln")[1]["ok"]
    keys = rows(b, "orvane_share_keys", f"stream_id=eq.{stream}&recipient_id=eq.{b.user_id}&select=stream_id,epoch,recipient_id,sealed,sig&order=epoch.asc")
    assert [k["sealed"] for k in keys] == ["Yi1rZXk="], keys
    assert rows(b, "orvane_share_keys", f"stream_id=eq.{stream}&recipient_id=eq.{a.user_id}&select=*") == [], "b read a's copy"
    # The owner's own copy of an epoch is written once and only as the next epoch: of two computers
    # rotating in the same turn, the second is told the epoch is taken, and the stored copy stays.
    # A member's copy may be sealed again, of an epoch the stream has.
    for epoch, recipient, sealed, answer in [
            (1, a, "b3RoZXI=", {"ok": False, "reason": "epoch_taken", "epoch": 1}),
            (3, a, "dGhyZWU=", {"ok": False, "reason": "epoch_gap", "epoch": 1}),
            (2, b, "dHdvLWI=", {"ok": False, "reason": "no_epoch", "epoch": 1}),
            (2, a, "dHdv", {"ok": True}),
            (2, a, "c2Vjb25k", {"ok": False, "reason": "epoch_taken", "epoch": 2}),
            (2, b, "dHdvLWI=", {"ok": True}),
            (2, b, "YWdhaW4=", {"ok": True})]:
        got = rpc(a, "orvane_share_key_put", p_stream=stream, p_epoch=epoch, p_recipient=recipient.user_id,
                  p_sealed=sealed, p_sig="c2ln")
        assert got == (200, answer), (epoch, recipient.email, got)
    assert sorted((k["epoch"], k["recipient_id"] == a.user_id, k["sealed"]) for k in rows(
        a, "orvane_share_keys", f"stream_id=eq.{stream}&select=epoch,recipient_id,sealed")) == [
        (1, False, "Yi1rZXk="), (1, True, "a2V5"), (2, False, "YWdhaW4="), (2, True, "dHdv")]
    # A member pushes only as a computer of their own account that is still in it: a row under any
    # other device id has no certificate, and every member's computer would refuse it. Nothing of
    # such a push is stored.
    srv.register_device(a, "dev-a")
    srv.register_device(b, "dev-b")
    srv.register_device(b, "dev-b-removed")
    srv.exec_admin("UPDATE orvane_sync_devices SET revoked_at = now() WHERE device_id = 'dev-b-removed'")
    for device in ("dev-nobody", "dev-a", "dev-b-removed"):
        got = rpc(b, "orvane_share_push", p_stream=stream, p_ops=[share_op("s0"), share_op("u-" + device, device)])
        assert got == (200, {"ok": False, "reason": "unknown_device"}), (device, got)
    status, pushed = rpc(b, "orvane_share_push", p_stream=stream, p_ops=[share_op("s1"), share_op("s2")])
    assert pushed == {"ok": True, "inserted": ["s1", "s2"], "seq_max": 2}, pushed
    # Sent again after a lost answer: s2 keeps its seq and is answered as stored, with the new s3.
    assert rpc(b, "orvane_share_push", p_stream=stream, p_ops=[share_op("s2"), share_op("s3")])[1] == {
        "ok": True, "inserted": ["s2", "s3"], "seq_max": 3}
    # A push with an operation at an epoch the stream has no key for is refused whole: no member could
    # open that row, and nothing of the push is stored (the pull below sees only s2 and s3).
    for epoch in [0, -1, 3, 2**32, 2**40, 1.5]:
        assert rpc(b, "orvane_share_push", p_stream=stream, p_ops=[share_op("s9"), {**share_op("bad"), "epoch": epoch}])[1] == {
            "ok": False, "reason": "no_epoch", "epoch": 2}, epoch
    status, pulled = rpc(a, "orvane_share_pull_all", p_cursors={stream: 1}, p_limit=500)
    assert [(o["seq"], o["op_id"], o["user_id"]) for o in pulled] == [(2, "s2", b.user_id), (3, "s3", b.user_id)], pulled
    assert [o["op_id"] for o in rpc(a, "orvane_share_pull_all", p_cursors={stream: 0}, p_limit=1)[1]] == ["s1"]
    assert [(s["stream_id"], s["role"]) for s in rpc(b, "orvane_my_streams")[1]] == [(stream, "collaborator")]
    assert len(rows(b, "orvane_stream_members", f"stream_id=eq.{stream}&select=stream_id,user_id,role,access_until,removed_at,invite_id")) == 2
    cert = {"user_id": b.user_id, "device_id": "dev-b", "generation": 1, "device_pub": "cHVi", "issued_at": 1, "cert_sig": "c2ln"}
    assert srv.call("POST", "/rest/v1/orvane_device_certs", b.access, body=cert,
                    prefer="resolution=ignore-duplicates,return=minimal")[0] == 201
    assert len(rows(a, "orvane_device_certs", f"user_id=eq.{b.user_id}&select=*")) == 1

    # A mail invite: the invited address finds it, mailed and listed; nobody else does.
    status, mailed = srv.call("POST", "/functions/v1/orvane-invite-mail", a.access,
                              body={"stream_id": stream, "role": "viewer", "email": "D@example.org", "expires_days": 3,
                                    "access_until": None, "inviter_name": "Ann\r\nBcc: x@example.org"})
    assert status == 200 and mailed["sent"] is True and mailed["invite_id"], mailed
    [(_, subject, text)] = srv.messages("d@example.org")
    assert subject == "AnnBcc: x@example.org shared a list with you in Orvane", subject
    assert srv.call("POST", "/functions/v1/orvane-invite-mail", b.access,
                    body={"stream_id": stream, "role": "viewer", "email": "c@example.org"})[0] == 403
    assert [i["invite_id"] for i in rpc(d, "orvane_invites_for_me")[1]] == [mailed["invite_id"]]

    def identities_seen():
        return {(reader.email[0], subject.email[0]) for reader in (a, b, c, d) for subject in (a, b, c, d)
                if rows(reader, "orvane_identities", f"user_id=eq.{subject.user_id}&select=user_id")}
    own = {(n, n) for n in "abcd"}
    # Members of one stream read each other's; an open mail invite's address reads its inviter's.
    assert identities_seen() == own | {("a", "b"), ("b", "a"), ("d", "a")}, identities_seen()
    assert rpc(c, "orvane_invites_for_me")[1] == []
    assert rpc(c, "orvane_invite_peek", p_invite=mailed["invite_id"])[1] == {"ok": False, "reason": "gone"}
    assert rpc(c, "orvane_invite_accept", p_invite=mailed["invite_id"], p_proof=None, p_bind=None)[1] == {"ok": False, "reason": "gone"}
    assert rpc(d, "orvane_invite_accept", p_invite=mailed["invite_id"], p_proof=None, p_bind=None)[1] == {
        "ok": True, "stream_id": stream, "role": "viewer"}
    assert rpc(d, "orvane_share_push", p_stream=stream, p_ops=[share_op("d1", "dev-d")])[1] == {"ok": False, "reason": "not_allowed"}
    assert identities_seen() == own | {("a", "b"), ("b", "a"), ("d", "a"), ("a", "d"), ("b", "d"), ("d", "b")}
    assert len(rpc(d, "orvane_share_pull_all", p_cursors={stream: 0}, p_limit=500)[1]) == 3

    # An expired and a withdrawn invite.
    def link_invite(days=7):
        iid = "inv-" + os.urandom(12).hex()
        assert rpc(a, "orvane_invite_create", p_stream=stream, p_role="viewer", p_kind="link", p_expires_days=days,
                   p_access_until=None, p_inviter_name=None, p_link_sealed="eA==",
                   p_link_proof_hash=hashlib.sha256(proof).hexdigest(), p_invite=iid)[1]["ok"]
        return iid
    expired, withdrawn = link_invite(), link_invite()
    srv.exec_admin(f"UPDATE orvane_invites SET expires_at = now() - interval '1 second' WHERE invite_id = '{expired}'")
    assert rpc(a, "orvane_invite_update", p_invite=withdrawn, p_withdraw=True, p_link_sealed=None)[1] == {"ok": True}
    assert rpc(b, "orvane_invite_update", p_invite=expired, p_withdraw=True, p_link_sealed=None)[1] == {"ok": False}

    # Removal ends the member's reads at once; access that ran out does too.
    assert rpc(a, "orvane_member_remove", p_stream=stream, p_user=b.user_id)[1] == {"ok": True}
    assert rpc(a, "orvane_member_set", p_stream=stream, p_user=d.user_id, p_role="viewer",
               p_access_until="2020-01-01T00:00:00Z")[1] == {"ok": True}

    def refused(status_answer):
        status, answer = status_answer
        if status == 200:
            nothing = dict.fromkeys(("rosters", "keys", "members", "identities", "invites"), [])
            return answer in ([], {"ok": False}, nothing) or (isinstance(answer, dict) and answer.get("ok") is False
                                                              and set(answer) == {"ok", "reason"})
        return status == 403 and set(answer) <= {"code", "message", "msg", "details", "hint"}

    link_row = {"request_id": "lr-" + os.urandom(8).hex(), "user_id": a.user_id, "new_device_id": "n",
                "new_device_name": "n", "pake_msg_a": "QQ==", "new_x25519_pub": "WA==", "new_ed25519_pub": "RQ==",
                "status": "pending"}
    assert srv.call("POST", "/rest/v1/orvane_link_requests", a.access, body=link_row, prefer="return=minimal")[0] == 201
    topic = "orvane-stream:" + stream
    for name, who in [("outsider", c), ("removed member", b), ("expired member", d)]:
        live = Live(client, srv)
        ref = live.join(topic, who.access)
        joined = live.recv()
        live.close()
        assert joined == {"topic": "realtime:" + topic, "event": "phx_reply", "ref": ref, "payload": {
            "status": "error", "response": {"reason": "Unauthorized: you may not join this topic"}}}, (name, joined)
        cases = {
            "pull operations": rpc(who, "orvane_share_pull_all", p_cursors={stream: 0}, p_limit=500),
            "updates": rpc(who, "orvane_share_updates", p_rosters={stream: 0}, p_members=[stream]),
            "rosters": srv.call("GET", f"/rest/v1/orvane_rosters?stream_id=eq.{stream}&version=gt.0&select=*", who.access),
            "keys": srv.call("GET", f"/rest/v1/orvane_share_keys?stream_id=eq.{stream}&select=*", who.access),
            "members": srv.call("GET", f"/rest/v1/orvane_stream_members?stream_id=eq.{stream}&select=*", who.access),
            "invites": srv.call("GET", f"/rest/v1/orvane_invites?stream_id=eq.{stream}&select=*", who.access),
            "my streams": rpc(who, "orvane_my_streams"),
            "device certs": srv.call("GET", f"/rest/v1/orvane_device_certs?user_id=eq.{a.user_id}&select=*", who.access),
            "push": rpc(who, "orvane_share_push", p_stream=stream, p_ops=[share_op("x-" + name)]),
            "roster put": rpc(who, "orvane_roster_put", p_stream=stream, p_version=9, p_roster={}, p_sig="c2ln"),
            "key put": rpc(who, "orvane_share_key_put", p_stream=stream, p_epoch=2, p_recipient=who.user_id,
                           p_sealed="a2V5", p_sig="c2ln"),
            "member set": rpc(who, "orvane_member_set", p_stream=stream, p_user=who.user_id, p_role="collaborator",
                              p_access_until=None),
            "member remove": rpc(who, "orvane_member_remove", p_stream=stream, p_user=a.user_id),
            "stop": rpc(who, "orvane_stream_stop", p_stream=stream),
            "invite create": rpc(who, "orvane_invite_create", p_stream=stream, p_role="viewer", p_kind="link",
                                 p_expires_days=7, p_access_until=None, p_inviter_name=None, p_link_sealed="eA==",
                                 p_link_proof_hash="0" * 64, p_invite="inv-" + os.urandom(12).hex()),
            "withdraw": rpc(who, "orvane_invite_update", p_invite=expired, p_withdraw=True, p_link_sealed=None),
            "used invite": rpc(who, "orvane_invite_accept", p_invite=invite, p_proof=b64(proof), p_bind=None),
            "expired invite": rpc(who, "orvane_invite_accept", p_invite=expired, p_proof=b64(proof), p_bind=None),
            "withdrawn invite": rpc(who, "orvane_invite_accept", p_invite=withdrawn, p_proof=b64(proof), p_bind=None),
            "peek used": rpc(who, "orvane_invite_peek", p_invite=invite),
            "another account's link request": srv.call(
                "GET", f"/rest/v1/orvane_link_requests?request_id=eq.{link_row['request_id']}&select=*", who.access),
        }
        for case, answer in cases.items():
            assert refused(answer), (name, case, answer)
            assert stream not in str(answer[1]) or case in ("push",), ("a refusal told of the stream", name, case, answer)
        assert cases["used invite"][1]["reason"] == "used" and cases["expired invite"][1]["reason"] == "expired"
        assert cases["withdrawn invite"][1]["reason"] == "withdrawn"
    owner = Live(client, srv)
    ref = owner.join(topic, a.access)
    assert owner.recv()["payload"]["status"] == "ok"
    owner.close()
    # Nothing the refused calls tried was stored or changed.
    assert [o["op_id"] for o in rpc(a, "orvane_share_pull_all", p_cursors={stream: 0}, p_limit=500)[1]] == ["s1", "s2", "s3"]
    assert [r["version"] for r in rows(a, "orvane_rosters", f"stream_id=eq.{stream}&version=gt.0&select=*")] == [1]
    assert sorted((m["user_id"], m["role"]) for m in rows(a, "orvane_stream_members", f"stream_id=eq.{stream}&select=*")
                  if m["removed_at"] is None) == sorted([(a.user_id, "owner"), (d.user_id, "viewer")])

    # A list inside a shared group is read by the group's members.
    status, group = rpc(a, "orvane_stream_create", p_kind="group", p_group=None)
    status, inner = rpc(a, "orvane_stream_create", p_kind="list", p_group=group)
    assert status == 200 and isinstance(inner, str), inner
    assert rpc(c, "orvane_stream_create", p_kind="list", p_group=group)[0] == 403
    gi = "inv-" + os.urandom(12).hex()
    assert rpc(a, "orvane_invite_create", p_stream=group, p_role="collaborator", p_kind="link", p_expires_days=1,
               p_access_until=None, p_inviter_name=None, p_link_sealed="eA==",
               p_link_proof_hash=hashlib.sha256(proof).hexdigest(), p_invite=gi)[1]["ok"]
    assert rpc(c, "orvane_invite_accept", p_invite=gi, p_proof=b64(proof), p_bind=None)[1]["ok"]
    assert rpc(a, "orvane_roster_put", p_stream=inner, p_version=1, p_roster={}, p_sig="c2ln")[1]["ok"]
    assert len(rows(c, "orvane_rosters", f"stream_id=eq.{inner}&version=gt.0&select=*")) == 1
    assert {s["stream_id"] for s in rpc(c, "orvane_my_streams")[1]} == {group, inner}
    # The list's key may be sealed to the group's member, and still to nobody outside the share.
    assert rpc(a, "orvane_share_key_put", p_stream=inner, p_epoch=1, p_recipient=a.user_id, p_sealed="a2V5",
               p_sig="c2ln")[1]["ok"]
    assert rpc(a, "orvane_share_key_put", p_stream=inner, p_epoch=1, p_recipient=c.user_id, p_sealed="a2V5",
               p_sig="c2ln")[1] == {"ok": True}
    assert rpc(a, "orvane_share_key_put", p_stream=inner, p_epoch=1, p_recipient=b.user_id, p_sealed="a2V5",
               p_sig="c2ln")[1] == {"ok": False, "reason": "not_member"}, "a list's key went to someone outside"

    # A stopped share is read by nobody, not even its owner.
    assert rpc(c, "orvane_stream_stop", p_stream=group)[0] == 403
    assert rpc(a, "orvane_stream_stop", p_stream=group) == (200, {"ok": True})
    assert rpc(c, "orvane_my_streams")[1] == [] and rows(c, "orvane_rosters", f"stream_id=eq.{inner}&select=*") == []
    assert group not in {s["stream_id"] for s in rpc(a, "orvane_my_streams")[1]}

    # Bad arguments are refused plainly.
    for name, args in [("orvane_stream_create", {"p_kind": "folder", "p_group": None}),
                       ("orvane_share_push", {"p_stream": stream, "p_ops": "nope"}),
                       ("orvane_share_pull_all", {"p_cursors": [], "p_limit": 5}),
                       ("orvane_share_updates", {"p_rosters": {stream: "1"}, "p_members": []}),
                       ("orvane_member_set", {"p_stream": stream, "p_user": d.user_id, "p_role": "owner", "p_access_until": None}),
                       ("orvane_member_set", {"p_stream": stream, "p_user": d.user_id, "p_role": "viewer", "p_access_until": "tomorrow"}),
                       ("orvane_invite_create", {"p_stream": stream, "p_role": "viewer", "p_kind": "link", "p_expires_days": 90,
                                                 "p_link_sealed": "eA==", "p_link_proof_hash": "0" * 64, "p_invite": "inv-0123456789abcdef"}),
                       ("orvane_invite_accept", {"p_invite": 5})]:
        status, answer = srv.call("POST", RPC + name, a.access, body=args)
        assert status == 400 and answer["message"], (name, args, status, answer)

print("share: ok")
