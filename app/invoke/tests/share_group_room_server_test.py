#!/usr/bin/env python3
"""A collaborator in the owner's shared group "Travel" fills it with 500 lists of his own (the
server's bound, made through its routes); the owner's computer then adds a list to the group and
its share starts and carries its task, since the owner's own lists are counted apart. The owner
stops one of the collaborator's lists, which the group's owner may."""
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

sys.dont_write_bytecode = True
from invoke_session import Invoke  # noqa: E402
from server_suite import Server  # noqa: E402
from sync_computers import PASSWORD, admin, computer, count, settled, share_invite, signed_in, task, turns_until  # noqa: E402

invoke, server, root = sys.argv[1:4]
OWNER, MEMBER = "ada@example.org", "grace@example.org"

with tempfile.TemporaryDirectory() as home, Server(server, root) as srv:
    srv.sign_up(OWNER, PASSWORD)
    member = srv.sign_up(MEMBER, PASSWORD)
    owner = Invoke(invoke, computer(home, "owner", srv))
    signed_in(owner, OWNER)
    CAMP = owner.ok("save_list", {"name": "Camp"})["id"]
    TRAVEL = owner.ok("create_list_group", {"name": "Travel", "listIds": [CAMP]})["id"]
    share_invite(owner, "group", TRAVEL, "collaborator")
    assert turns_until([owner], lambda: {(s["kind"], s["status"]) for s in owner.ok("share_states")} ==
                       {("group", "active"), ("list", "active")}), owner.ok("share_states")
    [group] = admin(srv, "SELECT stream_id FROM orvane_streams WHERE kind = 'group'")
    admin(srv, f"INSERT INTO orvane_stream_members (stream_id, user_id, role)"
               f" VALUES ('{group}', '{member.user_id}', 'collaborator') RETURNING 1")

    def create(_):
        return srv.call("POST", "/rest/v1/rpc/orvane_stream_create", member.access,
                        body={"p_kind": "list", "p_group": group}, conn=srv.connection())[0]

    with ThreadPoolExecutor(8) as pool:
        made = list(pool.map(create, range(501)))
    assert sorted(made) == [200] * 500 + [403], sorted(made)[-3:]

    # One of the collaborator's lists is the group owner's to stop; the collaborator makes another.
    [theirs] = admin(srv, f"SELECT stream_id FROM orvane_streams WHERE owner_id = '{member.user_id}' LIMIT 1")
    status, answer = srv.call("POST", "/rest/v1/rpc/orvane_stream_stop", srv.sign_in(OWNER, PASSWORD)["access_token"],
                              body={"p_stream": theirs})
    assert (status, answer) == (200, {"ok": True}), answer
    assert create(0) == 200

    # The owner's next list in his group gets its share and sends its task.
    LATE = owner.ok("save_list", {"name": "Late"})["id"]
    owner.ok("save_task", task("Passport", LATE))
    owner.ok("set_list_group", {"listIds": [LATE], "groupId": TRAVEL})

    def late_share():
        return [s for s in owner.ok("share_states") if s["local_id"] == LATE]

    assert turns_until([owner], lambda: [s["status"] for s in late_share()] == ["active"]), late_share()
    assert settled(owner)["pending"] == 0
    [late] = late_share()
    assert count(srv, "orvane_streams", f"stream_id = '{late['stream_id']}' AND group_stream_id = '{group}'") == 1
    assert count(srv, "orvane_share_ops", f"stream_id = '{late['stream_id']}'") >= 2

    owner.close()
print("ok")
