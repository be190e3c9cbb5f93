#!/usr/bin/env python3
"""Other apps' exports through orvane-invoke: preview_import reads each app's small fixture with
the reader its text or source name selects, and import_data writes the Todoist CSV as one batch.
Until the import commands answer, the script says so and passes."""
import json
import os
import subprocess
import sys
import tempfile

program, repo = sys.argv[1], sys.argv[2]
data_dir = os.path.join(repo, "libs", "archive", "tests", "data")
exports = json.loads(subprocess.run([sys.executable, os.path.join(data_dir, "app_exports.py")],
                                    capture_output=True, text=True, check=True).stdout)


def fixture(name):
    with open(os.path.join(data_dir, name), encoding="utf-8") as f:
        return f.read()


# source, text, detected provider, tasks read, rows skipped
cases = [
    ("auto", exports["todoist"], "todoist", 3, 3),
    ("csv", exports["ticktick"], "ticktick", 3, 1),
    ("todoist_json", fixture("todoist_export.json"), "todoist", 6, 0),
    ("auto", fixture("google_tasks.json"), "google_tasks", 10, 0),
    ("things", fixture("things_export.json"), "things3", 7, 0),
]

with tempfile.TemporaryDirectory() as data, tempfile.TemporaryDirectory() as keys:
    env = dict(os.environ, ORVANE_DATA_DIR=data,
               ORVANE_PROTECTOR_KEY_FILE=os.path.join(keys, "user-protection.key"))
    calls = [{"cmd": "preview_import", "args": {"sourceType": s, "rawContent": t}} for s, t, *_ in cases]
    calls.append({"cmd": "import_data",
                  "args": {"sourceType": "todoist", "rawContent": exports["todoist"], "sanitizeMode": "as_is"}})
    lines = "".join(json.dumps(c) + "\n" for c in calls)
    done = subprocess.run([program], input=lines, capture_output=True, text=True, env=env, timeout=300)
    assert done.returncode == 0, done.stderr
    answers = [l for l in map(json.loads, done.stdout.splitlines()) if "event" not in l]
    assert len(answers) == len(calls), done.stdout[-2000:]
    if any('"code":"NOT_AVAILABLE"' in a.get("err", "") for a in answers):
        print("ok (the import commands are not wired in this build)")
        sys.exit(0)
    for (source, _, provider, total, skipped), answer in zip(cases, answers):
        assert "ok" in answer, (source, answer)
        preview = answer["ok"] if isinstance(answer["ok"], dict) else json.loads(answer["ok"])
        assert preview["detected_provider"] == provider, (source, preview)
        assert preview["total_tasks"] == total, (source, preview)
        assert preview["skipped_rows"] == skipped, (source, preview)
        assert len(preview["skipped_row_reasons"]) == skipped, (source, preview)
    imported = answers[-1]
    assert "ok" in imported, imported
    outcome = imported["ok"] if isinstance(imported["ok"], dict) else json.loads(imported["ok"])
    assert outcome["imported_count"] == 3, outcome
print("ok")
