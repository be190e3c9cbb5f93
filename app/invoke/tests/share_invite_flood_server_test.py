#!/usr/bin/env python3
"""A stranger's account aims 40 mail invites at an address, and 6,500 more accounts (put in by the
administrator) 20 each: 130,000 open invites. The computer signed in at that address still reads
every one of them, in pages to the end, a friend's real one among them and the stranger's 20;
declining one of them drops it on the server, and it is not read again."""
import sys
import tempfile

sys.dont_write_bytecode = True
from invoke_session import Invoke  # noqa: E402
from server_suite import Server  # noqa: E402
from sync_computers import PASSWORD, admin, computer, count, signed_in  # noqa: E402

invoke, server, root = sys.argv[1:4]
VICTIM = "grace@example.org"


with tempfile.TemporaryDirectory() as home, Server(server, root) as srv:
    srv.sign_up(VICTIM, PASSWORD)
    friend, stranger = srv.sign_up("ada@example.org", PASSWORD), srv.sign_up("mallory@example.org", PASSWORD)

    def mail_invite(who):
        status, stream = srv.call("POST", "/rest/v1/rpc/orvane_stream_create", who.access,
                                  body={"p_kind": "list", "p_group": None})
        assert status == 200, stream
        status, answer = srv.call("POST", "/functions/v1/orvane-invite-mail", who.access,
                                  body={"stream_id": stream, "role": "viewer", "email": VICTIM, "inviter_name": "Ada"})
        return status, answer.get("invite_id")

    status, real = mail_invite(friend)
    assert status == 200, status
    flood = [mail_invite(stranger)[0] for _ in range(40)]
    assert flood == [200] * 20 + [403] * 20, flood
    admin(srv, "ALTER TABLE orvane_invites DISABLE TRIGGER USER;"
               " INSERT INTO auth_users (email, password_hash, confirmed_at)"
               " SELECT 'inviter-' || n || '@example.org', 'x', now() FROM generate_series(1, 6500) n;"
               " INSERT INTO orvane_streams (stream_id, kind, owner_id)"
               " SELECT 'flood-' || id, 'list', id FROM auth_users WHERE email LIKE 'inviter-%';"
               " INSERT INTO orvane_invites (stream_id, kind, role, email, expires_at, created_by)"
               " SELECT 'flood-' || id, 'email', 'viewer', '" + VICTIM + "', now() + interval '1 day', id"
               " FROM auth_users, generate_series(1, 20) WHERE email LIKE 'inviter-%';"
               " ALTER TABLE orvane_invites ENABLE TRIGGER USER; SELECT 1")
    assert count(srv, "orvane_invites", f"email = '{VICTIM}'") == 130021

    victim = Invoke(invoke, computer(home, "victim", srv))
    victim.ok("recovery_kit_begin")
    signed_in(victim, VICTIM)
    shown = victim.ok("share_invites_for_me")
    ids = [i["invite_id"] for i in shown]
    theirs = [i["invite_id"] for i in shown if i["owner_id"] == stranger.user_id]
    assert len(ids) == len(set(ids)) == 130021 and real in ids and len(theirs) == 20, (len(ids), real in ids, len(theirs))

    assert victim.ok("share_withdraw_invite", {"inviteId": theirs[0]}) is None
    assert theirs[0] not in [i["invite_id"] for i in victim.ok("share_invites_for_me")]
    assert count(srv, "orvane_invites", f"invite_id = '{theirs[0]}'") == 0
    victim.close()
print("ok")
