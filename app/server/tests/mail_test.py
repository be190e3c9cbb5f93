#!/usr/bin/env python3
"""E-mail codes on orvane-server: sign-up is proven by a mailed code before a session starts;
password reset and one-time sign-in codes; a code is single use, expires, dies after five wrong
guesses with its key and is kept only as a keyed digest; a code proves the address only in the hands
of whoever asked for it (the key its answer gave), so a later sign-up of the same address neither
replaces the first one's code nor has its password set by it, and a code that proves an unproven
sign-up's address proves no password; unknown addresses are answered like known ones;
mail goes to the folder (0600) or, with a relay named, over SMTP."""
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


def verify(srv, kind, email, code, key=None, conn=None):
    body = {"type": kind, "email": email, "token": code}
    if key is not None:
        body["code_key"] = key
    status, answer = srv.call("POST", "/auth/v1/verify", body=body, conn=conn)
    return (status, *refusal(answer)) if status != 200 else (200, answer)


def sign_up(srv, email, password, conn=None, **data):
    """The key a sign-up's answer gives its caller."""
    status, answer = srv.call("POST", SIGNUP, body={"email": email, "password": password, "data": data}, conn=conn)
    assert status == 200 and answer["user"]["identities"] and answer["code_key"], (email, status, answer)
    return answer["code_key"]


def elsewhere(srv, address):
    """A connection from another network than the tests' own."""
    conn = srv.connection()
    conn.source_address = (address, 0)
    return conn


