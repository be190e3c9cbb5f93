#!/usr/bin/env python3
"""A sign-in is bound to a computer of the account as proven only by that computer's signature, by
its device key, of the user, the sign-in and the device id, sent with its row. A thief with the
password who posts a copy of the owner's laptop row (201: the copy is dropped as a duplicate) proves
nothing, even signing with a key of his own: the rows, certificates and list keys he writes after it
are made up, so the owner's new password drops them and the owner's next computer, its certificate
and a new list key are taken at the bounds. A proof that does not verify is refused; a sign-in that
shows an earlier one's token keeps that one's proof."""
import sys

from cryptography.hazmat.primitives.asymmetric.ed25519 import Ed25519PrivateKey

from server_fixture import Server, computer_proof, public_key_text, session_of

program, root = sys.argv[1], sys.argv[2]
DEVICES = "/rest/v1/orvane_sync_devices"
IGNORE = "resolution=ignore-duplicates,return=minimal"
proof = computer_proof
raw_pub = public_key_text


def row(user, device, key):
    return {"user_id": user, "device_id": device, "name": device, "x25519_pub": "WA==", "ed25519_pub": raw_pub(key)}


def post_row(srv, who, body, sent_proof=None):
    extra = {"Orvane-Computer-Proof": sent_proof} if sent_proof is not None else None
    status, answer = srv.call("POST", DEVICES, who["access_token"], body=body, prefer=IGNORE, extra=extra)
    return status, answer and answer.get("code")


def post(srv, who, table, rows):
    status, answer = srv.call("POST", f"/rest/v1/{table}", who["access_token"], body=rows, prefer="return=minimal")
    return status, answer and answer.get("code")


def rows_of(srv, sql):
    """The rows `sql` answers, one empty one for none."""
    return srv.admin(sql) or [""]


def certs(user, ids):
    return [{"user_id": user, "device_id": d, "generation": 1, "device_pub": "cA==", "issued_at": 1,
             "cert_sig": "cw=="} for d in ids]


def list_keys(user, ids):
    return [{"user_id": user, "list_id": i, "epoch": 1, "wrapped": "dw==", "created_by": "x"} for i in ids]


