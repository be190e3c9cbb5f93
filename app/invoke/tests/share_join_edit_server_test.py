#!/usr/bin/env python3
"""A member who joins a shared list by its link and edits at once, before the owner's computer has
put them on a roster: the edit waits on this computer for the share's stream, not on the member's
own one, and reaches the owner once the roster and key arrive. The removal's new key is sealed
again into the stream's open link invites only. Removed, the member's orvane-invoke still ends when
its input closes."""
import json
import sys
import tempfile

sys.dont_write_bytecode = True
from invoke_session import Invoke  # noqa: E402
from server_suite import Server  # noqa: E402
from sync_computers import (PASSWORD, admin, computer, count, from_link, live_tasks, settled,  # noqa: E402
                            share_invite, signed_in, task, titles_of, turn, turns_until)

invoke, server, root = sys.argv[1:4]
OWNER, MEMBER = "ada@example.org", "grace@example.org"


with tempfile.TemporaryDirectory() as home, Server(server, root) as srv:
    owner = srv.sign_up(OWNER, PASSWORD)
    member = srv.sign_up(MEMBER, PASSWORD)
    first_env = computer(home, "owner", srv)
    first = Invoke(invoke, first_env)
    first.ok("recovery_kit_begin")
    signed_in(first, OWNER)
    LIST = first.ok("save_list", {"name": "Groceries"})["id"]
    link = share_invite(first, "list", LIST, "collaborator")
    first.ok("save_list", {"id": LIST, "name": "Groceries to share"})
    first.ok("save_task", task("Oat milk", LIST))
    assert settled(first)["pending"] == 0
    [stream] = admin(srv, "SELECT stream_id FROM orvane_streams")
    # Closed, so that no wake of the member's joining lets it name them before their edits are made.
    first.close()

    # The link's bundle carries the key, so the member pulls the list before any roster names them.
    guest = Invoke(invoke, computer(home, "member", srv))
    guest.ok("recovery_kit_begin")
    signed_in(guest, MEMBER)
    joined = guest.ok("share_accept", {**from_link(link), "displayName": "Grace"})
    assert joined == {"stream_id": stream, "role": "collaborator"}, joined
    assert turns_until([guest], lambda: "Oat milk" in titles_of(guest)), titles_of(guest)
    assert member.user_id not in json.dumps(guest.ok("share_members", {"kind": "list", "localId": LIST}))
    # Edits at once: a changed title and a new task of the list.
    [oat] = [t for t in live_tasks(guest) if t["title"] == "Oat milk"]
    guest.ok("save_task", task("Oat milk, 2 l", LIST, id=oat["id"]))
    guest.ok("save_task", task("Bread", LIST))
    # Not on a roster yet: the edits wait here.
    turn(guest)
    assert count(srv, "orvane_share_ops", f"user_id = '{member.user_id}'") == 0
    first = Invoke(invoke, first_env)
    # The owner's pass puts them on the roster and seals them the key; their held edits follow.
    want = ["Bread", "Oat milk, 2 l"]
    assert turns_until([first, guest, first], lambda: titles_of(first) == want), titles_of(first)
    assert count(srv, "orvane_share_ops", f"stream_id = '{stream}' AND user_id = '{member.user_id}'") >= 2
    assert titles_of(guest) == want, titles_of(guest)
    # The owner's computer knows who changed each of the member's tasks; nobody completed one.
    ids = {t["id"]: t["title"] for t in live_tasks(first)}
    authors = sorted((ids[a["task_id"]], a["changed_by"], a["completed_by"]) for a in first.ok("share_task_authors"))
    assert authors == [("Bread", "Grace", None), ("Oat milk, 2 l", "Grace", None)], authors

    # Two more links, one withdrawn: after the removal's new key only the open one is sealed anew.
    def sealed():
        return dict(row.split("|") for row in admin(srv, "SELECT invite_id || '|' || link_sealed FROM orvane_invites"))

    later, withdrawn = (share_invite(first, "list", LIST, "viewer")["invite_id"] for _ in range(2))
    assert first.ok("share_withdraw_invite", {"inviteId": withdrawn}) is None
    before = sealed()
    # Removed: the member's computer learns it on a turn, and its tool still ends on closed input.
    status, answer = srv.call("POST", "/rest/v1/rpc/orvane_member_remove", owner.access,
                              body={"p_stream": stream, "p_user": member.user_id})
    assert status == 200 and answer["ok"], (status, answer)
    assert turns_until([first], lambda: count(srv, "orvane_share_keys",
                                              f"recipient_id = '{owner.user_id}' AND epoch = 2") == 1)
    # What the stream carried goes out again under the new key, for those who stay, with no new edit.
    assert turns_until([first], lambda: count(srv, "orvane_share_ops", f"stream_id = '{stream}' AND epoch = 2") >= 3)
    after = sealed()
    assert [after[i] != before[i] for i in (later, withdrawn, from_link(link)["inviteId"])] == [True, False, False]
    # A share ends when two listings in a row leave it out: a second turn at most.
    assert turns_until([guest], lambda: [n["kind"] for n in guest.ok("share_notices")] == ["ended"], rounds=2), \
        guest.ok("share_notices")
    assert titles_of(guest) == [], titles_of(guest)
    # Closed with a turn asked for and not waited on: the turn gives up at its next step.
    guest.p.stdin.write(json.dumps({"cmd": "sync_now", "args": {}}) + "\n")
    guest.p.stdin.flush()
    guest.close()
    first.close()
