#!/usr/bin/env python3
"""A thief with the password makes 1,100 streams; the owner's computers leave them alone and the
new password takes them away, and streams nothing happens in cost an idle turn nothing but their
line in the listing, through orvane-invoke against a running orvane-server. The owner's first
computer shares a list with a member and talks to the server through a stand-in that counts what
passes. 60 of the thief's streams are given the standing of streams made before streams were
marked, so the owner's computer takes those up. Its idle turn is measured alone, beside the
thief's streams and after the owner's new password: its requests, and the streams it asks about
or pulls, stay within half again of the first; no key or roster is made for a marked stream; the
new password leaves only the 60. Afterwards the member's task still reaches both of the owner's
computers (a second one linked by code), every computer holding the same tasks. The wall-clock
time of each idle turn is printed, not checked."""
import json
import sys
import tempfile
import time

sys.dont_write_bytecode = True
from fault_proxy import FaultProxy  # noqa: E402
from invoke_session import Invoke  # noqa: E402
from server_suite import Server  # noqa: E402
from sync_computers import (PASSWORD, admin, computer, count, from_link, link_by_code, share_invite, sign_in,  # noqa: E402
                            signed_in, sync_now, synced, task, titles_of, turns_until)

invoke, server, root = sys.argv[1:4]
OWNER, MEMBER, NEW_PASSWORD = "ada@example.org", "grace@example.org", "a new password 5"
THIEFS, OLDER = 1100, 60

with tempfile.TemporaryDirectory() as home, \
        Server(server, root, ["--setting", "rest_requests_per_minute=100000"]) as srv, FaultProxy(srv) as proxy:
    ada = srv.sign_up(OWNER, PASSWORD)
    srv.sign_up(MEMBER, PASSWORD)
    first = Invoke(invoke, computer(home, "first", srv, url=f"https://127.0.0.1:{proxy.port}"))
    signed_in(first, OWNER)
    porch = first.ok("save_list", {"name": "Porch"})["id"]
    first.ok("save_task", task("Paint the railing", porch))
    link = share_invite(first, "list", porch, "collaborator")
    member = Invoke(invoke, computer(home, "member", srv))
    signed_in(member, MEMBER)
    assert member.ok("share_accept", {**from_link(link), "displayName": "Grace"})["role"] == "collaborator"
    assert turns_until([member, first], lambda: "Paint the railing" in titles_of(member)), titles_of(member)
    synced(first)

    def named(path, body):
        """The streams a request asks about or pulls."""
        wanted = {"/rest/v1/rpc/orvane_share_updates": "p_rosters", "/rest/v1/rpc/orvane_share_pull_all": "p_cursors"}
        return len(json.loads(body)[wanted[path]]) if path in wanted else 0

    def idle_turn(label):
        """The requests and the streams named in them of the first computer's idle turn, the third
        of three (the first may still take up what came, the second reads what the first wrote)."""
        sync_now(first)
        sync_now(first)
        with proxy.lock:
            proxy.requests.clear()
            proxy.bodies.clear()
        began = time.monotonic()
        status = sync_now(first)
        took = time.monotonic() - began
        assert status["error"] is None and status["pending"] == 0, status
        with proxy.lock:
            asked, streams = sum(proxy.requests.values()), sum(named(p, b) for p, b in proxy.bodies)
        print(f"idle turn {label}: {took:.3f} s, {asked} requests, {streams} streams asked about or pulled")
        return asked, streams

    alone = idle_turn("alone")

    [shared] = admin(srv, "SELECT stream_id FROM orvane_streams")
    thief = srv.sign_in(OWNER, PASSWORD)["access_token"]
    for _ in range(THIEFS):
        status, _stream = srv.call("POST", "/rest/v1/rpc/orvane_stream_create", thief,
                                   body={"p_kind": "list", "p_group": None})
        assert status == 200, status
    admin(srv, "ALTER TABLE orvane_streams DISABLE TRIGGER stream_made_up; "
               f"UPDATE orvane_streams SET made_up = false WHERE stream_id IN (SELECT stream_id FROM orvane_streams "
               f"WHERE stream_id <> '{shared}' ORDER BY created_at LIMIT {OLDER}); "
               "ALTER TABLE orvane_streams ENABLE TRIGGER stream_made_up")
    older = f"stream_id IN (SELECT stream_id FROM orvane_streams WHERE NOT made_up AND stream_id <> '{shared}')"
    marked = "stream_id IN (SELECT stream_id FROM orvane_streams WHERE made_up)"
    assert turns_until([first], lambda: count(srv, "orvane_rosters", older) == OLDER, rounds=20), \
        count(srv, "orvane_rosters", older)
    beside = idle_turn("beside the thief's streams")
    # Nothing of the marked ones is taken up: no key, no roster, no member beyond his own creation.
    assert count(srv, "orvane_share_keys", marked) == count(srv, "orvane_rosters", marked) == 0
    assert count(srv, "orvane_stream_members", marked) == THIEFS - OLDER
    assert beside[0] <= alone[0] * 1.5 and beside[1] <= alone[1] * 1.5, (alone, beside)

    first.ok("account_set_password", {"password": NEW_PASSWORD})
    assert count(srv, "orvane_streams", f"owner_id = '{ada.user_id}'") == 1 + OLDER
    after = idle_turn("after the new password")
    assert after[0] <= alone[0] * 1.5 and after[1] <= alone[1] * 1.5, (alone, after)

    on_member = next(t["list_id"] for t in member.ok("get_tasks_since", {"since": 0})["tasks"]
                     if t["title"] == "Paint the railing")
    member.ok("save_task", task("Sand the steps", on_member))
    assert turns_until([member, first], lambda: "Sand the steps" in titles_of(first)), titles_of(first)
    second = Invoke(invoke, computer(home, "second", srv))
    sign_in(second, OWNER, NEW_PASSWORD)
    link_by_code(first, second)
    assert turns_until([second, first, member], lambda: titles_of(second) == titles_of(first)), titles_of(second)
    assert titles_of(first) == titles_of(second) == titles_of(member) == ["Paint the railing", "Sand the steps"], \
        (titles_of(first), titles_of(second), titles_of(member))
    for run in (second, member, first):
        run.close()
print("ok")
