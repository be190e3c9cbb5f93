#!/usr/bin/env python3
"""What a sign-in must prove, on orvane-server: a new password and deleting the account take a
password or a mailed code shown moments ago (here 3 s), which a renewal never makes newer; and an
address may be given only so many wrong mailed codes, and apart from them wrong passwords, in a
day (25 each), across all its codes and callers, an unknown address the same, until the window
passes. Reaching one budget leaves the other way to sign in open to the owner."""
import sys
import time

from server_fixture import Server

program, root = sys.argv[1], sys.argv[2]
PASSWORD = "/auth/v1/token?grant_type=password"
REFRESH = "/auth/v1/token?grant_type=refresh_token"
BUDGET = 25


def password(srv, email, secret):
    return srv.call("POST", PASSWORD, body={"email": email, "password": secret})


def mailed_code(srv, email):
    assert srv.call("POST", "/auth/v1/otp", body={"email": email})[0] == 200
    return srv.take_code(email)


def verify(srv, email, code):
    return srv.call("POST", "/auth/v1/verify", body={"type": "email", "email": email, "token": code})


def wrong(code):
    return f"{(int(code) + 1) % 1000000:06d}"


def window_passes(srv):
    srv.exec_admin("UPDATE auth_guess_misses SET at = at - interval '25 hours'")


with Server(program, root, ["--auth-rate", "300", "--mail-rate", "20", "--setting", "proof_seconds=3"]) as srv:
    ada = srv.sign_up("ada@example.org", "first password 1")

    # A renewed sign-in keeps the time of its proof; once that is old, it changes nothing.
    status, signed = password(srv, ada.email, "first password 1")
    assert status == 200, signed
    status, renewed = srv.call("POST", REFRESH, body={"refresh_token": signed["refresh_token"]})
    assert status == 200, renewed
    time.sleep(5)
    status, renewed_again = srv.call("POST", REFRESH, body={"refresh_token": renewed["refresh_token"]})
    assert status == 200, renewed_again
    for token in (signed["access_token"], renewed["access_token"], renewed_again["access_token"]):
        status, answer = srv.call("PUT", "/auth/v1/user", token, body={"password": "taken over 1"})
        assert status == 401 and answer["error_code"] == "reauthentication_needed", (status, answer)
        status, answer = srv.call("POST", "/functions/v1/delete-account", token, body={"confirm": ada.email})
        assert status == 401 and answer["message"] == "sign in again to delete the account", (status, answer)
    assert password(srv, ada.email, "taken over 1")[0] == 400
    # A fresh proof, by password or by a mailed code, does both.
    status, fresh = password(srv, ada.email, "first password 1")
    status, answer = srv.call("PUT", "/auth/v1/user", fresh["access_token"], body={"password": "second password 2"})
    assert status == 200, answer
    assert password(srv, ada.email, "second password 2")[0] == 200

    # Wrong codes: 25 a day for the address, whichever code they were meant for.
    code = mailed_code(srv, ada.email)
    for guess in range(BUDGET):
        if guess == 10:
            code = mailed_code(srv, ada.email)  # a new code does not give the budget back
        status, answer = verify(srv, ada.email, wrong(code))
        assert status == 403 and answer["error_code"] == "otp_expired", (guess, status, answer)
    code = mailed_code(srv, ada.email)
    for guess in (wrong(code), code):
        status, answer = verify(srv, ada.email, guess)
        assert status == 429 and answer["error_code"] == "over_guess_limit", (status, answer)
        assert "Too many wrong codes for this address" in answer["msg"], answer
    # The owner still signs in with the password.
    assert password(srv, ada.email, "second password 2")[0] == 200
    window_passes(srv)
    status, answer = verify(srv, ada.email, code)
    assert status == 200 and answer["user"]["id"] == ada.user_id, (status, answer)

    # Wrong passwords: their own 25 a day; a mailed code still signs the owner in.
    for guess in range(BUDGET):
        assert password(srv, ada.email, f"guess number {guess}")[0] == 400
    for guess in ("one more guess", "second password 2"):
        status, answer = password(srv, ada.email, guess)
        assert status == 429 and answer["error_code"] == "over_guess_limit", (status, answer)
        assert "Too many wrong passwords for this address" in answer["msg"], answer
    status, answer = verify(srv, ada.email, mailed_code(srv, ada.email))
    assert status == 200, (status, answer)
    window_passes(srv)
    assert password(srv, ada.email, "second password 2")[0] == 200

    # An address no one has answers the same, so the refusal tells nothing of who is registered.
    for guess in range(BUDGET):
        assert verify(srv, "nobody@example.org", f"{guess:06d}")[0] == 403
        assert password(srv, "nobody@example.org", f"guess number {guess}")[0] == 400
    assert verify(srv, "nobody@example.org", "123456")[1]["error_code"] == "over_guess_limit"
    assert password(srv, "nobody@example.org", "any password")[1]["error_code"] == "over_guess_limit"

    # Guesses at one address leave another's budget alone.
    bob = srv.sign_up("bob@example.org", "bob's password 1")
    assert password(srv, bob.email, "bob's password 1")[0] == 200
print("proofs: ok")
