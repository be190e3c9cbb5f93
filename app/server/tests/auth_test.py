#!/usr/bin/env python3
"""Sign-in on orvane-server: the API key on every route, sign-up and its refusals, the password
and refresh-token grants with rotation and reuse detection, the user record, password change,
sign-out, bad bearer tokens and the rate limit of the auth routes."""
import sys
import time

from server_fixture import Server, b64url, sign_token

program, root = sys.argv[1], sys.argv[2]
SIGNUP = "/auth/v1/signup?redirect_to=https%3A%2F%2Fexample.org%2Fauth"
PASSWORD = "/auth/v1/token?grant_type=password"
REFRESH = "/auth/v1/token?grant_type=refresh_token"

with Server(program, root, ["--rest-rate", "40"]) as srv:
    # The API key is checked before anything else, on every route.
    for path in [SIGNUP, PASSWORD, "/auth/v1/user", "/rest/v1/profiles?select=*", "/rest/v1/rpc/orvane_sync_pull",
                 "/functions/v1/delete-account", "/nowhere"]:
        for apikey in ["", "wrong", srv.anon[:-2] + "xx"]:
            status, answer = srv.call("POST", path, apikey=apikey, body={})
            assert status == 401 and answer["message"] == "Invalid API key", (path, apikey, status, answer)

    # Sign-up refusals carry what the client maps: error_code, msg and weak_password.reasons.
    status, answer = srv.call("POST", SIGNUP, body={"email": "a@example.org", "password": "short"})
    assert status == 422 and answer["error_code"] == "weak_password" and answer["weak_password"]["reasons"] == ["length"], answer
    for body in [{"password": "long enough 1"}, {"email": "no-at-sign", "password": "long enough 1"},
                 {"email": 7, "password": "long enough 1"}, {"email": "a@example.org"},
                 {"email": "a@example.org", "password": 12345678}]:
        status, answer = srv.call("POST", SIGNUP, body=body)
        assert status == 400 and "missing" in answer["msg"], (body, status, answer)

    a = srv.sign_up("a@example.org", "first password 1")
    status, answer = srv.call("POST", SIGNUP, body={"email": "A@Example.org", "password": "other password 2"})
    assert status == 200 and "access_token" not in answer and answer["user"]["identities"] == [], answer

    # Password grant: a wrong password and an unknown address get the same answer.
    for body in [{"email": "a@example.org", "password": "wrong password"},
                 {"email": "nobody@example.org", "password": "first password 1"}]:
        status, answer = srv.call("POST", PASSWORD, body=body)
        assert status == 400 and answer["msg"] == "Invalid login credentials", (body, answer)
    status, s1 = srv.call("POST", PASSWORD, body={"email": "a@example.org", "password": "first password 1"})
    assert status == 200 and s1["user"] == {**s1["user"], "id": a.user_id, "email": "a@example.org"}, s1
    assert s1["expires_in"] == 3600 and s1["token_type"] == "bearer"

    # Refresh: rotation hands out a new token; showing the old one again ends the whole family.
    status, s2 = srv.call("POST", REFRESH, body={"refresh_token": s1["refresh_token"]})
    assert status == 200 and s2["refresh_token"] != s1["refresh_token"] and s2["user"]["id"] == a.user_id, s2
    status, answer = srv.call("POST", REFRESH, body={"refresh_token": s1["refresh_token"]})
    assert status == 400, answer
    status, answer = srv.call("POST", REFRESH, body={"refresh_token": s2["refresh_token"]})
    assert status == 400, ("the rotated token outlived the reuse", answer)
    for body in [{}, {"refresh_token": ""}, {"refresh_token": 5}, {"refresh_token": "made-up"}]:
        assert srv.call("POST", REFRESH, body=body)[0] == 400, body
    # The sign-up's own session is another family and lives on.
    status, s3 = srv.call("POST", REFRESH, body={"refresh_token": a.refresh})
    assert status == 200, s3

    # The user record and a password change.
    status, user = srv.call("GET", "/auth/v1/user", s3["access_token"])
    assert status == 200 and user["id"] == a.user_id and user["email"] == "a@example.org", user
    status, answer = srv.call("PUT", "/auth/v1/user", s3["access_token"], body={"password": "short"})
    assert status == 422 and answer["weak_password"]["reasons"] == ["length"], answer
    status, answer = srv.call("PUT", "/auth/v1/user", s3["access_token"], body={"password": "second password 2"})
    assert status == 200 and answer["id"] == a.user_id, answer
    assert srv.call("POST", PASSWORD, body={"email": "a@example.org", "password": "first password 1"})[0] == 400
    status, s4 = srv.call("POST", PASSWORD, body={"email": "a@example.org", "password": "second password 2"})
    assert status == 200, s4

    # Sign-out of one session leaves the others.
    status, _ = srv.call("POST", "/auth/v1/logout?scope=local", s3["access_token"])
    assert status == 204
    assert srv.call("POST", REFRESH, body={"refresh_token": s3["refresh_token"]})[0] == 400
    assert srv.call("POST", REFRESH, body={"refresh_token": s4["refresh_token"]})[0] == 200

    # Bearer tokens the server did not issue, or not for a user.
    now = int(time.time())
    claims = {"sub": a.user_id, "role": "authenticated", "exp": now + 600}
    unsigned = b64url(b'{"alg":"none","typ":"JWT"}') + "." + b64url(str(claims).replace("'", '"').encode()) + "."
    bad = {
        "expired": srv.expired_token(a),
        "forged": srv.forged_token(a),
        "alg none": unsigned,
        "service role": sign_token(srv.secret, {**claims, "role": "service_role"}),
        "no subject": sign_token(srv.secret, {"role": "authenticated", "exp": now + 600}),
        "no expiry": sign_token(srv.secret, {"sub": a.user_id, "role": "authenticated"}),
        "text expiry": sign_token(srv.secret, {**claims, "exp": str(now + 600)}),
        "garbage": "a.b.c",
        "not a token": "Bearer",
    }
    for name, token in bad.items():
        for method, path in [("GET", "/auth/v1/user"), ("GET", "/rest/v1/profiles?select=*"),
                             ("POST", "/rest/v1/rpc/orvane_sync_pull")]:
            status, answer = srv.call(method, path, token, body={"p_after": 0, "p_limit": 1} if method == "POST" else None)
            assert status == 401, (name, path, status, answer)
    status, answer = srv.call("GET", "/auth/v1/user", srv.expired_token(a))
    assert answer["message"] == "JWT expired", answer
    assert srv.call("GET", "/auth/v1/user")[0] == 401

    # Too many sign-in attempts from one address: 429 before any password is checked.
    statuses = [srv.call("POST", PASSWORD, body={})[0] for _ in range(60)]
    assert statuses[-1] == 429 and set(statuses) == {400, 429}, statuses
    status, answer = srv.call("POST", PASSWORD, body={"email": "a@example.org", "password": "second password 2"})
    assert status == 429 and answer["error_code"] == "over_request_rate_limit", answer

    # The REST routes have their own limit per account (40 a minute here); other callers are not held up.
    statuses = [srv.call("GET", "/rest/v1/profiles?select=*", s4["access_token"])[0] for _ in range(45)]
    assert statuses[:40] == [200] * 40 and statuses[40:] == [429] * 5, statuses
    assert srv.call("GET", "/rest/v1/profiles?select=*", None)[0] == 200

print("auth: ok")
