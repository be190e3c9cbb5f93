#!/usr/bin/env python3
"""What each member of a shared list may change, through orvane-invoke against a running
orvane-server: the owner shares a list with a collaborator and a viewer by mailed invites. The
viewer's change of a shared field is refused with the share-role text and nothing of it leaves the
computer; the collaborator's title change reaches the owner and the viewer; what either keeps for
themselves (pinning, the day they plan it for) stays on their own computer. A list moved into the
owner's shared group gets a share of its own inside it, and moved out again that share stops. A
list of the group whose own share was stopped before such stops were noted, its whole list still
queued on that share, joins the group's share again on a new stream."""
import json
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True
from invoke_session import Invoke  # noqa: E402
from server_suite import Server  # noqa: E402
from sync_computers import (PASSWORD, admin, computer, count, live_tasks, settled, share_invite,  # noqa: E402
                            signed_in, task, turns_until)

invoke, server, root, feeder = sys.argv[1:5]
PEOPLE = {"owner": "ada@example.org", "collaborator": "grace@example.org", "viewer": "alan@example.org"}


def feed(env, rows):
    """Writes share rows into a closed computer's data folder, as an older build would have left them."""
    done = subprocess.run([feeder], input=json.dumps(rows), capture_output=True, text=True, env=env, timeout=120)
    assert done.returncode == 0, done.stderr


def tasks_of(run, list_id):
    return {t["title"]: t for t in live_tasks(run) if t["list_id"] == list_id}


def save(run, task, **changes):
    """save_task of `task` (as get_tasks_since gives it) with `changes`; the whole answer."""
    payload = {"id": task["id"], "title": task["title"], "horizon": task["horizon"],
               "description": task.get("description") or "", "tag_names": [],
               "is_pinned": bool(task.get("is_pinned")), "is_urgent_alarm": False, "list_id": task["list_id"]}
    payload.update(changes)
    return run.call("save_task", {"payload": payload})