with Server(program, root, ["--auth-rate", "100000", "--setting", "devices_per_account=6",
                            "--setting", "device_certs_per_account=5",
                            "--setting", "list_keys_per_account=6"]) as srv:
    owner = srv.sign_up("owner@example.org")
    uid = owner.user_id
    other = srv.sign_up("other@example.org")
    laptop_key, desk_key, thief_key = (Ed25519PrivateKey.generate() for _ in range(3))

    def signed(who):
        return rows_of(srv, f"SELECT coalesce(string_agg(device_id || '=' || signed, ',' ORDER BY device_id), '')"
                         f" FROM orvane_session_devices WHERE family = '{session_of(who['access_token'])}'")[0]

    def made_up(table, column):
        return rows_of(srv, f"SELECT coalesce(string_agg({column} || '=' || made_up, ',' ORDER BY {column}), '')"
                         f" FROM {table} WHERE user_id = '{uid}'")[0]

    laptop = srv.sign_in(owner.email)
    # Proofs that prove nothing are refused, and nothing is written.
    good = proof(laptop_key, uid, laptop["access_token"], "laptop")
    refused = [
        ("signed by another key", row(uid, "laptop", laptop_key), proof(thief_key, uid, laptop["access_token"], "laptop")),
        ("for another device id", row(uid, "laptop", laptop_key), proof(laptop_key, uid, laptop["access_token"], "desk")),
        ("for another sign-in", row(uid, "laptop", laptop_key), proof(laptop_key, uid, owner.access, "laptop")),
        ("another account's row", row(other.user_id, "laptop", laptop_key), proof(laptop_key, other.user_id,
                                                                                 laptop["access_token"], "laptop")),
        ("not base64", row(uid, "laptop", laptop_key), "not base64!"),
        ("cut short", row(uid, "laptop", laptop_key), good[:40]),
        ("two rows", [row(uid, "laptop", laptop_key), row(uid, "laptop-2", laptop_key)], good),
        ("no key", {k: v for k, v in row(uid, "laptop", laptop_key).items() if k != "ed25519_pub"}, good),
        ("a key of the wrong type", dict(row(uid, "laptop", laptop_key), ed25519_pub=7), good),
    ]
    for name, body, sent in refused:
        assert post_row(srv, laptop, body, sent)[0] == 400, name
    assert made_up("orvane_sync_devices", "device_id") == "", "a refused proof wrote nothing"
    status, _ = srv.call("POST", DEVICES, "", body=row(uid, "laptop", laptop_key), prefer=IGNORE,
                         extra={"Orvane-Computer-Proof": good})
    assert status == 401

    assert post_row(srv, laptop, row(uid, "laptop", laptop_key), good) == (201, None)
    assert signed(laptop) == "laptop=true"

    # The thief copies the laptop's row, unsigned and then signed with his own key under the
    # laptop's id: both are dropped as duplicates and prove nothing.
    thief = srv.sign_in(owner.email)
    assert post_row(srv, thief, row(uid, "laptop", laptop_key)) == (201, None)
    assert post_row(srv, thief, row(uid, "laptop", thief_key),
                    proof(thief_key, uid, thief["access_token"], "laptop")) == (201, None)
    assert signed(thief) == "laptop=false"
    thieves = [f"t-{i}" for i in range(5)]
    for t in thieves:
        assert post_row(srv, thief, row(uid, t, thief_key), proof(thief_key, uid, thief["access_token"], t)) == (201, None)
    assert made_up("orvane_sync_devices", "device_id") == "laptop=false," + ",".join(f"{t}=true" for t in thieves)
    assert post(srv, thief, "orvane_device_certs", certs(uid, thieves)) == (201, None)
    assert post(srv, thief, "orvane_sync_list_keys", list_keys(uid, [f"tl-{i}" for i in range(6)])) == (201, None)
    assert made_up("orvane_sync_list_keys", "list_id") == ",".join(f"tl-{i}=true" for i in range(6))

    status, answer = srv.call("PUT", "/auth/v1/user", laptop["access_token"], body={"password": "a new password 2"})
    assert status == 200, answer
    assert made_up("orvane_sync_devices", "device_id") == "laptop=false"
    # The owner's next computer, listed by the laptop that links it, then registering itself.
    assert post_row(srv, laptop, row(uid, "desk", desk_key)) == (201, None)
    desk = srv.sign_in(owner.email, "a new password 2")
    assert post_row(srv, desk, row(uid, "desk", desk_key), proof(desk_key, uid, desk["access_token"], "desk")) == \
        (201, None)
    assert signed(desk) == "desk=true"
    assert post(srv, desk, "orvane_device_certs", certs(uid, ["desk"])) == (201, None)
    assert post(srv, laptop, "orvane_sync_list_keys", list_keys(uid, ["owner-list"])) == (201, None)
    assert made_up("orvane_sync_devices", "device_id") == "desk=false,laptop=false"
    assert rows_of(srv, f"SELECT made_up::text FROM orvane_sync_list_keys WHERE user_id = '{uid}'"
                     f" AND list_id = 'owner-list'")[0] == "false"

    # A sign-in naming its own row again proves itself only with the signature: without it, what
    # it writes is made up; with it, it is not.
    for name, sent, expected in [("unsigned", None, "true"), ("signed", True, "false")]:
        again = srv.sign_in(owner.email, "a new password 2")
        assert post_row(srv, again, row(uid, "laptop", laptop_key),
                        proof(laptop_key, uid, again["access_token"], "laptop") if sent else None) == (201, None)
        assert post(srv, again, "orvane_sync_list_keys", list_keys(uid, [f"again-{name}"])) == (201, None)
        assert rows_of(srv, f"SELECT made_up::text FROM orvane_sync_list_keys WHERE user_id = '{uid}'"
                         f" AND list_id = 'again-{name}'")[0] == expected, name

    # A password sign-in sent with the desk's last token is the desk again, proven as it was.
    status, answer = srv.call("POST", "/auth/v1/token?grant_type=password",
                              body={"email": owner.email, "password": "a new password 2",
                                    "refresh_token": desk["refresh_token"]})
    assert status == 200, (status, answer)
    assert signed(answer) == "desk=true"
    assert post(srv, answer, "orvane_sync_list_keys", list_keys(uid, ["held"])) == (201, None)
    assert rows_of(srv, f"SELECT made_up::text FROM orvane_sync_list_keys WHERE user_id = '{uid}'"
                     f" AND list_id = 'held'")[0] == "false"
print("ok")
