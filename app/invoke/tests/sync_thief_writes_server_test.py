#!/usr/bin/env python3
"""The owner's new password takes back everything a thief with the password wrote, through
orvane-invoke against a running orvane-server. The owner's computers: the first, one opened with
the Recovery Kit and one linked by code, each with a list of its own. The thief copies the first
computer's row without its proof and writes computers of his own (one of them pushes an operation
nobody can read), certificates, list keys and shared lists. After the owner's new password none of
it is left; each of the owner's computers signs in again and keeps every list key, and all of them,
with one opened with the kit afterwards, sync without an error and hold the same tasks. What they
write after signing in again (one signed out and in) is theirs: a later new password keeps it."""
import json
import sys
import tempfile

sys.dont_write_bytecode = True
from invoke_session import Invoke  # noqa: E402
from server_suite import Server  # noqa: E402
from sync_computers import (admin, computer, count, link_by_code, sign_in, sync_now, synced, task,  # noqa: E402
                            titles_of)

invoke, server, root = sys.argv[1:4]
EMAIL, PASSWORD, NEW_PASSWORD = "ada@example.org", "correct horse 3", "a new password 4"


def this_device(status):
    return next(d for d in status["devices"] if d["this"])


with tempfile.TemporaryDirectory() as home, Server(server, root) as srv:
    account = srv.sign_up(EMAIL, PASSWORD)
    uid = account.user_id
    first = Invoke(invoke, computer(home, "first", srv))
    code = "-".join(first.ok("recovery_kit_begin")["groups"])
    sign_in(first, EMAIL, PASSWORD).ok("save_task", task("Pay the rent"))
    first_id = this_device(synced(first))["device_id"]

    kit = sign_in(Invoke(invoke, computer(home, "kit", srv)), EMAIL, PASSWORD)
    assert kit.ok("link_with_recovery_kit", {"code": code})["error"] is None
    kit.ok("save_task", task("Water the fern", kit.ok("save_list", {"name": "Garden"})["id"]))
    synced(kit)
    desk = sign_in(Invoke(invoke, computer(home, "desk", srv)), EMAIL, PASSWORD)
    link_by_code(first, desk)
    desk.ok("save_task", task("File the taxes", desk.ok("save_list", {"name": "Papers"})["id"]))
    synced(desk)
    runs = {"first": first, "kit": kit, "desk": desk}
    for run in runs.values():
        synced(run)
    own_keys = count(srv, "orvane_sync_list_keys", f"user_id = '{uid}'")
    assert own_keys >= 3, own_keys

    # The thief: a copy of the first computer's row, then his own, with what they write.
    thief = srv.sign_in(EMAIL, PASSWORD)

    def thief_call(path, body, prefer="return=minimal"):
        status, answer = srv.call("POST", path, thief["access_token"], body=body, prefer=prefer)
        assert status in (200, 201), (path, status, answer)
        return answer

    ignore = "resolution=ignore-duplicates,return=minimal"
    row = admin(srv, f"SELECT row_to_json(r)::text FROM (SELECT user_id, device_id, name, x25519_pub, ed25519_pub,"
                     f" mlkem_pub, row_mac FROM orvane_sync_devices WHERE device_id = '{first_id}') AS r")[0]
    thief_call("/rest/v1/orvane_sync_devices", json.loads(row), ignore)
    thief_call("/rest/v1/orvane_sync_devices", [{"user_id": uid, "device_id": f"t-{n}", "name": "t",
                                                 "x25519_pub": "WA==", "ed25519_pub": "RQ=="} for n in range(3)], ignore)
    answer = thief_call("/rest/v1/rpc/orvane_sync_push",
                        {"p_ops": [{"device_id": "t-0", "op_id": "thief-op", "list_id": "global", "epoch": 1,
                                    "hlc": "0000000001-0000-t-0", "ciphertext": "c2VhbGVk", "sig": "c2ln"}]}, None)
    assert answer["ok"], answer
    thief_call("/rest/v1/orvane_device_certs", [{"user_id": uid, "device_id": f"t-{n}", "generation": 1,
                                                 "device_pub": "cA==", "issued_at": 1, "cert_sig": "cw=="}
                                                for n in range(3)])
    thief_call("/rest/v1/orvane_sync_list_keys", [{"user_id": uid, "list_id": f"thief-{n}", "epoch": 1,
                                                   "wrapped": "dw==", "created_by": "t-0"} for n in range(20)])
    for _ in range(3):
        thief_call("/rest/v1/rpc/orvane_stream_create", {"p_kind": "list", "p_group": None}, None)
    assert count(srv, "orvane_streams", f"owner_id = '{uid}' AND made_up") == 3
    # The first computer's turn meets them before the owner notices.
    synced(first)

    elsewhere = srv.sign_in(EMAIL, PASSWORD)
    status, answer = srv.call("PUT", "/auth/v1/user", elsewhere["access_token"], body={"password": NEW_PASSWORD})
    assert status == 200, answer
    # None of the thief's rows is left; the owner's are all there.
    assert count(srv, "orvane_sync_devices", f"user_id = '{uid}' AND device_id LIKE 't-%'") == 0
    assert count(srv, "orvane_device_certs", f"user_id = '{uid}' AND device_id LIKE 't-%'") == 0
    assert count(srv, "orvane_sync_ops", f"user_id = '{uid}' AND device_id LIKE 't-%'") == 0
    assert count(srv, "orvane_sync_list_keys", f"user_id = '{uid}'") == own_keys
    assert count(srv, "orvane_streams", f"owner_id = '{uid}' AND made_up") == 0

    for run in runs.values():
        # Its turn finds its sign-in ended before it signs in again.
        assert sync_now(run)["state"] == "signed_out"
        synced(sign_in(run, EMAIL, NEW_PASSWORD))
    late = sign_in(Invoke(invoke, computer(home, "late", srv)), EMAIL, NEW_PASSWORD)
    assert late.ok("link_with_recovery_kit", {"code": code})["error"] is None
    synced(late)
    runs["late"] = late
    for run in runs.values():
        synced(run)
    # The desk signs out and in again, with nothing of its earlier sign-in to show.
    assert runs["desk"].ok("account_sign_out") is None
    sign_in(runs["desk"], EMAIL, NEW_PASSWORD)
    synced(runs["desk"])
    runs["desk"].ok("save_task", task("Book the train", runs["desk"].ok("save_list", {"name": "Trips"})["id"]))
    synced(runs["desk"])
    for run in runs.values():
        synced(run)
    for name, run in runs.items():
        assert titles_of(run) == ["Book the train", "File the taxes", "Pay the rent", "Water the fern"], \
            (name, titles_of(run))

    # What the owner's computers wrote since they signed in again is theirs: a later new password
    # keeps all of it.
    keys_now = count(srv, "orvane_sync_list_keys", f"user_id = '{uid}'")
    status, answer = srv.call("PUT", "/auth/v1/user", srv.sign_in(EMAIL, NEW_PASSWORD)["access_token"],
                              body={"password": PASSWORD})
    assert status == 200, answer
    assert count(srv, "orvane_sync_list_keys", f"user_id = '{uid}'") == keys_now
    assert count(srv, "orvane_sync_devices", f"user_id = '{uid}' AND revoked_at IS NULL") == len(runs)
    for run in runs.values():
        run.close()
print("sync thief writes: ok")
