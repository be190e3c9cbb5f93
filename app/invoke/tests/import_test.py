#!/usr/bin/env python3
"""The import commands through orvane-invoke on a temporary data folder: a CSV (written by
Python's csv module) and a Markdown checklist end to end, the preview's counts equal to what
is written, the undo taking it all back and refused after 24 hours, a row the database refuses
skipped alone, notes, titles, steps, list names and group names past what they may hold cut with a
warning, a file nested 100,000 deep refused without a crash, and the 20 MiB limit."""
import csv
import io
import json
import os
import subprocess
import sys
import tempfile

program = sys.argv[1]
LIMIT = 20 * 1024 * 1024


def run(data, keys, calls, shift=0):
    env = dict(os.environ, ORVANE_DATA_DIR=data, ORVANE_PROTECTOR_KEY_FILE=os.path.join(keys, "k.key"),
               ORVANE_INVOKE_CLOCK_SHIFT_SECONDS=str(shift))
    lines = "".join(json.dumps(c) + "\n" for c in calls)
    done = subprocess.run([program], input=lines, capture_output=True, text=True, env=env, timeout=600)
    assert done.returncode == 0, done.stderr[-2000:]
    answers = [l for l in map(json.loads, done.stdout.splitlines()) if "event" not in l]
    assert len(answers) == len(calls), done.stdout[-2000:]
    return answers


def ok(answer):
    assert "ok" in answer, answer
    return answer["ok"]


def code(answer):
    assert "err" in answer, answer
    return json.loads(answer["err"])


def titles(state):
    return sorted(t["title"] for t in state["tasks"])


out = io.StringIO()
w = csv.writer(out, quoting=csv.QUOTE_MINIMAL)
w.writerow(["Title", "Notes", "List", "Tags", "Status"])
w.writerow(["Buy milk, eggs", 'Say "organic"\nif possible', "Errands", "shop", ""])
w.writerow(["Call mum", "", "Family", "", ""])
w.writerow(["", "no title here", "", "", ""])
w.writerow(["Filed taxes", "", "Errands", "", "done"])
CSV = out.getvalue()
MARKDOWN = "# Week\n\n- [ ] Water plants #home\n- [x] Book dentist\n\nSome prose.\n- [ ] Pay rent\n"

BARE = {"list_id": None, "description": None, "status": "active", "horizon": "inbox", "do_date": None,
        "due_date": None, "scheduled_time": None, "estimated_minutes": None, "deferred_count": 0,
        "emotional_weight": None, "is_pinned": False, "is_locked": False, "reminder_at": None,
        "is_urgent_alarm": False, "due_local": None, "reminder_local": None, "reminder_lead_minutes": None,
        "time_zone": None, "recurrence_rule": None,
        "recurrence_metadata": {"missed_occurrence_date": None, "base_schedule_date": None, "roll_forward_count": 0},
        "tag_ids": [], "order_key": "n0", "subtasks": [], "assigned_to": None, "completed_by": None,
        "import_batch_id": None, "created_at": "2024-03-01T08:00:00Z", "updated_at": "2024-03-01T08:00:00Z",
        "completed_at": None, "let_go_at": None, "archived_at": None, "hlc_timestamp": "1709280000000:0000:dev",
        "device_id": "dev", "version": 1, "is_deleted": False}


def archive_task(n, title, steps=()):
    task_id = "11111111-2222-4333-8444-%012d" % n
    step_list = [{"id": sid, "task_id": task_id, "title": "Step", "is_completed": False,
                  "source": {"type": "manual"}, "order_index": i, "created_at": "2024-03-01T08:00:00Z",
                  "completed_at": None} for i, sid in enumerate(steps)]
    return dict(BARE, id=task_id, title=title, subtasks=step_list)


same_step = "00000000-0000-4000-8000-0000000000aa"
# The second task's two steps share an id: the database refuses that row.
ARCHIVE = json.dumps([archive_task(1, "Kept one"), archive_task(2, "Refused row", [same_step, same_step]),
                      archive_task(3, "Kept two")])

