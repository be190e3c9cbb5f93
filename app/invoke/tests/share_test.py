#!/usr/bin/env python3
"""The share commands through orvane-invoke: the share store's reads on a computer with no share,
the invite link kept for later, privacy of lists and tasks, the checks that run before a share is
changed on the backend, and removing a member or changing a role against a scripted backend, each
behind the user check."""
import os
import sys
import tempfile

sys.dont_write_bytecode = True
from account_backend import Backend  # noqa: E402
from invoke_session import Invoke  # noqa: E402

program = sys.argv[1]
PASSCODE = "482916"
INVITE = "6f1c2d3e-4a5b-4c6d-8e7f-901a2b3c4d5e"


def env_for(root, name, **extra):
    data = os.path.join(root, name)
    os.makedirs(data)
    env = dict(os.environ, ORVANE_DATA_DIR=data, XDG_CONFIG_HOME=os.path.join(root, name + "-config"),
               ORVANE_PROTECTOR_KEY_FILE=os.path.join(root, name + "-user-protection.key"), ORVANE_BACKEND_URL="")
    env.update(extra)
    return env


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

    # Behind the app lock nothing is read or changed.
    tool.ok("set_passcode", {"passcode": PASSCODE})
    tool.ok("set_app_lock", {"mode": "hello", "idleMinutes": 5, "passcode": PASSCODE})
    assert tool.ok("lock_app_now")["locked"] is True
    for cmd, args in [("share_states", {}), ("share_notices", {}), ("share_pending_get", {}),
                      ("share_members", {"kind": "list", "localId": "x"}), ("share_remove", base),
                      ("share_set_role", dict(base, role="viewer")),
                      ("share_set_private", {"kind": "list", "id": listed["id"], "private": False})]:
        assert err(tool, cmd, args) in ("ORVANE_LOCKED", "ORVANE_UI_LOCKED"), cmd
    tool.ok("unlock_app_with_passcode", {"passcode": PASSCODE})
    tool.close()

    # Against a scripted backend: the user check first, then one RPC, its failure as a bare code.
    backend = Backend(root)
    tool = Invoke(program, env_for(root, "members", ORVANE_BACKEND_URL=backend.url + "/",
                                   ORVANE_BACKEND_ANON_KEY="anon", ORVANE_BACKEND_CA=backend.ca,
                                   HOME=root, DBUS_SESSION_BUS_ADDRESS="unix:path=" + os.path.join(root, "no-bus")))
    backend.reply("/auth/v1/token", (200, {"access_token": "access-1", "refresh_token": "refresh-1",
                                           "expires_in": 3600, "user": {"id": "user-1", "email": "a@b.org"}}))
    assert tool.ok("account_sign_in", {"email": "a@b.org", "password": "p"}) == {"next": "signed_in"}
    tool.ok("set_passcode", {"passcode": PASSCODE})
    backend.take_log()
    # Without the passcode the user is not proved and nothing is sent.
    assert err(tool, "share_remove", base) == "PASSCODE_NEEDED"
    assert err(tool, "share_set_role", dict(base, role="viewer")) == "PASSCODE_NEEDED"
    assert '"PASSCODE_WRONG"' in err(tool, "share_remove", dict(base, passcode="000000"))
    assert [r for r in backend.take_log() if "/rpc/" in r["path"]] == []
    backend.reply("/rest/v1/rpc/orvane_member_remove", (500, {"message": "down"}), (204, None))
    backend.reply("/rest/v1/rpc/orvane_member_set", (403, {"code": "42501"}), (204, None))
    with_code = dict(base, passcode=PASSCODE)
    assert err(tool, "share_remove", with_code) == "SYNC_SERVER"
    assert tool.ok("share_remove", with_code) is None
    assert err(tool, "share_set_role", dict(with_code, role="viewer")) == "SYNC_REFUSED"
    assert tool.ok("share_set_role", dict(with_code, role="collaborator")) is None
    assert tool.ok("share_set_role", dict(with_code, role="viewer", accessUntil="2030-01-01T00:00:00+00:00")) is None
    sent = [r for r in backend.take_log() if "/rpc/" in r["path"]]
    assert [(r["method"], r["path"]) for r in sent] == \
        [("POST", "/rest/v1/rpc/orvane_member_remove")] * 2 + [("POST", "/rest/v1/rpc/orvane_member_set")] * 3, sent
    assert sent[1]["body"] == {"p_stream": "s1", "p_user": "u2"}, sent[1]
    assert sent[1]["headers"]["authorization"] == "Bearer access-1", sent[1]
    assert sent[3]["body"] == {"p_stream": "s1", "p_user": "u2", "p_role": "collaborator", "p_access_until": None}
    assert sent[4]["body"]["p_access_until"] == "2030-01-01T00:00:00+00:00", sent[4]
    # Members are read while signed in, with the account's own id; no share here still answers null.
    assert tool.ok("share_members", {"kind": "list", "localId": "x"}) is None
    tool.close()
print("ok")
