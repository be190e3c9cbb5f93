#!/usr/bin/env python3
"""What a sign-in must prove, on orvane-server: a new password and deleting the account take a
password or a mailed code shown moments ago (here 3 s), which a renewal never makes newer; an
address may be given only so many wrong mailed codes in a day (25), across all its codes and
callers, an unknown address the same, and only so many wrong passwords from one network, until
the window passes. A code guessed while none is live costs nothing, so a stranger who never asked
for one closes neither way in for the owner, and one who asks for the owner's codes and guesses at
them spends only his own network's budget and the codes he asked for. Over all networks an address
may be given 100 wrong codes a day; past them only codes asked from network groups (/24, /48) that
gave fewer than three are checked, so strangers rotating networks get three guesses each while the
owner's own code still answers. A refusal says how long it lasts. A new password ends every other sign-in of the account, and a sign-in unused for long renews
no more."""
import base64
import json
import sys
import time

from server_fixture import Account, Server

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


# More codes are asked for one address in a minute here than the bound over all networks lets through.
with Server(program, root, ["--auth-rate", "300", "--mail-rate", "20", "--setting", "proof_seconds=3",
                            "--setting", "email_codes_per_address=600"]) as srv:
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

    # Wrong codes: 25 a day for the address, whichever code they were meant for (sent without a key,
    # none uses a code up); the refusal says it was the network's budget for guesses without a key.
    for guess in range(BUDGET):
        if guess % 5 == 0:
            code = mailed_code(srv, ada.email)  # a new code does not give the budget back
        status, answer = verify(srv, ada.email, wrong(code))
        assert status == 403 and answer["error_code"] == "otp_expired", (guess, status, answer)
    code = mailed_code(srv, ada.email)
    for guess in (wrong(code), code):
        status, answer = verify(srv, ada.email, guess)
        assert status == 429 and answer["error_code"] == "over_guess_limit", (status, answer)
        assert "Too many wrong codes sent without their key for this address from your network" in answer["msg"], answer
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
        if guess % 5 == 0:
            assert srv.call("POST", "/auth/v1/otp", body={"email": "nobody@example.org"})[0] == 200
        assert verify(srv, "nobody@example.org", f"{guess:06d}")[0] == 403
        assert password(srv, "nobody@example.org", f"guess number {guess}")[0] == 400
    assert verify(srv, "nobody@example.org", "123456")[1]["error_code"] == "over_guess_limit"
    assert password(srv, "nobody@example.org", "any password")[1]["error_code"] == "over_guess_limit"

    # Guesses at one address leave another's budget alone.
    bob = srv.sign_up("bob@example.org", "bob's password 1")
    assert password(srv, bob.email, "bob's password 1")[0] == 200

    # A stranger on another network, never asking for a code, sends 26 wrong passwords and 26
    # made-up codes of each kind. Made-up codes cannot succeed and cost nothing; the stranger's
    # network is refused, and told for how long. The owner's password, a freshly mailed sign-in
    # code and a recovery code all still answer.
    stranger = srv.connection()
    stranger.source_address = ("127.0.1.7", 0)
    for guess in range(BUDGET + 1):
        status, answer = srv.call("POST", PASSWORD, body={"email": bob.email, "password": f"guess {guess}"},
                                  conn=stranger)
        assert status == (400 if guess < BUDGET else 429), (guess, status, answer)
        for kind in ("email", "recovery"):
            status, answer = srv.call("POST", "/auth/v1/verify", conn=stranger,
                                      body={"type": kind, "email": bob.email, "token": f"{guess:06d}"})
            assert status == 403, (guess, kind, status, answer)
    status, answer = srv.call("POST", PASSWORD, body={"email": bob.email, "password": "bob's password 1"},
                              conn=stranger)
    assert status == 429 and answer["error_code"] == "over_guess_limit", answer
    assert 23 * 3600 < answer["retry_after"] <= 24 * 3600 and "Try again in 24 hours" in answer["msg"], answer
    assert password(srv, bob.email, "bob's password 1")[0] == 200
    for kind, route in [("email", "/auth/v1/otp"), ("recovery", "/auth/v1/recover")]:
        assert srv.call("POST", route, body={"email": bob.email})[0] == 200
        status, answer = srv.call("POST", "/auth/v1/verify",
                                  body={"type": kind, "email": bob.email, "token": srv.take_code(bob.email)})
        assert status == 200, (kind, status, answer)
    stranger.close()

    # A stranger asks for the owner's sign-in and recovery codes and guesses at them, past his
    # network's budget. Those guesses count against the codes he asked for and his network: a fresh
    # recovery code and sign-in code of the owner's answer within their own misses, with the key
    # their answer gave or from the owner's network.
    window_passes(srv)
    stranger = srv.connection()
    stranger.source_address = ("127.0.1.7", 0)
    statuses = []
    for n in range(30):
        kind, route = [("email", "/auth/v1/otp"), ("recovery", "/auth/v1/recover")][n % 2]
        status, asked = srv.call("POST", route, body={"email": bob.email}, conn=stranger)
        assert status == 200, asked
        for guess in range(2):
            statuses.append(srv.call("POST", "/auth/v1/verify", conn=stranger,
                                     body={"type": kind, "email": bob.email, "token": f"{n:04d}{guess:02d}",
                                           "code_key": asked["code_key"]})[0])
    assert statuses[:BUDGET] == [403] * BUDGET and set(statuses[BUDGET:]) == {429}, statuses
    stranger.close()
    srv.take_code(bob.email)
    for kind, route, keyed in [("recovery", "/auth/v1/recover", True), ("email", "/auth/v1/otp", False)]:
        status, asked = srv.call("POST", route, body={"email": bob.email})
        code = srv.take_code(bob.email)
        body = {"type": kind, "email": bob.email, "code_key": asked["code_key"]} if keyed else \
            {"type": kind, "email": bob.email}
        status, answer = srv.call("POST", "/auth/v1/verify", body=dict(body, token=wrong(code)))
        assert status == 403, (kind, status, answer)
        status, answer = srv.call("POST", "/auth/v1/verify", body=dict(body, token=code))
        assert status == 200 and answer["user"]["id"] == bob.user_id, (kind, status, answer)

    # A new password ends every other sign-in of the account: one that registered no computer, one
    # that named a computer in a link request, one that posted a copy of the owner's own computer
    # row back, and the owner's listed computer too (which signs in again). Only the sign-in that
    # changed it goes on. (who, alive after)
    carol = srv.sign_up("carol@example.org", "carol's password 1")
    signed = {name: password(srv, carol.email, "carol's password 1")[1]
              for name in ("listed", "unlisted", "linking", "copied", "changer")}
    srv.register_device(Account(signed["listed"]["access_token"], None, carol.user_id, carol.email), "dev-listed")
    status, rows = srv.call("GET", "/rest/v1/orvane_sync_devices?select=*", signed["copied"]["access_token"])
    assert status == 200 and len(rows) == 1, rows
    assert srv.call("POST", "/rest/v1/orvane_sync_devices", signed["copied"]["access_token"], body=rows[0],
                    prefer="resolution=ignore-duplicates,return=minimal")[0] == 201
    # Named a computer in a link request that never came to be a row the owner could see.
    assert srv.call("POST", "/rest/v1/orvane_link_requests", signed["linking"]["access_token"], prefer="return=minimal",
                    body={"request_id": "req-carol", "user_id": carol.user_id, "new_device_id": "dev-linking",
                          "new_device_name": "n", "pake_msg_a": "m", "new_x25519_pub": "x",
                          "new_ed25519_pub": "e"})[0] == 201
    status, answer = srv.call("PUT", "/auth/v1/user", signed["changer"]["access_token"],
                              body={"password": "carol's new one 2"})
    assert status == 200, answer
    for name, alive in [("listed", False), ("unlisted", False), ("linking", False), ("copied", False),
                        ("changer", True)]:
        status, answer = srv.call("POST", "/rest/v1/rpc/orvane_sync_pull", signed[name]["access_token"],
                                  body={"p_after": 0, "p_limit": 1})
        assert (status == 200) == alive, (name, status, answer)
        status, answer = srv.call("POST", REFRESH, body={"refresh_token": signed[name]["refresh_token"]})
        assert (status == 200) == alive, (name, status, answer)
        if alive:
            signed[name] = answer

    # A sign-in left unused longer than session_idle_seconds (90 days) renews no more.
    family = json.loads(base64.urlsafe_b64decode(signed["changer"]["access_token"].split(".")[1] + "=="))["session_id"]
    srv.exec_admin(f"UPDATE auth_sign_ins SET renewed_at = renewed_at - interval '89 days' WHERE family = '{family}'")
    status, answer = srv.call("POST", REFRESH, body={"refresh_token": signed["changer"]["refresh_token"]})
    assert status == 200, answer
    srv.exec_admin(f"UPDATE auth_sign_ins SET renewed_at = renewed_at - interval '91 days' WHERE family = '{family}'")
    status, answer = srv.call("POST", REFRESH, body={"refresh_token": answer["refresh_token"]})
    assert status == 400, answer
    # Over all networks an address may be given 100 wrong codes a day. Strangers on five networks ask
    # for dora's codes and give 20 wrong guesses each, within each network's own share; from then on
    # a code asked from a network group that gave three or more is refused, even guessed right, and
    # a fresh network gets three misses before it is refused too, while the owner's code, asked from
    # the owner's network, still answers within its misses.
    window_passes(srv)
    dora = srv.sign_up("dora@example.org", "dora's password 1")
    routes = [("email", "/auth/v1/otp"), ("recovery", "/auth/v1/recover")]

    def guesses(conn, n, kind, route, right=False):
        """Statuses of `n` wrong guesses at a code asked on `conn`, then of its right one if asked."""
        status, asked = srv.call("POST", route, body={"email": dora.email}, conn=conn)
        assert status == 200, asked
        code = srv.take_code(dora.email)
        tokens = [wrong(f"{(int(code) + i) % 1000000:06d}") for i in range(n)] + ([code] if right else [])
        answers = [srv.call("POST", "/auth/v1/verify", conn=conn,
                            body={"type": kind, "email": dora.email, "token": t, "code_key": asked["code_key"]})
                   for t in tokens]
        return [status for status, _ in answers], answers[-1][1]

    strangers = {g: srv.connection() for g in (10, 11, 12, 13, 14, 20)}
    for g, conn in strangers.items():
        conn.source_address = (f"127.0.{g}.1", 0)
    for g in (10, 11, 12, 13, 14):
        for n in range(4):
            assert guesses(strangers[g], 5, *routes[n % 2])[0] == [403] * 5, g
    status, answer = guesses(strangers[10], 0, "email", "/auth/v1/otp", right=True)
    assert status == [429] and answer["error_code"] == "over_guess_limit", answer
    assert "Too many wrong codes for this address" in answer["msg"], answer
    assert 23 * 3600 < answer["retry_after"] <= 24 * 3600, answer
    status, answer = guesses(strangers[20], 4, "recovery", "/auth/v1/recover", right=True)
    assert status == [403, 403, 403, 429, 429] and answer["error_code"] == "over_guess_limit", (status, answer)
    for conn in strangers.values():
        conn.close()
    status, answer = guesses(None, 2, "email", "/auth/v1/otp", right=True)
    assert status == [403, 403, 200] and answer["user"]["id"] == dora.user_id, (status, answer)
    # IPv6 networks count by their /48 here, so one customer's many /64s are one group.
    ok, rows = srv.sql_as_service("SELECT auth_code_group(g) FROM (VALUES ('2001:db8:1:2::/64'), "
                                  "('2001:db8:1:ff00::/64'), ('198.51.100.0/24')) AS t(g)")
    assert ok and rows == ["2001:db8:1::/48", "2001:db8:1::/48", "198.51.100.0/24"], rows
print("proofs: ok")
