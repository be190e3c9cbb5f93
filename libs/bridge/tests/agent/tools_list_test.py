#!/usr/bin/env python3
"""The tools/list answer an agent reads, through orvane-bridge-tools: the 44 tools
in catalogue order with their hints, a few schemas and descriptions whole, the
shared schemas, and keys in byte order at every level."""
import json
import subprocess
import sys

program = sys.argv[1]
done = subprocess.run([program], input='{"list": true}\n', capture_output=True, text=True, timeout=60)
assert done.returncode == 0, done.stderr
text = done.stdout.strip()
tools = json.loads(text)["tools"]

# name, read-only, destructive (None: the hint is absent)
catalogue = [
    ("status", True, None), ("get_confirmation", True, None), ("help", True, None),
    ("list_lists", True, None), ("list_tags", True, None), ("search_tasks", True, None),
    ("get_task", True, None), ("today", True, None), ("check_name", True, None),
    ("list_list_groups", True, None), ("upcoming", True, None),
    ("create_tasks", False, False), ("update_task", False, False), ("complete_task", False, False),
    ("reopen_task", False, False), ("let_go_task", False, False), ("skip_repeat", False, False),
    ("add_steps", False, False), ("update_step", False, False), ("remove_step", False, True),
    ("reorder_steps", False, False), ("create_list", False, False), ("update_list", False, False),
    ("create_list_group", False, False), ("update_list_group", False, False), ("create_tag", False, False),
    ("rename_tag", False, False), ("delete_task", False, True), ("delete_tag", False, True),
    ("delete_list", False, True), ("delete_list_group", False, True), ("preview_import", False, False),
    ("import_tasks", False, False), ("undo_import", False, False), ("export_encrypted", False, False),
    ("export_plain", False, False), ("list_shares", True, None), ("share_list", False, False),
    ("share_group", False, False), ("set_member_role", False, False), ("remove_member", False, False),
    ("withdraw_invite", False, False), ("stop_sharing", False, False), ("leave_share", False, False),
]
assert [t["name"] for t in tools] == [c[0] for c in catalogue], [t["name"] for t in tools]
for tool, (name, read_only, destructive) in zip(tools, catalogue):
    assert sorted(tool) == ["annotations", "description", "inputSchema", "name"], tool.keys()
    want = {"readOnlyHint": read_only}
    if destructive is not None:
        want["destructiveHint"] = destructive
    assert tool["annotations"] == want, (name, tool["annotations"])
    assert tool["description"].endswith("."), name
    schema = tool["inputSchema"]
    assert schema["type"] == "object" and schema["additionalProperties"] is False, name
    assert set(schema["required"]) <= set(schema["properties"]), name

by = {t["name"]: t for t in tools}
empty = '{"additionalProperties":false,"properties":{},"required":[],"type":"object"}'
for name in ["status", "today", "list_list_groups", "upcoming", "export_encrypted"]:
    assert json.dumps(by[name]["inputSchema"], separators=(",", ":")) == empty, name

# The answer's own text has its keys in byte order at every level.
def sorted_everywhere(v):
    if isinstance(v, dict):
        return list(v) == sorted(v, key=lambda k: k.encode()) and all(map(sorted_everywhere, v.values()))
    if isinstance(v, list):
        return all(map(sorted_everywhere, v))
    return True
assert sorted_everywhere(json.loads(text, object_pairs_hook=lambda pairs: dict(pairs)))

assert by["share_list"]["description"] == by["share_group"]["description"]
assert by["share_list"]["inputSchema"] == by["share_group"]["inputSchema"] == by["leave_share"]["inputSchema"]
assert by["preview_import"]["inputSchema"] == by["import_tasks"]["inputSchema"]
assert by["preview_import"]["description"] != by["import_tasks"]["description"]

get_task = {"additionalProperties": False, "properties": {"id": {"description": "The task.", "format": "uuid",
            "type": "string"}}, "required": ["id"], "type": "object"}
assert by["get_task"]["inputSchema"] == get_task
assert by["get_task"]["description"] == "One task with its notes and its steps."
assert by["status"]["description"] == (
    "What this connection may do: its permissions, the tools it may call, the lists it sees and how many "
    "requests are left this minute; and the user's time zone (time_zone), where a bare due_date day ends. "
    "Call it first, and when a call is refused.")
assert by["search_tasks"]["description"].endswith('A due or do date that has passed is "from earlier", never overdue.')

u = by["update_task"]["inputSchema"]["properties"]
assert u["due_date"] == {"anyOf": [{"format": "date", "type": "string"}, {"format": "date-time", "type": "string"},
                                   {"type": "null"}],
                         "description": "When it must be done by; null clears it. YYYY-MM-DD is due at the end of "
                         "that day where the task is (its time_zone, else the user's: status gives it); or an exact "
                         "time, RFC 3339 with an offset."}
assert u["estimated_minutes"] == {"anyOf": [{"maximum": 1440, "minimum": 1, "type": "integer"}, {"type": "null"}],
                                  "description": "Estimated whole minutes."}
assert u["time_zone"]["anyOf"] == [{"maxLength": 64, "minLength": 1, "type": "string"}, {"type": "null"}]
assert u["time_zone"]["description"].startswith("A known IANA time zone name, such as Europe/Amsterdam; null follows")
assert u["tags"] == {"anyOf": [{"items": {"description": "A tag name.", "maxLength": 50, "minLength": 1,
                                          "type": "string"}, "type": "array"}, {"type": "null"}],
                     "description": "Its tags, by name, replacing the old ones; null clears them."}
assert list(u) == sorted(u) and len(u) == 21
assert by["update_task"]["inputSchema"]["required"] == ["id"]

items = by["create_tasks"]["inputSchema"]["properties"]["items"]
assert (items["minItems"], items["maxItems"], items["description"]) == (1, 100, "The tasks.")
assert items["items"]["required"] == ["title"] and items["items"]["additionalProperties"] is False
assert len(items["items"]["properties"]) == 19
assert not any('"type": "null"' in json.dumps(p) or 'anyOf' in p and len(p['anyOf']) > 2 for p in items["items"]["properties"].values())
steps = by["add_steps"]["inputSchema"]["properties"]["steps"]
assert (steps["minItems"], steps["maxItems"]) == (1, 100)
for name, key in [("reorder_steps", "step_ids"), ("create_list_group", "list_ids")]:
    p = by[name]["inputSchema"]["properties"][key]
    assert "minItems" not in p and "maxItems" not in p, name
s = by["search_tasks"]["inputSchema"]["properties"]
for key in ["text", "list_name", "tag"]:
    assert s[key]["minLength"] == 1 and "maxLength" not in s[key], key
assert by["check_name"]["inputSchema"]["properties"]["name"] == {"description": "The name to check.", "type": "string"}
assert by["delete_list"]["inputSchema"]["required"] == ["id", "move_tasks_to"]
assert by["export_plain"]["inputSchema"]["required"] == ["format", "confirm_unencrypted"]
assert by["import_tasks"]["inputSchema"]["properties"]["data"]["contentEncoding"] == "base64"
assert by["create_list"]["inputSchema"]["properties"]["color"]["pattern"] == "^#[0-9A-Fa-f]{6}$"
assert by["update_list"]["inputSchema"]["properties"]["icon"] == {
    "anyOf": [{"maxLength": 12, "minLength": 1, "type": "string"}, {"type": "null"}], "description": "One emoji."}
print("44 tools listed in catalogue order")
