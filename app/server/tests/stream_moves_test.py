#!/usr/bin/env python3
"""Each stream says when it last moved, so that a computer reads again only the streams that moved:
`orvane_my_streams` with `p_moved` answers `moved` and `last_seq` beside each row. A table of
writes, each moving exactly the streams whose pass reads it (an operation, a roster, a key, an
invite, a member joining, a member's identity, a group's member reaching its lists, a stop) and
none of the others. Without the argument the rows are as before; a value of the wrong type is
refused; another account lists only its own; a removed computer's call is refused (removed_test)."""
import base64
import hashlib
import os
import sys

from server_fixture import Server

program, root = sys.argv[1], sys.argv[2]
RPC = "/rest/v1/rpc/"

with Server(program, root, ["--auth-rate", "100000", "--rest-rate", "100000"]) as srv:
    owner, friend, other = (srv.sign_up(f"{n}@example.org") for n in ("owner", "friend", "other"))

    def rpc(who, name, **args):
        return srv.call("POST", RPC + name, who.access, body=args)

    def ok(who, name, **args):
        status, answer = rpc(who, name, **args)
        assert status == 200 and (not isinstance(answer, dict) or answer.get("ok", True)), (name, status, answer)
        return answer

    def identity(who, generation):
        """Publishes the account's identity, the first time or again."""
        body = {"user_id": who.user_id, "generation": generation, "x25519_pub": "WA==", "ed25519_pub": "RQ==",
                "mlkem_pub": "TQ==", "display_name": "n"}
        if generation == 1:
            return srv.call("POST", "/rest/v1/orvane_identities", who.access, body=body, prefer="return=minimal")[0]
        return srv.call("PATCH", f"/rest/v1/orvane_identities?user_id=eq.{who.user_id}", who.access, body=body,
                        prefer="return=minimal")[0]

    assert identity(owner, 1) == identity(friend, 1) == 201
    assert srv.write_device_row(owner.access, owner.user_id, "laptop") == 201
    alone, shared, group = ok(owner, "orvane_stream_create", p_kind="list", p_group=None), \
        ok(owner, "orvane_stream_create", p_kind="list", p_group=None), \
        ok(owner, "orvane_stream_create", p_kind="group", p_group=None)
    in_group = ok(owner, "orvane_stream_create", p_kind="list", p_group=group)
    streams = [alone, shared, group, in_group]

    def moves(who=owner):
        status, rows = rpc(who, "orvane_my_streams", p_moved=True)
        assert status == 200, (status, rows)
        return {r["stream_id"]: (r["moved"], r["last_seq"]) for r in rows}

    def invite(stream):
        proof = os.urandom(32)
        invite_id = "inv-" + os.urandom(8).hex()
        ok(owner, "orvane_invite_create", p_stream=stream, p_role="collaborator", p_kind="link", p_expires_days=7,
           p_access_until=None, p_inviter_name=None, p_link_sealed="eA==",
           p_link_proof_hash=hashlib.sha256(proof).hexdigest(), p_invite=invite_id)
        return invite_id, proof

    joining = {}

    def accept(stream):
        invite_id, proof = joining[stream]
        ok(friend, "orvane_invite_accept", p_invite=invite_id, p_proof=base64.b64encode(proof).decode(), p_bind=None)

    op = {"op_id": "o-1", "device_id": "laptop", "epoch": 1, "hlc": "1", "ciphertext": "Yw==", "sig": "cw=="}
    writes = [
        ("a roster", lambda: ok(owner, "orvane_roster_put", p_stream=shared, p_version=1, p_roster={"members": []},
                                p_sig="c2ln"), {shared}),
        ("a key", lambda: ok(owner, "orvane_share_key_put", p_stream=shared, p_epoch=1, p_recipient=owner.user_id,
                             p_sealed="a2V5", p_sig="c2ln"), {shared}),
        ("an operation", lambda: ok(owner, "orvane_share_push", p_stream=shared, p_ops=[op]), {shared}),
        ("nothing", lambda: moves()[shared][1] == 1 or sys.exit("no last_seq"), set()),
        ("an invite", lambda: joining.update({shared: invite(shared)}), {shared}),
        ("a member joining", lambda: accept(shared), {shared}),
        ("a group's invite", lambda: joining.update({group: invite(group)}), {group, in_group}),
        ("a group's member", lambda: accept(group), {group, in_group}),
        ("a member's identity", lambda: identity(friend, 2) == 204 or sys.exit("identity"), {shared, group, in_group}),
        ("a stop", lambda: ok(owner, "orvane_stream_stop", p_stream=shared), {shared}),
    ]
    for name, write, moved in writes:
        before = moves()
        write()
        after = moves()
        changed = {s for s in streams if s in after and after[s][0] != before.get(s, (None,))[0]} | \
                  {s for s in before if s not in after}
        assert changed == moved, (name, changed, moved)
        assert all(after[s][0] > before[s][0] for s in after if s in moved), name
    assert shared not in moves(), "a stopped stream is listed no more"
    assert moves(friend).keys() == {group, in_group}
    assert moves(other) == {}

    status, rows = rpc(owner, "orvane_my_streams")
    assert status == 200 and all("moved" not in r and "last_seq" not in r for r in rows), rows
    for bad in ({"p_moved": "true"}, {"p_moved": 1}, {"p_moved": None}, {"p_moved": ""}, {"p_moved": {}}):
        status, answer = srv.call("POST", RPC + "orvane_my_streams", owner.access, body=bad)
        assert (status, answer.get("code")) == (400, "22023"), (bad, status, answer)
print("stream moves: ok")
