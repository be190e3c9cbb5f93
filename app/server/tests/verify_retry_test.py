#!/usr/bin/env python3
"""A right code is never spent by a failure that is not its own. When the sign-in its check would
start cannot be written (here a conflict the administrator makes the database raise, as a lock or
serialization failure would), the answer is 503 with Retry-After and nothing of the check stays:
the same code, sent again, signs in."""
import sys

from server_fixture import Server

program, root = sys.argv[1], sys.argv[2]

with Server(program, root, ["--auth-rate", "100000"]) as srv:
    owner = srv.sign_up("owner@example.org")
    status, asked = srv.call("POST", "/auth/v1/otp", body={"email": owner.email})
    assert status == 200, asked
    code = srv.take_code(owner.email)
    srv.exec_admin("CREATE FUNCTION test_conflict() RETURNS trigger LANGUAGE plpgsql AS"
                   " $$ BEGIN RAISE EXCEPTION 'could not serialize access' USING ERRCODE = '40001'; END $$;"
                   " CREATE TRIGGER test_conflict BEFORE INSERT ON auth_sign_ins"
                   " FOR EACH ROW EXECUTE FUNCTION test_conflict()")
    body = {"type": "email", "email": owner.email, "token": code, "code_key": asked["code_key"]}
    status, text = srv.call_text("POST", "/auth/v1/verify", body=body)
    assert status == 503, (status, text)
    srv.exec_admin("DROP TRIGGER test_conflict ON auth_sign_ins; DROP FUNCTION test_conflict()")
    status, answer = srv.call("POST", "/auth/v1/verify", body=body)
    assert status == 200 and answer["user"]["id"] == owner.user_id, (status, answer)
print("verify retry: ok")
