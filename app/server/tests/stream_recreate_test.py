#!/usr/bin/env python3
"""A stream made again under its old id (`orvane_stream_recreate`), as the owner's computer does for
a list shared after the copy a restored server was put back from. Made by a proven computer of the
account, the caller owns it alone: the members its roster names are not put in it (each comes back
by his own computer, stream_rejoin), the roster is stored as given, and the keys go to the owner
at every epoch given and to no one else. An id any stream has is refused,
stopped ones and another account's included, and nothing of them changes; so is a sign-in that
proved none of the account's computers, and the bound on an account's streams holds. Another
account cannot make one under this account's roster, nor into a group it may not write; a removed
computer's call is refused (removed_test). Every argument of the wrong type, missing or empty is
refused, and nothing is made."""
import sys
import uuid

from server_fixture import Server

program, root = sys.argv[1], sys.argv[2]
RPC = "/rest/v1/rpc/"
STREAMS = 4

with Server(program, root, ["--auth-rate", "100000", "--rest-rate", "100000",
                            "--setting", f"streams_per_account={STREAMS}"]) as srv:
    owner, member, other = (srv.sign_up(f"{n}@example.org") for n in ("owner", "member", "other"))
    uid = owner.user_id
    laptop = srv.sign_in(owner.email)["access_token"]
    assert srv.write_device_row(laptop, uid, "laptop") == 201
    thief = srv.sign_in(owner.email)["access_token"]
    assert srv.write_device_row(thief, uid, "thief") == 201
    gone = str(uuid.uuid4())

    def rpc(token, name, args):
        return srv.call("POST", RPC + name, token, body=args)

    def key(epoch, recipient):
        return {"p_epoch": epoch, "p_recipient": recipient, "p_sealed": f"a2V5{epoch}", "p_sig": "c2ln"}

    def args(stream=None, owner_id=uid, **changed):
        roster = {"owner_user_id": owner_id, "owner_public": "cHVi", "members": [
            {"user_id": member.user_id, "role": "collaborator", "access_until": None, "public": "bQ=="},
            {"user_id": gone, "role": "viewer", "access_until": None, "public": "Zw=="},
            {"user_id": other.user_id, "role": "viewer", "access_until": 1000, "public": "bw=="}]}
        body = {"p_stream": stream or str(uuid.uuid4()), "p_kind": "list", "p_group": None, "p_roster": roster,
                "p_version": 3, "p_sig": "c2ln",
                "p_keys": [key(1, uid), key(2, uid), key(2, member.user_id), key(2, other.user_id)]}
        body.update(changed)
        return body

    def of(sql):
        return srv.admin(sql)

    def streams():
        return sorted(of("SELECT stream_id || ':' || owner_id || ':' || coalesce(stopped_at::text, '') FROM orvane_streams"))

    # Made again: the owner alone, the roster as given, keys only for the owner; the member's
    # listing does not name it.
    made = args()
    stream = made["p_stream"]
    assert rpc(laptop, "orvane_stream_recreate", made) == (200, {"ok": True})
    assert of(f"SELECT owner_id || ':' || kind || ':' || made_up FROM orvane_streams WHERE stream_id = '{stream}'") \
        == [f"{uid}:list:false"]
    assert sorted(of(f"SELECT user_id || ':' || role FROM orvane_stream_members WHERE stream_id = '{stream}'")) == \
        [f"{uid}:owner"]
    assert of(f"SELECT version || ' ' || sig || ' ' || (roster -> 'members' -> 0 ->> 'user_id') FROM orvane_rosters "
              f"WHERE stream_id = '{stream}'") == [f"3 c2ln {member.user_id}"]
    assert sorted(of(f"SELECT epoch || ':' || recipient_id || ':' || sealed FROM orvane_share_keys "
                     f"WHERE stream_id = '{stream}'")) == \
        sorted([f"1:{uid}:a2V51", f"2:{uid}:a2V52"])
    for person in (member, other):
        assert rpc(person.access, "orvane_my_streams", {}) == (200, []), person.email
    # Without a roster (no one had joined yet): the owner alone.
    alone = args(p_roster=None, p_version=None, p_sig=None, p_keys=[key(1, uid)])
    assert rpc(laptop, "orvane_stream_recreate", alone) == (200, {"ok": True})
    assert of(f"SELECT count(*) FROM orvane_stream_members WHERE stream_id = '{alone['p_stream']}'") == ["1"]

    # An id a stream has: this one, a stopped one, another account's. Nothing of them changes.
    status, stopped = rpc(laptop, "orvane_stream_create", {"p_kind": "list", "p_group": None})
    assert status == 200
    assert rpc(laptop, "orvane_stream_stop", {"p_stream": stopped})[0] == 200
    status, others = rpc(other.access, "orvane_stream_create", {"p_kind": "list", "p_group": None})
    assert status == 200
    before = streams()
    for token, taken in ((laptop, stream), (laptop, stopped), (laptop, others), (other.access, stream)):
        body = args(taken) if token == laptop else args(taken, other.user_id, p_roster=None, p_version=None,
                                                         p_sig=None, p_keys=[key(1, other.user_id)])
        assert rpc(token, "orvane_stream_recreate", body) == (200, {"ok": False, "reason": "taken"}), taken
    assert streams() == before
    assert of(f"SELECT count(*) FROM orvane_share_keys WHERE stream_id = '{stream}'") == ["2"]

    # A sign-in that proved none of the account's computers; another account under this one's
    # roster, or into this account's group.
    status, answer = rpc(thief, "orvane_stream_recreate", args())
    assert (status, answer.get("code")) == (403, "42501"), (status, answer)
    status, answer = rpc(other.access, "orvane_stream_recreate", args())
    assert (status, answer.get("code")) == (400, "22023"), (status, answer)
    status, group = rpc(laptop, "orvane_stream_create", {"p_kind": "group", "p_group": None})
    assert status == 200
    status, answer = rpc(other.access, "orvane_stream_recreate",
                         args(owner_id=other.user_id, p_group=group, p_keys=[key(1, other.user_id)]))
    assert (status, answer.get("code")) == (403, "42501"), (status, answer)
    assert of(f"SELECT count(*) FROM orvane_streams WHERE owner_id = '{other.user_id}'") == ["1"]

    # Every argument wrong: of the wrong type, missing or empty.
    member0 = args()["p_roster"]["members"][0]
    wrong = [("p_stream", v) for v in (None, 1, "", "not-an-id", [], {})] + \
        [("p_kind", v) for v in (None, "", "task", 1)] + \
        [("p_group", v) for v in (1, [], {}, True)] + \
        [("p_roster", v) for v in ("x", 1, [], {}, {"owner_user_id": uid}, {"owner_user_id": uid, "members": {}})] + \
        [("p_roster", {"owner_user_id": uid, "members": [dict(member0, **change)]}) for change in (
            {"role": "owner"}, {"role": ""}, {"role": None}, {"user_id": 5}, {"user_id": ""},
            {"access_until": "soon"})] + \
        [("p_roster", {"owner_user_id": uid, "members": ["x"]})] + \
        [("p_version", v) for v in (None, "3", 0, [])] + \
        [("p_sig", v) for v in (None, 1, "")] + \
        [("p_keys", v) for v in (None, [], "x", {}, [1])] + \
        [("p_keys", [dict(key(1, uid), **change)]) for change in (
            {"p_epoch": "1"}, {"p_epoch": 0}, {"p_epoch": 1.5}, {"p_epoch": None}, {"p_sealed": ""},
            {"p_sealed": 1}, {"p_sig": ""}, {"p_recipient": "x"}, {"p_recipient": None})]
    missing = ["p_stream", "p_kind", "p_keys", "p_version", "p_sig"]
    before = streams()
    for name, value in wrong + [(name, ...) for name in missing]:
        body = args()
        if value is ...:
            del body[name]
        else:
            body[name] = value
        status, answer = rpc(laptop, "orvane_stream_recreate", body)
        assert (status, answer.get("code")) == (400, "22023"), (name, value, status, answer)
    assert streams() == before

    # The bound on an account's streams holds: it owns three not stopped (two made again and the
    # group; the stopped one gave its place back), so one more is made and the next is refused.
    assert int(of(f"SELECT count(*) FROM orvane_streams WHERE owner_id = '{uid}' AND stopped_at IS NULL")[0]) == 3
    assert rpc(laptop, "orvane_stream_recreate", args())[1] == {"ok": True}
    status, answer = rpc(laptop, "orvane_stream_recreate", args())
    assert (status, answer.get("code")) == (403, "23514"), (status, answer)
print("stream_recreate: ok")
