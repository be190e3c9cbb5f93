#!/usr/bin/env python3
"""Every row of the command table through orvane-invoke on a fresh data folder: each answers
from its body (a reply, or its refusal of the empty arguments), and NOT_AVAILABLE comes from
exactly the rows the README lists as refused."""
import json
import os
import re
import subprocess
import sys
import tempfile

program, repo = sys.argv[1], sys.argv[2]
LABELS = {"main": "main", "quick_add": "quick-add", "link_request": "link-request", "welcome": "welcome"}

rows = []
for line in open(os.path.join(repo, "app", "shell", "src", "commands", "command_list.def")):
    m = re.match(r"ORVANE_COMMAND\((\w+), (\w+), ([\w |]+), (\w+), (\w+)\)", line)
    if m:
        rows.append((m[1], m[2], LABELS[m[3].split("|")[0].strip()]))
assert len(rows) == 173, len(rows)

readme = open(os.path.join(repo, "README.md")).read()
listed = re.search(r"answers? `NOT_AVAILABLE` \(a test reads this list\):\s+((?:`\w+`(?:,\s+)?)+)\.", readme)
assert listed, "the README names the rows that are refused"
refused = set(re.findall(r"`(\w+)`", listed[1]))
assert refused <= {name for name, _, _ in rows}, refused - {name for name, _, _ in rows}

with tempfile.TemporaryDirectory() as data, tempfile.TemporaryDirectory() as keys:
    env = dict(os.environ, ORVANE_DATA_DIR=data,
               ORVANE_PROTECTOR_KEY_FILE=os.path.join(keys, "user-protection.key"))
    calls = "".join(json.dumps({"cmd": name, "window": window}) + "\n" for name, _, window in rows)
    done = subprocess.run([program], input=calls, capture_output=True, text=True, env=env, timeout=600)
    assert done.returncode == 0, done.stderr
    answers = [l for l in map(json.loads, done.stdout.splitlines()) if "event" not in l]
    assert len(answers) == len(rows), (len(answers), done.stdout[-2000:])

    unanswered, wrong = set(), []
    for (name, library, _), answer in zip(rows, answers):
        err = answer.get("err", "")
        if '"code":"NOT_AVAILABLE"' in err:
            unanswered.add(name)
        elif err in ("ORVANE_LOCKED", "ORVANE_UI_LOCKED") or err.startswith("Command "):
            # The vault is open and the lock off: a body that cannot run, or
            # a call the table refuses, is a fault of the wiring.
            wrong.append((name, err))
    assert not wrong, wrong
    assert unanswered == refused, (sorted(unanswered - refused), sorted(refused - unanswered))
print("ok")
