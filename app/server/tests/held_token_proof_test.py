#!/usr/bin/env python3
"""What a refresh token shown beside a password proves, once strangers spent the address's bound
of wrong passwords over all networks (here 12). Only a sign-in bound to a computer of the account
that is still live proves anything: a computer the owner removed proves nothing with its token,
nor does a sign-in bound to no computer (a password sign-in sent with a computer's token is that
computer's), nor one bound to a computer that a sign-in made with no proof of a computer of the
account, where the account's first computer and those its computers list for the ones they link
have it (a linked computer's own sign-in proves it by signing with that row's key: naming the row
proves nothing); the guesses one token opens are that token's, one
network's share (here 5) in all, from however many networks they come, also once a new password
ended its sign-in; a thief's ended sign-ins, bound to no computer or to one he made up, open
nothing, and his wrong guesses leave the owner's laptop its way in; and a new password leaves the
networks the sign-ins it ends signed in from no way past the bound, only the network of the
sign-in that set it."""
import sys

from cryptography.hazmat.primitives.asymmetric.ed25519 import Ed25519PrivateKey

from server_fixture import FastConnection, Server, computer_proof, public_key_text

program, root = sys.argv[1], sys.argv[2]
PASSWORD = "/auth/v1/token?grant_type=password"
RIGHT = "the owner's password 1"
NEW = "the owner's new password 2"
networks = {}


def at(srv, address):
    if address not in networks:
        networks[address] = FastConnection(srv.host, srv.port, context=srv.tls, timeout=30,
                                           source_address=(address, 0))
    return networks[address]


def password(srv, address, secret, **more):
    return srv.call("POST", PASSWORD, body={"email": "owner@example.org", "password": secret, **more},
                    conn=at(srv, address))


def refused(answer):
    status, body = answer
    return status, body.get("error_code")


