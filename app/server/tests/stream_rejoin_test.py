#!/usr/bin/env python3
"""A member coming back into a share made again on a restored server (`orvane_stream_rejoin`), by
his own computer's call: only into a stream not stopped of the owner he names, whose newest roster
names him with access not run out, with that roster's role ("member" read as collaborator) and
access end; once in, again is fine. Each refusal answers its reason and puts no one in: a stream
that is not there or is stopped ("gone"), another owner's ("other_owner"), a roster that does not
name the caller, names him with access run out or only in an older version, or a member removed
since ("not_named"). One the newest roster names who never asked back in is taken off by the
owner all the same (`orvane_member_remove` leaves a removed row), and stays out. A stranger named in nobody's roster cannot join, and a stream whose roster
names someone is not in his listing until he rejoins. A sign-in that proved none of the account's
computers is refused; a removed computer's call is refused (removed_test). Every argument of the
wrong type, missing or empty is refused."""
import sys
import uuid

from server_fixture import Server

program, root = sys.argv[1], sys.argv[2]
RPC = "/rest/v1/rpc/"

with Server(program, root, ["--auth-rate", "100000", "--rest-rate", "100000"]) as srv:
    owner, member, viewer, late, stranger = (srv.sign_up(f"{n}@example.org")
                                             for n in ("owner", "member", "viewer", "late", "stranger"))
    uid = owner.user_id
    laptop = srv.sign_in(owner.email)["access_token"]
    assert srv.write_device_row(laptop, uid, "laptop") == 201

    def rpc(token, name, args):
        return srv.call("POST", RPC + name, token, body=args)

    def of(sql):
        return srv.admin(sql)

    def recreate(token, owner_id, members, version=3):
        stream = str(uuid.uuid4())
        roster = {"owner_user_id": owner_id, "owner_public": "cHVi", "members": members}
        body = {"p_stream": stream, "p_kind": "list", "p_group": None, "p_roster": roster, "p_version": version,
                "p_sig": "c2ln", "p_keys": [{"p_epoch": 1, "p_recipient": owner_id, "p_sealed": "a2V5", "p_sig": "c2ln"}]}
        assert rpc(token, "orvane_stream_recreate", body) == (200, {"ok": True})
        return stream

    def named(who, role, until=None):
        return {"user_id": who.user_id, "role": role, "access_until": until, "public": "bQ=="}

    def rows(stream):
        return sorted(of(f"SELECT user_id || ':' || role || ':' || coalesce(extract(epoch FROM access_until)::bigint::text, '') "
                         f"|| ':' || (removed_at IS NOT NULL) FROM orvane_stream_members WHERE stream_id = '{stream}'"))

    def listed(who):
        status, answer = rpc(who.access, "orvane_my_streams", {})
        assert status == 200, answer
        return [(r["stream_id"], r["role"]) for r in answer]

    def rejoin(who, stream, owner_id=uid):
        return rpc(who.access, "orvane_stream_rejoin", {"p_stream": stream, "p_owner": owner_id})

    until = 4102444800  # 2100
    stream = recreate(laptop, uid, [named(member, "collaborator"), named(viewer, "viewer", until),
                                    named(late, "member", 1000)])
    # A stranger's stream whose roster names the member: his own, not the member's pinned owner's.
    strangers = recreate(stranger.access, stranger.user_id, [named(member, "collaborator")])
    for who in (member, viewer, late):
        assert listed(who) == [], who.email
    owner_only = [f"{uid}:owner::false"]
    assert rows(stream) == owner_only

    # Refused, each for its reason, and no one put in.
    status, stopped = rpc(laptop, "orvane_stream_create", {"p_kind": "list", "p_group": None})
    assert status == 200 and rpc(laptop, "orvane_stream_stop", {"p_stream": stopped})[0] == 200
    refused = [(member, str(uuid.uuid4()), uid, "gone"), (member, stopped, uid, "gone"),
               (member, strangers, uid, "other_owner"), (member, stream, stranger.user_id, "other_owner"),
               (stranger, stream, uid, "not_named"), (late, stream, uid, "not_named"),
               (viewer, strangers, stranger.user_id, "not_named")]
    for who, target, pinned, reason in refused:
        assert rejoin(who, target, pinned) == (200, {"ok": False, "reason": reason}), (who.email, target, reason)
    assert rows(stream) == owner_only
    assert rows(strangers) == [f"{stranger.user_id}:owner::false"]
    for who in (member, stranger, late):
        assert stream not in [s for s, _ in listed(who)], who.email
    assert listed(member) == []

    # Back in by their own calls, with the roster's roles and access end; again is fine.
    assert rejoin(member, stream) == (200, {"ok": True})
    assert rejoin(viewer, stream) == (200, {"ok": True})
    assert rejoin(member, stream) == (200, {"ok": True})
    assert rows(stream) == sorted(owner_only + [f"{member.user_id}:collaborator::false",
                                               f"{viewer.user_id}:viewer:{until}:false"])
    assert listed(member) == [(stream, "collaborator")] and listed(viewer) == [(stream, "viewer")]

    # Only the newest roster counts, and one removed since stays out.
    status, answer = rpc(laptop, "orvane_roster_put", {"p_stream": stream, "p_version": 4, "p_sig": "c2ln",
                                                      "p_roster": {"owner_user_id": uid, "owner_public": "cHVi",
                                                                   "members": [named(member, "collaborator")]}})
    assert status == 200, answer
    assert rpc(laptop, "orvane_member_remove", {"p_stream": stream, "p_user": viewer.user_id}) == (200, {"ok": True})
    assert rpc(laptop, "orvane_member_remove", {"p_stream": stream, "p_user": member.user_id}) == (200, {"ok": True})
    older = recreate(laptop, uid, [named(late, "viewer")], version=1)
    assert rpc(laptop, "orvane_roster_put", {"p_stream": older, "p_version": 2, "p_sig": "c2ln",
                                            "p_roster": {"owner_user_id": uid, "owner_public": "cHVi",
                                                         "members": []}})[0] == 200
    for who, target in ((member, stream), (viewer, stream), (late, older)):
        assert rejoin(who, target) == (200, {"ok": False, "reason": "not_named"}), (who.email, target)
    assert rows(older) == owner_only

    # One the newest roster names who never asked back in: the owner takes him off all the same,
    # by a removed row, which keeps him out; only the owner, and no one the roster leaves out.
    lost = recreate(laptop, uid, [named(member, "collaborator"), named(viewer, "viewer")])
    remove = lambda token, who, target=lost: rpc(token, "orvane_member_remove", {"p_stream": target, "p_user": who})
    for token in (member.access, viewer.access, stranger.access):
        status, answer = remove(token, member.user_id)
        assert (status, answer.get("code")) == (403, "42501"), (status, answer)
    wrong = [(name, v) for name in ("p_stream", "p_user") for v in (None, 1, "", [], {}, True, ...)]
    for name, value in wrong:
        body = {"p_stream": lost, "p_user": member.user_id}
        if value is ...:
            del body[name]
        else:
            body[name] = value
        status, answer = rpc(laptop, "orvane_member_remove", body)
        assert status in (400, 403) and answer.get("code") in ("22023", "22P02", "42501"), (name, value, status, answer)
    assert remove(laptop, stranger.user_id) == (200, {"ok": False})
    assert remove(laptop, uid) == (200, {"ok": False})
    assert rows(lost) == owner_only
    assert remove(laptop, member.user_id) == (200, {"ok": True})
    assert remove(laptop, member.user_id) == (200, {"ok": False})
    assert rows(lost) == sorted(owner_only + [f"{member.user_id}:collaborator::true"])
    assert rejoin(member, lost) == (200, {"ok": False, "reason": "not_named"})
    assert rejoin(viewer, lost) == (200, {"ok": True})
    assert lost not in [s for s, _ in listed(member)] and (lost, "viewer") in listed(viewer)

    # A sign-in that proved none of the member's computers.
    first = srv.sign_in(member.email)["access_token"]
    assert srv.write_device_row(first, member.user_id, "desk") == 201
    thief = srv.sign_in(member.email)["access_token"]
    assert srv.write_device_row(thief, member.user_id, "thief") == 201
    again = recreate(laptop, uid, [named(member, "viewer")])
    status, answer = rpc(thief, "orvane_stream_rejoin", {"p_stream": again, "p_owner": uid})
    assert (status, answer.get("code")) == (403, "42501"), (status, answer)
    assert rows(again) == owner_only

    # Every argument wrong: of the wrong type, missing or empty.
    wrong = [(name, v) for name in ("p_stream", "p_owner") for v in (None, 1, "", "not-an-id", [], {}, True)]
    for name, value in wrong + [(name, ...) for name in ("p_stream", "p_owner")]:
        body = {"p_stream": again, "p_owner": uid}
        if value is ...:
            del body[name]
        else:
            body[name] = value
        status, answer = rpc(first, "orvane_stream_rejoin", body)
        assert (status, answer.get("code")) == (400, "22023"), (name, value, status, answer)
    assert rows(again) == owner_only
    assert rpc(first, "orvane_stream_rejoin", {"p_stream": again, "p_owner": uid}) == (200, {"ok": True})
    assert rows(again) == sorted(owner_only + [f"{member.user_id}:viewer::false"])
print("stream_rejoin: ok")
