#!/usr/bin/env python3
"""Changing an agent's permissions and lists through orvane-invoke: the arguments checked before the
client is looked up, narrowing without the user's proof, and widening only with the passcode; then
an agent kept to chosen lists, over HTTP, told the same for what is hidden and what is missing."""
import json
import os
import sys
import tempfile

sys.dont_write_bytecode = True  # the shared module beside this script, without bytecode in the tree
from invoke_session import Invoke, http_tool_call  # noqa: E402

program = sys.argv[1]
PASSCODE = "482915"
A = "0b6f3c1e-2a4d-4e8f-9c1a-7d2e5f8a9b01"
B = "5d1a9e7c-3b2f-4c6d-8e0a-1f2b3c4d5e6f"
GONE = "That connection doesn\u2019t exist any more."
BAD_LIST = "That list id isn\u2019t valid."
INBOX = "00000000-0000-4000-8000-000000000001"
HIDDEN = "That isn't there, or this client can't see it."


def tool_call(port, token, tool, arguments):
    answer = http_tool_call(port, token, tool, arguments, timeout=20)
    return answer["error"]["message"] if "error" in answer else answer


def code_of(err):
    try:
        return json.loads(err)["code"]
    except ValueError:
        return err


with tempfile.TemporaryDirectory() as root:
    env = dict(os.environ, ORVANE_DATA_DIR=os.path.join(root, "data"), XDG_CONFIG_HOME=os.path.join(root, "config"),
               ORVANE_PROTECTOR_KEY_FILE=os.path.join(root, "user-protection.key"))
    inv = Invoke(program, env)
    assert inv.ok("set_passcode", {"passcode": PASSCODE})["set"] is True
    made = inv.ok("bridge_create_client", {"id": "agent", "name": "Agent", "permissions": ["read", "write"],
                                           "lists": [A], "passcode": PASSCODE})
    assert made["client"]["lists"] == [A], made["client"]

    # Each call: its arguments, then the client's permissions and lists it leaves, or the refusal's
    # text (in part for the framework's own), or the verifier's code.
    P, L = "bridge_set_permissions", "bridge_set_lists"
    cases = [
        (P, {"id": "agent"}, "`permissions`"),
        (P, {"id": "agent", "permissions": "read"}, "`permissions`"),
        (P, {"id": "agent", "permissions": ["read", 3]}, "`permissions`"),
        (P, {"permissions": ["read"]}, "`id`"),
        (P, {"id": "ghost", "permissions": ["fly"]}, "Unknown permission \u201cfly\u201d."),
        (P, {"id": "ghost", "permissions": ["read"]}, GONE),
        (P, {"id": "agent", "permissions": ["read"]}, (["read"], [A])),
        (P, {"id": "agent", "permissions": ["read", "delete"]}, "PASSCODE_NEEDED"),
        (P, {"id": "agent", "permissions": ["read", "delete"], "passcode": "000000"}, "PASSCODE_WRONG"),
        (P, {"id": "agent", "permissions": ["delete", "read"], "passcode": PASSCODE}, (["delete", "read"], [A])),
        (P, {"id": "agent", "permissions": []}, ([], [A])),
        (L, {"id": "ghost", "lists": ["nope"]}, BAD_LIST),
        (L, {"id": "ghost", "lists": [A]}, GONE),
        (L, {"id": "agent", "lists": [A, A]}, ([], [A])),
        (L, {"id": "agent", "lists": []}, ([], [])),
        (L, {"id": "agent", "lists": [B]}, "PASSCODE_NEEDED"),
        (L, {"id": "agent", "lists": [B], "passcode": PASSCODE}, ([], [B])),
        (L, {"id": "agent"}, "PASSCODE_NEEDED"),
        (L, {"id": "agent", "lists": None, "passcode": PASSCODE}, ([], None)),
        (L, {"id": "agent", "lists": [A, B]}, ([], [A, B])),
        (L, {"id": "agent", "lists": [B]}, ([], [B])),
    ]
    for cmd, args, want in cases:
        got = inv.call(cmd, args)
        if isinstance(want, tuple):
            assert "ok" in got, (cmd, args, got)
            view = got["ok"]
            assert view["id"] == "agent" and sorted(view["permissions"]) == want[0], (cmd, args, view)
            assert (view["lists"] if view["lists"] is None else sorted(view["lists"])) == \
                (want[1] if want[1] is None else sorted(want[1])), (cmd, args, view)
        elif want in ("PASSCODE_NEEDED", "PASSCODE_WRONG"):
            assert code_of(got.get("err", "")) == want, (cmd, args, got)
        else:
            assert want in got.get("err", ""), (cmd, args, got)

    # A new client's times are as every later read gives them; revoking one that isn't there, even
    # under an id no client can have, is told so, and a revoke answers nothing more.
    spare = inv.ok("bridge_create_client", {"id": "spare", "name": "Spare", "passcode": PASSCODE})["client"]
    assert spare["created_at"] == next(c for c in inv.ok("bridge_list_clients")["clients"]
                                       if c["id"] == "spare")["created_at"], spare
    for odd in ["ghost", "Ghost", "", "../x"]:
        assert inv.call("bridge_revoke_client", {"id": odd}) == {"err": GONE}, odd
    assert inv.call("bridge_revoke_client", {"id": "spare"}) == {"ok": None}

    # What was changed is what the page lists; an active client resumes without a proof.
    listed = inv.ok("bridge_list_clients")["clients"]
    assert [(c["id"], c["permissions"], c["lists"]) for c in listed] == [("agent", [], [B])], listed
    assert inv.ok("bridge_resume_client", {"id": "agent"})["suspended_reason"] is None

    # Over HTTP: a list outside the agent's lists, and a task in one, read as missing; once the agent
    # reaches them the call goes on to the tool.
    inbox_task = inv.ok("save_task", {"payload": {"id": None, "title": "Buy milk", "horizon": "today",
                                                  "description": "", "tag_names": [], "is_pinned": False,
                                                  "is_urgent_alarm": False}})["id"]
    inv.ok("bridge_set_enabled", {"enabled": True, "passcode": PASSCODE})
    port = inv.ok("bridge_set_http_enabled", {"enabled": True, "passcode": PASSCODE})["http"]["port"]
    inv.ok(P, {"id": "agent", "permissions": ["read"], "passcode": PASSCODE})
    token = inv.ok("bridge_show_http_key", {"id": "agent", "passcode": PASSCODE})["token"]
    for odd in ["", "Agent", "a" * 65, "../agent", "agent\u00e9"]:
        got = inv.call("bridge_show_http_key", {"id": odd, "passcode": PASSCODE})
        assert got.get("err") == "A connection id is 1 to 64 lowercase letters, digits, - or _.", (odd, got)
    def found(task_id):
        return lambda got: isinstance(got, dict) and task_id in json.dumps(got)
    never = "7a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d"
    for lists, tool, arguments, want in [
        ([B], "search_tasks", {"list_id": A}, HIDDEN),
        ([B], "search_tasks", {"list_id": B}, "No list like that."),
        ([B], "get_task", {"id": inbox_task}, HIDDEN),
        ([B], "get_task", {"id": never}, HIDDEN),
        ([B], "get_task", {"id": "nope"}, "Some of what was sent isn't valid."),
        ([B, INBOX], "get_task", {"id": inbox_task}, found(inbox_task)),
        (None, "get_task", {"id": inbox_task}, found(inbox_task)),
        (None, "get_task", {"id": never}, HIDDEN),
    ]:
        inv.ok(L, {"id": "agent", "lists": lists, "passcode": PASSCODE})
        got = tool_call(port, token, tool, arguments)
        assert want(got) if callable(want) else got == want, (lists, tool, arguments, got)
    inv.close()
print("ok")
