#!/usr/bin/env python3
"""A person who joined by link is put on the roster and sealed the key only once the owner's
computer has checked them against the link's binding. A server that hides the link's invite row
from the owner must not get them past that check: while the row is hidden they stay off the roster
and get no key; once it shows again the check passes and they read the list."""
import json
import sys
import tempfile

sys.dont_write_bytecode = True
from invoke_session import Invoke  # noqa: E402
from server_suite import Server  # noqa: E402
from sync_computers import (PASSWORD, admin, computer, count, from_link, settled, share_invite, signed_in,  # noqa: E402
                            task, titles_of, turns_until)

invoke, server, root = sys.argv[1:4]
OWNER, MEMBER = "ada@example.org", "grace@example.org"


with tempfile.TemporaryDirectory() as home, Server(server, root) as srv:
    srv.sign_up(OWNER, PASSWORD)
    grace = srv.sign_up(MEMBER, PASSWORD)
    owner_env = computer(home, "owner", srv)
    owner = Invoke(invoke, owner_env)
    owner.ok("recovery_kit_begin")
    signed_in(owner, OWNER)
    LIST = owner.ok("save_list", {"name": "Porch"})["id"]
    owner.ok("save_task", task("Bench", LIST))
    link = share_invite(owner, "list", LIST, "collaborator")
    assert settled(owner)["pending"] == 0
    [stream] = admin(srv, "SELECT stream_id FROM orvane_streams")
    # The owner's computer is off while the person joins, so that its first look at them is the
    # one made while the row is hidden.
    owner.close()

    member = Invoke(invoke, computer(home, "member", srv))
    member.ok("recovery_kit_begin")
    signed_in(member, MEMBER)
    joined = from_link(link)
    assert member.ok("share_accept", {**joined, "displayName": "Grace"})["role"] == "collaborator"
    admin(srv, f"UPDATE orvane_invites SET invite_id = 'hidden-' || invite_id WHERE invite_id = '{joined['inviteId']}'"
               " RETURNING invite_id")

    def keys_to_grace():
        return count(srv, "orvane_share_keys", f"stream_id = '{stream}' AND recipient_id = '{grace.user_id}'")

    def on_roster():
        rosters = admin(srv, f"SELECT roster FROM orvane_rosters WHERE stream_id = '{stream}' "
                             "ORDER BY version DESC LIMIT 1")
        return bool(rosters) and grace.user_id in json.dumps(json.loads(rosters[0]).get("members"))

    owner = Invoke(invoke, owner_env)
    for _ in range(3):
        assert owner.ok("sync_now")["error"] is None
    assert keys_to_grace() == 0 and not on_roster(), (keys_to_grace(), on_roster())

    admin(srv, f"UPDATE orvane_invites SET invite_id = '{joined['inviteId']}' "
               f"WHERE invite_id = 'hidden-{joined['inviteId']}' RETURNING invite_id")
    assert turns_until([owner], lambda: keys_to_grace() == 1 and on_roster()), (keys_to_grace(), on_roster())
    assert turns_until([member], lambda: titles_of(member) == ["Bench"]), titles_of(member)
    member.close()
    owner.close()
print("ok")
