#!/usr/bin/env python3
"""The calls of many: stream creates, key copies, rosters and pushes of many streams in one request,
each element the arguments of the single call and checked as it checks them. Each answers every
element's own answer in order; a refusal one element raises refuses the whole call and nothing of
it is stored. At most 100 elements a call, a push's operations in all at most one push's; a push of
many costs the push rate what its pushes would alone. Another account's token and a removed
computer's do nothing; the single calls answer as before."""
import sys

from server_fixture import Server, op

program, root = sys.argv[1], sys.argv[2]


def share_op(op_id, device="dev-a"):
    o = op(op_id, device)
    del o["list_id"]
    return o


with Server(program, root, ["--rest-rate", "100000"]) as srv:
    owner, other = srv.sign_up("owner@example.org"), srv.sign_up("other@example.org")
    srv.register_device(owner, "dev-a")

    def rpc(token, name, **args):
        return srv.call("POST", f"/rest/v1/rpc/{name}", token, body=args)

    def streams():
        return int(srv.admin(f"SELECT count(*) FROM orvane_streams WHERE owner_id = '{owner.user_id}'")[0])

    status, group = rpc(owner.access, "orvane_stream_create", p_kind="group", p_group=None)
    assert status == 200, group
    status, made = rpc(owner.access, "orvane_stream_create_many",
                       p_streams=[{"p_kind": "list", "p_group": group}] * 3 + [{"p_kind": "list", "p_group": None}])
    assert status == 200 and len(set(made)) == 4, made
    assert srv.admin(f"SELECT count(*) FROM orvane_streams WHERE group_stream_id = '{group}'") == ["3"]
    lists = made[:3]

    # Each element's answer is its own, in order: a taken epoch beside stored ones.
    key = {"p_epoch": 1, "p_recipient": owner.user_id, "p_sealed": "a2V5", "p_sig": "c2ln"}
    status, answers = rpc(owner.access, "orvane_share_key_put_many",
                          p_keys=[{**key, "p_stream": s} for s in lists] + [{**key, "p_stream": lists[0]}])
    assert (status, answers) == (200, [{"ok": True}] * 3 + [{"ok": False, "reason": "epoch_taken", "epoch": 1}]), answers
    roster = {"p_version": 1, "p_roster": {"members": []}, "p_sig": "c2ln"}
    status, answers = rpc(owner.access, "orvane_roster_put_many",
                          p_rosters=[{**roster, "p_stream": lists[0]}, {**roster, "p_stream": lists[0]},
                                     {**roster, "p_stream": lists[1], "p_version": 2}])
    assert (status, answers) == (200, [{"ok": True}, {"ok": False, "reason": "stale"}, {"ok": True}]), answers
    status, answers = rpc(owner.access, "orvane_share_push_many",
                          p_pushes=[{"p_stream": lists[0], "p_ops": [share_op("a1"), share_op("a2")]},
                                    {"p_stream": lists[1], "p_ops": [share_op("b1")]},
                                    {"p_stream": lists[2], "p_ops": [{**share_op("c1"), "epoch": 2}]}])
    assert status == 200, answers
    assert [a.get("inserted") for a in answers[:2]] == [["a1", "a2"], ["b1"]], answers
    assert answers[2] == {"ok": False, "reason": "no_epoch", "epoch": 1}, answers
    # The single calls answer as they did.
    assert rpc(owner.access, "orvane_share_push", p_stream=lists[0], p_ops=[share_op("a1")])[1]["inserted"] == ["a1"]
    assert rpc(owner.access, "orvane_roster_put", p_stream=lists[1], **roster)[1] == {"ok": False, "reason": "stale"}

    # One element refused refuses the call: nothing of it is made or stored.
    before = streams()
    status, answer = rpc(owner.access, "orvane_stream_create_many",
                         p_streams=[{"p_kind": "list", "p_group": group}, {"p_kind": "nothing", "p_group": None}])
    assert (status, answer.get("code"), streams()) == (400, "22023", before), answer
    keys_before = srv.admin("SELECT count(*) FROM orvane_share_keys")
    status, answer = rpc(owner.access, "orvane_share_key_put_many",
                         p_keys=[{**key, "p_stream": lists[2], "p_epoch": 2}, {**key, "p_stream": lists[2], "p_epoch": "2"}])
    assert (status, srv.admin("SELECT count(*) FROM orvane_share_keys")) == (400, keys_before), answer

    # Another account's token, and a removed computer's, reach nothing of the owner's streams.
    removed = srv.sign_in(owner.email)["access_token"]
    assert srv.write_device_row(removed, owner.user_id, "gone") == 201
    assert srv.revoke_device(owner.access, "gone") == 204
    ops_before = srv.admin("SELECT count(*) FROM orvane_share_ops")
    for token in (other.access, removed):
        calls = [("orvane_stream_create_many", {"p_streams": [{"p_kind": "list", "p_group": group}]}),
                 ("orvane_share_key_put_many", {"p_keys": [{**key, "p_stream": lists[2], "p_epoch": 2}]}),
                 ("orvane_roster_put_many", {"p_rosters": [{**roster, "p_stream": lists[2]}]})]
        for name, body in calls:
            status, answer = srv.call("POST", f"/rest/v1/rpc/{name}", token, body=body)
            assert status in (401, 403), (name, status, answer)
        status, answer = rpc(token, "orvane_share_push_many", p_pushes=[{"p_stream": lists[2], "p_ops": [share_op("x1")]}])
        assert status in (401, 403) or answer == [{"ok": False, "reason": "not_allowed"}], (status, answer)
    assert streams() == before and srv.admin("SELECT count(*) FROM orvane_share_keys") == keys_before
    assert srv.admin("SELECT count(*) FROM orvane_share_ops") == ops_before
    assert srv.admin(f"SELECT count(*) FROM orvane_rosters WHERE stream_id = '{lists[2]}'") == ["0"]

    # The array itself: missing, of the wrong type, empty, past 100 elements, or holding a non-object;
    # a push's operations past one push's in all.
    one = {"orvane_stream_create_many": ("p_streams", {"p_kind": "list", "p_group": None}),
           "orvane_share_key_put_many": ("p_keys", {**key, "p_stream": lists[2]}),
           "orvane_roster_put_many": ("p_rosters", {**roster, "p_stream": lists[2]}),
           "orvane_share_push_many": ("p_pushes", {"p_stream": lists[2], "p_ops": [share_op("y1")]})}
    for name, (field, element) in one.items():
        for bad in ({}, {field: None}, {field: element}, {field: "x"}, {field: []}, {field: [element] * 101},
                    {field: [element, 1]}, {field: [element, {}]}):
            status, answer = srv.call("POST", f"/rest/v1/rpc/{name}", owner.access, body=bad)
            assert (status, answer.get("code")) == (400, "22023"), (name, bad, status, answer)
    many_ops = [{"p_stream": lists[0], "p_ops": [share_op(f"m{n}-{i}") for i in range(501)]} for n in range(2)]
    status, answer = rpc(owner.access, "orvane_share_push_many", p_pushes=many_ops)
    assert (status, answer.get("code")) == (400, "22023"), answer
    assert streams() == before and srv.admin("SELECT count(*) FROM orvane_share_ops") == ops_before

