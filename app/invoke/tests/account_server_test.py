#!/usr/bin/env python3
"""The account commands through orvane-invoke against a running orvane-server: sign-up proven by
the code from the server's mail folder, sign-in in a later run from the stored sign-in, password
change, terms, profile and first name, a sign-in closed by wrong passwords named with how long it
lasts, sign-out leaving only the proof of its sign-ins, deletion, the same address signing up again, and a later
sign-up of an address by someone else, which takes nothing of this computer's; a build without a
backend answers ACCOUNT_NOT_CONFIGURED."""
import hashlib
import json
import os
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True
from invoke_session import Invoke  # noqa: E402
from server_suite import Server, minisign_key, serve_release  # noqa: E402

invoke, server, root = sys.argv[1], sys.argv[2], sys.argv[3]
EMAIL = "Ada@Example.org"


def update_outcome(run):
    """The status once the manual check the call started has ended."""
    run.ok("update_check", {"manual": True})
    for _ in range(600):
        status = run.ok("update_status")
        if status["stage"] not in ("checking", "downloading"):
            return status
        time.sleep(0.05)
    raise AssertionError(status)


def minisign_sign(folder, sec, data, version):
    release = os.path.join(folder, "release.bin")
    with open(release, "wb") as f:
        f.write(data)
    subprocess.run(["minisign", "-S", "-s", sec, "-m", release, "-t", "orvane-todo " + version], check=True,
                   capture_output=True)
    return open(release + ".minisig").read()


def coded(code):
    return json.dumps({"code": code, "args": {}}, separators=(",", ":"))


