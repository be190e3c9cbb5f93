#!/usr/bin/env python3
"""The account's requests a minute spent, an invite and a turn meet the server's rate answer (429),
through orvane-invoke against a running orvane-server started with a low request rate: the invite
answers SYNC_BUSY, and so does the status after the turn, not SYNC_SERVER, the code of a server
that could not answer; so do a new computer's request to link, the approval and the refusal of a
request, and the removal of a computer from the account. Once the minute has passed the same
invite goes through, and the member who joins by it holds the list with every task, the one made
while the server was busy among them; both computers hold the same rows of it."""
import os
import sys
import tempfile
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "scenarios"))
from invoke_session import Invoke  # noqa: E402
from rows import differences, shared_rows  # noqa: E402
from server_suite import Server  # noqa: E402
from sync_computers import (PASSWORD, computer, from_link, share_invite, sign_in, signed_in, sync_now, synced,  # noqa: E402
                            task, titles_of, turns_until)

invoke, server, root = sys.argv[1:4]
OWNER, MEMBER = "ada@example.org", "grace@example.org"
# Room in a minute for a computer's set-up, its turns and a share, and few enough to spend at once.
RATE = 400
INVITE = {"kind": "list", "role": "collaborator", "expiresDays": 7, "via": "link"}
CHEAP = "/rest/v1/orvane_sync_devices?select=device_id"


# The account's commands that reach the server at once, on the new computer or the first one.
BUSY_COMMANDS = [
    ("laptop", "link_start", {}),
    ("owner", "link_approve", {"requestId": "6f1d3c2a-8b4e-4f7a-9c1d-2e3f4a5b6c7d", "code": "12345678"}),
    ("owner", "link_refuse", {"requestId": "6f1d3c2a-8b4e-4f7a-9c1d-2e3f4a5b6c7d"}),
    ("owner", "sync_revoke_device", {"deviceId": "another computer"}),
]


def spend_the_minute(srv, account):
    """Requests of the account until the server answers its rate; the requests it took."""
    for n in range(RATE + 10):
        status, _ = srv.call("GET", CHEAP, account.access)
        if status == 429:
            return n
        assert status == 200, status
    raise AssertionError(f"no rate answer after {RATE + 10} requests")


with tempfile.TemporaryDirectory() as home, Server(server, root, ["--rest-rate", str(RATE)]) as srv:
    ada = srv.sign_up(OWNER, PASSWORD)
    srv.sign_up(MEMBER, PASSWORD)
    owner = Invoke(invoke, computer(home, "owner", srv))
    signed_in(owner, OWNER)
    porch = owner.ok("save_list", {"name": "Porch"})["id"]
    owner.ok("save_task", task("Paint the railing", porch))
    synced(owner)
    laptop = Invoke(invoke, computer(home, "laptop", srv))
    sign_in(laptop, OWNER, sync=False)
    runs = {"owner": owner, "laptop": laptop}

    spend_the_minute(srv, ada)
    for who, command, args in BUSY_COMMANDS:
        # Spent again should the minute have turned meanwhile: each command meets the rate answer.
        spend_the_minute(srv, ada)
        assert runs[who].call(command, args) == {"err": "SYNC_BUSY"}, (who, command)
    spend_the_minute(srv, ada)
    # Every path of the invite that meets the rate answers so: the identity, the stream, the share
    # cycle before the link.
    answer = owner.call("share_create_invite", {"invite": {**INVITE, "localId": porch}})
    assert answer.get("err") == "SYNC_BUSY", answer
    owner.ok("save_task", task("Sand it first", porch))
    status = sync_now(owner)
    assert (status["state"], status["error"]) == ("error", "SYNC_BUSY"), status
    assert status["pending"] > 0, status

    # The minute passes; nothing of the busy time is lost.
    end = time.monotonic() + 120
    while srv.call("GET", CHEAP, ada.access)[0] == 429:
        assert time.monotonic() < end, "the server's rate did not pass"
        time.sleep(1)
    link = share_invite(owner, "list", porch, "collaborator")
    synced(owner)
    member = Invoke(invoke, computer(home, "member", srv))
    signed_in(member, MEMBER)
    assert member.ok("share_accept", {**from_link(link), "displayName": "Grace"})["role"] == "collaborator"
    want = ["Paint the railing", "Sand it first"]
    assert turns_until([member, owner], lambda: titles_of(member) == want), titles_of(member)
    synced(owner)
    synced(member)
    assert titles_of(owner) == want, titles_of(owner)
    found = differences({"tasks": shared_rows(owner, {porch})}, {"tasks": shared_rows(member, {porch})},
                        kinds=("tasks",))
    assert not found, "\n".join(found[:40])
    member.close()
    laptop.close()
    owner.close()
print("ok")
