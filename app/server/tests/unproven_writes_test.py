#!/usr/bin/env python3
"""At a new password, what sign-ins with no proof of a computer of the account wrote goes: their
computers (even ones that pushed, with the operations they put in the account's own and shared
streams), and the certificates, list keys and streams they wrote. The account's own computers, the
first one and one opened with the Recovery Kit, lose nothing, and what was made up before proofs
were asked for keeps the standing it had (a made-up computer that wrote stays)."""
import sys

from cryptography.hazmat.primitives.asymmetric.ed25519 import Ed25519PrivateKey

from server_fixture import Server, cert_rows, computer_proof, op, public_key_text

program, root = sys.argv[1], sys.argv[2]
IGNORE = "resolution=ignore-duplicates,return=minimal"

with Server(program, root, ["--auth-rate", "100000", "--rest-rate", "100000"]) as srv:
    owner = srv.sign_up("owner@example.org")
    uid = owner.user_id
    laptop_key, kit_device_key, thief_key, kit_key = (Ed25519PrivateKey.generate() for _ in range(4))

    def call(who, method, path, body, prefer="return=minimal", extra=None):
        status, answer = srv.call(method, path, who["access_token"], body=body, prefer=prefer, extra=extra)
        assert status in (200, 201), (path, status, answer)
        return answer

    def register(who, device, key, kit=False):
        extra = {"Orvane-Computer-Proof": computer_proof(key, uid, who["access_token"], device)}
        if kit:
            extra["Orvane-Kit-Proof"] = computer_proof(kit_key, uid, who["access_token"], device)
        call(who, "POST", "/rest/v1/orvane_sync_devices", {"user_id": uid, "device_id": device, "name": device,
                                                           "x25519_pub": "WA==", "ed25519_pub": public_key_text(key)},
             IGNORE, extra)

    def writes(who, device):
        """A computer's push, certificate, list key and a stream of its own with a shared row."""
        answer = call(who, "POST", "/rest/v1/rpc/orvane_sync_push", {"p_ops": [op(f"{device}-op", device)]}, None)
        assert answer["ok"], answer
        call(who, "POST", "/rest/v1/orvane_device_certs", cert_rows(uid, [device]))
        call(who, "POST", "/rest/v1/orvane_sync_list_keys",
             [{"user_id": uid, "list_id": f"{device}-list", "epoch": 1, "wrapped": "dw==", "created_by": device}])
        stream = call(who, "POST", "/rest/v1/rpc/orvane_stream_create", {"p_kind": "list", "p_group": None}, None)
        # The shared row as stored (its stream's keys and roster are not what this is about).
        srv.exec_admin(f"INSERT INTO orvane_share_ops (stream_id, seq, user_id, device_id, op_id, epoch, hlc,"
                       f" ciphertext, sig) VALUES ('{stream}', 1, '{uid}', '{device}', '{device}-shared', 1, 'h',"
                       f" 'c2VhbGVk', 'c2ln')")
        return stream

    def held():
        """Per table, whose rows the account holds (streams by the computer that made them)."""
        def of(sql):
            return (srv.admin(f"SELECT coalesce(string_agg(x, ',' ORDER BY x), '') FROM ({sql}) AS t(x)") or [""])[0]
        return {"computers": of(f"SELECT device_id FROM orvane_sync_devices WHERE user_id = '{uid}'"),
                "certificates": of(f"SELECT device_id FROM orvane_device_certs WHERE user_id = '{uid}'"),
                "list keys": of(f"SELECT created_by FROM orvane_sync_list_keys WHERE user_id = '{uid}'"),
                "operations": of(f"SELECT device_id FROM orvane_sync_ops WHERE user_id = '{uid}'"),
                "streams": of(f"SELECT CASE stream_id {' '.join(f'WHEN {s!r} THEN {d!r}' for d, s in streams.items())}"
                              f" END FROM orvane_streams WHERE owner_id = '{uid}'"),
                "shared operations": of(f"SELECT device_id FROM orvane_share_ops WHERE user_id = '{uid}'")}

    laptop = srv.sign_in(owner.email)
    call(laptop, "POST", "/rest/v1/orvane_sync_account",
         {"user_id": uid, "vault_id": "v", "ark_kcv": "k", "ark_generation": 1, "schema_version": 2}, IGNORE)
    register(laptop, "laptop", laptop_key)
    call(laptop, "POST", "/rest/v1/rpc/orvane_kit_key_put", {"p_key": public_key_text(kit_key)}, None)
    kit = srv.sign_in(owner.email)
    register(kit, "kit", kit_device_key, kit=True)
    streams = {"laptop": writes(laptop, "laptop"), "kit": writes(kit, "kit")}

    # The thief copies the laptop's row, then writes under two computers of his own, one of them
    # as made up before proofs (its row marked as such rows were), and under the laptop's id.
    thief = srv.sign_in(owner.email)
    call(thief, "POST", "/rest/v1/orvane_sync_devices",
         {"user_id": uid, "device_id": "laptop", "name": "laptop", "x25519_pub": "WA==",
          "ed25519_pub": public_key_text(laptop_key)}, IGNORE)
    for device in ("t-1", "t-old"):
        register(thief, device, thief_key)
        streams[device] = writes(thief, device)
    srv.exec_admin(f"UPDATE orvane_sync_devices SET unproven = false WHERE user_id = '{uid}' AND device_id = 't-old'")
    # And a shared row of his computer in the laptop's stream.
    srv.exec_admin(f"INSERT INTO orvane_share_ops (stream_id, seq, user_id, device_id, op_id, epoch, hlc, ciphertext,"
                   f" sig) VALUES ('{streams['laptop']}', 2, '{uid}', 't-1', 't-1-in-laptop', 1, 'h', 'c2VhbGVk',"
                   f" 'c2ln')")
    group = call(thief, "POST", "/rest/v1/rpc/orvane_stream_create", {"p_kind": "group", "p_group": None}, None)
    streams["t-group"] = group
    before = held()
    assert before == {
        "computers": "kit,laptop,t-1,t-old",
        "certificates": "kit,laptop,t-1,t-old",
        "list keys": "kit,laptop,t-1,t-old",
        "operations": "kit,laptop,t-1,t-old",
        "streams": "kit,laptop,t-1,t-group,t-old",
        "shared operations": "kit,laptop,t-1,t-1,t-old",
    }, before

    status, answer = srv.call("PUT", "/auth/v1/user", laptop["access_token"], body={"password": "a new password 2"})
    assert status == 200, answer
    after = held()
    assert after == {
        "computers": "kit,laptop,t-old",
        "certificates": "kit,laptop",
        "list keys": "kit,laptop",
        "operations": "kit,laptop,t-old",
        "streams": "kit,laptop",
        "shared operations": "kit,laptop",
    }, after
    # What the account's own streams hold of it is counted as what they hold.
    assert srv.admin(f"SELECT coalesce(string_agg(c.ops::text, ',' ORDER BY c.ops), '') FROM orvane_share_op_counts c"
                     f" WHERE c.user_id = '{uid}'") == ["1,1"]
    # The pull of the owner's computers reads past where the thief's operations were.
    status, answer = srv.call("POST", "/rest/v1/rpc/orvane_sync_pull", laptop["access_token"],
                              body={"p_after": 0, "p_limit": 100})
    assert status == 200, answer
    assert sorted(o["device_id"] for o in answer) == ["kit", "laptop", "t-old"], answer
print("ok")