with Server(program, root) as srv:
    # Sign-up mails a code and opens no session; sign-in waits for the proof.
    status, answer = srv.call("POST", SIGNUP, body={"email": "A@Example.org", "password": "first password 1"})
    assert status == 200 and "access_token" not in answer and answer["user"]["identities"], answer
    key = answer["code_key"]
    [(path, subject, text)] = srv.messages("a@example.org")
    assert stat.S_IMODE(os.stat(path).st_mode) == 0o600 and subject == "Your Orvane confirmation code", path
    assert not [n for n in os.listdir(srv.mail) if not n.endswith(".eml")], "a temporary file was left"
    status, answer = srv.call("POST", PASSWORD, body={"email": "a@example.org", "password": "first password 1"})
    assert (status, *refusal(answer)) == (400, "email_not_confirmed", "Email not confirmed"), answer
    status, answer = srv.call("POST", PASSWORD, body={"email": "a@example.org", "password": "wrong password"})
    assert refusal(answer)[0] == "invalid_credentials", "the proof state was told without the password"
    code = srv.take_code("a@example.org")
    assert srv.admin(f"SELECT count(*) FROM auth_email_codes WHERE code_hash = sha256('{code}') "
                     f"OR position('{code}' in encode(code_hash, 'hex')) > 0 OR position('{key}' in key_hash::text) > 0"
                     f" OR key_hash = convert_to('{key}', 'UTF8')") == ["0"]
    other = "000000" if code != "000000" else "111111"
    # A sign-up's code is taken only with its key, and only for the sign-up it answers.
    for kind, email, token, given in [("signup", "a@example.org", other, key), ("recovery", "a@example.org", code, key),
                                      ("email", "a@example.org", code, key), ("signup", "b@example.org", code, key),
                                      ("signup", "a@example.org", code + "0", key),
                                      ("signup", "a@example.org", " " + code, key),
                                      ("signup", "a@example.org", code, None), ("signup", "a@example.org", code, ""),
                                      ("signup", "a@example.org", code, key[:-1])]:
        assert verify(srv, kind, email, token, given) == WRONG, (kind, email, token, given)
    status, session = verify(srv, "signup", "a@example.org", code, key)
    assert status == 200 and session["user"]["email"] == "a@example.org" and session["refresh_token"], session
    assert verify(srv, "signup", "a@example.org", code, key) == WRONG, "a code was used twice"
    assert srv.call("POST", PASSWORD, body={"email": "a@example.org", "password": "first password 1"})[0] == 200
    # A proven address signs up no more and gets no mail; an unproven one gets a fresh code.
    status, answer = srv.call("POST", SIGNUP, body={"email": "a@example.org", "password": "other password 2"})
    assert status == 200 and answer["user"]["identities"] == [] and not srv.messages("a@example.org"), answer

    # Sent again with its key, a sign-up's code is replaced by a new one that keeps its password;
    # another sign-up of the same address replaces nothing of it.
    first_key = sign_up(srv, "c@example.org", "third password 3")
    first = srv.take_code("c@example.org")
    second_key = sign_up(srv, "c@example.org", "not the password")
    second = srv.take_code("c@example.org")
    status, answer = srv.call("POST", "/auth/v1/resend?redirect_to=x",
                              body={"type": "signup", "email": "c@example.org", "code_key": first_key})
    assert (status, answer) == (200, {"code_key": first_key}), answer
    third = srv.take_code("c@example.org")
    if len({first, second, third}) == 3:
        assert verify(srv, "signup", "c@example.org", first, first_key) == WRONG
        assert verify(srv, "signup", "c@example.org", second, first_key) == WRONG
    assert verify(srv, "signup", "c@example.org", third, first_key)[0] == 200
    # The code sent again stood for the first sign-up, whose password counts; the second sign-up's
    # code went with the proof.
    assert srv.call("POST", PASSWORD, body={"email": "c@example.org", "password": "third password 3"})[0] == 200
    assert srv.call("POST", PASSWORD, body={"email": "c@example.org", "password": "not the password"})[0] == 400
    assert verify(srv, "signup", "c@example.org", second, second_key) == WRONG

    # The victim signs up; a minute later someone else signs the same address up, from another
    # network or the same one, and may send codes again. The victim's own code still proves the
    # address, and the password and name that count are the victim's; the later sign-up's code
    # (the newest mail), typed by the victim, is refused and sets nothing.
    given = {"attacker": "the attacker's 1", "victim": "the victim's 1"}
    for n, (network, first_by, resend) in enumerate([("127.0.2.9", "victim", False), ("127.0.0.1", "victim", True),
                                                     ("127.0.2.9", "attacker", True)]):
        email = f"victim{n}@example.org"
        attacker = elsewhere(srv, network) if network != "127.0.0.1" else None
        keys, codes = {}, {}
        for who in [first_by, "victim" if first_by == "attacker" else "attacker"]:
            keys[who] = sign_up(srv, email, given[who], conn=attacker if who == "attacker" else None, full_name=who)
            codes[who] = srv.take_code(email)
        if resend:
            status, answer = srv.call("POST", "/auth/v1/resend", conn=attacker,
                                      body={"type": "signup", "email": email})
            assert status == 200 and answer["code_key"] not in keys.values(), answer
            srv.take_code(email)
        if codes["attacker"] != codes["victim"]:
            assert verify(srv, "signup", email, codes["attacker"], keys["victim"]) == WRONG, email
        status, session = verify(srv, "signup", email, codes["victim"], keys["victim"])
        assert status == 200, (email, session)
        for who, expected in [("attacker", 400), ("victim", 200)]:
            status, answer = srv.call("POST", PASSWORD, body={"email": email, "password": given[who]})
            assert status == expected, (email, who, status, answer)
        status, profile = srv.call("GET", "/rest/v1/profiles?select=full_name", session["access_token"])
        assert profile == [{"full_name": "victim"}], (email, profile)
        assert verify(srv, "signup", email, codes["attacker"], keys["attacker"], conn=attacker) == WRONG, email
        if attacker:
            attacker.close()

    # A stranger signs the owner's address up with a password of his own and never proves it. The
    # owner's sign-in code, or recovery code, proves the address but no password: the stranger's
    # signs in no more, and a password the owner sets does. (kind, the route that mails it)
    for kind, route in [("email", "/auth/v1/otp"), ("recovery", "/auth/v1/recover")]:
        email = f"pre-made-{kind}@example.org"
        attacker = elsewhere(srv, "127.0.3.9")
        sign_up(srv, email, "the stranger's 1", conn=attacker, full_name="Your bank", country="Elsewhere")
        srv.take_code(email)
        key = srv.call("POST", route, body={"email": email})[1]["code_key"]
        status, session = verify(srv, kind, email, srv.take_code(email), key)
        assert status == 200, (kind, session)
        status, answer = srv.call("POST", PASSWORD, body={"email": email, "password": "the stranger's 1"}, conn=attacker)
        assert (status, answer.get("error_code")) == (400, "invalid_credentials"), (kind, status, answer)
        assert srv.call("POST", "/rest/v1/rpc/orvane_sync_pull", session["access_token"],
                        body={"p_after": 0, "p_limit": 1})[0] == 200, kind
        # Nor the name and country the stranger gave: the program would greet the owner by that name.
        status, profile = srv.call("GET", "/rest/v1/profiles?select=full_name,country", session["access_token"])
        assert profile == [{"full_name": "", "country": None}], (kind, profile)
        status, user = srv.call("GET", "/auth/v1/user", session["access_token"])
        assert status == 200 and user["user_metadata"] == {}, (kind, user)
        assert srv.call("PUT", "/auth/v1/user", session["access_token"], body={"password": "the owner's 1"})[0] == 200
        assert srv.call("POST", PASSWORD, body={"email": email, "password": "the owner's 1"})[0] == 200, kind
        attacker.close()

    # Password reset: the code opens a session in which the new password is set.
    assert srv.call("POST", "/auth/v1/recover?redirect_to=x", body={"email": "a@example.org"})[0] == 200
    [(_, subject, _)] = srv.messages("a@example.org")
    assert subject == "Your Orvane password reset code", subject
    status, session = verify(srv, "recovery", "a@example.org", srv.take_code("a@example.org"))
    assert status == 200, session
    assert srv.call("PUT", "/auth/v1/user", session["access_token"], body={"password": "new password 3"})[0] == 200
    assert srv.call("POST", PASSWORD, body={"email": "a@example.org", "password": "new password 3"})[0] == 200

    # One-time sign-in code, also the proof before deleting the account by code.
    assert srv.call("POST", "/auth/v1/otp?redirect_to=x", body={"email": "c@example.org", "create_user": False})[0] == 200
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
        status, answer = srv.call("POST", path, body=body)
        assert status == 200 and list(answer) == ["code_key"] and len(answer["code_key"]) == 43, (path, body, answer)
    assert not srv.messages("nobody@example.org") and not srv.messages("a@example.org")
    assert srv.admin("SELECT count(*) FROM auth_users WHERE email = 'nobody@example.org'") == ["0"]

    # An expired code, and a code after five wrong guesses.
    srv.call("POST", "/auth/v1/otp", body={"email": "a@example.org", "create_user": False})
    code = srv.take_code("a@example.org")
    srv.exec_admin("UPDATE auth_email_codes SET expires_at = now() - interval '1 second' WHERE NOT used")
    assert verify(srv, "email", "a@example.org", code) == WRONG, "an expired code was taken"
    # Misses use a code up only in the hands of its asker; a guess without the key never does.
    key = srv.call("POST", "/auth/v1/recover", body={"email": "a@example.org"})[1]["code_key"]
    code = srv.take_code("a@example.org")
    wrong = [f"{(int(code) + n) % 1000000:06d}" for n in range(1, 6)]
    for guess in wrong:
        assert verify(srv, "recovery", "a@example.org", guess) == WRONG
    for guess in wrong:
        assert verify(srv, "recovery", "a@example.org", guess, key) == WRONG
    assert verify(srv, "recovery", "a@example.org", code, key) == WRONG, "guessing went on past five misses"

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
    key = sign_up(srv, "d@example.org", "fourth password 4")
    assert not os.listdir(srv.mail), "a relay was named, yet the message went to the folder"
    [(envelope, message)] = Relay.received
    assert envelope == {"from": "<codes@orvane.example>", "rcpt": ["<d@example.org>"]}, envelope
    assert "Subject: Your Orvane confirmation code\r\n" in message and "To: <d@example.org>\r\n" in message, message
    code = next(line.strip() for line in message.split("\r\n") if line.startswith("    "))
    assert verify(srv, "signup", "d@example.org", code, key)[0] == 200
relay.shutdown()

print("mail: ok")
