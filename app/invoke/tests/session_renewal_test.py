#!/usr/bin/env python3
"""A computer signed in and syncing, through a stand-in in front of a running orvane-server, has its
session renewed at every start. The program is killed (SIGKILL) at each step of a renewal: before
the request reaches the server, after the server has spent the old refresh token and before its
answer arrives, and once the answer is lost with the program still running. Each next start is
still signed in and syncs. A spent token shown again without the key of its renewal still ends the
sign-in everywhere. A renewal that got no answer says why in the log."""
import os
import re
import sys
import tempfile

sys.dont_write_bytecode = True
from invoke_session import Invoke  # noqa: E402
from server_suite import Server  # noqa: E402
from fault_proxy import FaultProxy  # noqa: E402
from sync_computers import PASSWORD, computer, settled, sign_in, synced, task, within  # noqa: E402

invoke, server, root = sys.argv[1:4]
EMAIL = "ada@example.org"
TOKEN = "/auth/v1/token"


def renewals(srv):
    """How many renewals the server has done, over every sign-in."""
    return int(srv.admin("SELECT coalesce(sum(renewals), 0) FROM auth_sign_ins")[0])


def starts_signed_in(env):
    """A new start syncs without anyone signing in."""
    run = Invoke(invoke, env)
    synced(run)
    run.close()


with tempfile.TemporaryDirectory() as home, Server(server, root) as srv, FaultProxy(srv) as proxy:
    srv.sign_up(EMAIL, PASSWORD)
    env = computer(home, "data", srv, url=f"https://127.0.0.1:{proxy.port}")
    log = os.path.join(home, "renewal.log")
    env["ORVANE_INVOKE_LOG"] = log
    run = Invoke(invoke, env)
    sign_in(run, EMAIL, sync=False)
    run.ok("save_task", task("Buy milk"))
    run.ok("sync_set_enabled", {"enabled": True})
    run.close()
    starts_signed_in(env)

    # (how the renewal ends, whether the program is killed)
    for how, killed in [(False, True), ("lost", True), ("lost", False), (True, True)]:
        rows = renewals(srv)
        arrived = proxy.hold(TOKEN)
        run = Invoke(invoke, env)
        run.send("sync_now")
        assert arrived.wait(60), (how, killed)
        if killed:
            run.p.kill()
            run.p.wait()
        proxy.release(answer=how)
        # Once the server has had the request, its rotation is done before the next start.
        if how:
            assert within(30, lambda: renewals(srv) > rows), (how, killed)
        if not killed:
            run.answer()
            run.close()
            failed = [line for line in open(log) if "the sign-in couldn't be renewed" in line]
            assert failed, how
            why = re.sub(r"[:=\s\"]|error", "", failed[-1].split("renewed", 1)[1])
            assert why, failed[-1]
        starts_signed_in(env)

    # The token shown again without its key is a stolen one: the whole sign-in ends.
    stored = os.path.join(env["XDG_CONFIG_HOME"], "com.orvane.todo", "credentials", "account-refresh-token")
    with open(stored, encoding="utf-8") as f:
        old = f.read().strip()
    run = Invoke(invoke, env)
    assert settled(run)["error"] is None
    run.close()
    status, answer = srv.call("POST", TOKEN + "?grant_type=refresh_token", body={"refresh_token": old})
    assert status == 400, answer
    run = Invoke(invoke, env)
    assert settled(run)["state"] == "signed_out"
    run.close()