with tempfile.TemporaryDirectory() as data, tempfile.TemporaryDirectory() as keys:
    for source, content, expected in [("csv", CSV, ["Buy milk, eggs", "Call mum", "Filed taxes"]),
                                      ("markdown", MARKDOWN, ["Book dentist", "Pay rent", "Water plants"])]:
        preview, imported, state = run(data, keys, [
            {"cmd": "preview_import", "args": {"sourceType": source, "rawContent": content}},
            {"cmd": "import_data", "args": {"sourceType": source, "rawContent": content}},
            {"cmd": "get_bootstrap_state"}])
        preview, imported, state = ok(preview), ok(imported), ok(state)
        assert list(preview) == ["detected_provider", "total_tasks", "active_tasks", "completed_tasks",
                                 "let_go_tasks", "overdue_count", "collapsed_recurring_duplicates", "lists_detected",
                                 "tags_detected", "sample_titles", "warnings", "skipped_rows",
                                 "skipped_row_reasons"], preview
        assert list(imported) == ["batch_id", "imported_count", "skipped_count", "message", "problems"], imported
        assert preview["total_tasks"] == imported["imported_count"] == len(expected), (preview, imported)
        assert preview["skipped_rows"] == imported["skipped_count"], (preview, imported)
        assert titles(state) == expected, state["tasks"]
        if source == "csv":
            assert preview["detected_provider"] == "csv"
            assert preview["lists_detected"] == ["Errands", "Family"], preview
            assert preview["completed_tasks"] == 1 and preview["skipped_rows"] == 1, preview
            assert imported["message"] == "Imported 3 tasks. 1 row was left out.", imported
            milk = next(t for t in state["tasks"] if t["title"] == "Buy milk, eggs")
            assert milk["description"] == 'Say "organic"\nif possible', milk
            errands = next(l for l in state["lists"] if l["name"] == "Errands")
            assert errands["color_hex"] in ("#6366F1", "#10B981"), errands
        else:
            assert preview["detected_provider"] == "markdown" and preview["completed_tasks"] == 1, preview
            assert "home" in [t["name"] for t in state["tags"]], state["tags"]

        undone, again, state = run(data, keys, [
            {"cmd": "rollback_import_batch", "args": {"batchId": imported["batch_id"]}},
            {"cmd": "rollback_import_batch", "args": {"batchId": imported["batch_id"]}},
            {"cmd": "get_bootstrap_state"}])
        assert ok(undone) == len(expected), undone
        assert again["err"].endswith("has already been rolled back"), again
        state = ok(state)
        assert titles(state) == [], state["tasks"]
        assert [l["name"] for l in state["lists"]] == ["Inbox"], state["lists"]
        assert state["tags"] == [], state["tags"]

    # An undo a day and a second later is refused and changes nothing.
    imported, = run(data, keys, [{"cmd": "import_data", "args": {"sourceType": "csv", "rawContent": CSV}}])
    batch = ok(imported)["batch_id"]
    late, state = run(data, keys, [{"cmd": "rollback_import_batch", "args": {"batchId": batch}},
                                   {"cmd": "get_bootstrap_state"}], shift=86_401)
    assert late["err"] == "Invalid state transition or invariant violation: Import batch %s is more than 24 hours " \
                          "old and can no longer be undone" % batch, late
    assert len(ok(state)["tasks"]) == 3
    unknown, = run(data, keys, [{"cmd": "rollback_import_batch", "args": {"batchId": "nope"}}])
    assert unknown["err"] == "Entity not found: Import batch nope not found", unknown

    # A row the database refuses is left out alone, and says why.
    imported, state = run(data, keys, [{"cmd": "import_data", "args": {"sourceType": "orvane", "rawContent": ARCHIVE}},
                                       {"cmd": "get_bootstrap_state"}])
    imported = ok(imported)
    assert imported["imported_count"] == 2 and imported["skipped_count"] == 1, imported
    assert imported["problems"][0].startswith("Row 2 (Refused row): "), imported
    assert {"Kept one", "Kept two"} <= set(titles(ok(state))), titles(ok(state))
    assert "Refused row" not in titles(ok(state))

    # Notes, a title, a step or a list's name longer than it may hold are cut to fit, and the preview
    # and the summary say so: two names cut alike are one list.
    out = io.StringIO()
    csv.writer(out).writerows([["Title", "Notes", "List", "Steps"], ["Long notes", "\u00e9" * 100_001, "", ""],
                               ["Full notes", "\U0001F331" * 100_000, "", ""], ["T" * 10_001, "", "", ""],
                               ["Long step", "", "", "- [ ] " + "s" * 10_001 + "\n- [x] done"],
                               ["Full step", "", "L" * 1_000, "- [ ] " + "\U0001F331" * 10_000],
                               ["Long list", "", "M" * 1_001, ""], ["Same long list", "", "M" * 1_000 + "x", ""]])
    preview, imported, state = run(data, keys, [
        {"cmd": "preview_import", "args": {"sourceType": "csv", "rawContent": out.getvalue()}},
        {"cmd": "import_data", "args": {"sourceType": "csv", "rawContent": out.getvalue()}},
        {"cmd": "get_bootstrap_state"}])
    cut = ["Notes hold at most 100,000 characters, and titles and steps 10,000: 3 tasks had more, so they were cut "
           "to fit.", "List names hold at most 1,000 characters: 1 list had a longer one, so it was cut to fit."]
    assert ok(preview)["warnings"] == cut and ok(imported)["problems"] == cut, (preview, imported)
    tasks = {t["title"]: t for t in ok(state)["tasks"]}
    notes = {title: t["description"] for title, t in tasks.items()}
    assert notes["Long notes"] == "\u00e9" * 100_000 and notes["Full notes"] == "\U0001F331" * 100_000
    assert notes["T" * 10_000] is None, sorted(map(len, notes))
    steps = {title: [s["title"] for s in tasks[title]["subtasks"]] for title in ("Long step", "Full step")}
    assert steps == {"Long step": ["s" * 10_000, "done"], "Full step": ["\U0001F331" * 10_000]}, \
        {k: [len(s) for s in v] for k, v in steps.items()}
    names = {l["id"]: l["name"] for l in ok(state)["lists"]}
    assert {"L" * 1_000, "M" * 1_000} <= set(names.values()) and not any(len(n) > 1_000 for n in names.values())
    assert names[tasks["Long list"]["list_id"]] == names[tasks["Same long list"]["list_id"]] == "M" * 1_000

    # A list group's name longer than it may hold comes in cut as a list's does, and the preview and
    # the summary say so; one at the limit comes in whole.
    def archive_group(n, name, list_name):
        group_id, list_id = "11111111-2222-4333-8444-%012d" % (900 + n), "11111111-2222-4333-8444-%012d" % (800 + n)
        group = {"id": group_id, "name": name, "order_key": "g%d" % n, "created_at": "2024-03-01T08:00:00Z",
                 "updated_at": "2024-03-01T08:00:00Z", "hlc_timestamp": "1709280000000:0000:dev", "is_deleted": False}
        grouped = {"id": list_id, "name": list_name, "color_hex": "#10B981", "icon_slug": None, "kind": "personal",
                   "owner_id": "11111111-2222-4333-8444-000000000700", "is_archived": False, "order_key": "l%d" % n,
                   "created_at": "2024-03-01T08:00:00Z", "updated_at": "2024-03-01T08:00:00Z",
                   "hlc_timestamp": "1709280000000:0000:dev", "group_id": group_id}
        return group, grouped, dict(archive_task(700 + n, "In " + list_name), list_id=list_id)

    made = [archive_group(1, " " + "\u00e9" * 1_001 + " ", "Grouped"), archive_group(2, "G" * 1_000, "At the limit")]
    groups_archive = json.dumps({"schema_version": "1.0", "app_version": "1.0.0", "exported_at": "2024-03-01T08:00:00Z",
                                 "tasks": [t for _, _, t in made], "lists": [l for _, l, _ in made],
                                 "list_groups": [g for g, _, _ in made]})
    preview, imported, state = run(data, keys, [
        {"cmd": "preview_import", "args": {"sourceType": "orvane", "rawContent": groups_archive}},
        {"cmd": "import_data", "args": {"sourceType": "orvane", "rawContent": groups_archive}},
        {"cmd": "get_bootstrap_state"}])
    cut = ["Group names hold at most 1,000 characters: 1 group had a longer one, so it was cut to fit."]
    assert ok(preview)["warnings"] == cut and ok(imported)["problems"] == cut, (preview, imported)
    groups = {g["id"]: g["name"] for g in ok(state)["list_groups"]}
    in_group = {l["name"]: groups.get(l.get("group_id")) for l in ok(state)["lists"]}
    assert in_group["Grouped"] == "\u00e9" * 1_000 and in_group["At the limit"] == "G" * 1_000, \
        {k: v and len(v) for k, v in in_group.items()}

    # Deep nesting, the size limit, and what the arguments must be.
    deep = "[" * 100_000
    exact = "[" + " " * (LIMIT - 1)
    answers = run(data, keys, [
        {"cmd": "preview_import", "args": {"sourceType": "json", "rawContent": deep}},
        {"cmd": "import_data", "args": {"sourceType": "orvane", "rawContent": deep}},
        {"cmd": "preview_import", "args": {"sourceType": "orvane", "rawContent": exact}},
        {"cmd": "import_data", "args": {"sourceType": "orvane", "rawContent": exact + " "}},
        {"cmd": "preview_import", "args": {"sourceType": "orvane", "rawContent": exact + " "}},
        {"cmd": "import_data", "args": {"sourceType": "csv"}},
    ])
    assert code(answers[0])["code"] == "IMPORT_JSON_UNREADABLE", answers[0]
    assert code(answers[1])["code"] == "IMPORT_JSON_UNREADABLE", answers[1]
    assert code(answers[2])["code"] != "IMPORT_TOO_BIG", answers[2]
    for a in answers[3:5]:
        assert code(a) == {"code": "IMPORT_TOO_BIG", "args": {"mb": 20}}, a
    assert "rawContent" in answers[5]["err"], answers[5]

    # A manual step source carries nothing beside its tag: an archive whose step says more is refused.
    stray = archive_task(40, "Stray source", ["11111111-2222-4333-8444-000000000041"])
    stray["subtasks"][0]["source"] = ["manual", 1]
    refused = code(run(data, keys, [{"cmd": "preview_import",
                                     "args": {"sourceType": "orvane", "rawContent": json.dumps([stray])}}])[0])
    assert refused["code"] == "IMPORT_JSON_UNREADABLE", refused
    assert "invalid length 1, expected 0 elements in sequence" in json.dumps(refused), refused

    # The user's own archive file: a key given twice in one object counts with its later value, in
    # the preview and in the import alike.
    def archive_text(tasks_text):
        return '{"schema_version":"1.0","exported_at":"2024-05-01T10:00:00Z","app_version":"0.9.0",' \
               '"app_version":"0.9.1","tasks":[%s]}' % tasks_text
    twice = json.dumps(archive_task(50, "Earlier title"))[:-1] + ', "title": "Later title"}'
    preview, imported, state = run(data, keys, [
        {"cmd": "preview_import", "args": {"sourceType": "orvane", "rawContent": archive_text(twice)}},
        {"cmd": "import_data", "args": {"sourceType": "orvane", "rawContent": archive_text(twice)}},
        {"cmd": "get_bootstrap_state"}])
    assert ok(preview)["sample_titles"] == ["Later title"], preview
    assert ok(imported)["imported_count"] == 1, imported
    assert "Later title" in titles(ok(state)) and "Earlier title" not in titles(ok(state))

    # A field the archive can't read is named, with the place its value begins.
    bad = json.dumps(archive_task(51, "Fine")) + ",\n" + json.dumps(dict(archive_task(52, "Bad"), status="Active"))
    refused = code(run(data, keys, [{"cmd": "preview_import",
                                     "args": {"sourceType": "orvane", "rawContent": archive_text(bad)}}])[0])
    assert refused == {"code": "IMPORT_JSON_UNREADABLE", "args": {"detail": "unknown variant `Active`, expected one of "
                       "`active`, `completed`, `let_go`, `archived` in `tasks` at line 2 column 1"}}, refused
print("ok")
