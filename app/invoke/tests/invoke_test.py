#!/usr/bin/env python3
"""orvane-invoke end to end: lines in, replies, errors and events out."""
import json
import os
import subprocess
import sys
import tempfile

program = sys.argv[1]
calls = [
    {"cmd": "get_os_info"},
    {"cmd": "get_desktop_integration"},
    {"cmd": "welcome_action", "args": {"action": "agent-connections"}, "window": "welcome"},
    {"cmd": "take_pending_link"},
    {"cmd": "open_feedback"},
    {"cmd": "set_window_theme"},
    {"cmd": "no_such_command"},
]
with tempfile.TemporaryDirectory() as data:
    env = dict(os.environ, ORVANE_DATA_DIR=data)
    run = subprocess.run([program], input="\n".join(json.dumps(c) for c in calls) + "\n",
                         capture_output=True, text=True, env=env, timeout=60)
assert run.returncode == 0, run.stderr
raw = run.stdout.splitlines()
# The reply text itself, members in the order the command wrote them.
assert raw[0].startswith('{"ok":{"os":"linux","arch":"x86_64","family":"unix",'), raw[0]
lines = [json.loads(l) for l in raw]
expected = [
    {"ok": {"os": "linux", "arch": "x86_64", "family": "unix", "is_desktop": True, "is_mobile": False,
            "shortcut_super": "Ctrl", "shortcut_alt": "Alt", "shortcut_shift": "Shift", "native_look": "gtk",
            "system_accent_hex": None, "system_accent_palette": None, "app_version": "0.9.15"}},
    {"err": "ORVANE_LOCKED"},
    {"event": "open-link", "payload": "orvane-todo://settings/connections"},
    {"ok": None},
    {"ok": "orvane-todo://settings/connections"},
    {"err": '{"code":"FEEDBACK_UNAVAILABLE","args":{}}'},
    {"err": "invalid args `isDark` for command `set_window_theme`: "
            "command set_window_theme missing required key isDark"},
]
assert lines[:len(expected)] == expected, json.dumps(lines, indent=1)
assert len(lines) == len(expected) + 1 and "err" in lines[-1], lines[-1]
print("ok")
