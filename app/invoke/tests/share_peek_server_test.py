#!/usr/bin/env python3
"""What the join screen is told of an invite before Join is pressed, through orvane-invoke against a
running orvane-server: the inviter's name, the role and the kind, never the link's sealed bundle; and
for an invite that cannot be taken up, why: gone, withdrawn, used, expired, or the user's own."""
import sys
import tempfile

sys.dont_write_bytecode = True
from invoke_session import Invoke  # noqa: E402
from server_suite import Server  # noqa: E402
from sync_computers import PASSWORD, admin, computer, signed_in  # noqa: E402

invoke, server, root = sys.argv[1:4]
OWNER, MEMBER = "ada@example.org", "grace@example.org"


with tempfile.TemporaryDirectory() as home, Server(server, root) as srv:
    srv.sign_up(OWNER, PASSWORD)
    srv.sign_up(MEMBER, PASSWORD)
    first = Invoke(invoke, computer(home, "owner", srv))
    first.ok("recovery_kit_begin")
    signed_in(first, OWNER)
    LIST = first.ok("save_list", {"name": "Groceries"})["id"]

    def invite(**fields):
        base = {"kind": "list", "role": "collaborator", "localId": LIST, "via": "link", "expiresDays": 7,
                "inviterName": "Ada"}
        return first.ok("share_create_invite", {"invite": {**base, **fields}})

    link, viewer, withdrawn, expired = invite(), invite(role="viewer"), invite(), invite()
    mail = invite(via="email", email=MEMBER)
    assert first.ok("share_withdraw_invite", {"inviteId": withdrawn["invite_id"]}) is None
    admin(srv, f"UPDATE orvane_invites SET expires_at = now() - interval '1 minute' "
               f"WHERE invite_id = '{expired['invite_id']}'")

    guest_env = computer(home, "member", srv)
    guest = Invoke(invoke, guest_env)
    guest.ok("recovery_kit_begin")
    # Signed out: the session's failure, and nothing from the server.
    answer = guest.call("share_peek", {"inviteId": link["invite_id"]})
    assert "err" in answer and "NOT_AVAILABLE" not in answer["err"], answer
    signed_in(guest, MEMBER)
    assert "invalid args" in guest.call("share_peek", {}).get("err", "")

    # Open invites: who asks, for what, and no sealed bundle.
    for made, role, kind in ((link, "collaborator", "link"), (viewer, "viewer", "link"), (mail, "collaborator", "email")):
        peek = guest.ok("share_peek", {"inviteId": made["invite_id"]})
        assert "link_sealed" not in peek, peek
        assert (peek["ok"], peek["inviter_name"], peek["role"], peek["kind"], peek["invite_id"]) == \
            (True, "Ada", role, kind, made["invite_id"]), peek
    assert admin(srv, f"SELECT link_sealed IS NOT NULL FROM orvane_invites "
                      f"WHERE invite_id = '{link['invite_id']}'") == ["t"]

    # Taken up once: then used; the owner's own is the owner's; the others say why not.
    assert guest.ok("share_accept", {"inviteId": mail["invite_id"], "secret": None, "displayName": None})["role"]
    refused = [(guest, mail, "used"), (guest, withdrawn, "withdrawn"), (guest, expired, "expired"),
               (first, link, "own"), (guest, {"invite_id": "00000000-0000-4000-8000-000000000000"}, "gone")]
    for run, made, reason in refused:
        assert run.ok("share_peek", {"inviteId": made["invite_id"]}) == {"ok": False, "reason": reason}, reason
    guest.close()
    first.close()

print("share peek: ok")
