#!/usr/bin/env python3
"""The share commands through orvane-invoke: the share store's reads on a computer with no share,
the invite link kept for later, privacy of lists and tasks, the checks that run before a share is
changed on the backend, and removing a member or changing a role against a scripted backend, which
ask nothing of the app lock or the passcode. An owned group's lists without a share of their own show as not shared only
once the group's share and the list's placing have had ten minutes to settle."""
import json
import os
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True
from account_backend import Backend  # noqa: E402
from invoke_session import Invoke, env_for  # noqa: E402

program, feeder = sys.argv[1], sys.argv[2]
PASSCODE = "482916"
INVITE = "6f1c2d3e-4a5b-4c6d-8e7f-901a2b3c4d5e"


def feed(env, rows):
    """Writes share rows into the data folder, as the share cycle would have left them; the ids of the
    groups and lists it made, by name."""
    done = subprocess.run([feeder], input=json.dumps(rows), capture_output=True, text=True, env=env, timeout=120)
    assert done.returncode == 0, done.stderr
    return json.loads(done.stdout)


def stamp(ms):
    return time.strftime("%Y-%m-%dT%H:%M:%S+00:00", time.gmtime(ms / 1000))


def new_task(tool, title, list_id):
    return tool.ok("save_task", {"payload": {"id": None, "title": title, "horizon": "today", "description": "",
                                             "tag_names": [], "is_pinned": False, "is_urgent_alarm": False,
                                             "list_id": list_id}})


def err(tool, cmd, args=None):
    answer = tool.call(cmd, args)
    assert "err" in answer, (cmd, args, answer)
    return answer["err"]


