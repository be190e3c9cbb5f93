#!/usr/bin/env python3
"""The sync status, switch, notice and device commands through orvane-invoke: before the engine
runs (the default status, the switch's meta writes and snapshot), with the engine running
(ORVANE_SYNC=1: sync_now waits for its turn, which finds no account or the switch off), the
sync-state events the page hears, and the conflict commands refused behind the app lock."""
import json
import os
import sys
import tempfile

sys.dont_write_bytecode = True
from account_backend import Backend  # noqa: E402
from invoke_session import Invoke, env_for  # noqa: E402

program = sys.argv[1]
KEYS = ["state", "last_ok_at", "pending", "error", "held_by", "devices", "link", "icloud", "notice",
        "skipped", "parked", "parked_item", "unverified_devices", "catching_up"]
PASSCODE = "482916"


def status(answer, state, **fields):
    assert list(answer) == KEYS, answer
    assert answer["state"] == state, answer
    for key, value in fields.items():
        assert answer[key] == value, (key, answer)
    return answer


def states_heard(tool):
    return [json.loads(p)["state"] if isinstance(p, str) else p["state"]
            for name, p in tool.events if name == "sync-state"]


with tempfile.TemporaryDirectory() as root:
    # No engine: the default status, and the switch writes what the engine will read.
    tool = Invoke(program, env_for(root, "plain"))
    status(tool.ok("sync_status"), "off", pending=0, devices=[], link=None, icloud=None, notice=False,
           catching_up=None)
    status(tool.ok("sync_now"), "off")
    tool.ok("save_task", {"payload": {"id": None, "title": "Before sync", "horizon": "today", "description": "",
                                      "tag_names": [], "is_pinned": False, "is_urgent_alarm": False}})
    switched_on = status(tool.ok("sync_set_enabled", {"enabled": True}), "syncing", error=None)
    # The snapshot of the data already there waits in the outbox; the held record stays off.
    snapshot = switched_on["pending"]
    assert snapshot >= 1, switched_on
    status(tool.ok("sync_status"), "off", pending=snapshot)
    status(tool.ok("sync_set_enabled", {"enabled": True}), "syncing", pending=snapshot)
    status(tool.ok("sync_set_enabled", {"enabled": False}), "off", link=None, error=None)
    assert tool.ok("sync_dismiss_notice") is None
    status(tool.ok("sync_set_icloud", {"on": False}), "off", icloud=None)
    # Arguments are checked before anything runs.
    for cmd, args in [("sync_set_enabled", {}), ("sync_set_enabled", {"enabled": "yes"}),
                      ("sync_set_icloud", {}), ("sync_revoke_device", {})]:
        assert "err" in tool.call(cmd, args), cmd
    # Another computer's row: no user check is set up, so the session is asked, and there is none.
    assert tool.call("sync_revoke_device", {"deviceId": "another-computer"}) == {"err": "signed_out"}
    # Before the engine runs, each change is told to the page as it is made.
    assert states_heard(tool) == ["syncing", "syncing", "off", "off", "off"], states_heard(tool)
    tool.close()

    # The engine: its first turn finds no account; sync_now answers after the turn it asked for.
    tool = Invoke(program, env_for(root, "engine", ORVANE_SYNC="1"))
    status(tool.ok("sync_now"), "signed_out")
    status(tool.ok("sync_status"), "signed_out")
    status(tool.ok("sync_set_enabled", {"enabled": False}), "off")
    status(tool.ok("sync_now"), "off")
    # Switched on again: off becomes syncing at once, and the engine's turn then finds no account.
    # A turn another wake began (the snapshot's change, a timer) may find that out before the
    # switch marks it, on a busy machine; then the answer already says so.
    resumed = tool.ok("sync_set_enabled", {"enabled": True})
    assert list(resumed) == KEYS and resumed["state"] in ("syncing", "signed_out"), resumed
    status(tool.ok("sync_now"), "signed_out")
    heard = states_heard(tool)
    # The page hears each status once, in the order it changed.
    assert heard == ["signed_out", "off"] + ["syncing"] * (resumed["state"] == "syncing") + ["signed_out"], heard
    tool.close()

    # Behind the app lock the conflicts' titles and notes stay hidden, like every other row.
    tool = Invoke(program, env_for(root, "locked"))
    assert tool.ok("conflicts_list") == []
    tool.ok("set_passcode", {"passcode": PASSCODE})
    tool.ok("set_app_lock", {"mode": "hello", "idleMinutes": 5, "passcode": PASSCODE})
    assert tool.ok("lock_app_now")["locked"] is True
    for cmd, args in [("conflicts_list", {}), ("conflicts_resolve", {"conflictId": "c1", "resolution": "keep_local"})]:
        answer = tool.call(cmd, args)
        assert answer.get("err") == "ORVANE_UI_LOCKED", (cmd, answer)
    tool.ok("unlock_app_with_passcode", {"passcode": PASSCODE})
    assert tool.ok("conflicts_list") == []
    tool.close()

    # Removing another computer from the account: one PATCH of its row, its failure as a bare code.
    backend = Backend(root)
    tool = Invoke(program, env_for(root, "revoke", ORVANE_BACKEND_URL=backend.url + "/",
                                   ORVANE_BACKEND_ANON_KEY="anon", ORVANE_BACKEND_CA=backend.ca,
                                   HOME=root, DBUS_SESSION_BUS_ADDRESS="unix:path=" + os.path.join(root, "no-bus")))
    backend.reply("/auth/v1/token", (200, {"access_token": "access-1", "refresh_token": "refresh-1",
                                           "expires_in": 3600, "user": {"id": "user-1", "email": "a@b.org"}}))
    assert tool.ok("account_sign_in", {"email": "a@b.org", "password": "p"}) == {"next": "signed_in"}
    backend.take_log()
    backend.reply("/rest/v1/orvane_sync_devices", (500, {"message": "down"}), (204, None))
    other = "other computer/1"
    assert tool.call("sync_revoke_device", {"deviceId": other}) == {"err": "SYNC_SERVER"}
    status(tool.ok("sync_revoke_device", {"deviceId": other}), "off")
    sent = backend.take_log()
    assert [(r["method"], r["path"]) for r in sent] == \
        [("PATCH", "/rest/v1/orvane_sync_devices?device_id=eq.other%20computer%2F1")] * 2, sent
    assert sent[1]["headers"]["prefer"] == "return=minimal", sent[1]
    assert sent[1]["headers"]["authorization"] == "Bearer access-1", sent[1]
    assert list(sent[1]["body"]) == ["revoked_at"] and sent[1]["body"]["revoked_at"].endswith("+00:00"), sent[1]
    tool.close()
print("ok")
