#!/usr/bin/env python3
"""An address invited by 200 accounts a day ago, then by a friend, then by 2,300 more accounts
(all but the friend put in by the administrator): the computer signed in at that address reads
every open invite, newest first, in pages to the end; the friend's is among them."""
import sys
import tempfile

sys.dont_write_bytecode = True
from invoke_session import Invoke  # noqa: E402
from server_suite import Server  # noqa: E402
from sync_computers import PASSWORD, admin, computer, count, signed_in  # noqa: E402

invoke, server, root = sys.argv[1:4]
VICTIM = "grace@example.org"


def invite_from(srv, prefix, accounts, age):
    """One open mail invite to the victim from each of `accounts` new accounts, made `age` ago."""
    admin(srv, "ALTER TABLE orvane_invites DISABLE TRIGGER USER;"
               " INSERT INTO auth_users (email, password_hash, confirmed_at)"
               f" SELECT '{prefix}-' || n || '@example.org', 'x', now() FROM generate_series(1, {accounts}) n;"
               " INSERT INTO orvane_streams (stream_id, kind, owner_id)"
               f" SELECT '{prefix}-' || id, 'list', id FROM auth_users WHERE email LIKE '{prefix}-%';"
               " INSERT INTO orvane_invites (stream_id, kind, role, email, expires_at, created_by, created_at)"
               f" SELECT '{prefix}-' || id, 'email', 'viewer', '{VICTIM}', now() + interval '2 days', id,"
               f" clock_timestamp() - interval '{age}' FROM auth_users WHERE email LIKE '{prefix}-%';"
               " ALTER TABLE orvane_invites ENABLE TRIGGER USER; SELECT 1")


with tempfile.TemporaryDirectory() as home, Server(server, root) as srv:
    srv.sign_up(VICTIM, PASSWORD)
    friend = srv.sign_up("ada@example.org", PASSWORD)
    invite_from(srv, "older", 200, "1 day")
    status, stream = srv.call("POST", "/rest/v1/rpc/orvane_stream_create", friend.access,
                              body={"p_kind": "list", "p_group": None})
    assert status == 200, stream
    status, answer = srv.call("POST", "/functions/v1/orvane-invite-mail", friend.access,
                              body={"stream_id": stream, "role": "viewer", "email": VICTIM, "inviter_name": "Ada"})
    assert status == 200, answer
    real = answer["invite_id"]
    invite_from(srv, "newer", 2300, "0 seconds")
    assert count(srv, "orvane_invites", f"email = '{VICTIM}'") == 2501

    victim = Invoke(invoke, computer(home, "victim", srv))
    victim.ok("recovery_kit_begin")
    signed_in(victim, VICTIM)
    shown = victim.ok("share_invites_for_me")
    ids = [i["invite_id"] for i in shown]
    assert len(ids) == len(set(ids)) == 2501 and real in ids, (len(ids), len(set(ids)), real in ids)
    made = [i["created_at"] for i in shown]
    assert made == sorted(made, reverse=True) and ids.index(real) == 2300, ids.index(real)
    [mine] = [i for i in shown if i["invite_id"] == real]
    assert (mine["inviter_name"], mine["owner_id"], mine["stream_id"]) == ("Ada", friend.user_id, stream), mine
    victim.close()
print("ok")
