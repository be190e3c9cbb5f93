#!/usr/bin/env python3
"""orvane-invoke end to end: the data folder booted, lines in, replies, errors and events out."""
import json
import os
import subprocess
import sys
import tempfile

program = sys.argv[1]


def run(data, key_file, calls):
    return run_lines(data, key_file, [json.dumps(c) for c in calls])


def run_lines(data, key_file, lines):
    env = dict(os.environ, ORVANE_DATA_DIR=data, ORVANE_PROTECTOR_KEY_FILE=key_file)
    done = subprocess.run([program], input="\n".join(lines) + "\n",
                          capture_output=True, text=True, env=env, timeout=120)
    assert done.returncode == 0, done.stderr
    raw = done.stdout.splitlines()
    lines = [json.loads(l) for l in raw]
    # The boot's statuses come first; the last one is where it ended.
    boot = [l["payload"] for l in lines if l.get("event") == "vault-state"]
    rest = [l for l in lines if l.get("event") != "vault-state"]
    first_reply = next(i for i, l in enumerate(raw) if not l.startswith('{"event":"vault-state"'))
    return boot, rest, raw[first_reply:]


calls = [
    {"cmd": "get_os_info"},
    {"cmd": "get_desktop_integration"},
    {"cmd": "welcome_action", "args": {"action": "agent-connections"}, "window": "welcome"},
    {"cmd": "take_pending_link"},
    {"cmd": "open_feedback"},
    {"cmd": "set_window_theme"},
    {"cmd": "no_such_command"},
]
with tempfile.TemporaryDirectory() as data, tempfile.TemporaryDirectory() as keys:
    key_file = os.path.join(keys, "user-protection.key")
    boot, lines, raw = run(data, key_file, calls)
    assert boot and boot[-1]["state"] == "unlocked", boot
    assert os.path.exists(os.path.join(data, "vault.json")), os.listdir(data)
    assert os.path.exists(os.path.join(data, "orvane.db")), os.listdir(data)
    # The reply text itself, members in the order the command wrote them.
    assert raw[0].startswith('{"ok":{"os":"linux","arch":"x86_64","family":"unix",'), raw[0]
    expected = [
        {"ok": {"os": "linux", "arch": "x86_64", "family": "unix", "is_desktop": True, "is_mobile": False,
                "shortcut_super": "Ctrl", "shortcut_alt": "Alt", "shortcut_shift": "Shift", "native_look": "gtk",
                "system_accent_hex": None, "system_accent_palette": None, "app_version": "0.9.15"}},
        {"ok": {"launch_at_login_available": True, "launch_at_login": False,
                "capture_shortcut": "CommandOrControl+Shift+Space", "shortcut_error": None}},
        {"event": "open-link", "payload": "orvane-todo://settings/connections"},
        {"ok": None},
        {"ok": "orvane-todo://settings/connections"},
        {"err": '{"code":"FEEDBACK_UNAVAILABLE","args":{"email":"support@orvane-todo.app"}}'},
        {"err": "invalid args `isDark` for command `set_window_theme`: "
                "command set_window_theme missing required key isDark"},
    ]
    assert lines[:len(expected)] == expected, json.dumps(lines, indent=1)
    assert len(lines) == len(expected) + 1 and "err" in lines[-1], lines[-1]

    # Argument text is read one way, before any body: deep nesting and a key
    # given twice are refused with a clear error, whatever the command.
    def nested(depth):
        return "[" * depth + "true" + "]" * depth
    deep = []
    for depth in (200, 40000, 200000):
        for cmd in ("set_window_theme", "set_list_group", "save_task", "vault_status", "get_os_info"):
            deep.append('{"cmd":"%s","args":{"isDark":%s}}' % (cmd, nested(depth)))
    twice = ['{"cmd":"set_window_theme","args":{"isDark":true,"isDark":false}}',
             '{"cmd":"save_task","args":{"payload":{"title":"a","title":"b"}}}',
             '{"cmd":"get_os_info","cmd":"open_feedback"}',
             '{"cmd":"set_window_theme","args":{"isDark":[{"a":1,"a":2}]}}']
    _, lines, _ = run_lines(data, key_file, deep + twice + ['{"cmd":"get_desktop_integration"}'])
    assert len(lines) == len(deep) + len(twice) + 1, lines
    for line in lines[:len(deep)]:
        assert "recursion limit exceeded" in line.get("err", ""), line
    assert lines[len(deep)] == {"err": "invalid args `isDark` for command `set_window_theme`: duplicate argument `isDark`"}, lines[len(deep)]
    assert lines[len(deep) + 1] == {"err": "invalid args `payload` for command `save_task`: duplicate field `title`"}, lines[len(deep) + 1]
    assert lines[len(deep) + 2] == {"err": "a line is {\"cmd\": NAME, \"args\": {...}}"}, lines[len(deep) + 2]
    assert lines[len(deep) + 3] == {"err": "invalid args `isDark` for command `set_window_theme`: duplicate field `a`"}, lines[len(deep) + 3]
    assert lines[-1] == expected[1], lines[-1]

    # The second run opens the same vault through the device protector, no code asked.
    boot, lines, _ = run(data, key_file, [{"cmd": "get_desktop_integration"}])
    assert boot[-1]["state"] == "unlocked", boot
    assert lines == [expected[1]], lines

    # A retry once unlocked runs no boot, answers where it stands and tells the windows too.
    _, _, raw = run(data, key_file, [{"cmd": "get_desktop_integration"}, {"cmd": "retry_open"}])
    after = [json.loads(l) for l in raw]
    assert len(after) == 3 and after[0] == expected[1], after
    assert after[1]["event"] == "vault-state" and after[1]["payload"]["state"] == "unlocked", after
    assert after[2]["ok"]["state"] == "unlocked", after

    # Without the protector's key the vault stays shut and the commands answer locked.
    os.remove(key_file)
    boot, lines, _ = run(data, key_file, [{"cmd": "get_desktop_integration"}])
    assert boot[-1]["state"] != "unlocked", boot
    assert lines == [{"err": "ORVANE_LOCKED"}], lines
print("ok")
