#!/usr/bin/env python3
"""The keys of a shared list group, through orvane-invoke against a running orvane-server. A
link to a group carries the keys of the group's lists: a member who joins by it reads the list
"Camp" while the owner's computer is off after making the link. A list moved into the
shared group whose first key the server refused gets its key made again, so that its tasks go out
and the member reads them. Both people hold the same lists and tasks. Once the group's share is stopped the member's
computer holds only ended shares, and still takes up at its next turn a share its account joined
elsewhere. A stop tried while signed out leaves the share as it was."""
import sys
import tempfile

sys.dont_write_bytecode = True
from fault_proxy import FaultProxy  # noqa: E402
from invoke_session import Invoke  # noqa: E402
from server_suite import Server  # noqa: E402
from sync_computers import (PASSWORD, admin, computer, count, from_link, settled, share_invite,  # noqa: E402
                            signed_in, task, titles_of, turns_until)

invoke, server, root = sys.argv[1:4]
OWNER, MEMBER = "ada@example.org", "grace@example.org"


def rows(run):
    """The lists with their group's name, and the live tasks with their list's name."""
    state = run.ok("get_bootstrap_state")
    groups = {g["id"]: g["name"] for g in state["list_groups"]}
    names = {l["id"]: l["name"] for l in state["lists"]}
    lists = sorted((l["name"], groups.get(l.get("group_id"))) for l in state["lists"])
    tasks = sorted((t["title"], names.get(t["list_id"])) for t in run.ok("get_tasks_since", {"since": 0})["tasks"]
                   if not t["is_deleted"])
    return lists, tasks


def shares(run):
    return sorted((s["kind"], s["status"]) for s in run.ok("share_states"))


with tempfile.TemporaryDirectory() as home, Server(server, root) as srv, FaultProxy(srv) as proxy:
    srv.sign_up(OWNER, PASSWORD)
    grace = srv.sign_up(MEMBER, PASSWORD)
    owner_env = computer(home, "owner", srv)
    owner = Invoke(invoke, owner_env)
    owner.ok("recovery_kit_begin")
    signed_in(owner, OWNER)
    CAMP = owner.ok("save_list", {"name": "Camp"})["id"]
    owner.ok("save_task", task("Tent", CAMP))
    TRAVEL = owner.ok("create_list_group", {"name": "Travel", "listIds": [CAMP]})["id"]
    link = share_invite(owner, "group", TRAVEL, "collaborator")
    owner.close()

    # The member reads the group's list by the link alone: the owner's computer is off meanwhile.
    # The member's computer hears nothing on the realtime channel, which the stand-in doesn't carry:
    # it learns of a new share only by asking.
    member = Invoke(invoke, computer(home, "member", srv, url=f"https://127.0.0.1:{proxy.port}"))
    member.ok("recovery_kit_begin")
    signed_in(member, MEMBER)
    member.ok("share_accept", {**from_link(link), "displayName": "Grace"})
    assert turns_until([member], lambda: ("Tent", "Camp") in rows(member)[1]), (shares(member), rows(member))
    assert shares(member) == [("group", "active"), ("list", "active")], shares(member)
    owner = Invoke(invoke, owner_env)

    # The owner's computer, on again, hands out what it owes the member; then the server refuses the first
    # key stored for a stream it doesn't hold yet: that of the list moved into the group next.
    assert settled(owner)["pending"] == 0
    known = ", ".join(f"'{s}'" for s in admin(srv, "SELECT stream_id FROM orvane_streams"))
    admin(srv, f"""
        CREATE SEQUENCE refused_keys;
        GRANT USAGE ON SEQUENCE refused_keys TO orvane_app;
        CREATE FUNCTION refuse_one_key() RETURNS trigger LANGUAGE plpgsql AS $$
        BEGIN
          IF NEW.stream_id NOT IN ({known}) AND nextval('refused_keys') = 1 THEN
            RAISE EXCEPTION 'the first key of a new stream is refused';
          END IF;
          RETURN NEW;
        END $$;
        CREATE TRIGGER refuse_one_key BEFORE INSERT ON orvane_share_keys
          FOR EACH ROW EXECUTE FUNCTION refuse_one_key();
        SELECT 1""")
    HIKE = owner.ok("save_list", {"name": "Hike"})["id"]
    owner.ok("save_task", task("Boots", HIKE))
    owner.ok("set_list_group", {"listIds": [HIKE], "groupId": TRAVEL})
    assert turns_until([owner, member], lambda: ("Boots", "Hike") in rows(member)[1]), \
        (shares(owner), shares(member), rows(member))
    # The first key of the new stream asked the sequence first, and was refused.
    assert admin(srv, "SELECT is_called FROM refused_keys") == ["t"], "no key was refused"
    [hike_stream] = [s["stream_id"] for s in owner.ok("share_states") if s["local_id"] == HIKE]
    assert count(srv, "orvane_share_keys", f"stream_id = '{hike_stream}'") >= 1
    assert settled(owner)["pending"] == 0

    # A list's place among the groups is each person's own; its name and tasks are shared.
    def shared(run):
        lists, tasks = rows(run)
        return sorted(name for name, _ in lists), tasks

    assert turns_until([owner, member], lambda: shared(owner) == shared(member)), (rows(owner), rows(member))
    assert rows(owner) == ([("Camp", "Travel"), ("Hike", "Travel"), ("Inbox", None)],
                           [("Boots", "Hike"), ("Tent", "Camp")]), rows(owner)
    assert titles_of(member) == ["Boots", "Tent"]

    # A stop of the group's list tried while signed out asks nothing and leaves no trace: signed in
    # again, the list's share goes on.
    [camp_stream] = [s["stream_id"] for s in owner.ok("share_states") if s["local_id"] == CAMP]
    assert owner.ok("account_sign_out") is None
    assert owner.call("share_stop", {"streamId": camp_stream}) == {"err": "signed_out"}
    signed_in(owner, OWNER)
    owner.ok("save_task", task("Stove", CAMP))
    assert turns_until([owner, member], lambda: ("Stove", "Camp") in rows(member)[1]), \
        (shares(owner), rows(member))
    assert [s["status"] for s in owner.ok("share_states") if s["local_id"] == CAMP] == ["active"]

    # The group's share ends: the member's computer keeps only ended shares. The account then
    # joins a list's share on another computer (the mailed invite taken up there).
    [group_stream] = [s["stream_id"] for s in owner.ok("share_states") if s["kind"] == "group"]
    assert owner.ok("share_stop", {"streamId": group_stream}) is None
    assert turns_until([owner, member], lambda: rows(member)[1] == []), rows(member)
    assert all(s[1] in ("stopped", "left") for s in shares(member)), shares(member)
    PACK = owner.ok("save_list", {"name": "Pack"})["id"]
    owner.ok("save_task", task("Rope", PACK))
    mailed = owner.ok("share_create_invite", {"invite": {"kind": "list", "role": "viewer", "localId": PACK,
                                                         "via": "email", "email": MEMBER, "expiresDays": 7}})
    status, answer = srv.call("POST", "/rest/v1/rpc/orvane_invite_accept", grace.access,
                              body={"p_invite": mailed["invite_id"], "p_proof": None, "p_bind": None})
    assert status == 200 and answer["ok"], (status, answer)
    assert turns_until([owner, member], lambda: ("Rope", "Pack") in rows(member)[1], rounds=4), \
        (shares(member), rows(member))
    member.close()
    owner.close()
print("share group keys: ok")
