#!/usr/bin/env python3
"""Two shares of one list, made on the account's two computers before either heard of the other's,
through orvane-invoke against a running orvane-server: both computers settle on the same one,
the other is stopped on the server, and a member who joined both ends with one list, as do both
computers, with the same tasks everywhere."""
import sys
import tempfile

sys.dont_write_bytecode = True
from invoke_session import Invoke  # noqa: E402
from server_suite import Server  # noqa: E402
from sync_computers import (PASSWORD, admin, computer, from_link, kit_copy, settled, share_invite,  # noqa: E402
                            signed_in, task, titles_of, turn)

invoke, server, root = sys.argv[1:4]
OWNER, MEMBER = "ada@example.org", "grace@example.org"


def rounds_until(runs, check):
    """A turn on each computer in order until the check holds, at most twelve rounds. While both
    computers settle the same pair at once, one of them may be refused a turn; the next turns
    must go through."""
    refused = 0
    for _ in range(12):
        if found := check():
            for run in runs:
                status = run.ok("sync_now")
                assert status["error"] is None, status
            return found
        for run in runs:
            status = run.ok("sync_now")
            if status["error"] == "SYNC_REFUSED" and refused < 2:
                refused += 1
                continue
            assert status["error"] is None, status
    return check()


def camps(run):
    return [lst["id"] for lst in run.ok("get_bootstrap_state")["lists"] if lst["name"] == "Camp"]


def live_shares(run, list_id):
    return sorted(s["stream_id"] for s in run.ok("share_states")
                  if s["local_id"] == list_id and s["status"] in ("active", "pending_key"))


with tempfile.TemporaryDirectory() as home, Server(server, root) as srv:
    srv.sign_up(OWNER, PASSWORD)
    srv.sign_up(MEMBER, PASSWORD)
    a1_env, a2_env = computer(home, "a1", srv), computer(home, "a2", srv)
    kit_copy(lambda env: Invoke(invoke, env), a1_env, a2_env)
    a1 = Invoke(invoke, a1_env)
    signed_in(a1, OWNER)
    LIST = a1.ok("save_list", {"name": "Camp"})["id"]
    a1.ok("save_task", task("Tent", LIST))
    assert settled(a1)["pending"] == 0
    a1.close()
    a2 = Invoke(invoke, a2_env)
    signed_in(a2, OWNER)
    assert rounds_until([a2], lambda: camps(a2) == [LIST]), camps(a2)
    a2.close()

    # Each computer shares the list with its engine off, so neither has heard of the other's share:
    # the server hides the first one's stream while the second shares, whose invite reads the
    # account's streams.
    invites, hidden = [], []
    for env in (a1_env, a2_env):
        quiet = Invoke(invoke, dict(env, ORVANE_SYNC="0"))
        invites.append(from_link(share_invite(quiet, "list", LIST, "collaborator")))
        quiet.close()
        if not hidden:
            hidden = admin(srv, "UPDATE orvane_streams SET stopped_at = now() RETURNING stream_id")
    admin(srv, f"UPDATE orvane_streams SET stopped_at = NULL WHERE stream_id = '{hidden[0]}' RETURNING stream_id")
    streams = admin(srv, "SELECT stream_id FROM orvane_streams WHERE stopped_at IS NULL ORDER BY stream_id")
    assert len(streams) == 2, streams

    # The member joins both before either computer runs again.
    guest = Invoke(invoke, computer(home, "member", srv))
    guest.ok("recovery_kit_begin")
    signed_in(guest, MEMBER)
    for invite in invites:
        assert guest.ok("share_accept", {**invite, "displayName": "Grace"})["role"]

    # Both computers run: one share is kept, on both alike, and the other is stopped on the server.
    a1, a2 = Invoke(invoke, a1_env), Invoke(invoke, a2_env)
    owners = [a1, a2]

    def one_share():
        kept = [live_shares(run, LIST) for run in owners]
        return kept[0] if len(kept[0]) == 1 and kept == [kept[0]] * 2 else None

    kept = rounds_until(owners, one_share)
    assert kept, [run.ok("share_states") for run in owners]
    [stream] = kept
    # Both shared on their own: the smaller stream id is the one kept.
    assert stream == min(streams), (stream, streams)
    live = admin(srv, "SELECT stream_id FROM orvane_streams WHERE stopped_at IS NULL")
    assert live == [stream], (live, stream)
    # Work done once the settling is over reaches both computers and the member.
    a2.ok("save_task", task("Stove", LIST))
    want = ["Stove", "Tent"]
    assert rounds_until(owners + [guest], lambda: titles_of(a1, LIST) == titles_of(a2, LIST) == want), \
        (titles_of(a1, LIST), titles_of(a2, LIST))
    # More rounds change nothing: still one share on each, the same one.
    for _ in range(2):
        for run in owners:
            turn(run)
    assert one_share() == [stream] and [camps(run) for run in owners] == [[LIST], [LIST]]

    # The member ends with one list, in the kept share, with the same tasks.
    assert rounds_until([guest, a1, a2], lambda: live_shares(guest, LIST) == [stream]
                        and titles_of(guest, LIST) == want), (guest.ok("share_states"), titles_of(guest, LIST))
    assert camps(guest) == [LIST], camps(guest)
    for run in (a1, a2, guest):
        run.close()

print("share duplicates: ok")
