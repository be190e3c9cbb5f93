#!/usr/bin/env python3
"""E-mail codes on orvane-server: sign-up is proven by a mailed code before a session starts;
password reset and one-time sign-in codes; a code is single use, expires, dies after five wrong
guesses and is kept only as a keyed digest; unknown addresses are answered like known ones; mail
goes to the folder (0600) or, with a relay named, over SMTP."""
import os
import socketserver
import stat
import sys
import threading

from server_fixture import Server

program, root = sys.argv[1], sys.argv[2]
SIGNUP = "/auth/v1/signup?redirect_to=https%3A%2F%2Fexample.org%2Fauth"
PASSWORD = "/auth/v1/token?grant_type=password"
WRONG = (403, "otp_expired", "Token has expired or is invalid")


def refusal(answer):
    return answer.get("error_code"), answer.get("msg")


def verify(srv, kind, email, code):
    status, answer = srv.call("POST", "/auth/v1/verify", body={"type": kind, "email": email, "token": code})
    return (status, *refusal(answer)) if status != 200 else (200, answer)


with Server(program, root) as srv:
    # Sign-up mails a code and opens no session; sign-in waits for the proof.
    status, answer = srv.call("POST", SIGNUP, body={"email": "A@Example.org", "password": "first password 1"})
    assert status == 200 and "access_token" not in answer and answer["user"]["identities"], answer
    [(path, subject, text)] = srv.messages("a@example.org")
    assert stat.S_IMODE(os.stat(path).st_mode) == 0o600 and subject == "Your Orvane confirmation code", path
    assert not [n for n in os.listdir(srv.mail) if not n.endswith(".eml")], "a temporary file was left"
    status, answer = srv.call("POST", PASSWORD, body={"email": "a@example.org", "password": "first password 1"})
    assert (status, *refusal(answer)) == (400, "email_not_confirmed", "Email not confirmed"), answer
    status, answer = srv.call("POST", PASSWORD, body={"email": "a@example.org", "password": "wrong password"})
    assert refusal(answer)[0] == "invalid_credentials", "the proof state was told without the password"
    code = srv.take_code("a@example.org")
    assert srv.admin(f"SELECT count(*) FROM auth_email_codes WHERE code_hash = sha256('{code}') "
                     f"OR position('{code}' in encode(code_hash, 'hex')) > 0") == ["0"]
    other = "000000" if code != "000000" else "111111"
    for kind, email, token in [("signup", "a@example.org", other), ("recovery", "a@example.org", code),
                               ("email", "a@example.org", code), ("signup", "b@example.org", code),
                               ("signup", "a@example.org", code + "0"), ("signup", "a@example.org", " " + code)]:
        assert verify(srv, kind, email, token) == WRONG, (kind, email, token)
    status, session = verify(srv, "signup", "a@example.org", code)
    assert status == 200 and session["user"]["email"] == "a@example.org" and session["refresh_token"], session
    assert verify(srv, "signup", "a@example.org", code) == WRONG, "a code was used twice"
    assert srv.call("POST", PASSWORD, body={"email": "a@example.org", "password": "first password 1"})[0] == 200
    # A proven address signs up no more and gets no mail; an unproven one gets a fresh code.
    status, answer = srv.call("POST", SIGNUP, body={"email": "a@example.org", "password": "other password 2"})
    assert status == 200 and answer["user"]["identities"] == [] and not srv.messages("a@example.org"), answer

    # Resend: the newest code is the only live one.
    srv.call("POST", SIGNUP, body={"email": "c@example.org", "password": "third password 3"})
    first = srv.take_code("c@example.org")
    status, answer = srv.call("POST", SIGNUP, body={"email": "c@example.org", "password": "not the password"})
    assert status == 200 and answer["user"]["identities"], answer
    second = srv.take_code("c@example.org")
    assert srv.call("POST", "/auth/v1/resend?redirect_to=x", body={"type": "signup", "email": "c@example.org"}) == (200, {})
    third = srv.take_code("c@example.org")
    if len({first, second, third}) == 3:
        assert verify(srv, "signup", "c@example.org", first) == WRONG and verify(srv, "signup", "c@example.org", second) == WRONG
    assert verify(srv, "signup", "c@example.org", third)[0] == 200
    # The code sent again stood for the second sign-up, whose password now counts.
    assert srv.call("POST", PASSWORD, body={"email": "c@example.org", "password": "third password 3"})[0] == 400
    assert srv.call("POST", PASSWORD, body={"email": "c@example.org", "password": "not the password"})[0] == 200

    # Someone signs up the victim's address first; the victim signs up and proves the address. The
    # password (and name) that count are the victim's, whoever sent the code again in between.
    for n, (first, resent_by) in enumerate([("attacker", None), ("attacker", "attacker"), ("victim", None)]):
        email = f"victim{n}@example.org"
        given = {"attacker": "the attacker's 1", "victim": "the victim's 1"}
        for who in ([first, "victim"] if first != "victim" else ["victim"]):
            status, answer = srv.call("POST", SIGNUP, body={"email": email, "password": given[who],
                                                            "data": {"full_name": who}})
            assert status == 200 and answer["user"]["identities"], (email, who, answer)
        if resent_by:
            assert srv.call("POST", "/auth/v1/resend", body={"type": "signup", "email": email}) == (200, {})
        status, session = verify(srv, "signup", email, srv.take_code(email))
        assert status == 200, (email, session)
        for who, expected in [("attacker", 400), ("victim", 200)]:
            status, answer = srv.call("POST", PASSWORD, body={"email": email, "password": given[who]})
            assert status == expected, (email, who, status, answer)
        status, profile = srv.call("GET", "/rest/v1/profiles?select=full_name", session["access_token"])
        assert profile == [{"full_name": "victim"}], (email, profile)

    # Password reset: the code opens a session in which the new password is set.
    assert srv.call("POST", "/auth/v1/recover?redirect_to=x", body={"email": "a@example.org"}) == (200, {})
    [(_, subject, _)] = srv.messages("a@example.org")
    assert subject == "Your Orvane password reset code", subject
    status, session = verify(srv, "recovery", "a@example.org", srv.take_code("a@example.org"))
    assert status == 200, session
    assert srv.call("PUT", "/auth/v1/user", session["access_token"], body={"password": "new password 3"})[0] == 200
    assert srv.call("POST", PASSWORD, body={"email": "a@example.org", "password": "new password 3"})[0] == 200

    # One-time sign-in code, also the proof before deleting the account by code.
    assert srv.call("POST", "/auth/v1/otp?redirect_to=x", body={"email": "c@example.org", "create_user": False}) == (200, {})
    code = srv.take_code("c@example.org")
    for kind in ["signup", "recovery"]:
        assert verify(srv, kind, "c@example.org", code) == WRONG, kind
    status, session = verify(srv, "email", "c@example.org", code)
    assert status == 200, session
    assert srv.call("POST", "/functions/v1/delete-account", session["access_token"],
                    body={"confirm": "c@example.org"}) == (200, {"deleted": True})

    # Unknown addresses are answered like known ones, and no account is made.
    for path, body in [("/auth/v1/otp", {"email": "nobody@example.org", "create_user": True}),
                       ("/auth/v1/recover", {"email": "nobody@example.org"}),
                       ("/auth/v1/resend", {"type": "signup", "email": "nobody@example.org"}),
                       ("/auth/v1/resend", {"type": "signup", "email": "a@example.org"})]:
        assert srv.call("POST", path, body=body) == (200, {}), (path, body)
    assert not srv.messages("nobody@example.org") and not srv.messages("a@example.org")
    assert srv.admin("SELECT count(*) FROM auth_users WHERE email = 'nobody@example.org'") == ["0"]

    # An expired code, and a code after five wrong guesses.
    srv.call("POST", "/auth/v1/otp", body={"email": "a@example.org", "create_user": False})
    code = srv.take_code("a@example.org")
    srv.exec_admin("UPDATE auth_email_codes SET expires_at = now() - interval '1 second' WHERE NOT used")
    assert verify(srv, "email", "a@example.org", code) == WRONG, "an expired code was taken"
    srv.call("POST", "/auth/v1/recover", body={"email": "a@example.org"})
    code = srv.take_code("a@example.org")
    wrong = [f"{(int(code) + n) % 1000000:06d}" for n in range(1, 6)]
    for guess in wrong:
        assert verify(srv, "recovery", "a@example.org", guess) == WRONG
    assert verify(srv, "recovery", "a@example.org", code) == WRONG, "guessing went on past five misses"

    # Bad requests are refused plainly.
    for path, body, status in [("/auth/v1/verify", {"type": "sms", "email": "a@example.org", "token": "123456"}, 400),
                               ("/auth/v1/verify", {"type": "email", "email": "a@example.org"}, 400),
                               ("/auth/v1/verify", {"type": "email", "email": "a@example.org", "token": 123456}, 400),
                               ("/auth/v1/verify", {"type": "email", "email": "not an address", "token": "123456"}, 400),
                               ("/auth/v1/otp", {"email": "a@example.org\r\nBcc: x@example.org"}, 400),
                               ("/auth/v1/resend", {"type": "email_change", "email": "a@example.org"}, 400),
                               ("/auth/v1/recover", {}, 400)]:
        got, answer = srv.call("POST", path, body=body)
        assert got == status and answer["msg"], (path, body, got, answer)

    # Codes mailed to one address are limited (three a minute here), known or not.
    for email in ["a@example.org", "nobody@example.org"]:
        statuses = [srv.call("POST", "/auth/v1/otp", body={"email": email, "create_user": False})[0] for _ in range(4)]
        assert statuses[-1] == 429, (email, statuses)
    status, answer = srv.call("POST", "/auth/v1/otp", body={"email": "a@example.org"})
    assert refusal(answer) == ("over_email_send_rate_limit", "Email rate limit exceeded"), answer


