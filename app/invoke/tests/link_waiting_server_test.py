#!/usr/bin/env python3
"""A computer waiting to be linked keeps asking for its code by itself, through orvane-invoke
against a running orvane-server, with the account's computer on the other side. Signed out and in
while it waits, it shows a new code at once and its old request is withdrawn. When its request
expires it says so, keeping the code it had; the next sync brings a new one, with no error beside
it. A SPAKE2 message of the wrong size is refused as malformed by the exchange on either side: the
approving computer answers SYNC_MALFORMED, and the new computer fails the attempt and shows a new
code. After a cancel, the next sync brings a first code again; three wrong codes in a row end the
link: its failure stays on show, and the turns that follow open no fourth request until the user
asks to sync again, when the right code links it."""
import base64
import os
import sys
import tempfile
import time

sys.dont_write_bytecode = True
from invoke_session import Invoke  # noqa: E402
from server_suite import Server  # noqa: E402
from sync_computers import count, computer, settled, sign_in, task, within  # noqa: E402

invoke, server, root = sys.argv[1:4]
EMAIL, PASSWORD = "grace@example.org", "correct horse 2"


def status_of(run):
    return run.ok("sync_status")


def new_code(run, before, turns=False):
    """The status once it shows a code of another request than `before` (sync_now turns when asked
    for, else only reads); it must show no error beside it."""
    def shown():
        s = run.ok("sync_now") if turns else status_of(run)
        return s["link"] and s["link"]["request_id"] != before and s
    s = within(90, shown)
    assert s, status_of(run)
    assert (s["state"], s["error"]) == ("linking", None), s
    assert len(s["link"]["code"]) == 8 and s["link"]["code"].isdigit(), s
    return s["link"]


def wrong(code):
    return "%08d" % ((int(code) + 1) % 10**8)


def pending(srv):
    return count(srv, "orvane_link_requests", "status IN ('pending', 'confirming', 'confirmed')")


with tempfile.TemporaryDirectory() as home, Server(server, root) as srv:
    srv.sign_up(EMAIL, PASSWORD)
    first_log = os.path.join(home, "first.log")
    first = Invoke(invoke, dict(computer(home, "first", srv), ORVANE_INVOKE_LOG=first_log))
    sign_in(first, EMAIL, PASSWORD)
    first.ok("save_task", task("Pay the rent"))
    status = settled(first)
    assert (status["state"], status["error"], status["pending"]) == ("syncing", None, 0), status

    log = os.path.join(home, "second.log")
    second = Invoke(invoke, dict(computer(home, "second", srv), ORVANE_INVOKE_LOG=log))
    sign_in(second, EMAIL, PASSWORD)
    asked = new_code(second, None, turns=True)
    assert asked["attempts"] == 0, asked

    # Signed out and in while waiting: a new code, and the request of the earlier sign-in withdrawn.
    assert second.ok("account_sign_out") is None
    sign_in(second, EMAIL, PASSWORD)
    again = new_code(second, asked["request_id"], turns=True)
    assert again["attempts"] == 0, again
    assert within(30, lambda: count(srv, "orvane_link_requests", f"request_id = '{asked['request_id']}'") == 0)

    # The request expires by the server's clock: the status says so and keeps the code it showed.
    srv.admin("SET session_replication_role = replica; UPDATE orvane_link_requests "
              f"SET expires_at = now() - interval '1 second' WHERE request_id = '{again['request_id']}'")
    ended = within(60, lambda: (s := status_of(second))["error"] == "SYNC_LINK_EXPIRED" and s)
    assert ended and ended["state"] == "linking" and ended["link"]["request_id"] == again["request_id"], \
        status_of(second)
    # The next sync asks for a new code.
    fresh = new_code(second, again["request_id"], turns=True)
    assert fresh["attempts"] == 0, fresh

    # A message A of the wrong size: the approving side's exchange refuses it.
    short = base64.b64encode(bytes(31)).decode()
    srv.admin("SET session_replication_role = replica; UPDATE orvane_link_requests "
              f"SET pake_msg_a = '{short}' WHERE request_id = '{fresh['request_id']}'")
    got = first.call("link_approve", {"requestId": fresh["request_id"], "code": fresh["code"]})
    assert got == {"err": "SYNC_MALFORMED"}, got
    why = [line for line in open(first_log) if "a link request wasn't approved" in line]
    assert why and "pake_msg_a: " in why[-1], why

    # The other side's message B of the wrong size: the attempt fails as malformed, a new code follows.
    srv.admin(f"UPDATE orvane_link_requests SET status = 'confirming', pake_msg_b = '{short}', "
              f"kem_ct = 'AAAA', sealer_device_id = 'another' WHERE request_id = '{fresh['request_id']}'")
    retried = new_code(second, fresh["request_id"])
    assert retried["attempts"] == 1, retried
    failed = [line for line in open(log) if "a link attempt failed" in line]
    assert failed and "pake_msg_b malformed" in failed[-1], failed

    # Cancelled, and asked for again: a first code. Three wrong codes then end the link.
    second.ok("link_cancel")
    link = new_code(second, retried["request_id"], turns=True)
    assert link["attempts"] == 0, link
    for attempt in (1, 2):
        answer = first.ok("link_approve", {"requestId": link["request_id"], "code": wrong(link["code"])})
        assert answer["outcome"] == "code_mismatch", answer
        link = new_code(second, link["request_id"])
        assert link["attempts"] == attempt, link
    answer = first.ok("link_approve", {"requestId": link["request_id"], "code": wrong(link["code"])})
    assert answer["outcome"] == "code_mismatch", answer
    gave_up = within(60, lambda: (s := status_of(second))["error"] == "SYNC_LINK_FAILED" and s)
    assert gave_up and (gave_up["state"], gave_up["link"]) == ("error", None), status_of(second)
    # No fourth request: a change made here brings a turn of its own, which opens none, nor do
    # the rounds of the computer's link thread (one a second) in the seconds after, and the
    # reason stays for the user to read.
    turns = sum("sync cycle failed" in line for line in open(log))
    second.ok("save_task", task("Water the fern"))
    assert within(60, lambda: sum("sync cycle failed" in line for line in open(log)) > turns)
    end = time.monotonic() + 6
    while time.monotonic() < end:
        s = status_of(second)
        assert (s["state"], s["error"], s["link"]) == ("error", "SYNC_LINK_FAILED", None), s
        assert pending(srv) == 0, srv.admin("SELECT request_id, status FROM orvane_link_requests")
        time.sleep(0.2)
    # Asked for again, a first code; the right one links.
    link = new_code(second, None, turns=True)
    assert link["attempts"] == 0, link
    assert first.ok("link_approve", {"requestId": link["request_id"], "code": link["code"]})["outcome"] == "approved"
    linked = within(60, lambda: (s := second.ok("sync_now"))["state"] == "syncing" and s["error"] is None and s)
    assert linked, status_of(second)
    for run in (first, second):
        run.close()
print("ok")
