#!/usr/bin/env python3
"""Streams a sign-in makes without proving one of the account's computers are marked so: the
account's listing says it when asked (`p_made_up`), nothing a caller writes sets or clears the
mark, and a new password takes them away with what they hold, while the streams of the proven
computer stay. Another account sees no mark of them; a removed computer's call is refused
(removed_test); a value of the wrong type is refused."""
import sys

from server_fixture import Server

program, root = sys.argv[1], sys.argv[2]
RPC = "/rest/v1/rpc/"
HELD = ["orvane_share_ops", "orvane_share_keys", "orvane_rosters", "orvane_stream_members", "orvane_invites"]

with Server(program, root, ["--auth-rate", "100000", "--rest-rate", "100000"]) as srv:
    owner, other = srv.sign_up("owner@example.org"), srv.sign_up("other@example.org")
    uid = owner.user_id
    laptop = srv.sign_in(owner.email)["access_token"]
    assert srv.write_device_row(laptop, uid, "laptop") == 201
    thief = srv.sign_in(owner.email)["access_token"]
    assert srv.write_device_row(thief, uid, "thief") == 201

    def rpc(token, name, **args):
        return srv.call("POST", RPC + name, token, body=args)

    def made(token, kind="list", group=None):
        status, stream = rpc(token, "orvane_stream_create", p_kind=kind, p_group=group)
        assert status == 200, (status, stream)
        return stream

    def marks(token):
        status, rows = rpc(token, "orvane_my_streams", p_made_up=True)
        assert status == 200, (status, rows)
        return {r["stream_id"]: r["made_up"] for r in rows}

    own_list, own_group = made(laptop), made(laptop, "group")
    thief_list, thief_group = made(thief), made(thief, "group")
    in_thief_group, in_own_group = made(thief, "list", thief_group), made(thief, "list", own_group)
    laptop_in_own_group = made(laptop, "list", own_group)
    thiefs = {thief_list, thief_group, in_thief_group, in_own_group}
    # Each writes into what it made: a roster, a key, an operation and an invite.
    for token, stream, device in ((thief, thief_list, "thief"), (laptop, own_list, "laptop")):
        assert rpc(token, "orvane_roster_put", p_stream=stream, p_version=1, p_roster={"members": []},
                   p_sig="c2ln") == (200, {"ok": True})
        assert rpc(token, "orvane_share_key_put", p_stream=stream, p_epoch=1, p_recipient=uid, p_sealed="a2V5",
                   p_sig="c2ln")[1]["ok"]
        assert rpc(token, "orvane_invite_create", p_stream=stream, p_role="viewer", p_kind="link",
                   p_expires_days=7, p_access_until=None, p_inviter_name=None, p_link_sealed="eA==",
                   p_link_proof_hash="0" * 64, p_invite="inv-" + stream)[1]["ok"]
        status, pushed = rpc(token, "orvane_share_push", p_stream=stream, p_ops=[
            {"op_id": "op-" + stream, "device_id": device, "epoch": 1, "hlc": "1", "ciphertext": "Yw==",
             "sig": "cw=="}])
        assert status == 200 and pushed.get("ok", True), pushed

    expected = {s: s in thiefs for s in (own_list, own_group, laptop_in_own_group, *thiefs)}
    assert marks(laptop) == marks(thief) == expected, marks(laptop)
    # Asked as before, the listing answers as before.
    status, rows = rpc(laptop, "orvane_my_streams")
    assert status == 200 and all(set(r) == {"stream_id", "kind", "owner_id", "group_stream_id", "role"}
                                 for r in rows) and len(rows) == len(expected), rows
    assert marks(other.access) == {}
    others = made(other.access)
    assert marks(other.access) == {others: False}

    # Nothing a caller writes changes the mark (the table is no REST route; as the role REST uses,
    # straight in SQL).
    for stream, value, kept in ((thief_list, "false", "t"), (own_list, "true", "f")):
        assert srv.sql_as_service(f"UPDATE orvane_streams SET made_up = {value} WHERE stream_id = '{stream}' "
                                  "RETURNING made_up", uid) == (True, [kept])
    assert {s for s, m in marks(laptop).items() if m} == thiefs, marks(laptop)

    for bad in ({"p_made_up": "true"}, {"p_made_up": 1}, {"p_made_up": None}, {"p_made_up": ""},
                {"p_made_up": []}):
        status, answer = srv.call("POST", RPC + "orvane_my_streams", laptop, body=bad)
        assert (status, answer.get("code")) == (400, "22023"), (bad, status, answer)

    def held(streams):
        ids = ", ".join(f"'{s}'" for s in streams)
        return {t: int(srv.admin(f"SELECT count(*) FROM {t} WHERE stream_id IN ({ids})")[0]) for t in HELD}

    assert all(n > 0 for n in held([thief_list]).values()), held([thief_list])
    kept_before = held([own_list, own_group, laptop_in_own_group])

    # The laptop sets a new password: what the thief's sign-in made goes with all it holds.
    status, answer = srv.call("PUT", "/auth/v1/user", laptop, body={"password": "a new password 2"})
    assert status == 200, (status, answer)
    assert marks(laptop) == {own_list: False, own_group: False, laptop_in_own_group: False}, marks(laptop)
    assert set(held(thiefs).values()) == {0}, held(thiefs)
    assert srv.admin("SELECT count(*) FROM orvane_streams WHERE made_up") == ["0"]
    assert held([own_list, own_group, laptop_in_own_group]) == kept_before
    assert marks(other.access) != {}
print("made-up streams: ok")
