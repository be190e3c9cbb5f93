#!/usr/bin/env python3
"""A rate limiter's table that is full never turns a newcomer away: code requests for many made-up
addresses fill the code limiter's table, and a real account's code request and a new sign-up are
still answered, while an address past its own rate stays refused."""
import sys

from server_fixture import Server

program, root = sys.argv[1], sys.argv[2]
KEYS = 20

with Server(program, root, ["--setting", f"rate_limit_keys={KEYS}", "--auth-rate", "1000",
                            "--mail-rate", "1"]) as srv:
    a = srv.sign_up("a@example.org")
    for i in range(KEYS + 10):
        srv.call("POST", "/auth/v1/otp", body={"email": f"made-up-{i}@example.org"})
    status, answer = srv.call("POST", "/auth/v1/recover", body={"email": "a@example.org"})
    assert status == 200, (status, answer)
    status, answer = srv.call("POST", "/auth/v1/recover", body={"email": "a@example.org"})
    assert status == 429, "an address past its own rate is still counted while the table is full"
    srv.sign_up("b@example.org")

print("rate table: ok")
