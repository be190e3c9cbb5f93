#!/usr/bin/env python3
"""Two computers signed in to a new account at once, sync switched on at one of them only: that one
is the account's first computer every time, whichever sign-in's turn came first. The other, whose
sync was never switched on, claims nothing: the account holds one computer, and the first syncs,
its own the only device. Round after round, each on an account of its own and switching on at A and
at B in turn, so that a race between the sign-ins' turns shows. In the last round the other then
switches sync on too, is linked by the code it shows, and both hold the same rows. A computer the
account is made on needs no switch: it is the first computer, and one signed in after it asks it to
link."""
import os
import sys
import tempfile

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "scenarios"))
from invoke_session import Invoke  # noqa: E402
from server_suite import Server  # noqa: E402
from rows import same_rows  # noqa: E402
from sync_computers import PASSWORD, computer, count, link_by_code, synced, task, titles_of  # noqa: E402

invoke, server, root = sys.argv[1:4]
ROUNDS = 6


def sign_in_at_once(runs, email):
    for run in runs:
        run.send("account_sign_in", {"email": email, "password": PASSWORD})
    for run in runs:
        answer = run.answer()
        assert answer.get("ok") == {"next": "signed_in"}, answer


with tempfile.TemporaryDirectory() as home, Server(server, root) as srv:
    for n in range(ROUNDS):
        email = f"ada{n}@example.org"
        user = srv.sign_up(email, PASSWORD).user_id
        runs = {name: Invoke(invoke, computer(home, f"{name}{n}", srv)) for name in "AB"}
        for name, run in runs.items():
            run.ok("save_task", task(f"made on {name}"))
        first, other = (runs["A"], runs["B"]) if n % 2 == 0 else (runs["B"], runs["A"])
        sign_in_at_once(list(runs.values()), email)
        first.ok("sync_set_enabled", {"enabled": True})
        status = synced(first)
        assert [d["this"] for d in status["devices"]] == [True], (n, status)
        assert count(srv, "orvane_sync_account", f"user_id = '{user}'") == 1, n
        assert count(srv, "orvane_sync_devices", f"user_id = '{user}'") == 1, n
        if n == ROUNDS - 1:
            other.ok("sync_set_enabled", {"enabled": True})
            link_by_code(first, other)
            synced(other)
            synced(first)
            assert titles_of(first) == titles_of(other) == ["made on A", "made on B"], titles_of(first)
            same_rows(runs, ["A", "B"])
        for run in runs.values():
            run.close()

    devices = count(srv, "orvane_sync_devices")
    made, other = (Invoke(invoke, computer(home, name, srv)) for name in ("made", "other"))
    assert made.ok("account_sign_up", {"email": "grace@example.org", "password": PASSWORD, "fullName": "Grace",
                                       "country": "GB", "marketing": False}) == {"next": "code"}
    code = srv.take_code("grace@example.org")
    assert made.ok("account_verify_code", {"email": "grace@example.org", "code": code, "kind": "signup"}) == \
        {"next": "signed_in"}
    assert other.ok("account_sign_in", {"email": "grace@example.org", "password": PASSWORD}) == {"next": "signed_in"}
    status = synced(made)
    assert [d["this"] for d in status["devices"]] == [True], status
    # The account is set up now, so the other asks to be linked by the one it was made on.
    assert other.ok("sync_now")["state"] == "linking"
    assert count(srv, "orvane_sync_devices") == devices + 1
    made.close()
    other.close()
print("ok")
