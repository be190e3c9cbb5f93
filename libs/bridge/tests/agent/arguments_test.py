#!/usr/bin/env python3
"""Tool arguments as an agent sends them, through orvane-bridge-tools: for each
record the problems come back byte for byte and in order (keys in byte order,
then the missing required fields), and good arguments read."""
import json
import subprocess
import sys

program = sys.argv[1]

U = "0b4e7c1a-9f3d-4c2b-8a6e-5d1f2e3c4b5a"
UP = U.upper()
NO_ID = "Not a valid id."
REQ = "Required."
OBJ = "Send the arguments as a JSON object."
UNK = "Unknown field."
CTRL = "Control characters (including line breaks and tabs) aren't allowed."
EMPTY = "Can't be empty."
CURSOR = "Not a cursor this operation gave. Leave it out to start from the first page."
HORIZON = "Must be one of: inbox, today, upcoming, later, someday."
RFC = "Must be an RFC 3339 time with an offset, like 2026-11-16T09:30:00Z."
DATE = "Must be a real date as YYYY-MM-DD."
DUE = ("Must be a date as YYYY-MM-DD (due at the end of that day), or an RFC 3339 time with an offset, "
       "like 2026-11-16T09:30:00Z.")
MINUTES = "Must be whole minutes from 1 to 1440."
COLOUR = "Must be a colour as #RRGGBB."
TZ = "Must be a known IANA time zone, like Europe/Amsterdam."
SOURCES = ("one of `orvane`, `orvane_json`, `csv`, `todoist`, `ticktick`, `things3`, `apple_reminders`, "
           "`google_tasks`, `markdown`, `json`")


def too_long(n, limit):
    return "Too long: %d characters, at most %d." % (n, limit)


def cur(kind, a="x", b="y"):
    import base64
    raw = (kind + "\x1f" + a + "\x1f" + b).encode()
    return base64.urlsafe_b64encode(raw).decode().rstrip("=")


MISSING = object()  # the call carries no arguments at all

