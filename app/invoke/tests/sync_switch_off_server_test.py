#!/usr/bin/env python3
"""Sync switched off stays off, through orvane-invoke against a running orvane-server. Switched off at
once after signing up, while the sign-in's own turn is still on its way: nothing is queued for sync
afterwards, and a task saved then waits for nothing. Switched off on a computer waiting to be linked:
its link request is withdrawn from the server, so the account's computer can no longer approve it and
the computer stays off, with no link on show."""
import sys
import tempfile

sys.dont_write_bytecode = True
from invoke_session import Invoke  # noqa: E402
from server_suite import Server  # noqa: E402
from sync_computers import computer, count, signed_in, task, within  # noqa: E402

invoke, server, root = sys.argv[1:4]
NEW, OLD, PASSWORD = "ada@example.org", "grace@example.org", "correct horse 1"

with tempfile.TemporaryDirectory() as home, Server(server, root) as srv:
    # Signed up, then switched off before the first turn has set sync up.
    run = Invoke(invoke, computer(home, "new", srv))
    run.ok("recovery_kit_begin")
    run.ok("save_task", task("Water the fern"))
    assert run.ok("account_sign_up", {"email": NEW, "password": PASSWORD, "fullName": "Ada", "country": "GB",
                                      "marketing": False}) == {"next": "code"}
    code = srv.take_code(NEW)
    assert run.ok("account_verify_code", {"email": NEW, "code": code, "kind": "signup"}) == {"next": "signed_in"}
    off = run.ok("sync_set_enabled", {"enabled": False})
    assert off["state"] == "off", off
    # Each waits for a turn: the sign-in's, then the one the switch asked for.
    for _ in range(2):
        assert run.ok("sync_now")["state"] == "off"
    run.ok("save_task", task("Pay the rent"))
    status = run.ok("sync_now")
    assert (status["state"], status["pending"]) == ("off", off["pending"]), (off, status)
    run.close()

    # A computer asking to join switches sync off: the request goes, and the code no longer links it.
    srv.sign_up(OLD, PASSWORD)
    first = Invoke(invoke, computer(home, "first", srv))
    first.ok("recovery_kit_begin")
    signed_in(first, OLD)
    second = Invoke(invoke, computer(home, "second", srv))
    second.ok("recovery_kit_begin")
    assert second.ok("account_sign_in", {"email": OLD, "password": PASSWORD}) == {"next": "signed_in"}
    second.ok("sync_set_enabled", {"enabled": True})
    link = second.ok("link_start")["link"]
    assert within(25, lambda: first.ok("sync_status") and [
        p for n, p in first.events if n == "sync-link-request" and p.get("request_id") == link["request_id"]])
    status = second.ok("sync_set_enabled", {"enabled": False})
    assert (status["state"], status["link"]) == ("off", None), status
    assert count(srv, "orvane_link_requests", f"request_id = '{link['request_id']}'") == 0
    answer = first.call("link_approve", {"requestId": link["request_id"], "code": link["code"]})
    assert answer == {"err": "SYNC_LINK_NOT_PENDING"}, answer
    for _ in range(3):
        status = second.ok("sync_now")
        assert (status["state"], status["link"]) == ("off", None), status
    assert count(srv, "orvane_link_requests") == 0
    first.close()
    second.close()
print("ok")
