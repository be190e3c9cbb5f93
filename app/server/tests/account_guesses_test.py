#!/usr/bin/env python3
"""Password guesses at one address are bounded over all networks, not only per network: past the
address's bound (here 12 a window) a password sign-in from any network, even with the right
password, is answered 403 `mailed_code_needed` without the password being checked, an unknown
address the same; the owner still signs in with a mailed code, and once the window passes the
password works again."""
import sys

from server_fixture import FastConnection, Server

program, root = sys.argv[1], sys.argv[2]
PASSWORD = "/auth/v1/token?grant_type=password"
RIGHT = "correct horse 1"

with Server(program, root, ["--auth-rate", "300", "--mail-rate", "20",
                            "--setting", "password_guesses_per_day=5",
                            "--setting", "password_guesses_per_account=12"]) as srv:
    ada = srv.sign_up("ada@example.org", RIGHT)
    networks = {}

    def password(email, secret, network):
        """A password sign-in from 127.0.`network`.1, each network on its own kept connection."""
        if network not in networks:
            networks[network] = FastConnection(srv.host, srv.port, context=srv.tls, timeout=30,
                                               source_address=(f"127.0.{network}.1", 0))
        return srv.call("POST", PASSWORD, body={"email": email, "password": secret}, conn=networks[network])

    for email in (ada.email, "nobody@example.org"):
        # Four networks, each within its own share of five.
        for network in range(1, 5):
            for guess in range(3):
                status, answer = password(email, f"guess {network}-{guess}", network)
                assert status == 400 and answer["error_code"] == "invalid_credentials", (email, status, answer)
        for network, secret in [(5, "one more guess"), (6, RIGHT), (1, RIGHT)]:
            status, answer = password(email, secret, network)
            assert status == 403 and answer["error_code"] == "mailed_code_needed", (email, network, status, answer)

    # The owner is not locked out: a mailed code signs in.
    assert srv.call("POST", "/auth/v1/otp", body={"email": ada.email})[0] == 200
    status, answer = srv.call("POST", "/auth/v1/verify",
                              body={"type": "email", "email": ada.email, "token": srv.take_code(ada.email)})
    assert status == 200 and answer["access_token"], (status, answer)

    srv.exec_admin("UPDATE auth_guess_misses SET at = at - interval '25 hours'")
    status, answer = password(ada.email, RIGHT, 7)
    assert status == 200 and answer["access_token"], (status, answer)
    for conn in networks.values():
        conn.close()

print("account guesses: ok")
