#!/usr/bin/env python3
"""The owner's new computer on a new network gets its code while a stranger on many networks asks
codes for the owner's address. Once he has filled the address's bound over all networks (here 6 a
minute, the sign-up's code among them), a network that was sent no code for the address in the last hour still gets its first
one, under a higher ceiling against floods (here 3 such a minute), and no second; a network that
signed in before is mailed on."""
import os
import sys

from server_fixture import FastConnection, Server

program, root = sys.argv[1], sys.argv[2]
EMAIL = "owner@example.org"
networks = {}


def ask(srv, address):
    if address not in networks:
        networks[address] = FastConnection(srv.host, srv.port, context=srv.tls, timeout=30,
                                           source_address=(address, 0))
    status, answer = srv.call("POST", "/auth/v1/otp", body={"email": EMAIL}, conn=networks[address])
    return status, answer if status == 200 else answer["error_code"]


with Server(program, root, ["--auth-rate", "1000", "--setting", "email_codes_per_address=6",
                            "--setting", "email_codes_flood_per_address=3"]) as srv:
    owner = srv.sign_up(EMAIL)

    # The stranger fills the bound from five networks; a second code to one of them is refused.
    assert [ask(srv, f"127.0.{n}.1")[0] for n in range(1, 6)] == [200] * 5
    assert ask(srv, "127.0.1.2") == (429, "over_email_send_rate_limit")
    for path, _, _ in srv.messages(EMAIL):
        os.remove(path)

    # The owner's new network gets its first code, not a second one, and the code signs in.
    status, asked = ask(srv, "127.0.50.1")
    assert status == 200, asked
    assert ask(srv, "127.0.50.2") == (429, "over_email_send_rate_limit")
    status, session = srv.call("POST", "/auth/v1/verify", conn=networks["127.0.50.1"],
                               body={"type": "email", "email": EMAIL, "token": srv.take_code(EMAIL),
                                     "code_key": asked["code_key"]})
    assert status == 200 and session["user"]["id"] == owner.user_id, (status, session)

    # First codes past the bound stop at the ceiling; the network that signed in goes on.
    assert [ask(srv, f"127.0.{n}.1")[0] for n in range(51, 54)] == [200, 200, 429]
    assert ask(srv, "127.0.0.9")[0] == 200
    for conn in networks.values():
        conn.close()
print("first code: ok")