with tempfile.TemporaryDirectory() as home, Server(server, root) as srv:
    users = {role: srv.sign_up(email, PASSWORD) for role, email in PEOPLE.items()}
    runs, envs = {}, {}
    for role, email in PEOPLE.items():
        envs[role] = computer(home, role, srv)
        run = Invoke(invoke, envs[role])
        signed_in(run, email)
        runs[role] = run
    owner = runs["owner"]
    LIST = owner.ok("save_list", {"name": "Trip"})["id"]
    owner.ok("save_task", task("Tickets", LIST))
    for role in ("collaborator", "viewer"):
        sent = share_invite(owner, "list", LIST, role, PEOPLE[role], inviter=None)
        joined = runs[role].ok("share_accept", {"inviteId": sent["invite_id"], "secret": None,
                                                "displayName": role.title()})
        assert joined["role"] == role, joined
    stream = joined["stream_id"]
    # The owner's pass seals the key to both and signs the roster that names them.
    assert turns_until([owner], lambda: int(admin(
        srv, f"SELECT count(DISTINCT recipient_id) FROM orvane_share_keys WHERE stream_id = '{stream}'")[0]) == 3)
    for role in ("collaborator", "viewer"):
        run = runs[role]
        assert turns_until([run], lambda: "Tickets" in tasks_of(run, LIST)), tasks_of(run, LIST)
        # Edits are routed by the share once its roster names this member and its key is open.
        assert turns_until([run], lambda: users[role].user_id in json.dumps(
            run.ok("share_members", {"kind": "list", "localId": LIST})))
        assert turns_until([run], lambda: [s["status"] for s in run.ok("share_states")] == ["active"]), \
            run.ok("share_states")

    # The viewer: a shared field is refused and nothing is queued; a personal one is their own.
    viewer = runs["viewer"]
    pending = viewer.ok("sync_status")["pending"]
    ticket = tasks_of(viewer, LIST)["Tickets"]
    refused = save(viewer, ticket, title="Tickets, first class")
    assert refused == {"err": "Your role in this share doesn't allow that: "
                              "this share doesn't let you change task title"}, refused
    assert viewer.ok("sync_status")["pending"] == pending
    assert "ok" in save(viewer, ticket, is_pinned=True)
    assert settled(viewer)["error"] is None
    assert tasks_of(viewer, LIST)["Tickets"]["is_pinned"] is True
    viewer_day = ticket["horizon"]

    # The collaborator: the title goes to everyone, the pin and the day stay theirs.
    collaborator = runs["collaborator"]
    ticket = tasks_of(collaborator, LIST)["Tickets"]
    assert "ok" in save(collaborator, ticket, title="Tickets for two", is_pinned=True, horizon="later")
    assert settled(collaborator)["error"] is None
    for role in ("owner", "viewer"):
        run = runs[role]
        assert turns_until([run], lambda: "Tickets for two" in tasks_of(run, LIST)), (role, tasks_of(run, LIST))
    seen = {role: tasks_of(run, LIST)["Tickets for two"] for role, run in runs.items()}
    kept = {role: (t["is_pinned"], t["horizon"]) for role, t in seen.items()}
    assert kept == {"owner": (False, "today"), "collaborator": (True, "later"), "viewer": (True, viewer_day)}, kept
    for role in ("collaborator", "viewer"):
        runs.pop(role).close()

    # A list moved into a shared group gets a stream of its own inside the group's share, with its
    # task; moved out again, that share stops: the server's stream ends, this computer forgets it,
    # and the list and its task are queued whole for the account's own sync.
    HOLIDAY = owner.ok("save_list", {"name": "Holiday"})["id"]
    owner.ok("save_task", task("Passport", HOLIDAY))
    CAMP = owner.ok("save_list", {"name": "Camping"})["id"]
    group = owner.ok("create_list_group", {"name": "Travel", "listIds": [CAMP]})["id"]
    share_invite(owner, "group", group, "viewer")
    [group_stream] = [s["stream_id"] for s in owner.ok("share_states") if s["local_id"] == group]
    owner.ok("set_list_group", {"listIds": [HOLIDAY], "groupId": group})

    def holiday_share():
        return [s for s in owner.ok("share_states") if s["local_id"] == HOLIDAY]

    [joined] = turns_until([owner], holiday_share)
    assert (joined["role"], joined["status"], joined["group_stream_id"]) == ("owner", "active", group_stream), joined
    assert admin(srv, f"SELECT group_stream_id FROM orvane_streams WHERE stream_id = '{joined['stream_id']}'") == \
        [group_stream]
    # Its first key is sealed to the account, and the list and its task go out on it.
    assert turns_until([owner], lambda: count(srv, "orvane_share_ops", f"stream_id = '{joined['stream_id']}'") >= 2)
    assert count(srv, "orvane_share_keys", f"stream_id = '{joined['stream_id']}' AND epoch = 1") == 1
    assert settled(owner)["error"] is None
    owner.ok("set_list_group", {"listIds": [HOLIDAY], "groupId": None})
    assert turns_until([owner], lambda: not holiday_share()), holiday_share()
    assert admin(srv, f"SELECT stopped_at IS NOT NULL FROM orvane_streams WHERE stream_id = '{joined['stream_id']}'") \
        == ["t"]
    assert [s["stream_id"] for s in owner.ok("share_states") if s["local_id"] == group] == [group_stream]
    assert settled(owner)["error"] is None and owner.ok("sync_status")["pending"] == 0
    assert "Passport" in tasks_of(owner, HOLIDAY)

    # Camping was in the group when it was shared, so it has a share of its own there too. Say that
    # share was stopped by an older build, which noted no stop, while the list's first snapshot still
    # waited to go out on it: its rows go and the list joins the group's share on a new stream (a
    # plain stop would have left it outside, since it was not placed after the group was shared).
    def camp_shares():
        return [s for s in owner.ok("share_states") if s["local_id"] == CAMP]

    [old] = turns_until([owner], camp_shares)
    assert (old["status"], old["group_stream_id"]) == ("active", group_stream), old
    owner.close()
    admin(srv, f"UPDATE orvane_streams SET stopped_at = now() WHERE stream_id = '{old['stream_id']}'")
    feed(envs["owner"], {"statuses": [{"stream_id": old["stream_id"], "status": "stopped"}],
                         "queue_into": [{"list_id": CAMP, "stream_id": old["stream_id"]}], "seen_stops": [CAMP]})
    owner = Invoke(invoke, envs["owner"])
    [new] = turns_until([owner], lambda: [s for s in camp_shares() if s["stream_id"] != old["stream_id"]])
    assert (new["status"], new["group_stream_id"]) == ("active", group_stream), new
    assert [s["stream_id"] for s in owner.ok("share_states") if s["stream_id"] == old["stream_id"]] == []
    assert turns_until([owner], lambda: count(srv, "orvane_share_ops", f"stream_id = '{new['stream_id']}'") >= 1)
    owner.close()
print("ok")
