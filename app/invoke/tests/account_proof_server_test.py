#!/usr/bin/env python3
"""A forgotten password chosen anew through orvane-invoke against an orvane-server whose proofs last
three seconds: the mailed recovery code proves the user; a new password chosen after the proof ran
out is refused with a code the page words in the user's language (not the server's English), and
one chosen right after a fresh code is taken and signs in."""
import json
import sys
import tempfile
import time

sys.dont_write_bytecode = True
from invoke_session import Invoke  # noqa: E402
from server_suite import Server  # noqa: E402
from sync_computers import PASSWORD, computer  # noqa: E402

invoke, server, root = sys.argv[1:4]
EMAIL = "ada@example.org"
PROOF_SECONDS = 3


def coded(code):
    return json.dumps({"code": code, "args": {}}, separators=(",", ":"))


def recovered(run):
    assert run.ok("account_send_code", {"email": EMAIL, "kind": "recovery"}) is None
    code = srv.take_code(EMAIL)
    assert run.ok("account_verify_code", {"email": EMAIL, "code": code, "kind": "recovery"}) == \
        {"next": "new_password"}


with tempfile.TemporaryDirectory() as home, \
        Server(server, root, ["--setting", f"proof_seconds={PROOF_SECONDS}"]) as srv:
    srv.sign_up(EMAIL, PASSWORD)
    run = Invoke(invoke, computer(home, "A", srv))
    recovered(run)
    time.sleep(PROOF_SECONDS + 1.5)  # past the proof, which the server judges by its own clock
    late = run.call("account_set_password", {"password": "a new password 9"})
    assert late == {"err": coded("PASSWORD_PROOF_EXPIRED")}, late

    recovered(run)
    assert run.ok("account_set_password", {"password": "a new password 9"}) is None
    assert run.ok("account_sign_out") is None
    assert run.ok("account_sign_in", {"email": EMAIL, "password": "a new password 9"}) == {"next": "signed_in"}
    run.close()
print("ok")
