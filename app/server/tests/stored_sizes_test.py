#!/usr/bin/env python3
"""Stored values have a size: each value a client writes is refused with a 403 naming its cap
once it passes what the program could make (with room to spare), on the tables and the RPCs
alike, and nothing of it is stored; a value at its cap is stored. A pushed operation past a cap
is the push's refusal naming that operation, not a failed request. An account's stored operation
bytes count against the bytes quota beside their number: past it a push, of its own stream or of
a shared one, answers ok false with the reason "quota" and stores nothing. So does every other
table an account writes (devices, list keys, link requests, identities, certificates, and the
keys and roster versions of the streams it owns): a write that would pass the quota is refused
with a 403 and stores nothing, what those rows hold leaves less room for pushes, and removing
rows gives their bytes back."""
import sys

from server_fixture import Server, op

program, root = sys.argv[1], sys.argv[2]
MIB = 1024 * 1024
RPC = "/rest/v1/rpc/"

with Server(program, root, ["--setting", "bytes_quota=2000000"]) as srv:
    a = srv.sign_up("a@example.org")
    b = srv.sign_up("b@example.org")

    def rpc(who, name, **args):
        return srv.call("POST", RPC + name, who.access, body=args)

    def big(n):
        return "x" * n

    status, stream = rpc(a, "orvane_stream_create", p_kind="list", p_group=None)
    assert status == 200, stream
    assert rpc(a, "orvane_share_key_put", p_stream=stream, p_epoch=1, p_recipient=a.user_id, p_sealed="a2V5",
               p_sig="c2ln")[1] == {"ok": True}
    device = {"user_id": b.user_id, "device_id": "dev-b", "name": "bmFtZQ==", "x25519_pub": "x", "ed25519_pub": "e"}
    link = {"request_id": "req-" + b.user_id, "user_id": b.user_id, "new_device_id": "dev-new",
            "new_device_name": "n", "pake_msg_a": "m", "new_x25519_pub": "x", "new_ed25519_pub": "e"}
    ident = {"user_id": b.user_id, "generation": 1, "x25519_pub": "WA==", "ed25519_pub": "RQ==", "mlkem_pub": "TQ=="}
    key_row = {"user_id": b.user_id, "list_id": "global", "epoch": 1, "wrapped": "w", "created_by": "dev-b"}

    def table(name, row):
        return lambda: srv.call("POST", f"/rest/v1/{name}", b.access, body=row, prefer="return=minimal")

    # A pushed operation past a cap is refused as that one operation, named so that its computer
    # parks it and pushes the rest: a failed statement would refuse every later push as well.
    # Nothing of the push is stored, in the account's own stream or in a shared one.
    shared_fine = {k: v for k, v in op("s-fine").items() if k != "list_id"}
    for column, size in [("ciphertext", MIB + 1), ("op_id", 201), ("device_id", 201), ("list_id", 201),
                         ("hlc", 201), ("sig", 1025)]:
        bad = {**op("o-" + column), column: big(size)}
        answer = rpc(b, "orvane_sync_push", p_ops=[op("o-fine"), bad])
        assert answer == (200, {"ok": False, "reason": "too_big", "op_id": bad["op_id"]}), (column, answer)
        if column == "list_id":
            continue
        bad = {k: v for k, v in bad.items() if k != "list_id"}
        answer = rpc(a, "orvane_share_push", p_stream=stream, p_ops=[shared_fine, bad])
        assert answer == (200, {"ok": False, "reason": "too_big", "op_id": bad["op_id"]}), (column, answer)

    # (what, the write past its cap, where the cap shows in the refusal)
    past = [
        ("a device name", table("orvane_sync_devices", {**device, "name": big(2049)}), "name_at_most_2048"),
        ("a device's ML-KEM key", table("orvane_sync_devices", {**device, "mlkem_pub": big(8193)}), "mlkem_pub_at_most_8192"),
        ("a list key", table("orvane_sync_list_keys", {**key_row, "wrapped": big(16385)}), "wrapped_at_most_16384"),
        ("a link message", table("orvane_link_requests", {**link, "pake_msg_a": big(8193)}), "pake_msg_a_at_most_8192"),
        ("a linking device's name", table("orvane_link_requests", {**link, "new_device_name": big(2049)}),
         "new_device_name_at_most_2048"),
        ("an identity key", table("orvane_identities", {**ident, "mlkem_pub": big(8193)}), "mlkem_pub_at_most_8192"),
        ("a sealed identity secret", table("orvane_identity_secrets", {"user_id": b.user_id, "generation": 1,
                                                                        "wrapped": big(65537)}), "wrapped_at_most_65536"),
        ("a roster", lambda: rpc(a, "orvane_roster_put", p_stream=stream, p_version=1,
                                 p_roster={"members": [big(MIB)]}, p_sig="c2ln"), "roster_at_most_1048576"),
    ]
    for what, write, cap in past:
        status, answer = write()
        assert (status, answer["code"]) == (403, "23514") and cap in answer["message"], (what, status, answer)
    assert srv.call("GET", "/rest/v1/orvane_sync_devices?select=device_id", b.access) == (200, [])
    assert rpc(b, "orvane_sync_pull", p_after=0, p_limit=50) == (200, [])

    # At their caps, values are stored.
    assert table("orvane_sync_devices", {**device, "name": big(2048), "mlkem_pub": big(8192)})() == (201, None)
    assert rpc(b, "orvane_sync_push", p_ops=[{**op("b-1", "dev-b"), "ciphertext": big(MIB), "op_id": big(200)}])[1]["ok"]

    # The bytes quota: A holds one operation of a MiB, a second would pass two million bytes.
    srv.register_device(a, "dev-a")  # a push comes from one of the pusher's computers
    assert rpc(a, "orvane_sync_push", p_ops=[{**op("a-1"), "ciphertext": big(MIB)}])[1]["seq_max"] == 1
    assert rpc(a, "orvane_sync_push", p_ops=[{**op("a-2"), "ciphertext": big(MIB)}])[1] == {"ok": False, "reason": "quota"}
    share = {k: v for k, v in op("s-1").items() if k != "list_id"}
    assert rpc(a, "orvane_share_push", p_stream=stream, p_ops=[{**share, "ciphertext": big(MIB)}])[1] == \
        {"ok": False, "reason": "quota"}
    # Small ones still fit, and what was refused was not stored.
    assert rpc(a, "orvane_share_push", p_stream=stream, p_ops=[share])[1]["seq_max"] == 1
    assert rpc(a, "orvane_sync_push", p_ops=[op("a-3")])[1]["seq_max"] == 2
    assert [r["op_id"] for r in rpc(a, "orvane_sync_pull", p_after=0, p_limit=50)[1]] == ["a-1", "a-3"]


    # C holds 1,950,000 bytes of operations; every write below would take it past two million.
    c = srv.sign_up("c@example.org")
    srv.register_device(c, "dev-a")
    assert rpc(c, "orvane_sync_push", p_ops=[{**op("c-1"), "ciphertext": big(MIB)},
                                             {**op("c-2"), "ciphertext": big(1950000 - MIB - 200)}])[1]["ok"]
    status, owned = rpc(c, "orvane_stream_create", p_kind="list", p_group=None)
    assert status == 200, owned

    def rows(name, make, n):
        return lambda: srv.call("POST", f"/rest/v1/{name}", c.access, body=[make(i) for i in range(n)],
                                prefer="return=minimal")

    def devices(i):
        return {"user_id": c.user_id, "device_id": f"dev-{i}", "name": big(2048), "x25519_pub": big(1024),
                "ed25519_pub": big(1024), "mlkem_pub": big(8192)}

    QUOTA = "the account would store more bytes than its quota"
    # (what, a write past the quota)
    over = [
        ("device rows", rows("orvane_sync_devices", devices, 6)),
        ("list keys", rows("orvane_sync_list_keys", lambda i: {"user_id": c.user_id, "list_id": f"l-{i}", "epoch": 1,
                                                               "wrapped": big(16384), "created_by": "dev-c"}, 4)),
        ("link requests", rows("orvane_link_requests", lambda i: {**link, "request_id": f"req-c-{i}",
                                                                  "user_id": c.user_id, "pake_msg_a": big(8192),
                                                                  "new_mlkem_pub": big(8192)}, 4)),
        ("certificates", rows("orvane_device_certs", lambda i: {"user_id": c.user_id, "device_id": f"d-{i}",
                                                                "generation": 1, "device_pub": big(8192),
                                                                "issued_at": 1, "cert_sig": big(1024)}, 7)),
        ("an identity secret", rows("orvane_identity_secrets", lambda i: {"user_id": c.user_id, "generation": 1,
                                                                          "wrapped": big(65536)}, 1)),
        ("a roster version", lambda: rpc(c, "orvane_roster_put", p_stream=owned, p_version=1,
                                         p_roster={"members": [big(200000)]}, p_sig="c2ln")),
    ]
    for what, write in over:
        status, answer = write()
        assert (status, answer["code"]) == (403, "23514") and QUOTA in answer["message"], (what, status, answer)
    for table in ("orvane_sync_devices", "orvane_sync_list_keys", "orvane_link_requests", "orvane_device_certs",
                  "orvane_identity_secrets"):
        # Its one computer, the pusher's, is all that was stored.
        held = [{"user_id": c.user_id}] if table == "orvane_sync_devices" else []
        assert srv.call("GET", f"/rest/v1/{table}?select=user_id", c.access) == (200, held), table
    assert srv.admin(f"SELECT count(*) FROM orvane_rosters WHERE stream_id = '{owned}'") == ["0"]

    # What D's rows hold leaves no room for a push that would fit an empty account.
    d = srv.sign_up("d@example.org")
    d_rows = lambda n: srv.call("POST", "/rest/v1/orvane_sync_devices", d.access, prefer="return=minimal",
                                body=[{**devices(i), "user_id": d.user_id} for i in range(n)])
    assert d_rows(80)[0] == 201
    assert rpc(d, "orvane_sync_push", p_ops=[{**op("d-1", "dev-0"), "ciphertext": big(MIB)}])[1] == {"ok": False, "reason": "quota"}
    # Rows that shrink give their bytes back.
    assert srv.call("PATCH", f"/rest/v1/orvane_sync_devices?user_id=eq.{d.user_id}", d.access,
                    body={"mlkem_pub": "TQ=="}, prefer="return=minimal")[0] == 204
    assert rpc(d, "orvane_sync_push", p_ops=[{**op("d-1", "dev-0"), "ciphertext": big(MIB)}])[1]["ok"]

print("stored sizes: ok")
