#!/usr/bin/env python3
"""What an owner makes that each member must read is bounded: a group holds at most
`lists_per_group` lists not stopped (here 5), counted under the group's lock, so lists made at
once count each other, and a stopped one gives its place back; a stream holds at most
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

    # Lists in a group: the owner's and a collaborator's count alike, made at once too.
    with ThreadPoolExecutor(8) as pool:
        made = list(pool.map(lambda who: rpc(who, "orvane_stream_create", srv.connection(), p_kind="list", p_group=group),
                             [owner, member] * 4))
    assert sorted(s for s, _ in made) == [200] * LISTS + [403] * (8 - LISTS), made
    refused = next(a for s, a in made if s == 403)
    assert refused["message"] == f"a group holds at most {LISTS} lists", refused
    kept = [(who, stream) for (s, stream), who in zip(made, [owner, member] * 4) if s == 200]
    mine = next(stream for who, stream in kept if who is owner)
    theirs = next(stream for who, stream in kept if who is member)
    assert rpc(member, "orvane_stream_stop", p_stream=theirs)[0] == 200
    assert rpc(owner, "orvane_stream_create", p_kind="list", p_group=group)[0] == 200
    assert rpc(owner, "orvane_stream_create", p_kind="list", p_group=group)[0] == 403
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
