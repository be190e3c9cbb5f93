#!/usr/bin/env python3
"""A shared list group on two computers of its owner and with a member, through orvane-invoke
against a running orvane-server. The owner's first computer shares group "Travel" with its list
"Camp" by link; the second computer (a copy opened with the Recovery Kit code) signs in later and
takes both shares up, bound to its own group and list, and over several rounds on both computers
neither share is stopped. A member who joins by the link holds the group and its list under their
own ids; when the owner stops the group's share, the member's group and list go and the second
computer sees the stop. A list shared on its own, stopped and shared again moves on the second
computer from its stopped share to the new stream."""
import sys
import tempfile

sys.dont_write_bytecode = True
from invoke_session import Invoke  # noqa: E402
from server_suite import Server  # noqa: E402
from sync_computers import (PASSWORD, admin, computer, count, from_link, kit_copy, settled,  # noqa: E402
                            share_invite, signed_in, task, titles_of, turn, turns_until)

invoke, server, root = sys.argv[1:4]
OWNER, MEMBER = "ada@example.org", "grace@example.org"


def shares(run):
    """(kind, local id, status) of every share row, sorted."""
    return sorted((s["kind"], s["local_id"], s["status"]) for s in run.ok("share_states"))


def rows(run):
    """The lists (with their group's name), groups and live tasks as the page gets them."""
    state = run.ok("get_bootstrap_state")
    groups = {g["id"]: g["name"] for g in state["list_groups"]}
    lists = sorted((l["name"], groups.get(l.get("group_id"))) for l in state["lists"])
    return lists, sorted(groups.values()), titles_of(run)


def stopped_streams(srv):
    return count(srv, "orvane_streams", "stopped_at IS NOT NULL")


with tempfile.TemporaryDirectory() as home, Server(server, root) as srv:
    srv.sign_up(OWNER, PASSWORD)
    srv.sign_up(MEMBER, PASSWORD)
    first_env, second_env = computer(home, "first", srv), computer(home, "second", srv)
    kit_copy(lambda env: Invoke(invoke, env), first_env, second_env)

    first = Invoke(invoke, first_env)
    signed_in(first, OWNER)
    CAMP = first.ok("save_list", {"name": "Camp"})["id"]
    first.ok("save_task", task("Tent", CAMP))
    TRAVEL = first.ok("create_list_group", {"name": "Travel", "listIds": [CAMP]})["id"]
    link = share_invite(first, "group", TRAVEL, "collaborator")
    both = [("group", TRAVEL, "active"), ("list", CAMP, "active")]
    assert turns_until([first], lambda: shares(first) == both), shares(first)
    assert settled(first)["pending"] == 0
    [group_stream] = admin(srv, "SELECT stream_id FROM orvane_streams WHERE group_stream_id IS NULL")
    [camp_stream] = admin(srv, f"SELECT stream_id FROM orvane_streams WHERE group_stream_id = '{group_stream}'")
    assert turns_until([first], lambda: count(srv, "orvane_share_ops", f"stream_id = '{camp_stream}'") >= 2)

    # The second computer takes both shares up and binds them to its own group and list; no
    # round on either computer stops a stream, here or on the server.
    second = Invoke(invoke, second_env)
    signed_in(second, OWNER)
    assert turns_until([second, first], lambda: shares(second) == both), shares(second)
    for _ in range(4):
        for run in (second, first):
            turn(run)
        assert (stopped_streams(srv), shares(first), shares(second)) == (0, both, both)
    assert rows(second) == rows(first) == ([("Camp", "Travel"), ("Inbox", None)], ["Travel"], ["Tent"]), \
        (rows(first), rows(second))

    # A member who joins by the link holds the group and its list as the owner's ids, both shares
    # live; the member's edit reaches both of the owner's computers.
    guest = Invoke(invoke, computer(home, "member", srv))
    signed_in(guest, MEMBER)
    guest.ok("share_accept", {**from_link(link), "displayName": "Grace"})
    everyone = [first, second, guest]
    assert turns_until(everyone, lambda: shares(guest) == both and "Tent" in rows(guest)[2]), \
        (shares(guest), rows(guest))
    assert "Travel" in rows(guest)[1], rows(guest)
    guest.ok("save_task", task("Stove", CAMP))
    assert turns_until(everyone, lambda: all(rows(run)[2] == ["Stove", "Tent"] for run in everyone)), \
        [rows(run) for run in everyone]
    assert (stopped_streams(srv), shares(first), shares(second)) == (0, both, both)

    # A list shared on its own, stopped and shared again: the second computer moves the list from
    # its stopped share to the new stream, and its edits go out on that stream.
    HIKE = first.ok("save_list", {"name": "Hike"})["id"]
    first.ok("save_task", task("Boots", HIKE))

    def hike_share(run):
        return [(s["stream_id"], s["status"]) for s in run.ok("share_states") if s["local_id"] == HIKE]

    def share_hike():
        share_invite(first, "list", HIKE, "viewer")
        [(stream, _)] = [h for h in hike_share(first) if h[1] == "active"]
        return stream

    old_stream = share_hike()
    assert turns_until([first, second], lambda: hike_share(second) == [(old_stream, "active")]), hike_share(second)
    assert first.ok("share_stop", {"streamId": old_stream}) is None
    assert turns_until([first, second], lambda: hike_share(second) == [(old_stream, "stopped")]), hike_share(second)
    new_stream = share_hike()
    assert turns_until([first, second], lambda: hike_share(second) == [(new_stream, "active")]), hike_share(second)
    [boots] = [t for t in second.ok("get_tasks_since", {"since": 0})["tasks"] if t["title"] == "Boots"]
    sent = count(srv, "orvane_share_ops", f"stream_id = '{new_stream}'")
    second.ok("save_task", task("Boots, waxed", HIKE, id=boots["id"]))
    assert settled(second)["pending"] == 0
    assert count(srv, "orvane_share_ops", f"stream_id = '{new_stream}'") > sent
    assert turns_until([first], lambda: "Boots, waxed" in rows(first)[2]), rows(first)

    # The owner stops the group's share: the member's group and its list go, and the second
    # computer sees both shares stopped.
    assert first.ok("share_stop", {"streamId": group_stream}) is None
    assert turns_until(everyone, lambda: rows(guest) == ([("Inbox", None)], [], []) and not [
        s for s in shares(guest) if s[2] in ("active", "pending_key")]), (rows(guest), shares(guest))
    assert turns_until(everyone, lambda: not [s for s in shares(second) if s[1] in (TRAVEL, CAMP) and
                                              s[2] in ("active", "pending_key")]), shares(second)
    assert settled(first)["pending"] == 0 and settled(second)["pending"] == 0
    assert rows(second) == rows(first), (rows(first), rows(second))

    for run in everyone:
        run.close()
print("share group computers: ok")