class Relay(socketserver.StreamRequestHandler):
    """Just enough SMTP to take a message."""
    received = []

    def handle(self):
        self.wfile.write(b"220 relay ready\r\n")
        envelope = {"rcpt": []}
        while line := self.rfile.readline():
            verb = line.decode().strip().upper()
            if verb.startswith(("EHLO", "HELO")):
                self.wfile.write(b"250 relay\r\n")
            elif verb.startswith("MAIL FROM"):
                envelope["from"] = line.decode().strip()[10:]
                self.wfile.write(b"250 ok\r\n")
            elif verb.startswith("RCPT TO"):
                envelope["rcpt"].append(line.decode().strip()[8:])
                self.wfile.write(b"250 ok\r\n")
            elif verb == "DATA":
                self.wfile.write(b"354 go on\r\n")
                body = b""
                while (chunk := self.rfile.readline()) not in (b".\r\n", b""):
                    body += chunk
                Relay.received.append((envelope, body.decode()))
                self.wfile.write(b"250 queued\r\n")
            elif verb == "QUIT":
                self.wfile.write(b"221 bye\r\n")
                return
            else:
                self.wfile.write(b"502 not here\r\n")


relay = socketserver.ThreadingTCPServer(("127.0.0.1", 0), Relay)
threading.Thread(target=relay.serve_forever, daemon=True).start()
with Server(program, root, ["--smtp-url", f"smtp://127.0.0.1:{relay.server_address[1]}",
                            "--mail-from", "codes@orvane.example"]) as srv:
    status, answer = srv.call("POST", SIGNUP, body={"email": "d@example.org", "password": "fourth password 4"})
    assert status == 200, answer
    assert not os.listdir(srv.mail), "a relay was named, yet the message went to the folder"
    [(envelope, message)] = Relay.received
    assert envelope == {"from": "<codes@orvane.example>", "rcpt": ["<d@example.org>"]}, envelope
    assert "Subject: Your Orvane confirmation code\r\n" in message and "To: <d@example.org>\r\n" in message, message
    code = next(line.strip() for line in message.split("\r\n") if line.startswith("    "))
    assert verify(srv, "signup", "d@example.org", code)[0] == 200
relay.shutdown()

print("mail: ok")
