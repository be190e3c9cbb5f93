#!/usr/bin/env python3
"""This account's own list streams whose list never came, through orvane-invoke against a running
orvane-server: one that the server holds nothing for is stopped there and forgotten here once it is
a day old, not before; one that the server holds an operation for is kept; the account's real share
is left alone."""
import sys
import tempfile

sys.dont_write_bytecode = True
from invoke_session import Invoke  # noqa: E402
from server_suite import Server  # noqa: E402
from sync_computers import PASSWORD, admin, computer, settled, share_invite, signed_in, turn  # noqa: E402

invoke, server, root = sys.argv[1:4]
OWNER = "ada@example.org"
DAY = 86400


def states(run):
    return {s["stream_id"]: (s["local_id"], s["status"]) for s in run.ok("share_states")}


def stopped(srv, stream):
    return admin(srv, f"SELECT stopped_at IS NOT NULL FROM orvane_streams WHERE stream_id = '{stream}'") == ["t"]


with tempfile.TemporaryDirectory() as home, Server(server, root) as srv:
    owner = srv.sign_up(OWNER, PASSWORD)
    env = computer(home, "owner", srv)
    run = Invoke(invoke, env)
    run.ok("recovery_kit_begin")
    signed_in(run, OWNER)
    LIST = run.ok("save_list", {"name": "Groceries"})["id"]
    share_invite(run, "list", LIST, "viewer")
    assert settled(run)["pending"] == 0
    [shared] = admin(srv, "SELECT stream_id FROM orvane_streams")

    # Two list streams of the account that no list ever went into; the server holds one row of the second.
    made = []
    for _ in range(2):
        status, stream = srv.call("POST", "/rest/v1/rpc/orvane_stream_create", owner.access, body={"p_kind": "list"})
        assert status == 200, (status, stream)
        made.append(stream)
    empty, held = made
    # As if made by another computer of the account that proved itself, which this sign-in did not.
    admin(srv, "ALTER TABLE orvane_streams DISABLE TRIGGER stream_made_up; "
               f"UPDATE orvane_streams SET made_up = false WHERE stream_id IN ('{empty}', '{held}'); "
               "ALTER TABLE orvane_streams ENABLE TRIGGER stream_made_up")
    admin(srv, "INSERT INTO orvane_share_ops (stream_id, seq, user_id, device_id, op_id, epoch, hlc, ciphertext, sig) "
               f"VALUES ('{held}', 1, '{owner.user_id}', 'elsewhere', 'op-1', 1, '1:0000:x', 'AAAA', 'AAAA')")
    # The stream's counter as a push would leave it: one below what is pulled reads as a restore.
    admin(srv, f"UPDATE orvane_streams SET last_seq = 1 WHERE stream_id = '{held}'")

    # Taken up as waiting for their list; young, they stay however often the computer runs.
    for _ in range(3):
        turn(run)
    assert {k: v for k, v in states(run).items() if k != shared} == {
        empty: (empty, "pending_key"), held: (held, "pending_key")}, states(run)
    assert not stopped(srv, empty) and not stopped(srv, held)
    run.close()

    # A day later the empty one goes, on the server and here; the other and the real share stay.
    for shift, gone in ((DAY - 3600, False), (DAY + 60, True)):
        run = Invoke(invoke, dict(env, ORVANE_INVOKE_CLOCK_SHIFT_SECONDS=str(shift)))
        for _ in range(2):
            turn(run)
        assert (empty not in states(run), stopped(srv, empty)) == (gone, gone), (shift, states(run))
        assert states(run)[held] == (held, "pending_key") and not stopped(srv, held), states(run)
        assert states(run)[shared] == (LIST, "active") and not stopped(srv, shared), states(run)
        run.close()

print("unlinked own streams: ok")
