#!/usr/bin/env python3
"""Shared lists over the realtime channel, through orvane-invoke against a running orvane-server.
Both computers run as if their window were not in front, so their own turns are five minutes
apart; once the member holds the key they are left alone (no sync_now), and only the realtime
wake can bring a change within the wait. An owner's edit reaches the member, and the member's
edit the owner; `live_activity` reaches the other member's page as a `live-activity` event naming
the list and the person, and sends nothing for a wrong kind or a list that is not shared."""
import sys
import tempfile

sys.dont_write_bytecode = True
from invoke_session import Invoke  # noqa: E402
from server_suite import Server  # noqa: E402
from sync_computers import (PASSWORD, computer, settled, share_invite, signed_in, task, titles_of,  # noqa: E402
                            turn, within)

invoke, server, root = sys.argv[1:4]
OWNER, MEMBER = "ada@example.org", "grace@example.org"
WAIT = 60  # seconds a wake may take on a loaded machine; well below the five-minute turn


def until(check, what):
    """Asks again until the check holds; nothing is measured, the limit only ends a failed test."""
    found = within(WAIT, check)
    assert found, f"no realtime wake: {what}"
    return found


def state_of(run, list_id):
    return next((s["status"] for s in run.ok("share_states") if s["local_id"] == list_id), None)


def said(run, list_id, kind):
    assert run.ok("live_activity", {"listId": list_id, "kind": kind}) is None
    return True


def activities(run):
    run.ok("get_tasks_since", {"since": 0})  # the answer comes after every event sent before it
    found = [p for name, p in run.events if name == "live-activity"]
    run.events.clear()
    return found


with tempfile.TemporaryDirectory() as home, Server(server, root) as srv:
    owner = srv.sign_up(OWNER, PASSWORD)
    member = srv.sign_up(MEMBER, PASSWORD)
    first = Invoke(invoke, dict(computer(home, "owner", srv), ORVANE_INVOKE_WINDOW_FOCUS="0"))
    signed_in(first, OWNER)
    LIST = first.ok("save_list", {"name": "Groceries"})["id"]
    OTHER = first.ok("save_list", {"name": "Not shared"})["id"]
    mail = share_invite(first, "list", LIST, "collaborator", MEMBER)
    # The list's name goes out on the stream once it changes after the share.
    first.ok("save_list", {"id": LIST, "name": "Groceries to share"})
    assert settled(first)["pending"] == 0

    guest = Invoke(invoke, dict(computer(home, "member", srv), ORVANE_INVOKE_WINDOW_FOCUS="0"))
    signed_in(guest, MEMBER)
    joined = guest.ok("share_accept", {"inviteId": mail["invite_id"], "secret": None, "displayName": "Grace"})
    assert joined["role"] == "collaborator", joined
    # The key and roster come in turns asked for; the realtime part begins once both are here.
    until(lambda: turn(first) and turn(guest) and state_of(guest, LIST) == "active", "the member's key")

    # What the page tells: once both computers listen on the stream, the member's hears the
    # owner editing, with the list and the owner's name.
    heard = until(lambda: said(first, LIST, "editing") and activities(guest), "the owner's activity")
    assert heard[0] == {"list_id": LIST, "kind": "list", "user_id": owner.user_id, "name": heard[0]["name"],
                        "activity": "editing"}, heard
    assert guest.ok("live_activity", {"listId": LIST, "kind": "adding"}) is None
    heard = until(lambda: activities(first), "the member's activity")
    assert heard == [{"list_id": LIST, "kind": "list", "user_id": member.user_id, "name": "Grace",
                      "activity": "adding"}], heard
    # A wrong kind, a list that is not shared, or a list of nobody: null, and nothing is sent; the
    # good call after them is the first thing the member hears, as one socket keeps the order.
    activities(guest)
    for args in ({"listId": LIST, "kind": "Editing"}, {"listId": LIST, "kind": "typing"},
                 {"listId": OTHER, "kind": "adding"}, {"listId": "no-such-list", "kind": "adding"}):
        assert first.ok("live_activity", args) is None, args
    assert "err" in first.call("live_activity", {"listId": LIST})
    assert first.ok("live_activity", {"listId": LIST, "kind": "adding"}) is None
    heard = until(lambda: activities(guest), "the owner's second activity")
    assert [(p["user_id"], p["activity"]) for p in heard] == [(owner.user_id, "adding")], heard

    # An edit on either side reaches the other without a turn being asked for.
    first.ok("save_task", task("Oat milk", LIST))
    until(lambda: "Oat milk" in titles_of(guest), "the owner's task on the member's computer")
    [oat] = [t for t in guest.ok("get_tasks_since", {"since": 0})["tasks"] if t["title"] == "Oat milk"]
    guest.ok("save_task", task("Oat milk, 2 l", LIST, id=oat["id"]))
    until(lambda: "Oat milk, 2 l" in titles_of(first), "the member's edit on the owner's computer")
    first.close()
    guest.close()

print("live share: ok")
