#!/usr/bin/env python3
"""A sign-in lives only under the password it was started with. Round after round, renewals and
sign-ins with the old password are caught in the middle of their work (the account's row held by
the administrator) while the owner sets a new password; all are let go together. However they
fall, once the new password is answered no sign-in but the owner's own renews or reads any more,
and a sign-in with the old password answers 400."""
import os
import subprocess
import sys
import threading
import time

from server_fixture import PSQL, FastConnection, Server

program, root = sys.argv[1], sys.argv[2]
PASSWORD = "/auth/v1/token?grant_type=password"
REFRESH = "/auth/v1/token?grant_type=refresh_token"
ROUNDS = 25
RENEWERS = 5
SIGNERS = 3


def pull(srv, access, conn=None):
    return srv.call("POST", "/rest/v1/rpc/orvane_sync_pull", access, body={"p_after": 0, "p_limit": 1}, conn=conn)[0]


def waiting(srv, function):
    """How many of the server's statements calling `function` wait for a lock."""
    return int(srv.admin("SELECT count(*) FROM pg_stat_activity WHERE wait_event_type = 'Lock'"
                         f" AND query LIKE '%{function}(%' AND pid <> pg_backend_pid()")[0])


def wait_for(what, check):
    deadline = time.monotonic() + 120
    while not check():
        assert time.monotonic() < deadline, f"never came: {what}"
        time.sleep(0.02)


class RowHeld:
    """The account's row locked by the administrator, as a long update would, until `release`."""

    def __init__(self, srv, user_id):
        self.psql = subprocess.Popen(
            [PSQL, "-X", "-q", "-A", "-t", "-v", "ON_ERROR_STOP=1", "-h", os.path.join(srv.data, "run"),
             "-U", "orvane_admin", "-d", "orvane"], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True,
            env={**os.environ, "PGPASSFILE": os.path.join(srv.data, "secrets", "pgpass")})
        self.psql.stdin.write(f"BEGIN;\nSELECT 'held' FROM auth_users WHERE id = '{user_id}' FOR UPDATE;\n")
        self.psql.stdin.flush()
        assert self.psql.stdout.readline().strip() == "held"

    def release(self):
        self.psql.communicate("COMMIT;\n", timeout=60)


class Call(threading.Thread):
    """One request on a connection of its own, from an address of its own; its answer once done."""

    def __init__(self, srv, n, path, body, token=None, method="POST"):
        super().__init__(daemon=True)
        self.srv, self.path, self.body, self.token, self.method = srv, path, body, token, method
        self.conn = FastConnection(srv.host, srv.port, context=srv.tls, timeout=120,
                                   source_address=(f"127.0.9.{n + 1}", 0))
        self.answer = None
        self.start()

    def run(self):
        self.answer = self.srv.call(self.method, self.path, self.token, body=self.body, conn=self.conn)


with Server(program, root, ["--auth-rate", "100000", "--setting", "password_guesses_per_day=100000",
                            "--setting", "password_guesses_per_account=100000"]) as srv:
    old = "password of round 0"
    owner = srv.sign_up("owner@example.org", old)
    changer = srv.sign_in(owner.email, old)
    survivors = []
    for round_ in range(ROUNDS):
        held = [srv.sign_in(owner.email, old) for _ in range(RENEWERS)]
        row = RowHeld(srv, owner.user_id)
        calls = [Call(srv, n, REFRESH, {"refresh_token": h["refresh_token"]}) for n, h in enumerate(held)]
        calls += [Call(srv, RENEWERS + n, PASSWORD, {"email": owner.email, "password": old}) for n in range(SIGNERS)]
        wait_for("renewals and sign-ins at the account's row",
                 lambda: waiting(srv, "auth_rotate") + waiting(srv, "auth_start_family") == RENEWERS + SIGNERS)
        new = f"password of round {round_ + 1}"
        change = Call(srv, RENEWERS + SIGNERS, "/auth/v1/user", {"password": new}, changer["access_token"], "PUT")
        wait_for("the new password at the account's row", lambda: waiting(srv, "auth_set_password") == 1)
        row.release()
        for call in [*calls, change]:
            call.join(120)
            assert not call.is_alive(), round_
        status, answer = change.answer
        assert status == 200, (round_, status, answer)
        # Whatever a renewal or a sign-in was given, its sign-in has ended.
        for n, call in enumerate(calls):
            status, answer = call.answer
            racer = "renewal" if n < RENEWERS else "sign-in"
            if status != 200:
                assert (status, answer["error_code"]) in [(400, "refresh_token_not_found"),
                                                          (400, "invalid_credentials")], (round_, status, answer)
                continue
            renewed = srv.call("POST", REFRESH, body={"refresh_token": answer["refresh_token"]}, conn=call.conn)[0]
            read = pull(srv, answer["access_token"], call.conn)
            if renewed == 200 or read == 200:
                survivors.append((round_, racer, renewed, read))
        for call in [*calls, change]:
            call.conn.close()
        status, answer = srv.call("POST", PASSWORD, body={"email": owner.email, "password": old})
        assert (status, answer["error_code"]) == (400, "invalid_credentials"), (round_, status, answer)
        old = new
        assert pull(srv, changer["access_token"]) == 200, round_
    assert not survivors, f"sign-ins of an old password still live (round, what, renewal, read): {survivors}"

print("password race: ok")
