#!/usr/bin/env python3
"""The owner of a list a member joined made 12,000 key epochs, as a server before the bound on
epochs let him, none of them a key the member can open, each copy 8 KB (99 MB in all, past what
the program reads in one answer): the member's computer still syncs, its own list and the shared
one, as each of its passes is answered at most 200 copies of the stream it lacks and only the
newest it holds; the owner's next task still reaches it."""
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
    owner = Invoke(invoke, computer(home, "owner", srv))
    owner.ok("recovery_kit_begin")
    signed_in(owner, OWNER)
    LIST = owner.ok("save_list", {"name": "Groceries"})["id"]
    link = share_invite(owner, "list", LIST, "collaborator")
    owner.ok("save_task", task("Oat milk", LIST))
    assert settled(owner)["pending"] == 0
    [stream] = admin(srv, "SELECT stream_id FROM orvane_streams")

    member = Invoke(invoke, computer(home, "member", srv))
    member.ok("recovery_kit_begin")
    signed_in(member, MEMBER)
    assert member.ok("share_accept", {**from_link(link), "displayName": "Grace"})["role"] == "collaborator"
    assert turns_until([member], lambda: "Oat milk" in titles_of(member)), titles_of(member)
    # The member read the first task by the invite's key; the owner seals him his own copy on a turn of its own.
    assert turns_until([owner], lambda: count(srv, "orvane_share_keys", f"recipient_id = '{grace.user_id}'"))

    # As a server before the bound let an owner make them: 12,000 epochs, each member's copy 8 KB.
    admin(srv, "ALTER TABLE orvane_share_keys DISABLE TRIGGER USER;"
               " INSERT INTO orvane_share_keys (stream_id, epoch, recipient_id, sealed, sig)"
               f" SELECT '{stream}', e, owner_id, 'a2V5', 'c2ln' FROM orvane_streams, generate_series(2, 12000) e"
               f" WHERE stream_id = '{stream}';"
               " INSERT INTO orvane_share_keys (stream_id, epoch, recipient_id, sealed, sig)"
               f" SELECT '{stream}', e, '{grace.user_id}', repeat('A', 8000), 'c2ln' FROM generate_series(2, 12000) e;"
               " ALTER TABLE orvane_share_keys ENABLE TRIGGER USER; SELECT 1")

    status, updates = srv.call("POST", "/rest/v1/rpc/orvane_share_updates", grace.access,
                               body={"p_rosters": {stream: 0}, "p_members": [], "p_held": {stream: [1]}})
    assert status == 200 and len(updates["keys"]) == 201, (status, len(updates.get("keys", [])))

    own = member.ok("save_list", {"name": "Porch"})["id"]
    member.ok("save_task", task("Bench", own))
    state = settled(member)
    assert state["error"] is None and state["pending"] == 0, state
    owner.ok("save_task", task("Bread", LIST))
    assert settled(owner)["pending"] == 0
    assert turns_until([member], lambda: "Bread" in titles_of(member)), titles_of(member)
    assert "Bench" in titles_of(member)
    member.close()
    owner.close()
print("ok")
