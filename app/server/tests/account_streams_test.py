#!/usr/bin/env python3
"""An account owns a bounded number of streams not stopped (`streams_per_account`, here 6),
lists and groups, outside groups too, counted under the account's lock, so streams made at once
count each other; a stopped one gives its place back. A deleted list's keys stay, and a computer
of the account marks them retired: they count against the bytes quota and no longer against the
list-key bound (here 4). A retired key stays retired; a thief's sign-in, another account and a
removed computer retire nothing; a value of the wrong type is refused."""
import sys
from concurrent.futures import ThreadPoolExecutor

from server_fixture import Server

program, root = sys.argv[1], sys.argv[2]
STREAMS, KEYS = 6, 4


def keys(user, lists):
    return [{"user_id": user, "list_id": l, "epoch": 1, "wrapped": "aw==", "created_by": "laptop"} for l in lists]


with Server(program, root, ["--auth-rate", "100000", "--rest-rate", "100000",
                            "--setting", f"streams_per_account={STREAMS}",
                            "--setting", f"list_keys_per_account={KEYS}"]) as srv:
    owner, other = srv.sign_up("owner@example.org"), srv.sign_up("other@example.org")
    uid = owner.user_id

    def rpc(token, name, conn=None, **args):
        return srv.call("POST", f"/rest/v1/rpc/{name}", token, body=args, conn=conn)

    # Streams: lists outside groups and groups, made at once, up to the bound; a list in a group
    # counts too.
    kinds = ["list", "group"] * 4
    with ThreadPoolExecutor(8) as pool:
        made = list(pool.map(lambda k: rpc(owner.access, "orvane_stream_create", srv.connection(), p_kind=k,
                                           p_group=None), kinds))
    assert sorted(s for s, _ in made) == [200] * STREAMS + [403] * (8 - STREAMS), made
    refused = next(a for s, a in made if s == 403)
    assert (refused["code"], refused["message"]) == ("23514", f"an account holds at most {STREAMS} shared lists and groups")
    group = next(stream for (s, stream), k in zip(made, kinds) if s == 200 and k == "group")
    assert rpc(owner.access, "orvane_stream_create", p_kind="list", p_group=group)[0] == 403
    # Which of the eight were refused depends on who won the lock, so stop one that was made.
    a_list = next(stream for (s, stream), k in zip(made, kinds) if s == 200 and k == "list")
    assert rpc(owner.access, "orvane_stream_stop", p_stream=a_list) == (200, {"ok": True})
    assert rpc(owner.access, "orvane_stream_create", p_kind="list", p_group=group)[0] == 200
    assert rpc(owner.access, "orvane_stream_create", p_kind="list", p_group=None)[0] == 403
    assert rpc(other.access, "orvane_stream_create", p_kind="list", p_group=None)[0] == 200

    # List keys: the bound counts those not retired.
    laptop = srv.sign_in(owner.email)["access_token"]
    assert srv.write_device_row(laptop, uid, "laptop") == 201
    post = lambda token, lists: srv.call("POST", "/rest/v1/orvane_sync_list_keys", token, body=keys(uid, lists),
                                         prefer="return=minimal")
    assert post(laptop, [f"l-{n}" for n in range(KEYS)])[0] == 201
    assert post(laptop, ["l-new"])[0] == 403

    def retire(token, lists):
        status, answer = rpc(token, "orvane_list_keys_retire", p_lists=lists)
        return status, answer if status >= 300 else answer["retired"]

    def stored():
        return int(srv.admin(f"SELECT stored_bytes FROM orvane_sync_counters WHERE user_id = '{uid}'")[0])

    # Another account, a thief's sign-in (bound to no computer made with proof) and a removed
    # computer retire nothing; a value of the wrong type or form is refused.
    thief = srv.sign_in(owner.email)["access_token"]
    assert srv.write_device_row(thief, uid, "thief") == 201
    assert retire(other.access, ["l-0"]) == (200, 0)
    assert retire(thief, ["l-0"])[0] == 403
    removed = srv.sign_in(owner.email)["access_token"]
    assert srv.write_device_row(removed, uid, "gone") == 201
    assert srv.revoke_device(laptop, "gone") == 204
    assert retire(removed, ["l-0"])[0] == 403
    for bad in ({}, {"p_lists": "l-0"}, {"p_lists": [1]}, {"p_lists": [""]}, {"p_lists": ["l" * 201]},
                {"p_lists": ["l-0"] * 1001}, {"p_lists": None}):
        status, answer = srv.call("POST", "/rest/v1/rpc/orvane_list_keys_retire", laptop, body=bad)
        assert (status, answer.get("code")) == (400, "22023"), (bad, status, answer)

    before = stored()
    assert retire(laptop, ["l-0", "l-1", "l-none"]) == (200, 2)
    assert retire(laptop, ["l-0"]) == (200, 0)
    assert stored() == before
    assert post(laptop, ["l-4", "l-5"])[0] == 201
    assert post(laptop, ["l-6"])[0] == 403
    assert srv.admin(f"SELECT count(*) FROM orvane_sync_list_keys WHERE user_id = '{uid}'") == [str(KEYS + 2)]
    # Taken back, a retired key would pass the bound; nor does REST write the mark.
    status, answer = srv.sql_as_service(f"UPDATE orvane_sync_list_keys SET retired = false WHERE list_id = 'l-0'", uid)
    assert "a retired list key stays retired" in str(answer), answer
    assert srv.call("POST", "/rest/v1/orvane_sync_list_keys", laptop, prefer="return=minimal",
                    body=[{**keys(uid, ["l-7"])[0], "retired": True}])[0] == 400
    assert srv.call("PATCH", "/rest/v1/orvane_sync_list_keys?list_id=eq.l-2", laptop, body={"retired": True})[0] == 405
print("account streams: ok")
