#!/usr/bin/env python3
"""Linking after things changed, through orvane-invoke against a running orvane-server.
A new Recovery Kit made on the account's first computer is the one that links: a computer given
the new code joins, one given the old code is refused, and a computer that joined with the old
kit before does not bring the old one back. A link that failed three times keeps its reason on
the status until the user asks to sync or link again. A request left open by a quit is withdrawn
when the next run starts linking."""
import os
import sys
import tempfile

sys.dont_write_bytecode = True
from invoke_session import Invoke  # noqa: E402
from server_suite import Server  # noqa: E402
from sync_computers import computer, count, settled, sign_in, task, within  # noqa: E402

invoke, server, root = sys.argv[1:4]
EMAIL, PASSWORD = "ada@example.org", "correct horse 3"


def requests(srv, request_id):
    return count(srv, "orvane_link_requests", f"request_id = '{request_id}'")


with tempfile.TemporaryDirectory() as home, Server(server, root) as srv:
    srv.sign_up(EMAIL, PASSWORD)
    first = Invoke(invoke, computer(home, "first", srv))
    old_code = "-".join(first.ok("recovery_kit_begin")["groups"])
    sign_in(first, EMAIL, PASSWORD).ok("save_task", task("Pay the rent"))
    assert settled(first)["error"] is None

    # A computer that joined with the old kit keeps it in its own vault.
    early = sign_in(Invoke(invoke, computer(home, "early", srv)), EMAIL, PASSWORD)
    status = early.ok("link_with_recovery_kit", {"code": old_code})
    assert (status["state"], status["error"]) == ("syncing", None), status
    assert settled(early)["error"] is None

    kit = first.ok("recovery_kit_begin")
    assert kit["replaced"] is True, kit
    new_code = "-".join(kit["groups"])
    assert settled(first)["error"] is None
    early.ok("save_task", task("Water the fern"))
    for _ in range(2):
        assert settled(early)["error"] is None

    late_env = computer(home, "late", srv)
    late_log = late_env["ORVANE_INVOKE_LOG"] = os.path.join(home, "late.log")
    late = sign_in(Invoke(invoke, late_env), EMAIL, PASSWORD)
    assert late.call("link_with_recovery_kit", {"code": old_code}) == {"err": "SYNC_LINK_WRONG_KIT"}
    # The log says why in words, not only by the code.
    assert within(30, lambda: "the Recovery Kit code doesn't open the account's entry" in open(late_log).read()), \
        open(late_log).read()[-2000:]
    status = late.ok("link_with_recovery_kit", {"code": new_code})
    assert (status["state"], status["error"]) == ("syncing", None), status
    status = settled(late)
    assert (status["state"], status["error"], len(status["devices"])) == ("syncing", None, 3), status
    for run in (early, late):
        run.close()

    # Three wrong codes end the link; its reason stays on show turn after turn.
    env = computer(home, "joining", srv)
    joining = sign_in(Invoke(invoke, env), EMAIL, PASSWORD)
    link = joining.ok("link_start")["link"]
    for attempt in range(3):
        wrong = "%08d" % ((int(link["code"]) + 1) % 10**8)
        answer = first.ok("link_approve", {"requestId": link["request_id"], "code": wrong})
        assert answer["outcome"] == "code_mismatch", answer
        if attempt < 2:
            seen = link["request_id"]
            link = within(30, lambda: (l := joining.ok("sync_status")["link"]) and l["request_id"] != seen and l)
            assert link and link["attempts"] == attempt + 1, joining.ok("sync_status")
    ended = within(30, lambda: (s := joining.ok("sync_status"))["link"] is None and s)
    assert ended and ended["error"] == "SYNC_LINK_FAILED", joining.ok("sync_status")
    # Asked to sync again, it asks for a first code of its own, with no error beside it.
    status = joining.ok("sync_now")
    assert (status["state"], status["error"]) == ("linking", None) and status["link"]["attempts"] == 0, status
    status = joining.ok("link_start")
    assert (status["state"], status["error"]) == ("linking", None) and status["link"], status
    left = status["link"]["request_id"]

    # A quit leaves the request on the server; the next run's start withdraws it.
    joining.close()
    assert requests(srv, left) == 1
    joining = Invoke(invoke, env)
    again = joining.ok("link_start")["link"]["request_id"]
    assert again != left and requests(srv, left) == 0 and requests(srv, again) == 1
    joining.ok("link_cancel")
    assert requests(srv, again) == 0
    joining.close()
    first.close()
print("ok")
