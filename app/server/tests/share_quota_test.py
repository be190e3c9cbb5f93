#!/usr/bin/env python3
"""A shared stream's quota (here `--stream-ops-quota` 5000) counts what the stream holds now of its
owner and of every member not removed, of the list or of its group. The collaborators fill at most
half of it, each his own share: past his, a collaborator's pushes answer "quota", another's and the
owner's do not; once the owner removes one, what he wrote stops counting and the other's share
grows. The owner's own pushes are bounded by what he wrote beside the collaborators' half."""
import sys

from server_fixture import Server, op

program, root = sys.argv[1], sys.argv[2]
QUOTA = 5000
QUOTA_REFUSED = {"ok": False, "reason": "quota"}


def ops(prefix, count, device):
    return [{k: v for k, v in op(f"{prefix}-{n}", device).items() if k != "list_id"} for n in range(count)]


with Server(program, root, ["--stream-ops-quota", str(QUOTA), "--push-rate", "100000000"]) as srv:
    owner, bob, carol = (srv.sign_up(f"{n}@example.org") for n in ("owner", "bob", "carol"))
    for who, device in ((owner, "dev-o"), (bob, "dev-b"), (carol, "dev-c")):
        srv.register_device(who, device)

    def rpc(who, name, **args):
        return srv.call("POST", f"/rest/v1/rpc/{name}", who.access, body=args)

    status, group = rpc(owner, "orvane_stream_create", p_kind="group", p_group=None)
    assert status == 200, group
    status, stream = rpc(owner, "orvane_stream_create", p_kind="list", p_group=group)
    assert status == 200, stream
    assert rpc(owner, "orvane_share_key_put", p_stream=stream, p_epoch=1, p_recipient=owner.user_id,
               p_sealed="a2V5", p_sig="c2ln")[1] == {"ok": True}
    # (as invites taken up make them) Bob of the list itself, Carol of its group.
    srv.exec_admin(f"INSERT INTO orvane_stream_members (stream_id, user_id, role) VALUES"
                   f" ('{stream}', '{bob.user_id}', 'collaborator'), ('{group}', '{carol.user_id}', 'collaborator')")

    def push(who, prefix, count, device):
        status, answer = rpc(who, "orvane_share_push", p_stream=stream, p_ops=ops(prefix, count, device))
        assert status == 200, status
        return answer if answer["ok"] is False else {"ok": True, "inserted": len(answer["inserted"])}

    # Each collaborator fills his own share of the half (1,250 of 2,500), the group's too; neither
    # shuts the other out.
    for who, device in ((bob, "dev-b"), (carol, "dev-c")):
        answers = [push(who, f"{device}-{n}", 1000, device)["ok"] for n in range(3)]
        assert answers == [True, False, False], (device, answers)
        assert push(who, f"{device}-rest", 250, device)["ok"], device
        assert push(who, f"{device}-more", 1, device) == QUOTA_REFUSED, device
    # The owner's list is still his: his pushes go in, up to the other half.
    assert push(owner, "o0", 1, "dev-o")["ok"]
    assert push(owner, "o1", 1000, "dev-o")["ok"]
    assert push(owner, "o2", 1000, "dev-o")["ok"]
    assert push(owner, "o3", 500, "dev-o") == QUOTA_REFUSED
    assert push(owner, "o3", 499, "dev-o")["ok"]
    assert push(owner, "o4", 1, "dev-o") == QUOTA_REFUSED

    # Bob removed: what he wrote stays readable and stops counting; Carol's share is the half.
    assert rpc(owner, "orvane_member_remove", p_stream=stream, p_user=bob.user_id)[1] == {"ok": True}
    assert push(carol, "c-after", 1000, "dev-c")["ok"]
    assert push(owner, "o4", 1, "dev-o")["ok"]
    assert srv.admin(f"SELECT count(*) FROM orvane_share_ops WHERE stream_id = '{stream}'") == \
        [str(1250 + 2250 + 2501)]
print("share quota: ok")
