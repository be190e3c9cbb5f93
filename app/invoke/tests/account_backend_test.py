#!/usr/bin/env python3
"""The account commands through orvane-invoke against a scripted backend: the exact paths,
headers and bodies they send (sign-up data, codes, terms, profile, deletion), how they read the
answers (exists, code, signed in, new password, first names), renewals the backend refuses
or cannot answer, and a backend that speaks no TLS 1.3, which is never sent a request."""
import json
import os
import ssl
import sys
import tempfile

sys.dont_write_bytecode = True
from account_backend import Backend  # noqa: E402
from invoke_session import Invoke  # noqa: E402

program = sys.argv[1]
ANON = "anon-key-of-the-test"
REDIRECT = "redirect_to=https%3A%2F%2Forvane.app%2Fauth"


def coded(code):
    return json.dumps({"code": code, "args": {}}, separators=(",", ":"))


def session(access="access-1", refresh="refresh-1", expires_in=3600, user_id="user 1/\u00fc"):
    return {"access_token": access, "refresh_token": refresh, "expires_in": expires_in,
            "user": {"id": user_id, "email": "ada@example.org"}}


with tempfile.TemporaryDirectory() as home:
    backend = Backend(home)
    config = os.path.join(home, "config")
    env = dict(os.environ, ORVANE_DATA_DIR=os.path.join(home, "data"),
               ORVANE_PROTECTOR_KEY_FILE=os.path.join(home, "user-protection.key"), XDG_CONFIG_HOME=config,
               HOME=home, DBUS_SESSION_BUS_ADDRESS="unix:path=" + os.path.join(home, "no-bus"),
               ORVANE_BACKEND_URL=backend.url + "/", ORVANE_BACKEND_ANON_KEY=ANON, ORVANE_BACKEND_CA=backend.ca)
    stored = os.path.join(config, "com.orvane.todo", "credentials", "account-refresh-token")
    run = Invoke(program, env)
    ui_locale = run.ok("account_state")["locale"]["ui_locale"]

    # Sign-up: what is sent, and the four readings of the answer.
    signup = {"email": " Ada@Example.org\t", "password": " pass word ", "fullName": "   ", "country": " gb",
              "marketing": True}
    for answer, expected in [({"user": {"identities": []}}, "exists"), ({"identities": []}, "exists"),
                             ({"user": {"identities": [{}]}}, "code"), ({"user": {}}, "code"),
                             (session(), "signed_in")]:
        backend.reply("/auth/v1/signup", (200, answer))
        assert run.ok("account_sign_up", signup) == {"next": expected}, answer
    sent = backend.take_log()
    first = sent[0]
    assert (first["method"], first["path"]) == ("POST", "/auth/v1/signup?" + REDIRECT), first
    assert first["body"] == {"email": "Ada@Example.org", "password": " pass word ",
                             "data": {"signup_origin": "orvane", "marketing_opt_in": True, "terms_version": "2026-11-07",
                                      "privacy_version": "2026-11-07", "eula_version": "2026-11-07",
                                      "locale": ui_locale, "country": " gb"}}, first["body"]
    headers = first["headers"]
    assert headers["apikey"] == ANON and headers["authorization"] == "Bearer " + ANON, headers
    assert headers["prefer"] == "return=minimal" and headers["content-type"] == "application/json", headers
    assert not {"user-agent", "accept", "expect"} & set(headers), headers
    assert open(stored).read() == "refresh-1"

    # Sign-in of an address never confirmed mails a new confirmation code.
    backend.reply("/auth/v1/token", (400, {"msg": "Email NOT confirmed"}))
    backend.reply("/auth/v1/resend", (200, {}))
    assert run.ok("account_sign_in", {"email": " ada@example.org ", "password": "p"}) == \
        {"next": "code", "kind": "signup"}
    resend = backend.take_log()[1]
    assert resend["path"] == "/auth/v1/resend?" + REDIRECT and \
        {k: v for k, v in resend["body"].items() if k != "locale"} == {"type": "signup", "email": "ada@example.org"} \
        and resend["body"].get("locale", "en").startswith("en"), resend

    # Code checks: the kind picks the type; recovery asks for a new password next.
    backend.reply("/auth/v1/verify", (200, session("access-2", "refresh-2")))
    for kind, kind_sent, nxt in [("magic", "email", "signed_in"), ("signup", "signup", "signed_in"),
                                 ("recovery", "recovery", "new_password")]:
        assert run.ok("account_verify_code", {"email": "ada@example.org", "code": " 123456 ", "kind": kind}) == \
            {"next": nxt}, kind
        assert backend.take_log()[0]["body"] == {"type": kind_sent, "email": "ada@example.org", "token": "123456"}

    # Terms: the build's versions and its program version; a refused first call stops there.
    backend.reply("/rest/v1/rpc/accept_terms", (204, None))
    backend.reply("/rest/v1/rpc/accept_document", (204, None))
    assert run.ok("account_accept_terms", {"termsVersion": ""}) is None
    terms, document = backend.take_log()
    assert terms["headers"]["authorization"] == "Bearer access-2"
    assert terms["body"] == {"p_product": "orvane", "p_terms_version": "", "p_privacy_version": "2026-11-07",
                             "p_app_version": "0.9.15"}, terms["body"]
    assert document["body"] == {"p_product": "orvane", "p_document": "eula", "p_version": "2026-11-07",
                                "p_app_version": "0.9.15"}, document["body"]
    backend.reply("/rest/v1/rpc/accept_terms", (400, {"message": "terms are closed"}))
    assert run.call("account_accept_terms") == {"err": "terms are closed"}
    assert [r["path"] for r in backend.take_log()] == ["/rest/v1/rpc/accept_terms"]

    # Profile: the row of the encoded user id; the first name read back.
    backend.reply("/rest/v1/profiles", (204, None))
    assert run.ok("account_save_profile", {"fullName": "  Ada King ", "country": "GB"}) is None
    patch = backend.take_log()[0]
    assert (patch["method"], patch["path"]) == ("PATCH", "/rest/v1/profiles?id=eq.user%201%2F%C3%BC"), patch
    assert patch["body"] == {"full_name": "Ada King", "country": "GB"}
    for answer, expected in [((200, [{"full_name": "   Ada   Lovelace"}]), "Ada"), ((200, []), None),
                             ((200, [{"full_name": 7}]), None), ((500, None), None),
                             ((200, [{"full_name": "x" * 80}]), "x" * 60)]:
        backend.reply("/rest/v1/profiles", answer)
        assert run.call("account_first_name") == {"ok": expected}, answer
    assert backend.take_log()[0]["path"] == "/rest/v1/profiles?id=eq.user%201%2F%C3%BC&select=full_name"

    # Password refusals by reason.
    for answer, code in [({"error_code": "weak_password", "weak_password": {"reasons": ["length", "pwned"]}},
                          "PASSWORD_PWNED"),
                         ({"msg": "Password should be stronger"}, "PASSWORD_WEAK")]:
        backend.reply("/auth/v1/user", (422, answer))
        assert run.call("account_set_password", {"password": "x"}) == {"err": coded(code)}, answer
    assert [r["body"] for r in backend.take_log()] == [{"password": "x"}] * 2

    # Deletion proved by a code: a fresh session, then the function with it.
    backend.reply("/auth/v1/verify", (200, session("access-3", "refresh-3")))
    backend.reply("/functions/v1/delete-account", (200, {"deleted": True}))
    assert run.ok("account_delete", {"confirm": " ADA@example.org ", "password": "", "code": " 654321 "}) is None
    proof, deletion = backend.take_log()
    assert proof["body"] == {"type": "email", "email": "ADA@example.org", "token": "654321"}, proof
    assert deletion["headers"]["authorization"] == "Bearer access-3" and \
        deletion["body"] == {"confirm": "ADA@example.org"}, deletion
    assert not os.path.exists(stored)
    run.close()

    # Renewals: one the backend cannot answer keeps the sign-in; one it refuses ends it.
    run = Invoke(program, env)
    backend.reply("/auth/v1/token", (200, session("access-4", "refresh-4", expires_in=30)))
    assert run.ok("account_sign_in", {"email": "ada@example.org", "password": "p"}) == {"next": "signed_in"}
    backend.reply("/auth/v1/token", (503, None))
    assert run.call("account_set_password", {"password": "x"}) == {"err": "offline"}
    assert open(stored).read() == "refresh-4"
    backend.reply("/auth/v1/token", (400, {"msg": "Invalid Refresh Token"}))
    assert run.call("account_set_password", {"password": "x"}) == {"err": "signed_out"}
    state = run.ok("account_state")
    assert (state["signedIn"], state["email"]) == (False, None), state
    assert not os.path.exists(stored)
    refreshes = [r for r in backend.take_log() if r["path"] == "/auth/v1/token?grant_type=refresh_token"]
    assert [r["body"]["refresh_token"] for r in refreshes] == ["refresh-4"] * 2, refreshes
    # The renewal that got no answer is asked again with the key it went with; the refusal drops it.
    assert len({r["body"]["retry_key"] for r in refreshes}) == 1, refreshes
    assert not os.path.exists(os.path.join(os.path.dirname(stored), "account-refresh-retry"))
    run.close()

    # A backend that speaks nothing newer than TLS 1.2 is never talked to: no request reaches it.
    older = os.path.join(home, "tls12")
    os.makedirs(older)
    tls12 = Backend(older, tls_max=ssl.TLSVersion.TLSv1_2)
    tls12.reply("/auth/v1/token", (200, session("access-5", "refresh-5")))
    run = Invoke(program, dict(env, ORVANE_BACKEND_URL=tls12.url, ORVANE_BACKEND_CA=tls12.ca))
    refused = run.call("account_sign_in", {"email": "ada@example.org", "password": "p"})
    assert refused == {"err": "offline"}, refused
    assert tls12.take_log() == [] and not os.path.exists(stored)
    run.close()
print("ok")
