#!/usr/bin/env python3
"""The mailed codes of the account speak the program's language: a German program signs up and
asks for a new confirmation code and a password reset, and each mail is German; an English one gets
English; a request that names no language, or one the server does not know, is mailed in English."""
import os
import sys
import tempfile

sys.dont_write_bytecode = True
from invoke_session import Invoke  # noqa: E402
from server_suite import Server  # noqa: E402

invoke, server, root = sys.argv[1], sys.argv[2], sys.argv[3]


def program(home, srv, language):
    folder = os.path.join(home, language)
    env = dict(os.environ, ORVANE_DATA_DIR=os.path.join(folder, "data"), ORVANE_LANGUAGE=language,
               ORVANE_PROTECTOR_KEY_FILE=os.path.join(folder, "user-protection.key"),
               XDG_CONFIG_HOME=os.path.join(folder, "config"), HOME=folder,
               DBUS_SESSION_BUS_ADDRESS="unix:path=" + os.path.join(folder, "no-bus"),
               ORVANE_BACKEND_URL=f"https://{srv.host}:{srv.port}", ORVANE_BACKEND_ANON_KEY=srv.anon,
               ORVANE_BACKEND_CA=os.path.join(srv.data, "tls", "ca.pem"))
    return Invoke(invoke, env)


def subjects(srv, email):
    found = [(subject, text) for _, subject, text in srv.messages(email)]
    for path, _, _ in srv.messages(email):
        os.remove(path)
    return found


with tempfile.TemporaryDirectory() as home, Server(server, root) as srv:
    german = program(home, srv, "de")
    assert german.ok("account_state")["locale"]["ui_locale"].startswith("de")
    signup = {"email": "greta@example.org", "password": "erstes Passwort 1", "marketing": False}
    assert german.ok("account_sign_up", signup) == {"next": "code"}
    [(subject, text)] = subjects(srv, "greta@example.org")
    assert subject == "Dein Bestätigungscode für Orvane", subject
    assert text.startswith("Dein Code, um diese Adresse für Orvane zu bestätigen:") and "innerhalb von" in text, text
    assert german.ok("account_send_code", {"email": "greta@example.org", "kind": "signup"}) is None
    found = srv.messages("greta@example.org")
    assert [subject for _, subject, _ in found] == ["Dein Bestätigungscode für Orvane"], found
    code = srv.take_code("greta@example.org")
    assert german.ok("account_verify_code", {"email": "greta@example.org", "code": code, "kind": "signup"}) == \
        {"next": "signed_in"}
    assert german.ok("account_send_code", {"email": "greta@example.org", "kind": "recovery"}) is None
    [(subject, _)] = subjects(srv, "greta@example.org")
    assert subject == "Dein Code zum Zurücksetzen deines Orvane-Passworts", subject
    german.close()

    english = program(home, srv, "en")
    assert english.ok("account_sign_up", dict(signup, email="ada@example.org")) == {"next": "code"}
    [(subject, text)] = subjects(srv, "ada@example.org")
    assert subject == "Your Orvane confirmation code" and "It can be used once, within" in text, (subject, text)
    english.close()

    # Straight to the server: no language, or one it has no words for, is English.
    status, _ = srv.call("POST", "/auth/v1/signup?redirect_to=x", body={"email": "noor@example.org", "password": "third password 3"})
    assert status == 200
    [(subject, _)] = subjects(srv, "noor@example.org")
    assert subject == "Your Orvane confirmation code", subject
    for locale in ("nl-NL", 7):
        body = {"type": "signup", "email": "ada@example.org", "locale": locale}
        assert srv.call("POST", "/auth/v1/resend?redirect_to=x", body=body)[0] == 200, body
        [(subject, _)] = subjects(srv, "ada@example.org")
        assert subject == "Your Orvane confirmation code", (body, subject)
    assert srv.call("POST", "/auth/v1/recover?redirect_to=x", body={"email": "greta@example.org", "locale": "pt-BR"})[0] == 200
    [(subject, _)] = subjects(srv, "greta@example.org")
    assert subject == "Seu código para redefinir a senha do Orvane", subject
print("ok")
