#!/usr/bin/env python3
"""A stranger keeps no owner out. He fills the address's bound of wrong passwords over all networks
(here 12) and floods it with requests for codes from networks of his own; meanwhile the owner's new
computer on a fresh network gets a code mailed and signs in, a computer on a network that signed in
to the account before has its password checked, and so has a computer showing a refresh token the
account gave it; the stranger's guesses stay bounded by his networks' shares. Codes are mailed per
address and asking network, under a higher bound per address over all networks that a network that
signed in before passes, and so does a network's first code of the hour. A co-tenant of the owner's network guessing without a key neither spends
the code the owner holds the key of nor closes the network to the owner's codes, never reaches a
code asked for with a key, and is told what he spent."""
import sys

from server_fixture import FastConnection, Server

program, root = sys.argv[1], sys.argv[2]
PASSWORD = "/auth/v1/token?grant_type=password"
RIGHT = "the owner's password 1"
networks = {}


def at(srv, address):
    """A kept connection from `address`."""
    if address not in networks:
        networks[address] = FastConnection(srv.host, srv.port, context=srv.tls, timeout=30,
                                           source_address=(address, 0))
    return networks[address]


def password(srv, address, email, secret, **more):
    return srv.call("POST", PASSWORD, body={"email": email, "password": secret, **more}, conn=at(srv, address))


def ask(srv, address, route, email, key=None):
    body = {"email": email} if key is None else {"email": email, "code_key": key}
    return srv.call("POST", route, body=body, conn=at(srv, address))


def verify(srv, address, kind, email, code, key=None):
    body = {"type": kind, "email": email, "token": code}
    if key is not None:
        body["code_key"] = key
    return srv.call("POST", "/auth/v1/verify", body=body, conn=at(srv, address))


def wrong(code, n=1):
    return f"{(int(code) + n) % 1000000:06d}"