with tempfile.TemporaryDirectory() as root:
    tool = Invoke(program, env_for(root, "plain"))
    # No share yet.
    assert tool.ok("share_states") == []
    assert tool.ok("share_task_authors") == []
    assert tool.ok("share_notices") == []
    assert tool.ok("share_members", {"kind": "list", "localId": "no-such-list"}) is None
    assert tool.ok("share_notice_dismiss", {"id": "unknown"}) is None

    # The invite link kept for later: the id as given, a missing secret as null.
    assert tool.ok("share_pending_get") is None
    for invite in (INVITE.upper(), "{" + INVITE + "}", INVITE.replace("-", "")):
        assert tool.ok("share_pending_set", {"inviteId": invite, "secret": "s3cret"}) is None
        assert tool.ok("share_pending_get") == {"invite_id": invite, "secret": "s3cret"}
    assert tool.ok("share_pending_set", {"inviteId": INVITE}) is None
    assert tool.ok("share_pending_get") == {"invite_id": INVITE, "secret": None}
    for bad in ("", "not-a-uuid", " " + INVITE):
        assert err(tool, "share_pending_set", {"inviteId": bad}) == "SHARE_LINK_INCOMPLETE", bad
    assert tool.ok("share_pending_get") == {"invite_id": INVITE, "secret": None}
    assert tool.ok("share_pending_clear") is None
    assert tool.ok("share_pending_get") is None
    assert tool.ok("share_pending_clear") is None

    # Privacy: the id is checked before the kind, then the item must exist.
    listed = tool.ok("save_list", {"name": "Errands"})
    task = tool.ok("save_task", {"payload": {"id": None, "title": "Buy milk", "horizon": "today", "description": "",
                                             "tag_names": [], "is_pinned": False, "is_urgent_alarm": False}})
    for args, code in [({"kind": "folder", "id": "nope", "private": True}, "SHARE_NOT_FOUND"),
                       ({"kind": "List", "id": listed["id"], "private": True}, "SHARE_BAD_INPUT"),
                       ({"kind": "list", "id": INVITE, "private": True}, "SHARE_NOT_FOUND"),
                       ({"kind": "task", "id": INVITE, "private": True}, "SHARE_NOT_FOUND")]:
        assert err(tool, "share_set_private", args) == code, (args, code)
    for private in (True, True, False):
        assert tool.ok("share_set_private", {"kind": "list", "id": listed["id"], "private": private}) is None
        assert tool.ok("share_set_private", {"kind": "task", "id": task["id"], "private": private}) is None
    assert tool.ok("share_set_private", {"kind": "list", "id": listed["id"].upper(), "private": True}) is None
    state = tool.ok("get_bootstrap_state")
    mine = [l for l in state["lists"] if l["id"] == listed["id"]]
    assert mine and mine[0].get("is_private") is True, mine

    # Stop and leave look at the share before any session is asked for.
    for cmd in ("share_stop", "share_leave"):
        assert err(tool, cmd, {"streamId": "no-such-stream"}) == "SHARE_NOT_FOUND", cmd
    # A role is one of two words, and an access end a whole number or an instant, before anything is sent.
    base = {"streamId": "s1", "userId": "u2"}
    for role, until in [("owner", None), ("Viewer", None), ("", None), ("viewer", "1.5"), ("viewer", "-3"),
                        ("collaborator", "soon"), ("collaborator", "")]:
        args = dict(base, role=role)
        if until is not None:
            args["accessUntil"] = until
        assert err(tool, "share_set_role", args) == "SHARE_BAD_INPUT", args
    # A right role with no account reaches the session, which has none.
    assert err(tool, "share_set_role", dict(base, role="viewer", accessUntil="1893456000")) == "signed_out"
    assert err(tool, "share_remove", base) == "signed_out"
    assert err(tool, "share_invites_for_me") == "signed_out"
    assert err(tool, "share_open_invites", {"streamId": "s1"}) == "signed_out"

    # Behind the app lock nothing is read or changed here; removing a member and setting a role
    # change only the server's roster and never answer the app lock's own refusal.
    tool.ok("set_passcode", {"passcode": PASSCODE})
    tool.ok("set_app_lock", {"mode": "hello", "idleMinutes": 5, "passcode": PASSCODE})
    assert tool.ok("lock_app_now")["locked"] is True
    for cmd, args in [("share_states", {}), ("share_notices", {}), ("share_pending_get", {}),
                      ("share_members", {"kind": "list", "localId": "x"}),
                      ("share_set_private", {"kind": "list", "id": listed["id"], "private": False})]:
        assert err(tool, cmd, args) in ("ORVANE_LOCKED", "ORVANE_UI_LOCKED"), cmd
    for cmd, args in [("share_remove", base), ("share_set_role", dict(base, role="viewer"))]:
        assert err(tool, cmd, args) in ("signed_out", "ORVANE_UI_LOCKED"), cmd
    tool.ok("unlock_app_with_passcode", {"passcode": PASSCODE})
    tool.close()

    # Against a scripted backend: one RPC, its failure as a bare code. A passcode set asks nothing
    # more of the user here, and one sent along is not looked at.
    backend = Backend(root)
    tool = Invoke(program, env_for(root, "members", ORVANE_BACKEND_URL=backend.url + "/",
                                   ORVANE_BACKEND_ANON_KEY="anon", ORVANE_BACKEND_CA=backend.ca,
                                   HOME=root, DBUS_SESSION_BUS_ADDRESS="unix:path=" + os.path.join(root, "no-bus")))
    backend.reply("/auth/v1/token", (200, {"access_token": "access-1", "refresh_token": "refresh-1",
                                           "expires_in": 3600, "user": {"id": "user-1", "email": "a@b.org"}}))
    assert tool.ok("account_sign_in", {"email": "a@b.org", "password": "p"}) == {"next": "signed_in"}
    tool.ok("set_passcode", {"passcode": PASSCODE})
    backend.take_log()
    backend.reply("/rest/v1/rpc/orvane_member_remove", (500, {"message": "down"}), (204, None))
    backend.reply("/rest/v1/rpc/orvane_member_set", (403, {"code": "42501"}), (204, None))
    assert err(tool, "share_remove", base) == "SYNC_SERVER"
    assert tool.ok("share_remove", dict(base, passcode="000000")) is None
    assert err(tool, "share_set_role", dict(base, role="viewer")) == "SYNC_REFUSED"
    assert tool.ok("share_set_role", dict(base, role="collaborator")) is None
    assert tool.ok("share_set_role", dict(base, role="viewer", accessUntil="2030-01-01T00:00:00+00:00")) is None
    sent = [r for r in backend.take_log() if "/rpc/" in r["path"]]
    assert [(r["method"], r["path"]) for r in sent] == \
        [("POST", "/rest/v1/rpc/orvane_member_remove")] * 2 + [("POST", "/rest/v1/rpc/orvane_member_set")] * 3, sent
    assert sent[1]["body"] == {"p_stream": "s1", "p_user": "u2"}, sent[1]
    assert sent[1]["headers"]["authorization"] == "Bearer access-1", sent[1]
    assert sent[3]["body"] == {"p_stream": "s1", "p_user": "u2", "p_role": "collaborator", "p_access_until": None}
    assert sent[4]["body"]["p_access_until"] == "2030-01-01T00:00:00+00:00", sent[4]
    # The invites: the backend's answer for this account as it came, and a stream's open ones only.
    backend.reply("/rest/v1/rpc/orvane_invites_for_me", (200, [{"invite_id": "i1", "anything": [1, 2]}]))
    assert tool.ok("share_invites_for_me") == [{"invite_id": "i1", "anything": [1, 2]}]
    row = {"stream_id": "s1", "kind": "link", "bind": None, "accepted_by": None}
    backend.reply("/rest/v1/orvane_invites",
                  (200, [dict(row, invite_id="i1", status="open", expires_at="2030-01-01T00:00:00+00:00"),
                         dict(row, invite_id="i2", status="withdrawn", expires_at=None),
                         dict(row, invite_id="i3", status="open", expires_at=None)]), (503, {}))
    assert tool.ok("share_open_invites", {"streamId": "s1"}) == [
        {"invite_id": "i1", "kind": "link", "expires_at": "2030-01-01T00:00:00+00:00"},
        {"invite_id": "i3", "kind": "link", "expires_at": None}]
    assert err(tool, "share_open_invites", {"streamId": "s1"}) == "SYNC_SERVER"
    # Members are read while signed in, with the account's own id; no share here still answers null.
    assert tool.ok("share_members", {"kind": "list", "localId": "x"}) is None
    tool.close()

    # A database fed with shares: this account owns some and is a member of one.
    env = env_for(root, "fed", ORVANE_BACKEND_URL=backend.url + "/", ORVANE_BACKEND_ANON_KEY="anon",
                  ORVANE_BACKEND_CA=backend.ca, HOME=root,
                  DBUS_SESSION_BUS_ADDRESS="unix:path=" + os.path.join(root, "no-bus"))
    # Two groups whose lists were placed twenty minutes ago, on a computer that has made nothing since
    # (its clock never runs back): one shared fifteen minutes ago, one five.
    now = int(time.time() * 1000)
    minutes = 60_000
    placed = feed(env, {"at_ms": now - 20 * minutes, "groups": [{"name": "Garden", "lists": ["Herbs"]},
                                                                 {"name": "Fresh", "lists": ["Seeds"]}]})
    tool = Invoke(program, env)
    theirs = tool.ok("save_list", {"name": "Family"})
    their_tasks = [new_task(tool, t, theirs["id"])["id"] for t in ("Milk", "Bread")]
    mine = tool.ok("save_list", {"name": "Mine"})
    new_task(tool, "Stamps", mine["id"])
    grouped = tool.ok("save_list", {"name": "Grouped"})
    group = tool.ok("create_list_group", {"name": "Home", "listIds": [grouped["id"]]})
    tool.close()
    members = [{"user_id": "olive", "display_name": "Olive", "role": "owner"},
               {"user_id": "user-1", "display_name": "Me", "role": "collaborator"},
               {"user_id": "vic", "display_name": None, "role": "viewer", "access_until": "2030-01-01T00:00:00+00:00"}]
    feed(env, {"shares": [
        {"stream_id": "s-member", "kind": "list", "local_id": theirs["id"], "role": "collaborator",
         "owner_id": "olive", "members": members, "group_stream_id": ""},
        {"stream_id": "s-mine", "kind": "list", "local_id": mine["id"], "role": "owner", "owner_id": "user-1",
         "created_at": "2026-01-02T00:00:00+00:00"},
        {"stream_id": "g-home", "kind": "group", "local_id": group["id"], "role": "owner", "owner_id": "user-1",
         "created_at": "2026-01-03T00:00:00+00:00"},
        {"stream_id": "s-grouped", "kind": "list", "local_id": grouped["id"], "role": "owner", "owner_id": "user-1",
         "created_at": "2026-01-04T00:00:00+00:00", "group_stream_id": "g-home"},
        {"stream_id": "g-garden", "kind": "group", "local_id": placed["Garden"], "role": "owner",
         "owner_id": "user-1", "created_at": stamp(now - 15 * minutes)},
        {"stream_id": "g-fresh", "kind": "group", "local_id": placed["Fresh"], "role": "owner",
         "owner_id": "user-1", "created_at": stamp(now - 5 * minutes)}],
        "notices": [{"id": "n1", "kind": "joined", "stream_id": "s-mine", "what": "list", "name": "Mine",
                     "person": "Ann", "user_id": "ann", "at": "2026-01-02T00:00:00+00:00"}],
        "authors": [{"task_id": their_tasks[0], "user_id": "olive"},
                    {"task_id": their_tasks[1], "user_id": "stranger", "completed": True}]})
    tool = Invoke(program, env)
    before = json.dumps(tool.ok("get_bootstrap_state"))
    assert all(t in before for t in their_tasks), "the fed tasks are not in the list"
    states = tool.ok("share_states")
    assert [s["stream_id"] for s in states] == ["s-member", "s-mine", "g-home", "s-grouped", "g-garden",
                                                "g-fresh"], states
    assert list(states[0]) == ["stream_id", "kind", "local_id", "role", "status", "owner_id", "owner_name", "people",
                               "group_stream_id", "not_shared", "since"], states[0]
    assert (states[0]["role"], states[0]["owner_name"], states[0]["people"], states[0]["group_stream_id"]) == \
        ("collaborator", "Olive", 3, ""), states[0]
    assert (states[1]["owner_name"], states[1]["people"], states[1]["since"]) == \
        (None, 0, "2026-01-02T00:00:00+00:00"), states[1]
    assert states[2]["not_shared"] == [] and states[3]["group_stream_id"] == "g-home", states
    # Settled: the list placed long ago shows; one placed just now, and a group shared five minutes
    # ago, are still settling.
    bulbs = tool.ok("save_list", {"name": "Bulbs"})["id"]
    tool.ok("set_list_group", {"listIds": [bulbs], "groupId": placed["Garden"]})
    not_shared = {s["stream_id"]: s["not_shared"] for s in tool.ok("share_states") if s["kind"] == "group"}
    assert not_shared == {"g-home": [], "g-garden": [placed["Herbs"]], "g-fresh": []}, not_shared
    # Signed out, nobody is "me".
    view = tool.ok("share_members", {"kind": "list", "localId": theirs["id"]})
    assert list(view) == ["stream_id", "role", "status", "members"], view
    assert (view["stream_id"], view["role"], view["status"]) == ("s-member", "collaborator", "active"), view
    assert [list(m) for m in view["members"]] == [["user_id", "display_name", "role", "access_until", "me"]] * 3
    assert [m["role"] for m in view["members"]] == ["owner", "collaborator", "viewer"], view
    assert [(m["user_id"], m["me"]) for m in view["members"]] == [("olive", False), ("user-1", False),
                                                                  ("vic", False)], view
    assert view["members"][2]["access_until"] == "2030-01-01T00:00:00+00:00", view
    authors = {a["task_id"]: a for a in tool.ok("share_task_authors")}
    assert authors[their_tasks[0]] == {"task_id": their_tasks[0], "changed_by": "Olive", "completed_by": None}
    # The fed task is open: a completion it does not hold names nobody.
    assert authors[their_tasks[1]]["completed_by"] is None, authors
    assert [n["id"] for n in tool.ok("share_notices")] == ["n1"]
    assert list(tool.ok("share_notices")[0]) == ["id", "kind", "stream_id", "what", "name", "person", "user_id", "at",
                                                 "changes", "items"]
    assert (tool.ok("share_notices")[0]["changes"], tool.ok("share_notices")[0]["items"]) == (0, [])
    assert tool.ok("share_notice_dismiss", {"id": "n1"}) is None and tool.ok("share_notices") == []

    # Stop and leave look at the role before the backend is asked.
    assert err(tool, "share_stop", {"streamId": "s-member"}) == "SHARE_NOT_OWNER"
    assert err(tool, "share_leave", {"streamId": "s-mine"}) == "SHARE_OWNER_CANT_LEAVE"
    assert err(tool, "share_leave", {"streamId": "s-member"}) == "signed_out"
    backend.reply("/auth/v1/token", (200, {"access_token": "access-2", "refresh_token": "refresh-2",
                                           "expires_in": 3600, "user": {"id": "user-1", "email": "a@b.org"}}))
    assert tool.ok("account_sign_in", {"email": "a@b.org", "password": "p"}) == {"next": "signed_in"}
    me = tool.ok("share_members", {"kind": "list", "localId": theirs["id"]})["members"]
    assert [m["me"] for m in me] == [False, True, False], me
    pending = tool.ok("sync_set_enabled", {"enabled": True})["pending"]
    assert pending > 0
    backend.take_log()

    # Leaving: the member's copy of the list and its tasks goes, and nothing of it is queued for sync.
    backend.reply("/rest/v1/rpc/orvane_stream_leave", (204, None))
    assert tool.ok("share_leave", {"streamId": "s-member"}) is None
    lists = {l["id"]: l for l in tool.ok("get_bootstrap_state")["lists"]}
    assert theirs["id"] not in lists and mine["id"] in lists, lists
    left = tool.ok("get_bootstrap_state")
    assert not [t for t in json.dumps(left).split('"') if t in their_tasks], "the member's tasks stay"
    assert tool.ok("sync_status")["pending"] == pending
    assert {s["stream_id"]: s["status"] for s in tool.ok("share_states")}["s-member"] == "left"

    # Stopping: a list shared on its own goes back to personal sync; one in a shared group turns private.
    backend.reply("/rest/v1/rpc/orvane_stream_stop", (204, None))
    pending = tool.ok("sync_status")["pending"]
    assert tool.ok("share_stop", {"streamId": "s-mine"}) is None
    # The list and its task are queued whole for the account's own sync again.
    assert tool.ok("sync_status")["pending"] == pending + 2
    assert tool.ok("share_stop", {"streamId": "s-grouped"}) is None
    lists = {l["id"]: l for l in tool.ok("get_bootstrap_state")["lists"]}
    assert lists[mine["id"]].get("is_private") is not True and lists[grouped["id"]].get("is_private") is True, lists
    statuses = {s["stream_id"]: s["status"] for s in tool.ok("share_states")}
    assert statuses == {"s-member": "left", "s-mine": "stopped", "g-home": "active", "s-grouped": "stopped",
                        "g-garden": "active", "g-fresh": "active"}, statuses
    sent = [(r["path"], r["body"]) for r in backend.take_log() if "/rpc/" in r["path"]]
    assert sent == [("/rest/v1/rpc/orvane_stream_leave", {"p_stream": "s-member"}),
                    ("/rest/v1/rpc/orvane_stream_stop", {"p_stream": "s-mine"}),
                    ("/rest/v1/rpc/orvane_stream_stop", {"p_stream": "s-grouped"})], sent
    tool.close()
print("ok")