with Server(program, root, ["--auth-rate", "1000", "--setting", "password_guesses_per_day=5",
                            "--setting", "password_guesses_per_account=12", "--setting", "proof_seconds=600"]) as srv:
    owner = srv.sign_up("owner@example.org", RIGHT)
    laptop = password(srv, "127.0.5.1", RIGHT)[1]
    desktop = password(srv, "127.0.6.1", RIGHT)[1]
    assert srv.write_device_row(laptop["access_token"], owner.user_id, "laptop") == 201
    # The laptop lists the desktop it links, which then names its row as itself.
    assert srv.write_device_row(laptop["access_token"], owner.user_id, "desktop") == 201
    assert srv.write_device_row(desktop["access_token"], owner.user_id, "desktop") == 201
    assert srv.revoke_device(laptop["access_token"], "desktop") == 204
    # A thief with the password signs in again and again from one address: three sign-ins bound to
    # no computer, three bound to one he registered.
    thief = [password(srv, "127.0.40.1", RIGHT)[1] for _ in range(6)]
    for n, signed_in in enumerate(thief[3:]):
        assert srv.write_device_row(signed_in["access_token"], owner.user_id, "thief") == 201, n

    # Strangers spend the bound over all networks.
    for network in range(1, 5):
        for guess in range(3):
            assert refused(password(srv, f"127.0.{network}.1", f"guess {network}-{guess}")) == \
                (400, "invalid_credentials")

    # The removed computer's token opens nothing; the laptop's does.
    assert refused(password(srv, "127.0.20.1", RIGHT, refresh_token=desktop["refresh_token"])) == \
        (403, "mailed_code_needed")
    status, answer = password(srv, "127.0.20.1", RIGHT, refresh_token=laptop["refresh_token"])
    assert status == 200, answer
    laptop_again = answer  # the laptop's too: it was sent with the laptop's token
    assert refused(password(srv, "127.0.41.1", RIGHT, refresh_token=thief[0]["refresh_token"])) == \
        (403, "mailed_code_needed")

    # One token's wrong guesses from four fresh networks: five in all, then the right one waits too.
    token = {"refresh_token": laptop_again["refresh_token"]}
    statuses = [password(srv, f"127.0.{21 + n % 4}.1", f"wrong {n}", **token)[0] for n in range(8)]
    assert statuses == [400] * 5 + [429] * 3, statuses
    assert refused(password(srv, "127.0.25.1", RIGHT, **token)) == (429, "over_guess_limit")

    # The owner sets a new password from a sign-in made with a mailed code on a network of its own.
    status, asked = srv.call("POST", "/auth/v1/otp", body={"email": owner.email}, conn=at(srv, "127.0.30.1"))
    assert status == 200, asked
    status, session = srv.call("POST", "/auth/v1/verify", conn=at(srv, "127.0.30.1"),
                               body={"type": "email", "email": owner.email, "token": srv.take_code(owner.email),
                                     "code_key": asked["code_key"]})
    assert status == 200, session
    status, answer = srv.call("PUT", "/auth/v1/user", session["access_token"], body={"password": NEW})
    assert status == 200, answer

    # The networks of the sign-ins it ended are strangers now; its own is not. A computer whose
    # sign-in it ended still has its password checked, within what its token has left.
    for address in ("127.0.5.9", "127.0.20.9"):
        assert refused(password(srv, address, NEW)) == (403, "mailed_code_needed"), address
    assert refused(password(srv, "127.0.31.1", NEW, **token)) == (429, "over_guess_limit")
    status, laptop_now = password(srv, "127.0.31.1", NEW, refresh_token=laptop["refresh_token"])
    assert status == 200, laptop_now
    status, answer = password(srv, "127.0.30.9", NEW)
    assert status == 200, answer
    assert refused(password(srv, "127.0.32.1", NEW, refresh_token=answer["refresh_token"])) == \
        (403, "mailed_code_needed")  # bound to no computer yet
    # A computer it makes itself proves nothing; one the laptop lists for it does.
    assert srv.write_device_row(answer["access_token"], owner.user_id, "made-up") == 201
    assert refused(password(srv, "127.0.32.1", NEW, refresh_token=answer["refresh_token"])) == \
        (403, "mailed_code_needed")
    # The phone's sign-in naming that row proves nothing; signing it with the row's key does.
    phone_key = Ed25519PrivateKey.generate()
    phone_row = {"user_id": owner.user_id, "device_id": "phone", "name": "n", "x25519_pub": "x",
                 "ed25519_pub": public_key_text(phone_key)}
    assert srv.call("POST", "/rest/v1/orvane_sync_devices", laptop_now["access_token"], body=phone_row,
                    prefer="resolution=ignore-duplicates,return=minimal")[0] == 201
    for signed in (False, True):
        phone = password(srv, "127.0.30.8", NEW)[1]
        extra = {"Orvane-Computer-Proof": computer_proof(phone_key, owner.user_id, phone["access_token"], "phone")}
        assert srv.call("POST", "/rest/v1/orvane_sync_devices", phone["access_token"], body=phone_row,
                        prefer="resolution=ignore-duplicates,return=minimal", extra=extra if signed else None)[0] == 201
        status, answer = password(srv, "127.0.32.1", NEW, refresh_token=phone["refresh_token"])
        assert (status, answer.get("error_code")) == ((200, None) if signed else (403, "mailed_code_needed")), answer

    # The thief's ended sign-ins open nothing, bound to no computer or to the one he made up: his
    # wrong guesses leave the laptop its way in.
    for n, signed_in in enumerate(thief):
        assert refused(password(srv, f"127.0.{50 + n}.1", f"thief {n}", refresh_token=signed_in["refresh_token"])) == \
            (403, "mailed_code_needed"), n
    status, answer = password(srv, "127.0.34.1", NEW, refresh_token=laptop["refresh_token"])
    assert status == 200, answer
    for conn in networks.values():
        conn.close()
print("held token proof: ok")
