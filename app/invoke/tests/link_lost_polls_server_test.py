#!/usr/bin/env python3
"""A new computer whose reads of its link request fail keeps looking, through orvane-invoke against
a running orvane-server: once the account's computer has answered and waits for its key
confirmation, four reads in a row are answered 503, as by a server too busy for them. Its next read
still comes within that wait, so the approval lands and the new computer links."""
import sys
import tempfile

sys.dont_write_bytecode = True
from fault_proxy import FaultProxy  # noqa: E402
from invoke_session import Invoke  # noqa: E402
from server_suite import Server  # noqa: E402
from sync_computers import computer, sign_in, synced, within  # noqa: E402

invoke, server, root = sys.argv[1:4]
EMAIL = "lin@example.org"

with tempfile.TemporaryDirectory() as home, Server(server, root) as srv, FaultProxy(srv) as proxy:
    srv.sign_up(EMAIL)
    a = Invoke(invoke, computer(home, "A", srv))
    b = Invoke(invoke, computer(home, "B", srv, url=f"https://127.0.0.1:{proxy.port}"))
    sign_in(a, EMAIL)
    synced(a)
    sign_in(b, EMAIL)
    link = b.ok("link_start")["link"]
    heard = within(60, lambda: a.ok("sync_status") and [
        p for n, p in a.events if n == "sync-link-request" and p.get("request_id") == link["request_id"]])
    assert heard, a.events[-5:]
    # Four failed reads of the approver's answer put a growing back-off past its wait; the
    # confirmation must not be put off so.
    proxy.fail_reads(link["request_id"], 4, seen=b"confirming")
    answer = a.ok("link_approve", {"requestId": link["request_id"], "code": link["code"]})
    assert proxy.failed == 4, proxy.failed
    assert answer["outcome"] == "approved", answer
    linked = within(60, lambda: (s := b.ok("sync_status"))["state"] == "syncing" and s)
    assert linked and linked["error"] is None, b.ok("sync_status")
    for run in (a, b):
        run.close()
print("ok")