# Each push of a push of many costs at least what a push alone costs (200 operations' worth).
with Server(program, root, ["--rest-rate", "100000", "--push-rate", "1000"]) as srv:
    owner = srv.sign_up("owner@example.org")
    srv.register_device(owner, "dev-a")
    status, stream = srv.call("POST", "/rest/v1/rpc/orvane_stream_create", owner.access,
                              body={"p_kind": "list", "p_group": None})
    assert status == 200, stream
    assert srv.call("POST", "/rest/v1/rpc/orvane_share_key_put", owner.access,
                    body={"p_stream": stream, "p_epoch": 1, "p_recipient": owner.user_id, "p_sealed": "a2V5",
                          "p_sig": "c2ln"})[1] == {"ok": True}
    pushes = [{"p_stream": stream, "p_ops": [share_op(f"r{n}")]} for n in range(6)]
    status, answer = srv.call("POST", "/rest/v1/rpc/orvane_share_push_many", owner.access, body={"p_pushes": pushes})
    assert (status, srv.admin("SELECT count(*) FROM orvane_share_ops")) == (429, ["0"]), (status, answer)
    status, answer = srv.call("POST", "/rest/v1/rpc/orvane_share_push_many", owner.access,
                              body={"p_pushes": pushes[:4]})
    assert status == 200 and [a["ok"] for a in answer] == [True] * 4, answer
print("ok")
