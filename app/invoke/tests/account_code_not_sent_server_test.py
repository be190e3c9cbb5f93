#!/usr/bin/env python3
"""A code the server will not mail for too many requests is named as such through orvane-invoke.
A stranger on two networks of his own fills the address's bound of codes over all networks (here
3 a minute, the sign-up's among them); the program, on a network of its own, still has its first
code of the hour mailed, and asking again is answered in the user's terms: the code could not be
sent, and a computer or network that signed in before still signs in."""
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
        Server(server, root, ["--setting", "email_codes_per_address=3", "--setting", "email_codes_flood_per_address=1",
                              "--auth-rate", "300"]) as srv:
    srv.sign_up(EMAIL, PASSWORD)
    for network in (1, 2):
        conn = FastConnection(srv.host, srv.port, context=srv.tls, timeout=30, source_address=(f"127.0.{network}.1", 0))
        status, _ = srv.call("POST", "/auth/v1/otp", body={"email": EMAIL}, conn=conn)
        assert status == 200, status
        conn.close()
    relay = NetworkRelay(srv, "127.0.6.1")
    run = Invoke(invoke, computer(home, "A", srv, url=relay.url))
    assert run.ok("account_send_code", {"email": EMAIL, "kind": "email"}) is None
    refused = run.call("account_send_code", {"email": EMAIL, "kind": "email"})
    assert refused == {"err": json.dumps({"code": "SIGN_IN_CODE_NOT_SENT", "args": {}}, separators=(",", ":"))}, refused
    run.close()
    relay.close()

print("a code not sent, through the program: ok")