OK = []
# (tool, arguments, expected problems as (field, message) pairs; [] reads)
cases = [
    # the frame
    ("get_task", [U], [("arguments", OBJ)]),
    ("get_task", "x", [("arguments", OBJ)]),
    ("get_task", 5, [("arguments", OBJ)]),
    ("get_task", True, [("arguments", OBJ)]),
    ("get_task", None, [("id", REQ)]),
    ("get_task", MISSING, [("id", REQ)]),
    ("get_task", {}, [("id", REQ)]),
    ("get_task", {"id": None}, [("id", "invalid type: null, expected a string")]),
    ("get_task", {"Id": U}, [("Id", UNK), ("id", REQ)]),
    ("get_task", {"title": "a", "color": "b"}, [("color", UNK), ("title", UNK), ("id", REQ)]),
    ("get_task", {"id": UP}, OK),
    ("get_task", {"id": U.replace("-", "")}, [("id", NO_ID)]),
    ("get_task", {"id": "{" + U + "}"}, [("id", NO_ID)]),
    ("get_task", {"id": "urn:uuid:" + U}, [("id", NO_ID)]),
    ("get_task", {"id": 5}, [("id", "invalid type: integer `5`, expected a string")]),
    ("today", None, OK),
    ("today", {}, OK),
    ("today", {"date": "x"}, [("date", UNK)]),
    ("today", {"limit": 5}, [("limit", UNK)]),
    ("today", [], [("arguments", OBJ)]),
    ("export_encrypted", {"a": 1, "B": 2}, [("B", UNK), ("a", UNK)]),
    ("status", {"anything": 1}, OK),
    # task records
    ("complete_task", {"id": U, "if_revision": ""}, [("if_revision", EMPTY)]),
    ("complete_task", {"id": U, "if_revision": None}, OK),
    ("complete_task", {"id": U, "if_revision": "r" * 201}, [("if_revision", too_long(201, 200))]),
    ("complete_task", {"id": U, "if_revision": "a\tb"}, [("if_revision", CTRL)]),
    ("let_go_task", {"id": U, "reason": ""}, OK),
    ("let_go_task", {"id": U, "reason": "a\nb\tc"}, OK),
    ("let_go_task", {"id": U, "reason": "a\u000bb"},
     [("reason", "Control characters aren't allowed (line breaks and tabs are).")]),
    ("let_go_task", {"id": U, "reason": "x" * 20001}, [("reason", too_long(20001, 20000))]),
    ("let_go_task", {"id": U, "reason": "a\u0007"},
     [("reason", "Control characters aren't allowed (line breaks and tabs are).")]),
    ("create_tasks", {"items": None}, [("items", "invalid type: null, expected a sequence")]),
    ("create_tasks", {"items": []}, OK),
    ("create_tasks", {"items": "x", "client_request_id": 7},
     [("client_request_id", "invalid type: integer `7`, expected a string"),
      ("items", 'invalid type: string "x", expected a sequence')]),
    ("update_task", {"id": U, "title": None, "horizon": None}, OK),
    ("update_task", {"id": U, "horizon": "Today"}, [("horizon", HORIZON)]),
    ("update_task", {"id": U, "is_pinned": None, "due_date": None, "tags": None}, OK),
    ("update_task", {"id": U, "create_list_if_missing": None},
     [("create_list_if_missing", "invalid type: null, expected a boolean")]),
    ("update_task", {"id": U, "estimated_minutes": 30.0},
     [("estimated_minutes", "invalid type: floating point `30.0`, expected u64")]),
    ("update_task", {"id": U, "estimated_minutes": 2.5},
     [("estimated_minutes", "invalid type: floating point `2.5`, expected u64")]),
    ("update_task", {"id": U, "estimated_minutes": 1e21},
     [("estimated_minutes", "invalid type: floating point `1000000000000000000000.0`, expected u64")]),
    ("update_task", {"id": U, "estimated_minutes": -5},
     [("estimated_minutes", "invalid value: integer `-5`, expected u64")]),
    ("update_task", {"id": U, "estimated_minutes": 0}, [("estimated_minutes", MINUTES)]),
    ("update_task", {"id": U, "estimated_minutes": 1441}, [("estimated_minutes", MINUTES)]),
    ("update_task", {"id": U, "estimated_minutes": 1440}, OK),
    ("update_task", {"id": U, "time_zone": "Mars/Olympus"}, [("time_zone", TZ)]),
    ("update_task", {"id": U, "time_zone": "posix/Europe/Amsterdam"}, [("time_zone", TZ)]),
    ("update_task", {"id": U, "time_zone": "Factory"}, [("time_zone", TZ)]),
    ("update_task", {"id": U, "time_zone": "Europe/Amsterdam"}, OK),
    ("update_task", {"id": U, "time_zone": "US/Eastern"}, OK),
    ("update_task", {"id": U, "time_zone": "Asia/Calcutta"}, OK),
    ("update_task", {"id": U, "time_zone": "right/UTC"}, [("time_zone", TZ)]),
    ("update_task", {"id": U, "time_zone": "europe/amsterdam"}, [("time_zone", TZ)]),
    ("update_task", {"id": U, "time_zone": "Europe/Amsterdam "}, [("time_zone", TZ)]),
    ("update_task", {"id": U, "time_zone": "../../etc/passwd"}, [("time_zone", TZ)]),
    ("update_task", {"id": U, "time_zone": None}, OK),
    ("update_task", {"id": U, "recurrence": {"mode": {"mode": "after_completion", "rule": {"interval_days": 3}},
                                             "until_date": None}},
     [("display_text", "missing field `display_text`")]),
    ("update_task", {"id": U, "recurrence": {"mode": {"mode": "after_completion", "rule": {"interval_days": 3}},
                                             "until_date": None, "display_text": "every 3 days"}}, OK),
    ("update_task", {"id": U, "recurrence": {"mode": {"mode": "after_completion", "rule": {"interval_days": 3}},
                                             "until_date": None, "display_text": "  "}},
     [("recurrence", "display_text: Can't be empty.")]),
    ("update_task", {"id": U, "recurrence": {"mode": {"mode": "after_completion", "rule": {"interval_days": 3}},
                                             "until_date": None, "display_text": "x", "color": "red"}},
     [("recurrence", "Unknown field color.")]),
    ("update_task", {"id": U, "recurrence": {"mode": {"mode": "after_completion", "rule": {"interval_days": 3}},
                                             "until_date": None, "display_text": "x", "color": None, "v": []}},
     OK),
    ("update_task", {"id": U, "recurrence": {"mode": {"mode": "fixed_schedule",
                                                      "rule": {"cadence": "weekly", "interval": 1,
                                                               "days_of_week": [1], "interval_days": 2}},
                                             "until_date": None, "display_text": "every Monday"}},
     [("recurrence", "Unknown field mode.rule.interval_days.")]),
    ("update_task", {"id": U, "recurrence": {"mode": {"mode": "fixed_schedule",
                                                      "rule": {"cadence": "weekly", "interval": 1,
                                                               "days_of_week": [9]}},
                                             "until_date": None, "display_text": "every Monday"}},
     [("recurrence", "A value is out of range: intervals from 1, weekdays 1 (Monday) to 7, months 1 to 12, days "
                     "of the month 1 to 31 or -1 for the last, nth 1 to 5 or -1 for the last.")]),
    ("update_task", {"id": "x", "title": 5, "horizon": 1},
     [("horizon", "invalid type: integer `1`, expected a string"), ("id", NO_ID),
      ("title", "invalid type: integer `5`, expected a string")]),
    ("update_task", {"due_date": "2026-11-16T09:30Z", "reminder_at": "2026-11-16T09:30:00",
                     "do_date": "2026-02-30", "scheduled_time": "9:30"},
     [("do_date", DATE), ("due_date", DUE), ("reminder_at", RFC),
      ("scheduled_time", "Must be a time as HH:MM (24-hour)."), ("id", REQ)]),
    ("update_task", {"id": U, "scheduled_time": "24:00"}, [("scheduled_time", "Must be a time as HH:MM (24-hour).")]),
    ("update_task", {"id": U, "due_date": "2026-11-16", "do_date": "2028-02-29", "scheduled_time": "23:59",
                     "reminder_at": "2026-11-16T09:30:00.25+01:00"}, OK),
    ("update_task", {"id": U, "tags": ["a", ""]}, [("tags", EMPTY)]),
    ("update_task", {"id": U, "tags": "a"}, [("tags", 'invalid type: string "a", expected a sequence')]),
    ("update_task", {"id": U, "tags": ["a", 5]}, [("tags", "invalid type: integer `5`, expected a string")]),
    ("update_task", {"id": U, "tags": ["t" * 51]}, [("tags", too_long(51, 50))]),
    ("update_task", {"id": U, "emotional_weight": "heavy"},
     [("emotional_weight", "Must be one of: quick_win, low_energy, medium_energy, high_energy, heavy_admin.")]),
    ("update_task", {"id": U, "title": "q\"\\"}, OK),
    ("update_task", {"id": U, "title": "\u00e9" * 500}, OK),
    ("update_task", {"id": U, "title": "\U0001F600" * 501}, [("title", too_long(501, 500))]),
    ("update_task", {"id": U, "title": ("x" * 600) + "\n"}, [("title", CTRL)]),
    ("update_task", {"id": U, "title": "\u2003\u3000 "}, [("title", EMPTY)]),
    ("update_task", {"id": U, "title": "a\u0085b"}, [("title", CTRL)]),
    # steps
    ("remove_step", None, [("task_id", REQ), ("step_id", REQ)]),
    ("remove_step", {"task_id": UP, "step_id": U}, OK),
    ("add_steps", {"task_id": U, "steps": []}, OK),
    ("add_steps", {"task_id": U, "steps": {}}, [("steps", "invalid type: map, expected a sequence")]),
    ("update_step", {"task_id": U, "step_id": U, "done": None, "title": None}, OK),
    ("update_step", {"task_id": U, "step_id": U, "done": "yes"},
     [("done", 'invalid type: string "yes", expected a boolean')]),
    ("update_step", {"task_id": U, "step_id": U, "allow_duplicate": None},
     [("allow_duplicate", "invalid type: null, expected a boolean")]),
    ("reorder_steps", {"step_ids": "x"}, [("step_ids", 'invalid type: string "x", expected a sequence'),
                                          ("task_id", REQ)]),
    ("reorder_steps", {"task_id": U, "step_ids": [U, "w"]}, [("step_ids", NO_ID)]),
    ("reorder_steps", {"task_id": U, "step_ids": [U, 1]},
     [("step_ids", "invalid type: integer `1`, expected a string")]),
    ("reorder_steps", {"task_id": U, "step_ids": [U, U]}, OK),
    # tags and names
    ("create_tag", None, [("name", REQ)]),
    ("create_tag", {"name": None}, [("name", "invalid type: null, expected a string")]),
    ("create_tag", {"name": "t" * 50, "color": "#A1b2C3"}, OK),
    ("create_tag", {"name": "t" * 51}, [("name", too_long(51, 50))]),
    ("create_tag", {"name": "a\tb"}, [("name", CTRL)]),
    ("create_tag", {"name": "a", "color": "a1b2c3"}, [("color", COLOUR)]),
    ("create_tag", {"name": "a", "color": "#abc"}, [("color", COLOUR)]),
    ("create_tag", {"name": "a", "color": "#aabbccdd"}, [("color", COLOUR)]),
    ("create_tag", {"name": "a", "color": " #aabbcc"}, [("color", COLOUR)]),
    ("create_tag", {"name": "a", "color": None}, OK),
    ("rename_tag", {}, [("id", REQ), ("name", REQ)]),
    ("delete_tag", {"id": U, "name": "x"}, [("name", UNK)]),
    ("check_name", {"kind": "List", "name": ""}, [("kind", "Must be one of: list, tag, task, step.")]),
    ("check_name", {"kind": "task", "name": ""}, OK),
    ("check_name", {"kind": "step", "name": "x", "scope": "word"}, [("scope", NO_ID)]),
    ("check_name", {"kind": "step", "name": "x", "scope": None}, OK),
    ("check_name", {"name": 1}, [("name", "invalid type: integer `1`, expected a string"), ("kind", REQ)]),
    # lists and groups
    ("create_list", None, [("name", REQ)]),
    ("create_list", {"name": "n" * 100, "icon": "\U0001F469\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466"
                     + "\u200D\U0001F469" * 2 + "\u200D"}, OK),
    ("create_list", {"name": "n" * 101}, [("name", too_long(101, 100))]),
    ("create_list", {"name": "   "}, [("name", EMPTY)]),
    ("create_list", {"name": "a\n" + "b" * 200}, [("name", CTRL)]),
    ("create_list", {"name": "a", "icon": "i" * 13}, [("icon", too_long(13, 12))]),
    ("create_list", {"name": "a", "color": None, "icon": None, "group_id": None}, OK),
    ("update_list", {"id": U, "icon": None, "group_id": None, "name": None, "color": None}, OK),
    ("update_list", {"id": U, "color": "#GGGGGG"}, [("color", COLOUR)]),
    ("delete_list", {}, [("id", REQ), ("move_tasks_to", REQ)]),
    ("delete_list", {"id": U, "move_tasks_to": "Inbox"}, OK),
    ("delete_list", {"id": U, "move_tasks_to": "not-a-uuid"}, OK),
    ("update_list_group", {"id": U}, [("name", REQ)]),
    ("update_list_group", {"id": U, "name": None}, [("name", "invalid type: null, expected a string")]),
    ("create_list_group", {"name": "g", "list_ids": [U, "word"]}, [("list_ids", NO_ID)]),
    ("create_list_group", {"name": "g", "list_ids": []}, OK),
    ("create_list_group", {"name": "g", "list_ids": None}, OK),
    ("create_list_group", {"name": "g", "list_ids": "x"}, [("list_ids", 'invalid type: string "x", expected a sequence')]),
    ("delete_list_group", {"id": U, "name": "x"}, [("name", UNK)]),
    # search and pages
    ("search_tasks", {}, OK),
    ("search_tasks", None, OK),
    ("search_tasks", {"limit": 0}, [("limit", "Must be from 1 to 200.")]),
    ("search_tasks", {"limit": 201}, [("limit", "Must be from 1 to 200.")]),
    ("search_tasks", {"limit": 200}, OK),
    ("search_tasks", {"limit": -1}, [("limit", "invalid value: integer `-1`, expected u64")]),
    ("search_tasks", {"limit": 10.0}, [("limit", "invalid type: floating point `10.0`, expected u64")]),
    ("search_tasks", {"limit": "10"}, [("limit", 'invalid type: string "10", expected u64')]),
    ("list_lists", {"limit": "a\"\\\u0001\n\u00e9"},
     [("limit", 'invalid type: string "a\\"\\\\\\u{1}\\n\u00e9", expected u64')]),
    ("list_lists", {"limit": False}, [("limit", "invalid type: boolean `false`, expected u64")]),
    ("list_lists", {"limit": [1]}, [("limit", "invalid type: sequence, expected u64")]),
    ("list_lists", {"limit": {"n": 1}}, [("limit", "invalid type: map, expected u64")]),
    ("list_lists", {"limit": 18446744073709551615}, [("limit", "Must be from 1 to 200.")]),
    ("list_lists", {"limit": -0.5}, [("limit", "invalid type: floating point `-0.5`, expected u64")]),
    ("export_plain", {"format": "c\"sv", "confirm_unencrypted": True},
     [("format", 'unknown variant `c"sv`, expected one of `csv`, `markdown`, `json`')]),
    ("search_tasks", {"status": "done"}, [("status", "Must be one of: active, completed, let_go, archived.")]),
    ("search_tasks", {"text": "  "}, [("text", EMPTY)]),
    ("search_tasks", {"text": "a\nb"}, [("text", CTRL)]),
    ("search_tasks", {"text": "x" * 5000, "tag": "t", "list_name": "l"}, OK),
    ("search_tasks", {"due_before": "2026-11-16"}, [("due_before", RFC)]),
    ("search_tasks", {"do_date_from": "2026-02-30"}, [("do_date_from", DATE)]),
    ("search_tasks", {"query": "x"}, [("query", UNK)]),
    ("search_tasks", {"cursor": cur("t")}, OK),
    ("search_tasks", {"cursor": cur("t", "", "")}, OK),
    ("search_tasks", {"cursor": cur("l")}, [("cursor", CURSOR)]),
    ("list_tags", {"cursor": cur("l")}, [("cursor", CURSOR)]),
    ("list_tags", {"cursor": cur("g")}, OK),
    ("list_lists", {"cursor": cur("l")}, OK),
    ("list_lists", {"cursor": cur("l") + "="}, [("cursor", CURSOR)]),
    ("list_lists", {"cursor": "+" + cur("l")[1:]}, [("cursor", CURSOR)]),
    ("list_lists", {"cursor": "/" + cur("l")[1:]}, [("cursor", CURSOR)]),
    ("list_lists", {"cursor": "_" + cur("l")[1:]}, [("cursor", CURSOR)]),
    ("list_lists", {"cursor": "bB"}, [("cursor", CURSOR)]),  # non-zero trailing bits
    ("list_lists", {"cursor": cur("l", "a\x1fb")}, [("cursor", CURSOR)]),
    ("list_lists", {"cursor": 3}, [("cursor", "invalid type: integer `3`, expected a string")]),
    ("list_lists", {"cursor": None, "limit": None}, OK),
    # import and export
    ("import_tasks", None, [("format", REQ), ("data", REQ)]),
    ("import_tasks", {"format": "CSV", "data": ""}, [("format", "unknown variant `CSV`, expected " + SOURCES)]),
    ("import_tasks", {"format": {"csv": None}, "data": ""}, OK),
    ("import_tasks", {"format": {"csv": True}, "data": ""},
     [("format", "invalid type: boolean `true`, expected unit")]),
    ("import_tasks", {"format": {}, "data": ""}, [("format", "invalid value: map, expected map with a single key")]),
    ("import_tasks", {"format": 1, "data": None},
     [("data", "invalid type: null, expected a string"), ("format", "invalid type: integer `1`, expected string or map")]),
    ("preview_import", {"format": "csv", "data": "", "sanitize_mode": None, "skip_duplicates": None}, OK),
    ("preview_import", {"format": "csv", "data": "", "sanitize_mode": "fresh"},
     [("sanitize_mode", "unknown variant `fresh`, expected `fresh_start` or `as_is`")]),
    ("preview_import", {"format": "csv", "data": "", "skip_duplicates": 1},
     [("skip_duplicates", "invalid type: integer `1`, expected a boolean")]),
    ("export_plain", {"format": "Markdown", "confirm_unencrypted": True},
     [("format", "unknown variant `Markdown`, expected one of `csv`, `markdown`, `json`")]),
    ("export_plain", {"format": "md"}, [("format", "unknown variant `md`, expected one of `csv`, `markdown`, `json`"),
                                        ("confirm_unencrypted", REQ)]),
    ("export_plain", {"format": "csv", "confirm_unencrypted": None},
     [("confirm_unencrypted", "invalid type: null, expected a boolean")]),
    ("export_plain", {"format": "csv", "confirm_unencrypted": False}, OK),
    ("undo_import", {"batch_id": "{" + U + "}"}, [("batch_id", NO_ID)]),
    ("undo_import", {"batch_id": UP}, OK),
    # sharing, help, confirmations
    ("share_list", {}, OK),
    ("leave_share", None, OK),
    ("set_member_role", {"role": "Viewer", "email": "", "user_id": None}, OK),
    ("remove_member", {"user_id": 5}, [("user_id", "invalid type: integer `5`, expected a string")]),
    ("share_group", {"list_id": U, "group_id": U, "extra": 1}, [("extra", UNK)]),
    ("help", None, OK),
    ("help", {"topic": None}, OK),
    ("help", {"topic": ""}, OK),
    ("help", {"topic": "start", "x": 1}, [("x", UNK)]),
    ("help", {"topic": 1}, [("topic", "invalid type: integer `1`, expected a string")]),
    ("get_confirmation", {}, [("id", REQ)]),
    ("get_confirmation", {"id": UP}, OK),
]

