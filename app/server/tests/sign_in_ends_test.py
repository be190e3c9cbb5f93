#!/usr/bin/env python3
"""Only a token the server gave out ends a sign-in. A sign-in's id is in every access token of it;
a stranger who read it and sends it with a made-up secret, with a made-up tag, or with the secret
and tag of a token of his own, is answered 400 and ends nothing: the owner still renews and reads.
A used token of it, shown again, still ends it, and so does the one before the live one of a
sign-in made before tokens carried a tag, whose live token keeps renewing after the upgrade. When
the account's bound of sign-ins (here 4) ends one, ended sign-ins go first, then the live one renewed
longest ago: a laptop last renewed 20 days ago outlives the sign-ins signed out since."""
import base64
import json
import secrets
import sys

from server_fixture import Server

program, root = sys.argv[1], sys.argv[2]
REFRESH = "/auth/v1/token?grant_type=refresh_token"


def renew(srv, token):
    return srv.call("POST", REFRESH, body={"refresh_token": token})


def reads(srv, access):
    return srv.call("POST", "/rest/v1/rpc/orvane_sync_pull", access, body={"p_after": 0, "p_limit": 1})[0]


def session_id(access):
    return json.loads(base64.urlsafe_b64decode(access.split(".")[1] + "=="))["session_id"]


def made_up():
    return base64.urlsafe_b64encode(secrets.token_bytes(32)).rstrip(b"=").decode()


with Server(program, root, ["--auth-rate", "100000", "--setting", "sign_ins_per_account=4"]) as srv:
    owner = srv.sign_up("owner@example.org")
    stranger = srv.sign_up("stranger@example.org")
    laptop = srv.sign_in(owner.email)
    sid = session_id(laptop["access_token"])
    assert laptop["refresh_token"].startswith(sid + "."), laptop["refresh_token"]
    _, his_secret, his_tag = stranger.refresh.split(".")
    for shown in [f"{sid}.{made_up()}", f"{sid}.{made_up()}.{made_up()}", f"{sid}.{his_secret}.{his_tag}",
                  f"{sid}.{laptop['refresh_token'].split('.')[1]}x.{laptop['refresh_token'].split('.')[2]}"]:
        status, answer = renew(srv, shown)
        assert (status, answer["error_code"]) == (400, "refresh_token_not_found"), (shown, status, answer)
    assert reads(srv, laptop["access_token"]) == 200
    status, renewed = renew(srv, laptop["refresh_token"])
    assert status == 200, renewed
    assert reads(srv, renewed["access_token"]) == 200
    assert renew(srv, stranger.refresh)[0] == 200  # his own sign-in is his still

    # A used token shown again ends the sign-in, however far back it was given.
    status, newer = renew(srv, renewed["refresh_token"])
    assert status == 200, newer
    assert renew(srv, laptop["refresh_token"])[0] == 400
    assert renew(srv, newer["refresh_token"])[0] == 400
    assert reads(srv, newer["access_token"]) == 401

    # A sign-in from before tokens carried a tag: its live token renews, made-up secrets beside
    # its id end nothing, and its token shown again once used ends it.
    old = srv.sign_in(owner.email)
    old_id = session_id(old["access_token"])
    srv.exec_admin(f"UPDATE auth_sign_ins SET token_hash = sha256('old-secret'::bytea) WHERE family = '{old_id}'")
    status, upgraded = renew(srv, f"{old_id}.old-secret")
    assert status == 200 and upgraded["refresh_token"].count(".") == 2, upgraded
    assert renew(srv, f"{old_id}.{made_up()}")[0] == 400
    assert reads(srv, upgraded["access_token"]) == 200
    assert renew(srv, f"{old_id}.old-secret")[0] == 400
    assert renew(srv, upgraded["refresh_token"])[0] == 400

    # The cap: a live laptop renewed 20 days ago, sign-ins signed out since; a new one ends one of
    # those, never the laptop.
    srv.exec_admin(f"DELETE FROM auth_sign_ins WHERE user_id = '{owner.user_id}'")
    laptop = srv.sign_in(owner.email)
    srv.exec_admin(f"UPDATE auth_sign_ins SET renewed_at = now() - interval '20 days'"
                   f" WHERE family = '{session_id(laptop['access_token'])}'")
    for _ in range(3):
        ended = srv.sign_in(owner.email)
        assert srv.call("POST", "/auth/v1/logout?scope=local", ended["access_token"], body={})[0] == 204
    newest = srv.sign_in(owner.email)
    assert srv.admin(f"SELECT count(*), count(*) FILTER (WHERE revoked) FROM auth_sign_ins"
                     f" WHERE user_id = '{owner.user_id}'") == ["4|2"]
    status, renewed = renew(srv, laptop["refresh_token"])
    assert status == 200, renewed
    assert reads(srv, renewed["access_token"]) == 200
    assert reads(srv, newest["access_token"]) == 200
    # Past the ended ones, the live one renewed longest ago goes.
    srv.exec_admin(f"UPDATE auth_sign_ins SET renewed_at = now() - interval '20 days'"
                   f" WHERE family = '{session_id(laptop['access_token'])}'")
    more = [srv.sign_in(owner.email) for _ in range(3)]
    assert renew(srv, renewed["refresh_token"])[0] == 400
    assert all(reads(srv, s["access_token"]) == 200 for s in [newest, *more])
print("sign-in ends: ok")
