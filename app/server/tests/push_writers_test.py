#!/usr/bin/env python3
"""The account's stream takes operations only under a computer the account registered. Ada's
account has two computers, A and B, and a third, C, that A removed; Grace's account one. A push
naming a device id Ada's account has no row for (made up, empty, Grace's computer) is refused
whole with `unknown_device`, also when its other operations name A, and stores nothing: no seq is
taken, no computer is marked as one that wrote, and B's pull meets only operations of the
account's own computers, so B, which verifies each by its writer's row, is never held. A push
naming C, or sent with C's token, is refused as a removed computer's. Grace's token pushes under
none of Ada's computers. Operations with a field missing or of another type are refused as
before."""
import sys

from server_fixture import Server, op

program, root = sys.argv[1], sys.argv[2]
PUSH = "/rest/v1/rpc/orvane_sync_push"
REMOVED = "this computer was removed from the account"
UNKNOWN = (200, {"ok": False, "reason": "unknown_device"})


def push(srv, token, *ops):
    return srv.call("POST", PUSH, token, body={"p_ops": list(ops)})


def pulled(srv, token):
    status, rows = srv.call("POST", "/rest/v1/rpc/orvane_sync_pull", token, body={"p_after": 0, "p_limit": 500})
    assert status == 200, (status, rows)
    return [(r["seq"], r["device_id"], r["op_id"]) for r in rows]


with Server(program, root) as srv:
    ada = srv.sign_up("ada@example.org")
    grace = srv.sign_up("grace@example.org")
    a, b, c = (srv.sign_in("ada@example.org")["access_token"] for _ in range(3))
    for token, device in ((a, "dev-a"), (b, "dev-b"), (c, "dev-c")):
        assert srv.write_device_row(token, ada.user_id, device) == 201
    srv.register_device(grace, "dev-g")
    assert push(srv, a, op("first", "dev-a"))[0] == 200
    assert srv.revoke_device(a, "dev-c") == 204

    def stored():
        return (srv.admin(f"SELECT seq || ' ' || device_id || ' ' || op_id FROM orvane_sync_ops"
                          f" WHERE user_id = '{ada.user_id}' ORDER BY seq"),
                srv.admin(f"SELECT last_seq FROM orvane_sync_counters WHERE user_id = '{ada.user_id}'"),
                srv.admin(f"SELECT device_id || ' ' || wrote FROM orvane_sync_devices"
                          f" WHERE user_id = '{ada.user_id}' ORDER BY device_id"))

    before = stored()
    assert before[2] == ["dev-a true", "dev-b false", "dev-c false"], before

    def without(field):
        return {k: v for k, v in op("x-" + field, "dev-a").items() if k != field}

    fields = ["device_id", "op_id", "list_id", "epoch", "hlc", "ciphertext", "sig"]
    # name, token, operations, expected (status, answer) or status alone
    cases = [
        ("made-up id", a, [op("m1", "made-up")], UNKNOWN),
        ("made-up id, B's token", b, [op("m2", "made-up")], UNKNOWN),
        ("empty id", a, [op("m3", "")], UNKNOWN),
        ("another account's computer", a, [op("m4", "dev-g")], UNKNOWN),
        ("one made-up among A's", a, [op("m5", "dev-a"), op("m6", "made-up"), op("m7", "dev-a")], UNKNOWN),
        ("another account's token under A", grace.access, [op("m8", "dev-a")], UNKNOWN),
        ("a removed computer's id", a, [op("m9", "dev-c")], (403, REMOVED)),
        ("a removed computer's token", c, [op("m10", "dev-c")], (403, REMOVED)),
        ("a removed computer's token under A", c, [op("m11", "dev-a")], (403, REMOVED)),
        ("an operation not an object", a, ["dev-a"], 400),
    ] + [(f"{field} missing", a, [without(field)], 400) for field in fields] + [
        (f"{field} of another type", a, [{**op("t-" + field, "dev-a"), field: wrong}], 400)
        for field, wrong in [("device_id", 7), ("op_id", ["x"]), ("list_id", None), ("epoch", "1"), ("hlc", 1),
                             ("ciphertext", {}), ("sig", True)]]
    failures = []
    for name, token, ops, want in cases:
        status, answer = push(srv, token, *ops)
        if isinstance(want, int):
            got, want = status, want
        elif isinstance(want[1], str):
            got = (status, (answer or {}).get("message"))
        else:
            got = (status, answer)
        if got != want:
            failures.append(f"{name}: {got}, not {want}")
        if stored() != before:
            failures.append(f"{name}: stored {stored()}")
            before = stored()
    assert not failures, "\n".join(failures)

    # Grace's push under her own computer goes to her stream alone.
    status, answer = push(srv, grace.access, op("hers", "dev-g"))
    assert status == 200 and answer["ok"], (status, answer)
    assert stored() == before and [r[2] for r in pulled(srv, grace.access)] == ["hers"]

    # The account goes on: B's pull holds only what its computers wrote, seqs without a gap.
    status, answer = push(srv, b, op("second", "dev-b"), op("third", "dev-a"))
    assert status == 200 and [i["seq"] for i in answer["inserted"]] == [2, 3], (status, answer)
    assert pulled(srv, b) == [(1, "dev-a", "first"), (2, "dev-b", "second"), (3, "dev-a", "third")]
    assert stored()[2] == ["dev-a true", "dev-b true", "dev-c false"], stored()
print("push writers: ok")
