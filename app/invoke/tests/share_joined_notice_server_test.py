#!/usr/bin/env python3
"""The owner is told once on each of their computers of each person who joined, however the step
that put the new roster broke, through orvane-invoke against a running orvane-server. The owner's
first computer reaches the server through a stand-in. Grace joins a list it shares while the
stand-in holds the roster's put: the put reaches the server and its answers are lost. Alan joins
while the put is held again and the computer is killed; the put then reaches the server. On its
next turns, and after a restart, the first computer tells of each once; the owner's second
computer, which takes the share up later, tells of both once too, by the list's name, also after a
restart; a notice dismissed stays dismissed. Every computer's rows are compared at the end."""
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(HERE, "scenarios"))
from fault_proxy import FaultProxy  # noqa: E402
from invoke_session import Invoke  # noqa: E402
from rows import same_rows  # noqa: E402
from server_suite import Server  # noqa: E402
from sync_computers import (PASSWORD, admin, computer, kit_copy, settled, share_invite, signed_in,  # noqa: E402
                            task, titles_of, turn, turns_until, within)

invoke, server, root = sys.argv[1:4]
OWNER, GRACE, ALAN = "ada@example.org", "grace@example.org", "alan@example.org"
PUT = "/rest/v1/rpc/orvane_roster_put"


def joined(run):
    """(person, list name) of each "joined" notice, sorted."""
    return sorted((n["person"], n["name"]) for n in run.ok("share_notices") if n["kind"] == "joined")


with tempfile.TemporaryDirectory() as home, Server(server, root) as srv, FaultProxy(srv) as proxy:
    srv.sign_up(OWNER, PASSWORD)
    srv.sign_up(GRACE, PASSWORD)
    srv.sign_up(ALAN, PASSWORD)
    first_env = computer(home, "first", srv, url=f"https://127.0.0.1:{proxy.port}")
    second_env = computer(home, "second", srv)
    kit_copy(lambda env: Invoke(invoke, env), first_env, second_env)
    first = Invoke(invoke, first_env)
    signed_in(first, OWNER)
    CAMP = first.ok("save_list", {"name": "Camp"})["id"]
    first.ok("save_task", task("Tent", CAMP))
    invites = {who: share_invite(first, "list", CAMP, "collaborator", email) for who, email in
               (("Grace", GRACE), ("Alan", ALAN))}
    assert settled(first)["pending"] == 0
    [stream] = admin(srv, "SELECT stream_id FROM orvane_streams")

    def version():
        return int(admin(srv, f"SELECT coalesce(max(version), 0) FROM orvane_rosters WHERE stream_id = '{stream}'")[0])

    assert turns_until([first], lambda: version() >= 1)
    members = {}

    def join(who, email):
        run = members[who] = Invoke(invoke, computer(home, who, srv))
        run.ok("recovery_kit_begin")
        signed_in(run, email)
        run.ok("share_accept", {"inviteId": invites[who]["invite_id"], "secret": None, "displayName": who})

    # Grace joins; the put of the roster that names her reaches the server, and its answer is lost,
    # as is any other answer to a put until the turn has ended.
    before = version()
    arrived = proxy.hold(PUT)
    join("Grace", GRACE)
    first.send("sync_now")
    assert arrived.wait(60), "the owner's turn never put a roster"
    proxy.lose(PUT)
    proxy.release("lost")
    assert within(30, lambda: version() == before + 1), version()
    first.answer()
    proxy.lose(None)

    # Alan joins; the computer is killed while its put waits, which then reaches the server.
    arrived = proxy.hold(PUT)
    join("Alan", ALAN)
    first.send("sync_now")
    assert arrived.wait(60), "the owner's turn never put a roster"
    first.p.kill()
    first.p.wait()
    proxy.release("lost")
    assert within(30, lambda: version() == before + 2), version()
    first = Invoke(invoke, first_env)

    both = [("Alan", "Camp"), ("Grace", "Camp")]
    for _ in range(3):
        turn(first)
    assert joined(first) == both, first.ok("share_notices")
    assert version() == before + 2, "no roster put again"
    first.close()
    first = Invoke(invoke, first_env)
    turn(first)
    assert joined(first) == both, first.ok("share_notices")

    # The second computer takes the share up and tells of both, once, named by the list.
    second = Invoke(invoke, second_env)
    signed_in(second, OWNER)
    owners = [first, second]
    assert turns_until(owners, lambda: titles_of(second, CAMP) == ["Tent"] and joined(second) == both), \
        (titles_of(second, CAMP), second.ok("share_notices"))
    # A notice dismissed stays dismissed.
    [grace_told] = [n for n in second.ok("share_notices") if n["person"] == "Grace"]
    assert second.ok("share_notice_dismiss", {"id": grace_told["id"]}) is None
    second.close()
    second = Invoke(invoke, second_env)
    owners = [first, second]
    for _ in range(2):
        for run in owners:
            turn(run)
    assert joined(first) == both and joined(second) == [("Alan", "Camp")], \
        (first.ok("share_notices"), second.ok("share_notices"))
    assert version() == before + 2
    for run in members.values():
        assert not joined(run), run.ok("share_notices")

    # The same rows on the owner's computers, and the list's tasks on everyone's.
    members["Grace"].ok("save_task", task("Stove", CAMP))
    everyone = owners + list(members.values())
    assert turns_until(everyone, lambda: all(titles_of(run, CAMP) == ["Stove", "Tent"] for run in everyone)), \
        [titles_of(run, CAMP) for run in everyone]
    same_rows({"first": first, "second": second}, ["first", "second"])
    for run in everyone:
        run.close()
print("ok")
