#!/usr/bin/env python3
"""Limits read from the settings file hold as set, not as their defaults: a head past
`head_limit_bytes` is answered 413 while one within it is served, a mailed code is used up after
`email_code_misses` wrong guesses and taken while fewer were made, and a `live_broadcast_bytes`
past what NOTIFY carries stops the start. A session without the settings has each quota at the
server's default."""
import sys

from server_fixture import Server

program, root = sys.argv[1], sys.argv[2]
WRONG = 403

with Server(program, root, ["--setting", "head_limit_bytes=2048", "--setting", "email_code_misses=2"]) as srv:
    a = srv.sign_up("a@example.org")
    # name, bytes of padding in the head, expected status
    for name, pad, expected in [("a head within the limit", 1000, 200), ("a head past it", 3000, 413)]:
        conn = srv.connection()
        conn.request("GET", "/rest/v1/orvane_sync_devices?select=device_id",
                     headers={"apikey": srv.anon, "Authorization": "Bearer " + a.access, "X-Pad": "x" * pad})
        reply = conn.getresponse()
        reply.read()
        conn.close()
        assert reply.status == expected, (name, reply.status)

    def verify(code, key):
        return srv.call("POST", "/auth/v1/verify",
                        body={"type": "recovery", "email": "a@example.org", "token": code, "code_key": key})[0]

    # misses before the right code, whether it is still taken
    for misses, taken in [(1, True), (2, False)]:
        key = srv.call("POST", "/auth/v1/recover", body={"email": "a@example.org"})[1]["code_key"]
        code = srv.take_code("a@example.org")
        for n in range(1, misses + 1):
            assert verify(f"{(int(code) + n) % 1000000:06d}", key) == WRONG
        assert (verify(code, key) == 200) == taken, (misses, taken)

    # Without the server's settings (an administrator's session) each quota is the server's default.
    assert srv.admin("SELECT orvane_bytes_quota() || ' ' || orvane_quota('ops_quota') || ' '"
                     " || orvane_quota('stream_ops_quota')") == [f"{8 << 30} 10000000 10000000"]

try:
    with Server(program, root, ["--setting", "live_broadcast_bytes=8000"]):
        raise AssertionError("the server started with broadcasts larger than NOTIFY carries")
except SystemExit as e:
    assert "live_broadcast_bytes" in str(e), str(e)

print("settings: ok")
