#!/usr/bin/env python3
"""Sign-ups of made-up addresses from one network. However many addresses of one /24 sign up
however many addresses, the network is answered and mailed at most `sign_ups_per_network` (here
5) a minute, and another network is not held up. Unproven accounts and spent or expired codes go
once their code's life is over (the clock moved on by the administrator), the tables back to what
the live sign-ups need."""
import sys

from server_fixture import FastConnection, Server

program, root = sys.argv[1], sys.argv[2]
SIGNUP = "/auth/v1/signup?redirect_to=https%3A%2F%2Fexample.org%2Fauth"


def sign_up(srv, address, email):
    conn = FastConnection(srv.host, srv.port, context=srv.tls, timeout=30, source_address=(address, 0))
    try:
        return srv.call("POST", SIGNUP, body={"email": email, "password": "correct horse 1"}, conn=conn)[0]
    finally:
        conn.close()


def mails(srv):
    import os
    return len([n for n in os.listdir(srv.mail) if n.endswith(".eml")])


def rows(srv):
    return srv.admin("SELECT (SELECT count(*) FROM auth_users WHERE confirmed_at IS NULL),"
                     " (SELECT count(*) FROM auth_email_codes)")[0]


with Server(program, root, ["--auth-rate", "100000", "--setting", "sign_ups_per_network=5"]) as srv:
    owner = srv.sign_up("owner@example.org")
    before = mails(srv)
    statuses = [sign_up(srv, f"127.0.40.{1 + n % 10}", f"made-up-{n}@example.org") for n in range(30)]
    assert sorted(statuses) == [200] * 5 + [429] * 25, statuses
    assert mails(srv) - before == 5
    assert sign_up(srv, "127.0.41.1", "someone@example.org") == 200
    assert rows(srv) == "6|7", rows(srv)  # the owner's spent code is one of them

    # Their codes' life passes; the next code mailed takes what it left with it.
    srv.exec_admin("UPDATE auth_email_codes SET expires_at = now() - interval '1 second',"
                   " created_at = now() - interval '2 hours';"
                   " UPDATE auth_users SET created_at = now() - interval '2 hours'")
    assert sign_up(srv, "127.0.42.1", "last@example.org") == 200
    assert rows(srv) == "1|1", rows(srv)
    status, answer = srv.call("POST", "/auth/v1/token?grant_type=password",
                              body={"email": owner.email, "password": "correct horse 1"})
    assert status == 200, answer
print("sign-ups: ok")