# One create_tasks item or add_steps step, read as the operation reads it.
items = [
    ("create_tasks", None, [("title", REQ)]),
    ("create_tasks", {}, [("title", REQ)]),
    ("create_tasks", [], [("arguments", OBJ)]),
    ("create_tasks", "t", [("arguments", OBJ)]),
    ("create_tasks", {"title": "a", "is_pinned": None}, [("is_pinned", "invalid type: null, expected a boolean")]),
    ("create_tasks", {"title": "a", "estimated_minutes": 30.0},
     [("estimated_minutes", "invalid type: floating point `30.0`, expected u64")]),
    ("create_tasks", {"title": "a", "notes": None, "horizon": None, "list_id": None, "tags": None,
                      "due_date": None, "recurrence": None, "time_zone": None}, OK),
    ("create_tasks", {"title": None, "x": 1}, [("title", "invalid type: null, expected a string"), ("x", UNK)]),
    ("add_steps", {"title": "a", "done": None}, [("done", "invalid type: null, expected a boolean")]),
    ("add_steps", {"title": "a", "more": 1}, [("more", UNK)]),
    ("add_steps", None, [("title", REQ)]),
    ("add_steps", "step", [("arguments", OBJ)]),
    ("add_steps", ["step"], [("arguments", OBJ)]),
]

