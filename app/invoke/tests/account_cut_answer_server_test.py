#!/usr/bin/env python3
"""Account answers the connection cuts off while their body is read, through orvane-invoke against
a running orvane-server behind a stand-in that sends the server's status and the first 5 bytes of a
longer body, then closes: the status decides, as with an answer without a body. A cut-off sign-in
brings no session (ACCOUNT_NO_SESSION), a cut-off sign-up asks for the mailed code, and a cut-off
answer to a password change, to accepting the terms or to a sign-out is the success its status
says; the password change did reach the server."""
import json
import sys
import tempfile

sys.dont_write_bytecode = True
from fault_proxy import FaultProxy  # noqa: E402
from invoke_session import Invoke  # noqa: E402
from server_suite import Server  # noqa: E402
from sync_computers import PASSWORD, computer  # noqa: E402

invoke, server, root = sys.argv[1:4]
EMAIL, OTHER = "ada@example.org", "grace@example.org"


def coded(code):
    return json.dumps({"code": code, "args": {}}, separators=(",", ":"))


with tempfile.TemporaryDirectory() as home, Server(server, root) as srv, FaultProxy(srv) as proxy:
    srv.sign_up(EMAIL, PASSWORD)
    run = Invoke(invoke, computer(home, "data", srv, url=f"https://127.0.0.1:{proxy.port}"))

    proxy.cut("/auth/v1/token")
    cut = run.call("account_sign_in", {"email": EMAIL, "password": PASSWORD})
    assert cut == {"err": coded("ACCOUNT_NO_SESSION")}, cut
    assert run.ok("account_state")["signedIn"] is False
    proxy.cut(None)
    assert run.ok("account_sign_in", {"email": EMAIL, "password": PASSWORD}) == {"next": "signed_in"}

    proxy.cut("/auth/v1/user")
    assert run.ok("account_set_password", {"password": "second password 2"}) is None
    assert run.ok("account_accept_terms", {}) is None
    proxy.cut("/auth/v1/logout")
    assert run.ok("account_sign_out") is None
    assert run.ok("account_state")["signedIn"] is False

    proxy.cut("/auth/v1/signup")
    signup = {"email": OTHER, "password": "grace's own 1", "fullName": "Grace", "country": "GB", "marketing": False}
    assert run.ok("account_sign_up", signup) == {"next": "code"}

    proxy.cut(None)
    assert run.call("account_sign_in", {"email": EMAIL, "password": PASSWORD}) == \
        {"err": coded("SIGN_IN_WRONG_PASSWORD")}
    assert run.ok("account_sign_in", {"email": EMAIL, "password": "second password 2"}) == {"next": "signed_in"}
    run.close()
print("account cut answer: ok")
