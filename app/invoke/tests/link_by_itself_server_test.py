#!/usr/bin/env python3
"""A computer that must be linked asks for its link code by itself, through orvane-invoke against a
running orvane-server: signed in with sync on, its turns alone bring the eight-digit code to its
status, without "Link now"; the account's computer hears of the request and the code links it.
A request still pending is announced again on the account's computer after it signs out and in.
With the server gone, the waiting computer says that polling its request failed."""
import os
import sys
import tempfile

sys.dont_write_bytecode = True
from invoke_session import Invoke  # noqa: E402
from server_suite import Server  # noqa: E402
from sync_computers import computer, settled, sign_in, task, titles_of, within  # noqa: E402

invoke, server, root = sys.argv[1:4]
EMAIL, PASSWORD = "grace@example.org", "correct horse 2"


def code_by_itself(run):
    """Sync turns on a computer that must be linked until its status shows a code; the link record."""
    def shown():
        link = run.ok("sync_now")["link"] or run.ok("sync_status")["link"]
        return link
    link = within(90, shown)
    assert link and len(link["code"]) == 8 and link["code"].isdigit(), run.ok("sync_status")
    assert run.ok("sync_status")["state"] == "linking", run.ok("sync_status")
    return link


def announced(run, request_id):
    """The new-request events the computer sent for the request so far."""
    return [p for n, p in run.events if n == "sync-link-request" and p.get("request_id") == request_id
            and "ended" not in p]


with tempfile.TemporaryDirectory() as home, Server(server, root) as srv:
    srv.sign_up(EMAIL, PASSWORD)
    srv.keep_port()
    first = Invoke(invoke, computer(home, "first", srv))
    sign_in(first, EMAIL, PASSWORD)
    first.ok("save_task", task("Pay the rent"))
    status = settled(first)
    assert (status["state"], status["error"], status["pending"]) == ("syncing", None, 0), status

    second = Invoke(invoke, computer(home, "second", srv))
    sign_in(second, EMAIL, PASSWORD)
    link = code_by_itself(second)
    assert within(45, lambda: first.ok("sync_status") and announced(first, link["request_id"])), first.events[-5:]
    answer = first.ok("link_approve", {"requestId": link["request_id"], "code": link["code"]})
    assert answer["outcome"] == "approved", answer
    linked = within(60, lambda: (s := second.ok("sync_now"))["state"] == "syncing" and s["error"] is None and s)
    assert linked, second.ok("sync_status")
    assert within(60, lambda: settled(second) and "Pay the rent" in titles_of(second)), titles_of(second)

    # A third computer's request, announced once; after the first signs out and in, once more.
    third_log = os.path.join(home, "third.log")
    third = Invoke(invoke, dict(computer(home, "third", srv), ORVANE_INVOKE_LOG=third_log))
    sign_in(third, EMAIL, PASSWORD)
    pending = code_by_itself(third)
    assert within(45, lambda: first.ok("sync_status") and announced(first, pending["request_id"])), first.events[-5:]
    assert len(announced(first, pending["request_id"])) == 1, first.events[-5:]
    assert first.ok("account_sign_out") is None
    sign_in(first, EMAIL, PASSWORD)
    settled(first)
    again = within(60, lambda: first.ok("sync_status") and len(announced(first, pending["request_id"])) == 2)
    assert again, [p for n, p in first.events if n == "sync-link-request"]

    srv.kill_server()
    said = within(60, lambda: os.path.exists(third_log) and "polling the link request failed" in open(third_log).read())
    assert said, open(third_log).read()[-3000:]
    srv.start()
    for run in (first, second, third):
        run.close()
print("ok")