requests = []
for tool, args, _ in cases:
    r = {"tool": tool}
    if args is not MISSING:
        r["arguments"] = args
    requests.append(r)
for tool, value, _ in items:
    requests.append({"item": tool, "value": value})
# A name differing only in case or by a blank finds no tool.
requests += [{"tool": "Get_task"}, {"tool": "get_task "}]

done = subprocess.run([program], input="".join(json.dumps(r) + "\n" for r in requests),
                      capture_output=True, text=True, timeout=60)
assert done.returncode == 0, done.stderr
answers = [json.loads(l) for l in done.stdout.splitlines()]
assert len(answers) == len(requests), done.stdout

failures = []
for (tool, args, want), got in zip(cases + items, answers):
    if not want:
        ok = got == {"ok": True}
    else:
        err = got.get("error", {})
        fields = [(f["field"], f["message"]) for f in err.get("fields", [])]
        ok = fields == want and err.get("code") == "VALIDATION" and \
            err.get("message") == "Some of what was sent isn't valid." and err.get("retryable") is False and \
            err.get("see") == "orvane://guide/errors#validation"
    if not ok:
        failures.append("%s %s\n  want %s\n  got  %s" % (tool, json.dumps(args if args is not MISSING else "(none)")[:200],
                                                         want, json.dumps(got)[:400]))
assert answers[-2] == {"no_tool": "Get_task"} and answers[-1] == {"no_tool": "get_task "}, answers[-2:]
if failures:
    print("\n".join(failures))
    sys.exit(1)
print("%d argument cases agree" % (len(cases) + len(items)))
