#!/usr/bin/env python3
"""What a computer wrote stays readable while it is away, through orvane-invoke against a running
orvane-server. A computer joined with the Recovery Kit writes a task and is put away for three
months (its sign-in's last renewal 91 days back); the owner signs in elsewhere and changes the
password; the owner's next computer, joined with the kit, holds both the first computer's task and
the put-away one's, without an error. Where a change's computer is still not known (its row went
before rows were kept: taken here by hand), the pull holds it and the status names that computer."""
import sys
import tempfile

sys.dont_write_bytecode = True
from invoke_session import Invoke  # noqa: E402
from server_suite import Server  # noqa: E402
from sync_computers import admin, computer, settled, sign_in, task, titles_of, within  # noqa: E402

invoke, server, root = sys.argv[1:4]
EMAIL, PASSWORD, NEW_PASSWORD = "ada@example.org", "correct horse 3", "a new password 4"


def this_device(status):
    return next(d for d in status["devices"] if d["this"])


with tempfile.TemporaryDirectory() as home, Server(server, root) as srv:
    srv.sign_up(EMAIL, PASSWORD)
    first = Invoke(invoke, computer(home, "first", srv))
    code = "-".join(first.ok("recovery_kit_begin")["groups"])
    sign_in(first, EMAIL, PASSWORD).ok("save_task", task("Pay the rent"))
    assert settled(first)["error"] is None

    kit = sign_in(Invoke(invoke, computer(home, "kit", srv)), EMAIL, PASSWORD)
    status = kit.ok("link_with_recovery_kit", {"code": code})
    assert (status["state"], status["error"]) == ("syncing", None), status
    kit.ok("save_task", task("Water the fern"))
    status = settled(kit)
    assert status["error"] is None and status["pending"] == 0, status
    kit_id = this_device(status)["device_id"]
    kit.close()
    first.close()

    # Three months away; then a sign-in elsewhere (which lets the stale sign-in go) and a new password.
    admin(srv, "UPDATE auth_sign_ins SET renewed_at = now() - interval '91 days' WHERE family IN"
               f" (SELECT family FROM orvane_device_sessions WHERE device_id = '{kit_id}')")
    elsewhere = srv.sign_in(EMAIL, PASSWORD)
    status, answer = srv.call("PUT", "/auth/v1/user", elsewhere["access_token"], body={"password": NEW_PASSWORD})
    assert status == 200, answer
    assert admin(srv, f"SELECT count(*) FROM orvane_sync_devices WHERE device_id = '{kit_id}'") == ["1"]

    after = sign_in(Invoke(invoke, computer(home, "next", srv)), EMAIL, NEW_PASSWORD)
    status = after.ok("link_with_recovery_kit", {"code": code})
    assert status["error"] is None, status
    status = settled(after)
    assert (status["state"], status["error"]) == ("syncing", None), status
    assert titles_of(after) == ["Pay the rent", "Water the fern"], titles_of(after)
    after.close()

    # A change whose computer is not known holds the pull; the status says whose it is.
    admin(srv, f"DELETE FROM orvane_sync_devices WHERE device_id = '{kit_id}'")
    late = sign_in(Invoke(invoke, computer(home, "late", srv)), EMAIL, NEW_PASSWORD)
    late.ok("link_with_recovery_kit", {"code": code})
    status = within(60, lambda: (s := settled(late))["error"] == "SYNC_KEY_MISSING" and s)
    assert status and status["held_by"] == kit_id, late.ok("sync_status")
    assert titles_of(late) == ["Pay the rent"], titles_of(late)
    late.close()
print("sync kept writers: ok")
