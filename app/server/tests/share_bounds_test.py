#!/usr/bin/env python3
"""What an owner makes that each member must read is bounded: a group holds at most
`lists_per_group` lists not stopped (here 5) of its owner's and as many its members made, counted
under the group's lock, so lists made at once count each other, and a stopped one gives its place
back; the group's owner stops the lists its members made too; a stream holds at most
`epochs_per_stream` key epochs (here 6). The share updates answer a member only the key copies of
epochs it says it lacks, newest first and at most 200 a stream, and of those it holds only the
newest, without its copy."""
import sys
from concurrent.futures import ThreadPoolExecutor

from server_fixture import Server

program, root = sys.argv[1], sys.argv[2]
LISTS, EPOCHS = 5, 6


with Server(program, root, ["--rest-rate", "100000", "--setting", f"lists_per_group={LISTS}",
                            "--setting", f"epochs_per_stream={EPOCHS}"]) as srv:
    owner, member = srv.sign_up("owner@example.org"), srv.sign_up("member@example.org")

    def rpc(who, name, conn=None, **args):
        return srv.call("POST", f"/rest/v1/rpc/{name}", who.access, body=args, conn=conn)

    status, group = rpc(owner, "orvane_stream_create", p_kind="group", p_group=None)
    assert status == 200, group
    srv.exec_admin(f"INSERT INTO orvane_stream_members (stream_id, user_id, role)"
                   f" VALUES ('{group}', '{member.user_id}', 'collaborator')")

    # Lists in a group: a collaborator's, made at once, fill only the members' share; the owner's
    # own are counted apart, so he always has room in his group.
    def made_at_once(who):
        with ThreadPoolExecutor(8) as pool:
            return list(pool.map(lambda _: rpc(who, "orvane_stream_create", srv.connection(), p_kind="list",
                                               p_group=group), range(8)))

    theirs_made = made_at_once(member)
    assert sorted(s for s, _ in theirs_made) == [200] * LISTS + [403] * (8 - LISTS), theirs_made
    assert next(a for s, a in theirs_made if s == 403)["message"] == f"a group holds at most {LISTS} lists its members made"
    mine_made = made_at_once(owner)
    assert sorted(s for s, _ in mine_made) == [200] * LISTS + [403] * (8 - LISTS), mine_made
    assert next(a for s, a in mine_made if s == 403)["message"] == f"a group holds at most {LISTS} lists"
    theirs = [stream for s, stream in theirs_made if s == 200]
    mine = next(stream for s, stream in mine_made if s == 200)

    # A stopped list gives its place back. The lists a member made are the group owner's to stop
    # too, and stay when he removes the member; neither the member nor a stranger stops the
    # owner's, nor a stranger the member's.
    stranger = srv.sign_up("stranger@example.org")
    for who, stream in ((member, mine), (stranger, mine), (stranger, theirs[1])):
        assert rpc(who, "orvane_stream_stop", p_stream=stream)[0] == 403, (who.email, stream)
    assert rpc(member, "orvane_stream_stop", p_stream=theirs[0]) == (200, {"ok": True})
    assert rpc(member, "orvane_stream_create", p_kind="list", p_group=group)[0] == 200
    assert rpc(member, "orvane_stream_create", p_kind="list", p_group=group)[0] == 403
    assert rpc(owner, "orvane_member_remove", p_stream=group, p_user=member.user_id)[1] == {"ok": True}
    assert srv.admin(f"SELECT count(*) FROM orvane_streams WHERE stream_id IN ('{theirs[1]}', '{theirs[2]}')"
                     " AND stopped_at IS NULL") == ["2"]
    assert rpc(owner, "orvane_stream_stop", p_stream=theirs[1]) == (200, {"ok": True})
    assert rpc(owner, "orvane_stream_stop", p_stream=theirs[1])[0] == 403
    assert rpc(owner, "orvane_stream_stop", p_stream=mine) == (200, {"ok": True})
    assert rpc(owner, "orvane_stream_create", p_kind="list", p_group=group)[0] == 200
    assert rpc(owner, "orvane_stream_create", p_kind="list", p_group=group)[0] == 403
    mine = next(stream for s, stream in mine_made if s == 200 and stream != mine)
    srv.exec_admin(f"UPDATE orvane_stream_members SET removed_at = NULL WHERE stream_id = '{group}'"
                   f" AND user_id = '{member.user_id}'")
    status, own = rpc(owner, "orvane_stream_create", p_kind="list", p_group=None)
    assert status == 200, own
    srv.exec_admin(f"INSERT INTO orvane_stream_members (stream_id, user_id, role) VALUES ('{own}', '{member.user_id}', 'viewer')")

    # Epochs: the owner makes them one after another up to the bound, and seals each for the member.
    for epoch in range(1, EPOCHS + 2):
        status, answer = rpc(owner, "orvane_share_key_put", p_stream=mine, p_epoch=epoch,
                             p_recipient=owner.user_id, p_sealed="a2V5", p_sig="c2ln")
        if epoch > EPOCHS:
            assert (status, answer["message"]) == (403, f"a stream holds at most {EPOCHS} key epochs"), answer
            break
        assert (status, answer) == (200, {"ok": True}), (epoch, answer)
        assert rpc(owner, "orvane_share_key_put", p_stream=mine, p_epoch=epoch, p_recipient=member.user_id,
                   p_sealed=f"c2VhbGVk{epoch}", p_sig="c2ln")[1] == {"ok": True}

    def keys(held, stream=mine):
        status, answer = rpc(member, "orvane_share_updates", p_rosters={stream: 0}, p_members=[], p_held=held)
        assert status == 200, answer
        return [(k["epoch"], k["sealed"]) for k in answer["keys"]]

    # Only what the member lacks comes with its copy; of what it holds, only the newest.
    cases = [
        ({}, [(e, f"c2VhbGVk{e}") for e in range(1, EPOCHS + 1)]),
        ({mine: [1, 2, 3]}, [(3, "")] + [(e, f"c2VhbGVk{e}") for e in range(4, EPOCHS + 1)]),
        ({mine: [1, 3, 5]}, [(2, "c2VhbGVk2"), (4, "c2VhbGVk4"), (5, ""), (6, "c2VhbGVk6")]),
        ({mine: list(range(1, EPOCHS + 1))}, [(EPOCHS, "")]),
        ({"another": [1]}, [(e, f"c2VhbGVk{e}") for e in range(1, EPOCHS + 1)]),
    ]
    for held, expected in cases:
        assert keys(held) == expected, (held, keys(held))

    # A stream past the read's bound (put in by the administrator): the 200 newest it lacks come.
    srv.exec_admin("ALTER TABLE orvane_share_keys DISABLE TRIGGER USER;"
                   " INSERT INTO orvane_share_keys (stream_id, epoch, recipient_id, sealed, sig)"
                   f" SELECT '{own}', e, '{member.user_id}', 'k', 's' FROM generate_series(1, 500) e;"
                   " ALTER TABLE orvane_share_keys ENABLE TRIGGER USER")
    got = keys({own: list(range(1, 101))}, own)
    assert [e for e, _ in got] == [100] + list(range(301, 501)), [e for e, _ in got][:5]
print("share bounds: ok")
