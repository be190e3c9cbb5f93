#!/usr/bin/env python3
"""Linking computers through orvane-invoke against a running orvane-server. A computer with a
vault of its own signs in and asks to join: its status shows the eight-digit code, and the
computer already in the account hears of the request. There a wrong code is refused as a
mismatch, and the new computer
shows a fresh code; the right one links it, its status then lists both computers with no error,
the account's tasks reach it and a task made there reaches the first. A refusal ends a request;
codes that are not eight digits are refused before anything is sent. A third computer joins
with the account's Recovery Kit code: text that is no code and a code that does not open the
account are refused, the right code links it."""
import re
import sys
import tempfile
import time

sys.dont_write_bytecode = True
from invoke_session import Invoke  # noqa: E402
from server_suite import Server  # noqa: E402
from sync_computers import computer, settled, sign_in, task, titles_of, within  # noqa: E402

invoke, server, root = sys.argv[1:4]
EMAIL, PASSWORD = "grace@example.org", "correct horse 2"


def joining(run):
    """A signed-in computer of its own vault asking to join; its status with the code on show."""
    sign_in(run, EMAIL, PASSWORD)
    status = run.ok("link_start")
    assert status["state"] == "linking" and status["error"] is None, status
    link = status["link"]
    assert len(link["code"]) == 8 and link["code"].isdigit() and link["attempts"] == 0, link
    assert link["expires_at"].endswith("+00:00") and link["started_at"].endswith("+00:00"), link
    return link


def link_of(run):
    return run.ok("sync_status")["link"]


with tempfile.TemporaryDirectory() as home, Server(server, root) as srv:
    srv.sign_up(EMAIL, PASSWORD)
    first = Invoke(invoke, computer(home, "first", srv))
    kit_code = "-".join(first.ok("recovery_kit_begin")["groups"])
    sign_in(first, EMAIL, PASSWORD)
    first.ok("save_task", task("Pay the rent"))
    status = settled(first)
    assert (status["state"], status["error"], status["pending"]) == ("syncing", None, 0), status

    # Codes that are not eight ASCII digits never reach the server.
    for code in ["1234567", "123456789", "1234 678", "12345678 ", "１２３４５６７８", ""]:
        got = first.call("link_approve", {"requestId": "r", "code": code})
        assert got == {"err": "SYNC_LINK_BAD_CODE"}, (code, got)

    second = Invoke(invoke, computer(home, "second", srv))
    second.ok("save_task", task("Water the fern"))
    link = joining(second)
    # The account's computer hears of the request.
    heard = within(25, lambda: first.ok("sync_status") and [
        p for n, p in first.events if n == "sync-link-request" and p.get("request_id") == link["request_id"]])
    assert heard and heard[0]["new_device_name"] and "ended" not in heard[0], first.events
    # A wrong code: the approving side learns of the mismatch, the new computer opens a new request.
    wrong = "%08d" % ((int(link["code"]) + 1) % 10**8)
    answer = first.ok("link_approve", {"requestId": link["request_id"], "code": wrong})
    assert answer["outcome"] == "code_mismatch" and answer["status"]["error"] is None, answer
    fresh = within(20, lambda: (l := link_of(second)) and l["request_id"] != link["request_id"] and l)
    assert fresh and fresh["attempts"] == 1 and len(fresh["code"]) == 8, fresh
    answer = first.ok("link_approve", {"requestId": fresh["request_id"], "code": fresh["code"]})
    assert answer["outcome"] == "approved", answer
    assert list(answer) == ["outcome", "status"], answer
    linked = within(30, lambda: (s := second.ok("sync_status"))["state"] == "syncing" and s)
    assert linked and linked["link"] is None and linked["error"] is None, second.ok("sync_status")
    status = settled(second)
    assert (status["state"], status["error"]) == ("syncing", None), status
    assert sorted(d["this"] for d in status["devices"]) == [False, True], status
    assert "Pay the rent" in titles_of(second), titles_of(second)
    second.ok("save_task", task("Book the dentist"))
    assert settled(second)["pending"] == 0
    assert within(30, lambda: settled(first) and "Book the dentist" in titles_of(first)), titles_of(first)
    assert "Water the fern" in titles_of(first), titles_of(first)

    # Refusing a request that is gone still answers the status.
    refused = first.ok("link_refuse", {"requestId": fresh["request_id"]})
    assert refused["state"] == "syncing", refused

    # With the Recovery Kit code alone.
    # It never turned sync on: linking does, queueing what it held for the first push.
    third_env = computer(home, "third", srv)
    third_log = third_env["ORVANE_INVOKE_LOG"] = home + "/third.log"
    third = Invoke(invoke, third_env)
    third.ok("save_task", task("Feed the cat"))
    sign_in(third, EMAIL, PASSWORD, sync=False)
    assert third.call("link_with_recovery_kit", {"code": "not a kit"}) == {"err": "SYNC_LINK_BAD_KIT"}
    fourth = Invoke(invoke, computer(home, "fourth", srv))
    other_code = "-".join(fourth.ok("recovery_kit_begin")["groups"])
    fourth.close()
    started = time.monotonic()
    assert third.call("link_with_recovery_kit", {"code": other_code}) == {"err": "SYNC_LINK_WRONG_KIT"}
    assert third.call("link_with_recovery_kit", {"code": other_code}) == {"err": "SYNC_LINK_WRONG_KIT"}
    assert time.monotonic() - started >= 1.2  # the second wrong code waited longer than the first
    status = third.ok("link_with_recovery_kit", {"code": kit_code})
    assert (status["state"], status["error"], status["link"]) == ("syncing", None, None), status
    status = settled(third)
    assert (status["state"], status["error"]) == ("syncing", None), status
    assert len(status["devices"]) == 3, status
    assert {"Pay the rent", "Book the dentist"} <= set(titles_of(third)), titles_of(third)
    enabling = [l for l in open(third_log) if "sync enabled" in l or "sync turned on" in l]
    assert len(enabling) == 1 and "sync enabled after linking" in enabling[0], enabling
    assert re.search(r"snapshots\D+[1-9]", enabling[0]), enabling
    assert within(30, lambda: settled(first) and "Feed the cat" in titles_of(first)), titles_of(first)
    for run in (first, second, third):
        run.close()
print("ok")