with tempfile.TemporaryDirectory() as home, Server(server, root, ["--setting", "password_guesses_per_day=3"]) as srv:
    config = os.path.join(home, "config")
    base_env = dict(os.environ, ORVANE_DATA_DIR=os.path.join(home, "data"),
                    ORVANE_PROTECTOR_KEY_FILE=os.path.join(home, "user-protection.key"),
                    XDG_CONFIG_HOME=config, HOME=home,
                    # No Secret Service answers: the sign-in goes to the private file.
                    DBUS_SESSION_BUS_ADDRESS="unix:path=" + os.path.join(home, "no-bus"))
    for key in ("ORVANE_BACKEND_URL", "ORVANE_BACKEND_ANON_KEY", "ORVANE_BACKEND_CA"):
        base_env.pop(key, None)
    release_key, release_secret = minisign_key(home, "release")
    _, other_secret = minisign_key(home, "other")
    env = dict(base_env, ORVANE_BACKEND_URL=f"https://{srv.host}:{srv.port}", ORVANE_BACKEND_ANON_KEY=srv.anon,
               ORVANE_BACKEND_CA=os.path.join(srv.data, "tls", "ca.pem"), ORVANE_INVOKE_UPDATE_KEY=release_key)
    stored = os.path.join(config, "com.orvane.todo", "credentials", "account-refresh-token")

    # Without the backend settings nothing is sent; the state still answers.
    run = Invoke(invoke, base_env)
    for cmd, args in [("account_sign_in", {"email": EMAIL, "password": "x"}),
                      ("account_send_code", {"email": EMAIL, "kind": "signup"})]:
        assert run.call(cmd, args) == {"err": coded("ACCOUNT_NOT_CONFIGURED")}, cmd
    state = run.ok("account_state")
    assert (state["signedIn"], state["configured"], state["email"], state["termsVersion"]) == \
        (False, False, None, "2026-11-07"), state
    assert state["appUrl"] == "https://orvane.app" and state["locale"]["ui_locale"], state
    assert run.ok("account_sign_out") is None
    assert run.ok("account_open_page", {"page": "privacy"}) is None
    for page in ["Terms", "settings", "../terms"]:
        assert run.call("account_open_page", {"page": page}) == {"err": coded("PAGE_NOT_OPENABLE")}, page
    run.close()

    run = Invoke(invoke, env)
    status = update_outcome(run)
    assert (status["stage"], status["code"], status["message"]) == \
        ("error", "signed_out", "Sign in to check for updates."), status
    # Sign-up mails a code; the page proves it with account_verify_code.
    signup = {"email": "  " + EMAIL + " ", "password": "first password 1", "fullName": "  Ada   Lovelace ",
              "country": "GB", "marketing": False}
    assert run.ok("account_sign_up", signup) == {"next": "code"}
    # Signing in before the proof mails a new confirmation code.
    assert run.ok("account_sign_in", {"email": EMAIL, "password": "first password 1"}) == \
        {"next": "code", "kind": "signup"}
    wrong = run.call("account_verify_code", {"email": EMAIL, "code": "000000", "kind": "signup"})
    assert wrong == {"err": coded("SIGN_IN_WRONG_CODE")}, wrong
    code = srv.take_code(EMAIL.lower())
    assert run.ok("account_verify_code", {"email": EMAIL, "code": " " + code + " ", "kind": "signup"}) == \
        {"next": "signed_in"}
    state = run.ok("account_state")
    assert (state["signedIn"], state["configured"], state["email"]) == (True, True, EMAIL.lower()), state
    assert os.stat(stored).st_mode & 0o777 == 0o600
    # Signed in, the check finds nothing newer, then a release signed by the release key.
    status = update_outcome(run)
    assert (status["stage"], status["code"]) == ("idle", "up_to_date"), status
    release = b"the next program"
    manifest = os.path.join(srv.data, "updates", "linux-x86_64-unknown.json")
    for secret, stage, code in [(other_secret, "error", "download_failed"), (release_secret, "ready", None)]:
        with open(manifest, "w") as f:
            json.dump({"version": "0.9.16", "url": serve_release(srv, release)[0], "notes": "fixes",
                       "signature": minisign_sign(home, secret, release, "0.9.16")}, f)
        status = update_outcome(run)
        assert (status["stage"], status["code"], status["version"]) == (stage, code, "0.9.16"), status
    # The same address again is an account that exists.
    assert run.ok("account_sign_up", dict(signup, password="other password 2")) == {"next": "exists"}
    bad = run.call("account_sign_in", {"email": EMAIL, "password": "wrong password"})
    assert bad == {"err": coded("SIGN_IN_WRONG_PASSWORD")}, bad
    # Past the wrong passwords one network may give an address (three here), even the right one is
    # refused, and the program names the lock and how long it lasts.
    for guess in ("wrong password 2", "wrong password 3", "first password 1"):
        locked = run.call("account_sign_in", {"email": EMAIL, "password": guess})
    assert locked == {"err": '{"code":"SIGN_IN_LOCKED","args":{"hours":24,"minutes":0}}'}, locked
    srv.exec_admin("DELETE FROM auth_guess_misses")  # the day passes
    run.close()

    # A later run signs in from the stored sign-in alone: no e-mail until the first refresh.
    run = Invoke(invoke, env)
    state = run.ok("account_state")
    assert (state["signedIn"], state["email"]) == (True, None), state
    assert run.ok("account_accept_terms", {}) is None
    assert run.ok("account_state")["email"] == EMAIL.lower()
    assert run.call("account_save_profile", {"fullName": "Ada Lovelace", "country": "gb"}) == \
        {"err": coded("ACCOUNT_COUNTRY")}
    # The profile was made at sign-up from its name; a save replaces it.
    assert run.ok("account_first_name") == "Ada"
    assert run.ok("account_save_profile", {"fullName": "   Grace   King ", "country": "GB"}) is None
    assert run.ok("account_first_name") == "Grace"
    weak = run.call("account_set_password", {"password": "short"})
    assert weak == {"err": coded("PASSWORD_TOO_SHORT_ACCOUNT")}, weak
    assert run.ok("account_set_password", {"password": "second password 2"}) is None
    assert run.ok("account_sign_out") is None
    state = run.ok("account_state")
    assert (state["signedIn"], state["email"]) == (False, None), state
    assert not os.path.exists(stored)
    assert run.call("account_first_name") == {"ok": None}
    assert run.call("account_set_password", {"password": "third password 3"}) == {"err": "signed_out"}
    # The new password signs in; the old one no longer does.
    assert run.call("account_sign_in", {"email": EMAIL, "password": "first password 1"}) == \
        {"err": coded("SIGN_IN_WRONG_PASSWORD")}
    assert run.ok("account_sign_in", {"email": EMAIL, "password": "second password 2"}) == {"next": "signed_in"}
    run.close()

    # Deletion: the typed address must match, a proof is needed, then the account is gone.
    run = Invoke(invoke, env)
    assert run.call("account_delete", {"confirm": "ada@example.org!", "password": "second password 2"}) == \
        {"err": coded("DELETE_ACCOUNT_EMAIL")}
    assert run.call("account_delete", {"confirm": EMAIL, "password": "", "code": "   "}) == \
        {"err": coded("DELETE_ACCOUNT_PROOF")}
    assert run.call("account_delete", {"confirm": EMAIL, "password": "wrong password"}) == \
        {"err": coded("SIGN_IN_WRONG_PASSWORD")}
    assert os.path.exists(stored), "a refused proof keeps the sign-in"
    assert run.ok("account_delete", {"confirm": "  ADA@example.ORG ", "password": "second password 2"}) is None
    state = run.ok("account_state")
    assert (state["signedIn"], state["email"]) == (False, None), state
    assert not os.path.exists(stored)
    assert run.call("account_sign_in", {"email": EMAIL, "password": "second password 2"}) == \
        {"err": coded("SIGN_IN_WRONG_PASSWORD")}
    # The address is free again.
    assert run.ok("account_sign_up", dict(signup, password="fresh password 3")) == {"next": "code"}
    code = srv.take_code(EMAIL.lower())
    assert run.ok("account_verify_code", {"email": EMAIL, "code": code, "kind": "signup"}) == {"next": "signed_in"}
    # Someone signs the same address up a moment after this computer did. The code mailed for this
    # computer's sign-up still proves the address, with its password; the later sign-up's code (the
    # newest mail) is refused here and sets nothing.
    grace = "Grace@Example.org"
    assert run.ok("account_sign_up", dict(signup, email=grace, password="grace's own 1")) == {"next": "code"}
    own = srv.take_code(grace.lower())
    status, answer = srv.call("POST", "/auth/v1/signup?redirect_to=x",
                              body={"email": grace.lower(), "password": "taken over 1"})
    assert status == 200 and answer["user"]["identities"], answer
    later = srv.take_code(grace.lower())
    if later != own:
        assert run.call("account_verify_code", {"email": grace, "code": later, "kind": "signup"}) == \
            {"err": coded("SIGN_IN_WRONG_CODE")}
    assert run.ok("account_verify_code", {"email": grace, "code": own, "kind": "signup"}) == {"next": "signed_in"}
    assert run.call("account_sign_in", {"email": grace, "password": "taken over 1"}) == \
        {"err": coded("SIGN_IN_WRONG_PASSWORD")}
    assert run.ok("account_sign_in", {"email": grace, "password": "grace's own 1"}) == {"next": "signed_in"}
    run.close()

    # Sign-out with the backend gone still signs this computer out.
    srv.kill_server()
    run = Invoke(invoke, env)
    assert run.ok("account_state")["signedIn"] is True
    assert run.ok("account_sign_out") is None
    assert run.ok("account_state")["signedIn"] is False
    assert not os.path.exists(stored)
    run.close()
    # Only each address's proof of this computer's sign-in is left, named by the address.
    left = os.listdir(os.path.join(config, "com.orvane.todo", "credentials"))
    assert sorted(left) == sorted("account-sign-in-proof." + hashlib.blake2b(a.lower().encode(), digest_size=16)
                                  .hexdigest() for a in (EMAIL, grace)), left
print("ok")
