#!/usr/bin/env python3
"""A computer opened with the Recovery Kit is the account's own, through orvane-invoke against a
running orvane-server. The first computer publishes the key its account key derives; the kit
computer proves its new row with it, makes a list with a task and is closed. A thief with the
password fills the bound of list keys; the owner changes the password, which ends both sign-ins,
and his first computer makes a new list at the bound. What gives way is the thief's, never the kit
computer's: its row is not made up, its list key stays, and a computer opened with the kit
afterwards holds every task the others hold."""
import sys
import tempfile

sys.dont_write_bytecode = True
from invoke_session import Invoke  # noqa: E402
from server_suite import Server  # noqa: E402
from sync_computers import admin, computer, count, settled, sign_in, sync_now, synced, task, titles_of  # noqa: E402

invoke, server, root = sys.argv[1:4]
EMAIL, PASSWORD, NEW_PASSWORD = "ada@example.org", "correct horse 3", "a new password 4"
KEYS = 12


def this_device(status):
    return next(d for d in status["devices"] if d["this"])


with tempfile.TemporaryDirectory() as home, \
        Server(server, root, ["--setting", f"list_keys_per_account={KEYS}"]) as srv:
    account = srv.sign_up(EMAIL, PASSWORD)
    uid = account.user_id
    first = Invoke(invoke, computer(home, "first", srv))
    code = "-".join(first.ok("recovery_kit_begin")["groups"])
    sign_in(first, EMAIL, PASSWORD).ok("save_task", task("Pay the rent"))
    synced(first)
    assert admin(srv, f"SELECT kit_key IS NOT NULL FROM orvane_sync_account WHERE user_id = '{uid}'") == ["t"]

    kit = sign_in(Invoke(invoke, computer(home, "kit", srv)), EMAIL, PASSWORD)
    status = kit.ok("link_with_recovery_kit", {"code": code})
    assert status["error"] is None, status
    garden = kit.ok("save_list", {"name": "Garden"})["id"]
    kit.ok("save_task", task("Water the fern", garden))
    kit_id = this_device(synced(kit))["device_id"]
    kit.close()
    assert admin(srv, f"SELECT made_up FROM orvane_sync_devices WHERE device_id = '{kit_id}'") == ["f"]
    assert admin(srv, f"SELECT made_up FROM orvane_sync_list_keys WHERE list_id = '{garden}'") == ["f"]

    # The thief's list keys fill the bound.
    thief = srv.sign_in(EMAIL, PASSWORD)
    room = KEYS - count(srv, "orvane_sync_list_keys", f"user_id = '{uid}'")
    status, answer = srv.call("POST", "/rest/v1/orvane_sync_list_keys", thief["access_token"], prefer="return=minimal",
                              body=[{"user_id": uid, "list_id": f"thief-{i}", "epoch": 1, "wrapped": "dw==",
                                     "created_by": "x"} for i in range(room)])
    assert status == 201, answer

    elsewhere = srv.sign_in(EMAIL, PASSWORD)
    status, answer = srv.call("PUT", "/auth/v1/user", elsewhere["access_token"], body={"password": NEW_PASSWORD})
    assert status == 200, answer
    # Its turn finds its sign-in ended before it signs in again.
    assert sync_now(first)["state"] == "signed_out"
    sign_in(first, EMAIL, NEW_PASSWORD)
    errands = first.ok("save_list", {"name": "Errands"})["id"]
    first.ok("save_task", task("Buy bread", errands))
    synced(first)
    assert count(srv, "orvane_sync_list_keys", f"list_id = '{garden}'") == 1
    assert count(srv, "orvane_sync_list_keys", f"list_id = '{errands}'") == 1

    late = sign_in(Invoke(invoke, computer(home, "late", srv)), EMAIL, NEW_PASSWORD)
    status = late.ok("link_with_recovery_kit", {"code": code})
    assert status["error"] is None, status
    status = settled(late)
    assert (status["state"], status["error"]) == ("syncing", None), status
    synced(first)
    assert titles_of(late) == titles_of(first) == ["Buy bread", "Pay the rent", "Water the fern"], \
        (titles_of(first), titles_of(late))
    for run in (first, late):
        run.close()

    # An account from before computers proved themselves with the kit: its row carries no key.
    # The computer opened with the kit then is made up; the first computer's next start
    # publishes the key, and the kit computer's next sign-in proves its row.
    bea = srv.sign_up("bea@example.org", PASSWORD)
    old_env = computer(home, "bea-first", srv)
    old_first = Invoke(invoke, old_env)
    bea_code = "-".join(old_first.ok("recovery_kit_begin")["groups"])
    sign_in(old_first, bea.email, PASSWORD).ok("save_task", task("Feed the cat"))
    synced(old_first)
    old_first.close()
    admin(srv, f"UPDATE orvane_sync_account SET kit_key = NULL WHERE user_id = '{bea.user_id}'")
    old_kit = sign_in(Invoke(invoke, computer(home, "bea-kit", srv)), bea.email, PASSWORD)
    assert old_kit.ok("link_with_recovery_kit", {"code": bea_code})["error"] is None
    old_kit_id = this_device(synced(old_kit))["device_id"]
    assert admin(srv, f"SELECT made_up FROM orvane_sync_devices WHERE device_id = '{old_kit_id}'") == ["t"]
    old_first = Invoke(invoke, old_env)
    synced(old_first)
    assert admin(srv, f"SELECT kit_key IS NOT NULL FROM orvane_sync_account WHERE user_id = '{bea.user_id}'") == ["t"]
    assert old_kit.ok("account_sign_out") is None
    sign_in(old_kit, bea.email, PASSWORD)
    synced(old_kit)
    assert admin(srv, f"SELECT made_up FROM orvane_sync_devices WHERE device_id = '{old_kit_id}'") == ["f"]
    assert titles_of(old_kit) == titles_of(old_first) == ["Feed the cat"]
    for run in (old_first, old_kit):
        run.close()
print("sync kit computer: ok")