with Server(program, root, ["--auth-rate", "1000", "--setting", "password_guesses_per_day=5",
                            "--setting", "password_guesses_per_account=12",
                            "--setting", "email_codes_per_address=40", "--setting", "code_guesses_per_day=10"]) as srv:
    owner = srv.sign_up("owner@example.org", RIGHT)
    # The owner's laptop signed in at home once, as a computer of the account.
    laptop = password(srv, "127.0.5.1", owner.email, RIGHT)[1]
    assert srv.write_device_row(laptop["access_token"], owner.user_id, "laptop") == 201

    # The stranger spends the bound over all networks from four /24s of his own.
    for network in range(1, 5):
        for guess in range(3):
            status, answer = password(srv, f"127.0.{network}.1", owner.email, f"guess {network}-{guess}")
            assert (status, answer["error_code"]) == (400, "invalid_credentials"), (status, answer)
    # And asks sign-in and recovery codes for the address from each, past his networks' shares.
    for network in range(1, 5):
        for route in ("/auth/v1/otp", "/auth/v1/recover"):
            statuses = [ask(srv, f"127.0.{network}.{n + 2}", route, owner.email)[0] for n in range(4)]
            assert statuses == [200, 200, 200, 429], (network, route, statuses)
    for address in ("127.0.1.9", "127.0.7.1"):
        status, answer = password(srv, address, owner.email, "one more guess")
        assert (status, answer["error_code"]) == (403, "mailed_code_needed"), (address, status, answer)

    # The owner's new computer on a fresh network: the password is not checked, a code is mailed.
    status, answer = password(srv, "127.0.6.1", owner.email, RIGHT)
    assert (status, answer["error_code"]) == (403, "mailed_code_needed"), (status, answer)
    srv.take_code(owner.email)
    status, asked = ask(srv, "127.0.6.1", "/auth/v1/otp", owner.email)
    assert status == 200, asked
    status, session = verify(srv, "127.0.6.1", "email", owner.email, srv.take_code(owner.email), asked["code_key"])
    assert status == 200 and session["user"]["id"] == owner.user_id, (status, session)

    # From a network that signed in before, and as a computer showing what an earlier sign-in gave
    # it, the password is checked: right, it signs in; wrong, it is refused.
    for address, more in [("127.0.5.9", {}), ("127.0.8.1", {"refresh_token": laptop["refresh_token"]})]:
        status, answer = password(srv, address, owner.email, "a wrong one", **more)
        assert (status, answer["error_code"]) == (400, "invalid_credentials"), (address, status, answer)
        status, answer = password(srv, address, owner.email, RIGHT, **more)
        assert status == 200 and answer["user"]["id"] == owner.user_id, (address, status, answer)
    # Another account's token, a made-up one, or one of another type, empty or null proves nothing.
    other = srv.sign_up("other@example.org", "another password 1")
    for token in (other.refresh, "made up", "", 12345, ["x"], None):
        status, answer = password(srv, "127.0.9.1", owner.email, RIGHT, refresh_token=token)
        assert (status, answer["error_code"]) == (403, "mailed_code_needed"), (token, status, answer)

    # A stranger sharing a network that signed in before still has only that network's share.
    statuses = [password(srv, "127.0.5.77", owner.email, f"co-tenant {n}")[0] for n in range(6)]
    assert statuses == [400, 400, 400, 400, 429, 429], statuses  # one of its five was spent above

    # Past the bound per address over all networks, a network is mailed only its first code of the
    # hour, and a network that signed in before is mailed on.
    statuses = [ask(srv, f"127.0.{network}.1", "/auth/v1/otp", owner.email)[0] for network in range(10, 50)]
    assert statuses == [200] * 40, statuses
    status, answer = ask(srv, "127.0.41.2", "/auth/v1/otp", owner.email)
    assert (status, answer["error_code"]) == (429, "over_email_send_rate_limit"), (status, answer)
    status, asked = ask(srv, "127.0.5.9", "/auth/v1/otp", owner.email)
    assert status == 200, asked
    status, session = verify(srv, "127.0.5.9", "email", owner.email, srv.take_code(owner.email), asked["code_key"])
    assert status == 200, (status, session)

    # A co-tenant of the owner's network guesses without a key at the code the owner asked for.
    ada = srv.sign_up("ada@example.org", RIGHT)
    status, asked = ask(srv, "127.0.0.1", "/auth/v1/otp", ada.email)
    code = srv.take_code(ada.email)
    for n in range(1, 11):
        status, answer = verify(srv, "127.0.0.77", "email", ada.email, wrong(code, n))
        assert (status, answer["error_code"]) == (403, "otp_expired"), (n, status, answer)
    status, answer = verify(srv, "127.0.0.77", "email", ada.email, wrong(code, 11))
    assert (status, answer["error_code"]) == (429, "over_guess_limit"), (status, answer)
    assert answer["msg"].startswith("Too many wrong codes sent without their key for this address from your "
                                    "network. Try again in 24 hours"), answer
    # The owner's code is whole, and the owner's network still takes codes with their key.
    status, session = verify(srv, "127.0.0.1", "email", ada.email, code, asked["code_key"])
    assert status == 200, (status, session)
    for kind, route in [("recovery", "/auth/v1/recover"), ("email", "/auth/v1/otp")]:
        status, asked = ask(srv, "127.0.0.1", route, ada.email)
        code = srv.take_code(ada.email)
        assert verify(srv, "127.0.0.1", kind, ada.email, wrong(code), asked["code_key"])[0] == 403
        assert verify(srv, "127.0.0.1", kind, ada.email, code, asked["code_key"])[0] == 200, kind

    # A code asked for with a key of the asker's own is never taken without it, right or not.
    srv.exec_admin("DELETE FROM auth_guess_misses")
    status, asked = ask(srv, "127.0.0.1", "/auth/v1/otp", ada.email, key="a key this computer chose itself")
    assert status == 200 and asked["code_key"] == "a key this computer chose itself", asked
    code = srv.take_code(ada.email)
    status, answer = verify(srv, "127.0.0.77", "email", ada.email, code)
    assert (status, answer.get("error_code")) == (403, "otp_expired"), (status, answer)
    assert verify(srv, "127.0.0.1", "email", ada.email, code, asked["code_key"])[0] == 200

    # Guessing with keys, the refusal names the network's budget; past the bound over all networks
    # it names that.
    srv.exec_admin("DELETE FROM auth_guess_misses")
    for n in range(2):
        status, asked = ask(srv, "127.0.0.1", "/auth/v1/recover", ada.email)
        code = srv.take_code(ada.email)
        for m in range(1, 6):
            assert verify(srv, "127.0.0.1", "recovery", ada.email, wrong(code, m), asked["code_key"])[0] == 403
    status, answer = verify(srv, "127.0.0.1", "recovery", ada.email, code, asked["code_key"])
    assert status == 429 and answer["msg"].startswith("Too many wrong codes for this address from your network."), answer
    srv.exec_admin("DELETE FROM auth_guess_misses; INSERT INTO auth_guess_misses (email, method)"
                   " SELECT 'ada@example.org', 'code-account' FROM generate_series(1, 100);"
                   " INSERT INTO auth_guess_misses (email, method)"
                   " SELECT 'ada@example.org 127.0.0.0/24', 'code-group' FROM generate_series(1, 3)")
    status, answer = verify(srv, "127.0.0.1", "recovery", ada.email, code, asked["code_key"])
    assert status == 429 and answer["msg"].startswith("Too many wrong codes for this address from many networks."), answer
    for conn in networks.values():
        conn.close()

print("owner way in: ok")
