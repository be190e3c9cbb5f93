#!/usr/bin/env python3
"""A computer opened with the Recovery Kit has no row the server already trusts, so it proves itself
with a key the account's key derives: a computer of the account that proved itself publishes that
key's public half in the account row, and the kit computer signs its binding with it beside its own
device key's proof. Its row then counts as the account's own: it stays through bound pressure and a
new password that drop made-up computers, and what it writes is not made up. A thief with the
password can neither publish nor replace the key, and a kit proof that does not verify is refused
with nothing written. A computer opened with the kit before the key was published proves its row when
it signs in again."""
import sys

from cryptography.hazmat.primitives.asymmetric.ed25519 import Ed25519PrivateKey

from server_fixture import Server, computer_proof, public_key_text, session_of

program, root = sys.argv[1], sys.argv[2]
DEVICES = "/rest/v1/orvane_sync_devices"
PUT_KEY = "/rest/v1/rpc/orvane_kit_key_put"
IGNORE = "resolution=ignore-duplicates,return=minimal"


def row(user, device, key):
    return {"user_id": user, "device_id": device, "name": device, "x25519_pub": "WA==",
            "ed25519_pub": public_key_text(key)}


def post_row(srv, who, body, device_proof=None, kit_proof=None):
    extra = {}
    if device_proof is not None:
        extra["Orvane-Computer-Proof"] = device_proof
    if kit_proof is not None:
        extra["Orvane-Kit-Proof"] = kit_proof
    status, answer = srv.call("POST", DEVICES, who["access_token"], body=body, prefer=IGNORE, extra=extra or None)
    return status, answer and answer.get("code")


def publish(srv, token, args):
    status, answer = srv.call("POST", PUT_KEY, token, body=args)
    return status, answer and answer.get("code")


