#!/usr/bin/env python3
"""A member's computer runs two share passes at once when the member joins by link while its own
start-up turn is still reading the share it took up: the join's pass binds the stream to its list
at once, the member edits a task of it, and only then does the start-up turn get its page of the
stream. That late pass must not bind the stream a second time from what it read before, which would
drop the edit waiting for the stream: the edit reaches the server and the owner."""
import json
import re
import sys
import tempfile

sys.dont_write_bytecode = True
from fault_proxy import FaultProxy  # noqa: E402
from invoke_session import Invoke  # noqa: E402
from server_suite import Server  # noqa: E402
from sync_computers import (admin, computer, count, live_tasks, settled, signed_in, task, titles_of,  # noqa: E402
                            turns_until)

invoke, server, root = sys.argv[1:4]
OWNER, MEMBER, PASSWORD = "ada@example.org", "grace@example.org", "correct horse 1"
PULL = "/rest/v1/rpc/orvane_share_pull_all"


with tempfile.TemporaryDirectory() as home, Server(server, root) as srv, FaultProxy(srv) as proxy:
    srv.sign_up(OWNER, PASSWORD)
    grace = srv.sign_up(MEMBER, PASSWORD)
    member_env = computer(home, "member", srv, url=f"https://127.0.0.1:{proxy.port}")
    member = Invoke(invoke, member_env)
    member.ok("recovery_kit_begin")
    signed_in(member, MEMBER)
    # A share command gives the account its identity, which the owner seals the key to.
    assert member.call("share_create_invite", {"invite": {"kind": "list", "role": "viewer", "localId": "none-here",
                                                          "via": "link", "expiresDays": 7}}) == {"err": "SHARE_NOT_FOUND"}
    member.close()

    owner = Invoke(invoke, computer(home, "owner", srv))
    owner.ok("recovery_kit_begin")
    signed_in(owner, OWNER)
    LIST = owner.ok("save_list", {"name": "Hardware"})["id"]
    owner.ok("save_task", {"payload": {**task("Hammer")["payload"], "list_id": LIST}})

    def invite(via, **more):
        return owner.ok("share_create_invite", {"invite": {"kind": "list", "role": "collaborator", "localId": LIST,
                                                           "via": via, "expiresDays": 7, **more}})
    mailed = invite("email", email=MEMBER)
    link = invite("link")
    m = re.fullmatch(r"https://[^#]+/orvane/join/([0-9a-f-]{36})#([A-Za-z0-9_-]{22})", link["url"])
    assert settled(owner)["pending"] == 0
    [stream] = admin(srv, "SELECT stream_id FROM orvane_streams")
    # The member is in the share on the server before their computer starts (the mailed invite
    # taken up elsewhere), and the owner's pass has put them on the roster with their key.
    status, answer = srv.call("POST", "/rest/v1/rpc/orvane_invite_accept", grace.access,
                              body={"p_invite": mailed["invite_id"], "p_proof": None, "p_bind": None})
    assert status == 200 and answer["ok"], (status, answer)
    assert turns_until([owner], lambda: count(srv, "orvane_share_keys", f"recipient_id = '{grace.user_id}'") == 1)

    # The start-up turn takes the share up and asks for its rows; that answer waits at the stand-in.
    arrived = proxy.hold(PULL, first_only=True)
    member = Invoke(invoke, member_env)
    assert arrived.wait(60), "the start-up turn never asked for the share's rows"
    # Meanwhile the member joins by the link too: that pass gets its rows at once.
    joined = member.ok("share_accept", {"inviteId": m[1], "secret": m[2], "displayName": "Grace"})
    assert joined == {"stream_id": stream, "role": "collaborator"}, joined
    assert [s["status"] for s in member.ok("share_states")] == ["active"], member.ok("share_states")
    assert grace.user_id in json.dumps(member.ok("share_members", {"kind": "list", "localId": LIST}))
    [hammer] = [t for t in live_tasks(member) if t["title"] == "Hammer"]
    member.ok("save_task", {"payload": {**task("Hammer, claw")["payload"], "id": hammer["id"], "list_id": LIST}})
    # Now the start-up turn gets its page, read from before the join bound the stream.
    proxy.release()
    assert turns_until([member], lambda: count(srv, "orvane_share_ops", f"stream_id = '{stream}' "
                                                    f"AND user_id = '{grace.user_id}'") >= 1)
    assert turns_until([owner], lambda: titles_of(owner) == ["Hammer, claw"]), titles_of(owner)
    assert titles_of(member) == ["Hammer, claw"], titles_of(member)
    member.close()
    owner.close()
print("ok")
