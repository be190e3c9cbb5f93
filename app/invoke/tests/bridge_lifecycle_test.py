#!/usr/bin/env python3
"""The agent bridge's life through orvane-invoke: its relay threads running, named, from its start;
every agent-connection command refusing a missing or mistyped argument before its body runs; an
agent's requests written to the program's log; last-used times starting afresh after agent
connections were switched off; and, without XDG_RUNTIME_DIR, the page's status and the stdio proxy
saying why agents can't connect."""
import json
import os
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # the shared module beside this script, without bytecode in the tree
from invoke_session import Invoke, bridge_folders, http_tool_call as tool_call  # noqa: E402

program = sys.argv[1]


def wait_for(check, what, bound=120):
    end = time.monotonic() + bound
    while not check():
        assert time.monotonic() < end, what
        time.sleep(0.1)


def thread_names(pid):
    names = set()
    for task in os.listdir("/proc/%d/task" % pid):
        try:
            with open("/proc/%d/task/%s/comm" % (pid, task)) as f:
                names.add(f.read().strip())
        except OSError:
            pass  # a thread that ended meanwhile
    return names


# Each command's arguments: a call that decodes, then what each argument may not be. A required
# argument is also left out; an optional one may be left out or null, so neither is tried.
TEXT = [5, True, [], {}]
FLAG = ["yes", 1, None]
TEXTS = ["all", [1], {}, True]
WHOLE = [1.5, "3", True]
COUNT = [-1, 4294967296, 2.5, "4"]
A = "0b6f3c1e-2a4d-4e8f-9c1a-7d2e5f8a9b01"
COMMANDS = [
    ("bridge_set_enabled", {"enabled": False, "passcode": "1"}, {"enabled": FLAG, "passcode": TEXT}, ["enabled"]),
    ("bridge_set_http_enabled", {"enabled": False, "passcode": "1"}, {"enabled": FLAG, "passcode": TEXT},
     ["enabled"]),
    ("bridge_create_client", {"id": "a", "name": "A", "permissions": ["read"], "lists": [A], "passcode": "1"},
     {"id": TEXT + [None], "name": TEXT + [None], "permissions": TEXTS, "lists": TEXTS, "passcode": TEXT},
     ["id", "name"]),
    ("bridge_show_http_key", {"id": "a", "passcode": "1"}, {"id": TEXT + [None], "passcode": TEXT}, ["id"]),
    ("bridge_set_permissions", {"id": "a", "permissions": ["read"], "passcode": "1"},
     {"id": TEXT, "permissions": TEXTS + [None], "passcode": TEXT}, ["id", "permissions"]),
    ("bridge_set_lists", {"id": "a", "lists": [A], "passcode": "1"},
     {"id": TEXT + [None], "lists": TEXTS, "passcode": TEXT}, ["id"]),
    ("bridge_resume_client", {"id": "a", "passcode": "1"}, {"id": TEXT + [None], "passcode": TEXT}, ["id"]),
    ("bridge_revoke_client", {"id": "a"}, {"id": TEXT + [None]}, ["id"]),
    ("bridge_deny_confirmation", {"id": "a"}, {"id": TEXT + [None]}, ["id"]),
    ("bridge_approve_confirmation", {"id": "a", "passcode": "1"}, {"id": TEXT + [None], "passcode": TEXT}, ["id"]),
    ("bridge_list_activity", {"clientId": "a", "before": 5, "limit": 4294967295},
     {"clientId": TEXT, "before": WHOLE, "limit": COUNT}, []),
    ("bridge_undo_activity", {"ids": [1]}, {"ids": ["1", [1.5], [9223372036854775808], [True], None]}, ["ids"]),
    ("bridge_undo_batch", {"batchId": "a"}, {"batchId": TEXT + [None]}, ["batchId"]),
    ("bridge_register_tool", {"id": "a", "tool": "codex", "apps": [], "rules": False},
     {"id": TEXT + [None], "tool": TEXT + [None], "apps": TEXTS, "rules": FLAG[:2]}, ["id", "tool"]),
]

