#!/usr/bin/env python3
"""The sync tables and RPCs on orvane-server as the program calls them: the Prefer forms, 409 on a
second list key, 403 with a five-character code, the PATCH compare-and-set, filters and order;
push and pull with rising seqs, a resent operation kept once, and 20 concurrent pushers with a
puller that follows its cursor and still gets every acknowledged operation exactly once."""
import re
import sys
import threading
from datetime import datetime, timedelta, timezone

from server_fixture import Server, op

program, root = sys.argv[1], sys.argv[2]

with Server(program, root) as srv:
    a = srv.sign_up("a@example.org")
    b = srv.sign_up("b@example.org")
    tok = a.access

    # An insert that ignores duplicates leaves the first row and still succeeds.
    device = {"user_id": a.user_id, "device_id": "dev-a", "name": "first", "x25519_pub": "x", "ed25519_pub": "e",
              "enrolled_at": "2026-12-01T08:00:00.123Z"}
    for name in ["first", "second"]:
        status, _ = srv.call("POST", "/rest/v1/orvane_sync_devices", tok, body={**device, "name": name},
                             prefer="resolution=ignore-duplicates,return=minimal")
        assert status == 201
    status, rows = srv.call("GET", "/rest/v1/orvane_sync_devices?select=*", tok)
    assert [r["name"] for r in rows] == ["first"] and rows[0]["mac_generation"] == 1, rows
    assert list(rows[0]) == ["user_id", "device_id", "name", "x25519_pub", "ed25519_pub", "mlkem_pub", "row_mac",
                             "mac_generation", "enrolled_at", "last_seen", "revoked_at"], rows[0]

    # When a computer was last seen is the server's time, whatever clock the writing computer has;
    # a row written for another computer, with no time, stays unseen. (Named to sort before the
    # devices the filters below read.)
    def seen(device_id):
        status, rows = srv.call("GET", f"/rest/v1/orvane_sync_devices?device_id=eq.{device_id}&select=last_seen", tok)
        assert status == 200 and len(rows) == 1, (status, rows)
        return rows[0]["last_seen"] and datetime.fromisoformat(rows[0]["last_seen"])

    ahead = (datetime.now(timezone.utc) + timedelta(hours=2)).isoformat()
    for device_id, last_seen in [("a-seen-ahead", ahead), ("a-seen-later", None)]:
        assert srv.call("POST", "/rest/v1/orvane_sync_devices", tok, prefer="return=minimal",
                        body={**device, "device_id": device_id, "last_seen": last_seen})[0] == 201
    status, _ = srv.call("PATCH", "/rest/v1/orvane_sync_devices?device_id=eq.a-seen-later", tok,
                         body={"last_seen": ahead}, prefer="return=minimal")
    assert status == 204
    for device_id in ("a-seen-ahead", "a-seen-later"):
        at = seen(device_id)
        assert at and abs(at - datetime.now(timezone.utc)) < timedelta(minutes=5), (device_id, at)
    status, _ = srv.call("POST", "/rest/v1/orvane_sync_devices", tok, prefer="return=minimal",
                         body={**device, "device_id": "a-seen-unseen", "last_seen": None})
    assert status == 201 and seen("a-seen-unseen") is None

    # A second key for one list and epoch is refused with 409; the first stays.
    key = {"user_id": a.user_id, "list_id": "list 1/ü", "epoch": 1, "wrapped": "w1", "created_by": "dev-a"}
    assert srv.call("POST", "/rest/v1/orvane_sync_list_keys", tok, body=key, prefer="return=minimal") == (201, None)
    status, answer = srv.call("POST", "/rest/v1/orvane_sync_list_keys", tok, body={**key, "wrapped": "w2"},
                              prefer="return=minimal")
    assert status == 409, (status, answer)
    status, rows = srv.call("GET", "/rest/v1/orvane_sync_list_keys?list_id=eq.list%201%2F%C3%BC&epoch=eq.1&select=*", tok)
    assert status == 200 and [r["wrapped"] for r in rows] == ["w1"], rows

    # A row for another account is a rule refusal: 403 and a code of five letters or digits.
    status, answer = srv.call("POST", "/rest/v1/orvane_sync_list_keys", tok, body={**key, "user_id": b.user_id})
    assert status == 403 and re.fullmatch(r"[A-Z0-9]{5}", answer["code"]), (status, answer)
    status, answer = srv.call("POST", "/rest/v1/rpc/orvane_sync_push", None, body={"p_ops": [op("x")]})
    assert status == 403 and re.fullmatch(r"[A-Z0-9]{5}", answer["code"]), (status, answer)

    # The link request's status moves by compare-and-set: the second PATCH finds nothing.
    req = {"request_id": "r1", "user_id": a.user_id, "new_device_id": "dev-n", "new_device_name": "n",
           "pake_msg_a": "m", "new_x25519_pub": "x", "new_ed25519_pub": "e"}
    status, rows = srv.call("POST", "/rest/v1/orvane_link_requests", tok, body=req, prefer="return=representation")
    assert status == 201 and rows[0]["status"] == "pending" and rows[0]["attempts"] == 0, rows
    cas = "/rest/v1/orvane_link_requests?request_id=eq.r1&status=eq.pending"
    status, rows = srv.call("PATCH", cas, tok, body={"status": "confirming", "pake_msg_b": "b", "kem_ct": "k", "sealer_device_id": "dev-o"},
                            prefer="return=representation")
    assert status == 200 and len(rows) == 1 and rows[0]["pake_msg_b"] == "b", (status, rows)
    status, rows = srv.call("PATCH", cas, tok, body={"status": "refused", "refusal": "late"},
                            prefer="return=representation")
    assert status == 200 and rows == [], (status, rows)
    assert srv.call("PATCH", "/rest/v1/orvane_link_requests?request_id=eq.r1", tok,
                    body={"status": "nonsense"})[0] == 403
    assert srv.call("DELETE", "/rest/v1/orvane_link_requests?request_id=eq.r1", tok, prefer="return=minimal") == (204, None)
    assert srv.call("GET", "/rest/v1/orvane_link_requests?request_id=eq.r1&select=*", tok) == (200, [])

    # Revoking a device; filters gt. and in.(), order and select.
    status, _ = srv.call("PATCH", "/rest/v1/orvane_sync_devices?device_id=eq.dev-a", tok,
                         body={"revoked_at": "2026-12-29T10:00:00.5+00:00"}, prefer="return=minimal")
    assert status == 204
    for n in ["dev-b", "dev-c"]:
        assert srv.call("POST", "/rest/v1/orvane_sync_devices", tok, body={**device, "device_id": n})[0] == 201
    status, rows = srv.call("GET", '/rest/v1/orvane_sync_devices?device_id=in.(dev-a,"dev-c")&order=device_id.desc'
                                   "&select=device_id,revoked_at", tok)
    assert rows == [{"device_id": "dev-c", "revoked_at": None},
                    {"device_id": "dev-a", "revoked_at": "2026-12-29T10:00:00.5+00:00"}], rows
    status, rows = srv.call("GET", "/rest/v1/orvane_sync_devices?device_id=gt.dev-a&select=device_id&order=device_id", tok)
    assert [r["device_id"] for r in rows] == ["dev-b", "dev-c"], rows

    # The account record, the profile and the document RPCs.
    account = {"user_id": a.user_id, "vault_id": "v", "ark_kcv": "k", "recovery_entry": {"e": [1, 2]},
               "ark_generation": 1, "schema_version": 2}
    assert srv.call("POST", "/rest/v1/orvane_sync_account", tok, body=account,
                    prefer="resolution=ignore-duplicates,return=minimal")[0] == 201
    status, rows = srv.call("GET", "/rest/v1/orvane_sync_account?select=*", tok)
    assert rows[0]["recovery_entry"] == {"e": [1, 2]} and rows[0]["row_mac"] == "" and rows[0]["created_at"], rows
    # Every account has its profile from sign-up on; a second one is refused.
    assert srv.call("GET", f"/rest/v1/profiles?id=eq.{a.user_id}&select=full_name", tok) == (200, [{"full_name": ""}])
    assert srv.call("POST", "/rest/v1/profiles", tok, body={"full_name": "Ada Lovelace", "country": "GB"})[0] == 409
    assert srv.call("PATCH", f"/rest/v1/profiles?id=eq.{a.user_id}", tok,
                    body={"full_name": "Ada King", "country": "GB"})[0] == 204
    assert srv.call("GET", f"/rest/v1/profiles?id=eq.{a.user_id}&select=full_name", tok) == (200, [{"full_name": "Ada King"}])
    assert srv.call("POST", "/rest/v1/rpc/accept_terms", tok, body={
        "p_product": "orvane", "p_terms_version": "2026-11-07", "p_privacy_version": "2026-11-07",
        "p_app_version": "0.9.15"}) == (200, None)
    assert srv.call("POST", "/rest/v1/rpc/accept_document", tok, body={
        "p_product": "orvane", "p_document": "eula", "p_version": "2026-11-07", "p_app_version": "0.9.15"}) == (200, None)
    assert srv.call("POST", "/rest/v1/rpc/orvane_not_a_function", tok, body={})[0] == 404

    # Operations under a removed computer are refused; the others are not.
    status, answer = srv.call("POST", "/rest/v1/rpc/orvane_sync_push", tok, body={"p_ops": [op("p0"), op("p1", "dev-c")]})
    assert (status, answer["message"]) == (403, "this computer was removed from the account"), (status, answer)

    # Push gives rising seqs; an operation sent again keeps its first seq; pull pages in order.
    status, answer = srv.call("POST", "/rest/v1/rpc/orvane_sync_push", tok,
                              body={"p_ops": [op("p1", "dev-c"), op("p2", "dev-c")]})
    assert answer["ok"] is True and [i["seq"] for i in answer["inserted"]] == [1, 2] and answer["seq_max"] == 2, answer
    assert all(i["created_at"] for i in answer["inserted"])
    status, answer = srv.call("POST", "/rest/v1/rpc/orvane_sync_push", tok,
                              body={"p_ops": [op("p2", "dev-c"), op("p3", "dev-c"), op("p3", "dev-c")]})
    assert [(i["op_id"], i["seq"]) for i in answer["inserted"]] == [("p3", 3)] and answer["seq_max"] == 3, answer
    assert srv.call("POST", "/rest/v1/rpc/orvane_sync_push", tok, body={"p_ops": []})[1] == \
        {"ok": True, "inserted": [], "seq_max": 3}
    status, rows = srv.call("POST", "/rest/v1/rpc/orvane_sync_pull", tok, body={"p_after": 1, "p_limit": 1})
    assert [(r["seq"], r["op_id"]) for r in rows] == [(2, "p2")], rows
    assert set(rows[0]) == {"seq", "created_at", "device_id", "op_id", "list_id", "epoch", "hlc", "ciphertext", "sig"}
    assert srv.call("POST", "/rest/v1/rpc/orvane_sync_pull", b.access, body={"p_after": 0, "p_limit": 500}) == (200, [])

    # 20 pushers and one puller at once: the puller, following its cursor, never sees a seq
    # fall back and in the end holds every acknowledged operation exactly once.
    acknowledged, pulled, errors = [], [], []
    done = threading.Event()

    def pusher(n):
        conn = srv.connection()
        for batch in range(5):
            ops = [op(f"c{n}-{batch}-{i}", f"dev-{n}") for i in range(10)]
            status, answer = srv.call("POST", "/rest/v1/rpc/orvane_sync_push", tok, body={"p_ops": ops}, conn=conn)
            if status != 200 or not answer["ok"]:
                errors.append((status, answer))
                return
            acknowledged.extend(i["op_id"] for i in answer["inserted"])

    def puller():
        conn = srv.connection()
        cursor = 3
        while True:
            finished = done.is_set()
            status, rows = srv.call("POST", "/rest/v1/rpc/orvane_sync_pull", tok,
                                    body={"p_after": cursor, "p_limit": 37}, conn=conn)
            if status != 200:
                errors.append((status, rows))
                return
            for r in rows:
                if r["seq"] != cursor + 1:
                    errors.append(f"after seq {cursor} the pull gave {r['seq']}")
                cursor = r["seq"]
                pulled.append(r["op_id"])
            if finished and not rows:
                return

    for n in range(20):
        assert srv.call("POST", "/rest/v1/orvane_sync_devices", tok, body={**device, "device_id": f"dev-{n}"})[0] == 201
    threads = [threading.Thread(target=pusher, args=(n,)) for n in range(20)]
    reader = threading.Thread(target=puller)
    reader.start()
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    done.set()
    reader.join()
    assert not errors, errors[:5]
    assert len(acknowledged) == 1000 and sorted(pulled) == sorted(acknowledged) and len(set(pulled)) == 1000, \
        (len(acknowledged), len(pulled))

print("sync: ok")
