#!/usr/bin/env python3
"""A password sign-in through orvane-invoke once the address's wrong passwords from all networks
have passed their bound (here 4 a window): the program is not told the password is wrong, nor
locked out; it has a sign-in code mailed and answers that a code is asked for, which signs the
owner in. The program is on a network of its own, where the account never signed in. Without the
program's own step, the server's refusal is named in the user's language."""
import json
import sys
import tempfile

sys.dont_write_bytecode = True
from invoke_session import Invoke  # noqa: E402
from network_relay import NetworkRelay  # noqa: E402
from server_suite import FastConnection, Server  # noqa: E402
from sync_computers import PASSWORD, computer  # noqa: E402

invoke, server, root = sys.argv[1:4]
EMAIL = "ada@example.org"

with tempfile.TemporaryDirectory() as home, \
        Server(server, root, ["--setting", "password_guesses_per_account=4", "--auth-rate", "300"]) as srv:
    srv.sign_up(EMAIL, PASSWORD)
    # Wrong passwords from four other networks, none of them past its own share.
    for network in range(1, 5):
        conn = FastConnection(srv.host, srv.port, context=srv.tls, timeout=30, source_address=(f"127.0.{network}.1", 0))
        status, _ = srv.call("POST", "/auth/v1/token?grant_type=password",
                             body={"email": EMAIL, "password": f"guess {network}"}, conn=conn)
        assert status == 400, status
        conn.close()
    relay = NetworkRelay(srv, "127.0.6.1")
    run = Invoke(invoke, computer(home, "A", srv, url=relay.url))
    assert run.ok("account_sign_in", {"email": EMAIL, "password": PASSWORD}) == {"next": "code", "kind": "email"}
    code = srv.take_code(EMAIL)
    assert run.ok("account_verify_code", {"email": EMAIL, "code": code, "kind": "email"}) == {"next": "signed_in"}
    assert run.ok("account_state")["signedIn"] is True
    run.close()
    # Deleting the account by password from another new computer meets the same bound, and says to
    # use a code.
    other = NetworkRelay(srv, "127.0.8.1")
    run = Invoke(invoke, computer(home, "B", srv, url=other.url))
    refused = run.call("account_delete", {"confirm": EMAIL, "password": PASSWORD})
    assert refused == {"err": json.dumps({"code": "SIGN_IN_CODE_NEEDED", "args": {}}, separators=(",", ":"))}, refused
    run.close()
    other.close()
    relay.close()

print("account guesses through the program: ok")