with tempfile.TemporaryDirectory() as root:
    data, run, env = bridge_folders(root)
    log = os.path.join(root, "run.log")
    inv = Invoke(program, dict(env, ORVANE_INVOKE_LOG=log))

    # The relays run from the bridge's start, before any agent: the kernel keeps 15 bytes of a name.
    inv.ok("bridge_list_clients")
    wait_for(lambda: {"bridge-tasks-up", "bridge-reads"} <= thread_names(inv.p.pid), thread_names(inv.p.pid))

    # A wrong argument is refused before the body: nothing is made, switched or revoked.
    inv.ok("bridge_set_enabled", {"enabled": True})
    token = inv.ok("bridge_create_client", {"id": "agent", "name": "Agent",
                                            "permissions": ["read", "export_plain", "export_encrypted"]})["token"]
    for command, good, wrong, required in COMMANDS:
        tries = [(key, dict(good, **{key: value})) for key, values in wrong.items() for value in values]
        tries += [(key, {k: v for k, v in good.items() if k != key}) for key in required]
        for key, args in tries:
            got = inv.call(command, args)
            want = "invalid args `%s` for command `%s`: " % (key, command)
            assert got.get("err", "").startswith(want), (command, args, got)
    status = inv.ok("bridge_list_clients")
    assert status["enabled"] and [c["id"] for c in status["clients"]] == ["agent"], status

    # An agent's requests reach the program's log: a plain export queued for the user, approved and
    # handed over, and an encrypted one.
    port = inv.ok("bridge_set_http_enabled", {"enabled": True})["http"]["port"]
    asked = tool_call(port, token, "export_plain", {"format": "csv", "confirm_unencrypted": True})
    asked = asked["error"]["confirmation_id"]
    assert inv.ok("bridge_approve_confirmation", {"id": asked})["status"] == "done"
    assert tool_call(port, token, "get_confirmation", {"id": asked})["status"] == "done"
    sealed = tool_call(port, token, "export_encrypted", {})
    assert "error" not in sealed, sealed

    def logged():
        with open(log, encoding="utf-8") as f:
            return f.read()
    for line in ["agent request queued for the user", "agent request approved",
                 "agent export (not encrypted, approved)", "agent export (encrypted)"]:
        wait_for(lambda: line in logged(), (line, logged()))

    # Last-used times are stored at most once a minute, and start afresh once agent connections were
    # switched off and on again.
    def last_used():
        return inv.ok("bridge_list_clients")["clients"][0]["last_used_at"]
    tool_call(port, token, "status", {})
    first = last_used()
    assert first is not None
    tool_call(port, token, "status", {})
    assert last_used() == first
    inv.ok("bridge_set_enabled", {"enabled": False})
    inv.ok("bridge_set_enabled", {"enabled": True})
    port = inv.ok("bridge_set_http_enabled", {"enabled": True})["http"]["port"]
    time.sleep(0.01)  # the stored time counts milliseconds: a later call is a later time
    assert "client_id" in tool_call(port, token, "status", {})
    assert last_used() > first, (first, last_used())
    inv.close()

    # Without XDG_RUNTIME_DIR the socket has nowhere to live: the status says why, and so does the
    # stdio proxy to each request of an AI tool started the same way.
    bare = {k: v for k, v in env.items() if k != "XDG_RUNTIME_DIR"}
    bare["ORVANE_DATA_DIR"] = os.path.join(root, "bare")
    inv = Invoke(program, bare)
    inv.ok("bridge_set_enabled", {"enabled": True})
    inv.ok("bridge_create_client", {"id": "agent", "name": "Agent"})
    status = inv.ok("bridge_list_clients")
    assert not status["listening"] and status["listener_problem"] == (
        "Orvane has no private folder for its agent connection, because XDG_RUNTIME_DIR wasn't set when it started. "
        "Quit Orvane and start it again from your desktop session (or with XDG_RUNTIME_DIR set)."), status
    done = subprocess.run([program, "--mcp-stdio", "--client", "agent"], env=bare, timeout=60,
                          input='{"jsonrpc":"2.0","id":1,"method":"initialize","params":{}}\n',
                          capture_output=True, text=True)
    assert done.returncode == 1 and json.loads(done.stdout)["error"] == {"code": -32000, "message": (
        "Orvane - To Do can't be reached from here: XDG_RUNTIME_DIR isn't set where this agent runs, and "
        f"/run/user/{os.getuid()}, where Orvane's private connection for agents would be, isn't this user's private "
        "folder. Start the AI tool from your desktop session, or set XDG_RUNTIME_DIR as your desktop session has it, "
        "then try again.")}, done
    inv.close()
print("ok")