with Server(program, root, ["--auth-rate", "100000", "--setting", "devices_per_account=5",
                            "--setting", "list_keys_per_account=4"]) as srv:
    owner = srv.sign_up("owner@example.org")
    uid = owner.user_id
    other = srv.sign_up("other@example.org")
    laptop_key, kit_device_key, thief_key, kit_key, thief_kit_key, early_key = (
        Ed25519PrivateKey.generate() for _ in range(6))

    def one(sql):
        return (srv.admin(sql) or [""])[0]

    def made_up():
        return one(f"SELECT coalesce(string_agg(device_id || '=' || made_up, ',' ORDER BY device_id), '')"
                   f" FROM orvane_sync_devices WHERE user_id = '{uid}'")

    def published():
        return one(f"SELECT coalesce(kit_key, '') FROM orvane_sync_account WHERE user_id = '{uid}'")

    laptop = srv.sign_in(owner.email)
    status, _ = srv.call("POST", "/rest/v1/orvane_sync_account", laptop["access_token"], prefer=IGNORE,
                         body={"user_id": uid, "vault_id": "v", "ark_kcv": "k", "ark_generation": 1,
                               "schema_version": 2})
    assert status == 201
    # The account's first computer: its sign-in made the first row, so it is proven.
    assert post_row(srv, laptop, row(uid, "laptop", laptop_key),
                    computer_proof(laptop_key, uid, laptop["access_token"], "laptop")) == (201, None)

    # A thief with the password copies the laptop's row: it proves nothing, so he can neither
    # publish the kit key nor, below, replace it; nor can another account or a removed computer.
    thief = srv.sign_in(owner.email)
    copied = post_row(srv, thief, row(uid, "laptop", laptop_key))
    assert copied == (201, None), copied
    assert post_row(srv, thief, row(uid, "t-1", thief_key),
                    computer_proof(thief_key, uid, thief["access_token"], "t-1")) == (201, None)
    assert publish(srv, thief["access_token"], {"p_key": public_key_text(thief_kit_key)}) == (403, "42501")
    assert publish(srv, other.access, {"p_key": public_key_text(thief_kit_key)}) == (403, "42501")
    gone = srv.sign_in(owner.email)
    assert post_row(srv, gone, row(uid, "gone", kit_device_key),
                    computer_proof(kit_device_key, uid, gone["access_token"], "gone")) == (201, None)
    assert srv.revoke_device(laptop["access_token"], "gone") == 204
    assert publish(srv, gone["access_token"], {"p_key": public_key_text(thief_kit_key)})[0] in (401, 403)
    assert published() == ""

    # Every field wrong-typed, missing or empty is refused, and nothing is published.
    for bad in [{}, {"p_key": None}, {"p_key": 7}, {"p_key": ""}, {"p_key": ["x"]}, {"p_key": "not base64!"},
                {"p_key": public_key_text(kit_key)[:40]}, {"p_key": public_key_text(kit_key)[:-2] + "B="}]:
        assert publish(srv, laptop["access_token"], bad) == (400, "22023"), bad
    assert published() == ""

    # A computer opened with the kit before the key was published is made up, until it signs in
    # again with the kit's proof.
    early = srv.sign_in(owner.email)
    assert post_row(srv, early, row(uid, "early", early_key),
                    computer_proof(early_key, uid, early["access_token"], "early")) == (201, None)
    assert "early=true" in made_up().split(","), made_up()

    assert publish(srv, laptop["access_token"], {"p_key": public_key_text(kit_key)}) == (200, None)
    assert published() == public_key_text(kit_key)
    early = srv.sign_in(owner.email)
    assert post_row(srv, early, row(uid, "early", early_key),
                    computer_proof(early_key, uid, early["access_token"], "early"),
                    computer_proof(kit_key, uid, early["access_token"], "early")) == (201, None)
    assert "early=false" in made_up().split(","), made_up()
    # Nor can the thief replace it, by the function or by writing the account row.
    assert publish(srv, thief["access_token"], {"p_key": public_key_text(thief_kit_key)}) == (403, "42501")
    status, _ = srv.call("PATCH", f"/rest/v1/orvane_sync_account?user_id=eq.{uid}", thief["access_token"],
                         body={"kit_key": public_key_text(thief_kit_key)}, prefer="return=minimal")
    assert status == 400
    assert published() == public_key_text(kit_key)

    # The computer opened with the kit signs in with the password and registers its new row with
    # both proofs. Kit proofs that prove nothing are refused, and nothing is written.
    kit = srv.sign_in(owner.email)
    token = kit["access_token"]
    body = row(uid, "kit", kit_device_key)
    own = computer_proof(kit_device_key, uid, token, "kit")
    good = computer_proof(kit_key, uid, token, "kit")
    refused = [
        ("signed by a key the thief made up", own, computer_proof(thief_kit_key, uid, token, "kit")),
        ("for another device id", own, computer_proof(kit_key, uid, token, "laptop")),
        ("for another sign-in", own, computer_proof(kit_key, uid, laptop["access_token"], "kit")),
        ("not base64", own, "not base64!"),
        ("cut short", own, good[:40]),
        ("without the computer's own proof", None, good),
    ]
    for name, device_proof, kit_proof in refused:
        assert post_row(srv, kit, body, device_proof, kit_proof)[0] == 400, name
    # Another account's computer signing with the owner's kit key: its account published none.
    assert post_row(srv, {"access_token": other.access}, row(other.user_id, "o", kit_device_key),
                    computer_proof(kit_device_key, other.user_id, other.access, "o"),
                    computer_proof(kit_key, other.user_id, other.access, "o"))[0] == 400
    # Nor does a removed computer's sign-in register a row with it.
    assert post_row(srv, gone, row(uid, "gone-2", kit_device_key),
                    computer_proof(kit_device_key, uid, gone["access_token"], "gone-2"),
                    computer_proof(kit_key, uid, gone["access_token"], "gone-2"))[0] in (401, 403)
    status, _ = srv.call("POST", DEVICES, "", body=body, prefer=IGNORE,
                         extra={"Orvane-Computer-Proof": own, "Orvane-Kit-Proof": good})
    assert status == 401
    assert made_up() == "early=false,gone=true,laptop=false,t-1=true"

    assert post_row(srv, kit, body, own, good) == (201, None)
    assert made_up() == "early=false,gone=true,kit=false,laptop=false,t-1=true"
    assert one(f"SELECT signed::text FROM orvane_session_devices WHERE family = '{session_of(token)}'") == "true"
    # What it writes is the account's own.
    status, _ = srv.call("POST", "/rest/v1/orvane_sync_list_keys", token, prefer="return=minimal",
                         body=[{"user_id": uid, "list_id": "kit-list", "epoch": 1, "wrapped": "dw==",
                                "created_by": "kit"}])
    assert status == 201
    assert one(f"SELECT made_up::text FROM orvane_sync_list_keys WHERE list_id = 'kit-list'") == "false"

    # The thief presses on the bound of five; at the owner's new password his computer goes. The
    # kit computer stays through both, and signs in again as itself.
    for t in ["t-2", "t-3"]:
        post_row(srv, thief, row(uid, t, thief_key), computer_proof(thief_key, uid, thief["access_token"], t))
    assert "kit=false" in made_up().split(","), made_up()
    status, answer = srv.call("PUT", "/auth/v1/user", laptop["access_token"], body={"password": "a new password 2"})
    assert status == 200, answer
    assert made_up() == "early=false,kit=false,laptop=false", made_up()
    again = srv.sign_in(owner.email, "a new password 2")
    assert post_row(srv, again, body, computer_proof(kit_device_key, uid, again["access_token"], "kit")) == (201, None)
    status, _ = srv.call("POST", "/rest/v1/orvane_sync_list_keys", again["access_token"], prefer="return=minimal",
                         body=[{"user_id": uid, "list_id": "kit-list-2", "epoch": 1, "wrapped": "dw==",
                                "created_by": "kit"}])
    assert status == 201
    assert one(f"SELECT made_up::text FROM orvane_sync_list_keys WHERE list_id = 'kit-list-2'") == "false"
    # And the kit computer, proven, may publish the key again (a new kit's, say).
    assert publish(srv, again["access_token"], {"p_key": public_key_text(kit_key)}) == (200, None)
print("ok")
