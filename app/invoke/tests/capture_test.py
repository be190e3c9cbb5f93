#!/usr/bin/env python3
"""Quick capture and capture learning through orvane-invoke on a new data folder: the preview
record member by member, spans over emoji and combining marks, the page's records in object and
array form and the refusals of malformed ones, the ten-minute reference window on a shifted clock,
saving with its event, keeping a spelling, and listing and forgetting what was learned; notes, titles,
steps and list names past what they may hold refused by every save and by capture."""
import calendar
import json
import os
import subprocess
import sys
import tempfile
import time

program = sys.argv[1]
MEMBERS = ["raw", "title", "description", "horizon", "do_date", "scheduled_time", "due_date", "reminder_at",
           "reminder_lead_minutes", "time_zone", "is_urgent_alarm", "recurrence", "list", "tags",
           "estimate_minutes", "emotional_weight", "tokens", "applied", "suggestions", "ambiguities", "features",
           "confirmed", "locked", "reference_now"]


def run(lines, shift=0):
    """Each line (a call as a dict, or a raw JSON text) in one run: the raw output lines, events kept."""
    with tempfile.TemporaryDirectory() as data, tempfile.TemporaryDirectory() as keys:
        env = dict(os.environ, ORVANE_DATA_DIR=data, TZ="UTC",
                   ORVANE_PROTECTOR_KEY_FILE=os.path.join(keys, "user-protection.key"),
                   ORVANE_INVOKE_CLOCK_SHIFT_SECONDS=str(shift))
        text = "".join((l if isinstance(l, str) else json.dumps(l)) + "\n" for l in lines)
        done = subprocess.run([program], input=text, capture_output=True, text=True, env=env, timeout=120)
        assert done.returncode == 0, done.stderr
        return done.stdout.splitlines()


def answers(lines, shift=0):
    return [json.loads(l) for l in run(lines, shift) if not l.startswith('{"event"')]


def call(cmd, **args):
    return {"cmd": cmd, "args": args}


def parse(raw_text, **more):
    return call("parse_capture", rawText=raw_text, **more)


# The record: every member in order, nulls and empty arrays kept; shortest floats.
plain, spans, typo, ask = answers([parse("x"), parse("\U0001F600 cafe\u0301 #fam ~30m"),
                                   parse("call mom tomorow 3pm"), parse("pay rent soon")])
plain, spans, typo, ask = plain["ok"], spans["ok"], typo["ok"], ask["ok"]
assert list(plain) == MEMBERS, list(plain)
assert [plain[k] for k in MEMBERS[2:16] if plain[k] is not None] == ["inbox", False, []], plain
assert all(plain[k] == [] for k in ["tokens", "applied", "suggestions", "ambiguities", "confirmed"]), plain
assert [t["span"] for t in spans["tokens"]] == [
    {"start": 8, "end": 12, "byte_start": 12, "byte_end": 16, "u16_start": 9, "u16_end": 13},
    {"start": 13, "end": 17, "byte_start": 17, "byte_end": 21, "u16_start": 14, "u16_end": 18}], spans["tokens"]
assert spans["title"] == "\U0001F600 cafe\u0301" and spans["tags"] == ["fam"], spans
assert [t["raw"] for t in typo["tokens"]] == ["tomorow 3pm"], typo["tokens"]
fix = typo["applied"][0]
assert fix["label_code"] == {"code": "spelled", "args": {"typed": "tomorow", "fixed": "Tomorrow"}}, fix
assert [list(a) for a in typo["applied"]] == [["field", "value", "label", "source", "confidence", "reason",
                                               "label_code", "reason_code"]] * len(typo["applied"])
assert {"code": "reminds_at_time"} in [a["reason_code"] for a in typo["applied"]], typo["applied"]
assert list(ask["ambiguities"][0]) == ["kind", "raw_text", "confidence", "prompt", "options", "prompt_code"]
assert ask["ambiguities"][0]["prompt_code"] == {"code": "ask_horizon", "args": {"word": "soon"}}, ask
text = "\n".join(run([parse("call mom tomorow 3pm"), parse("pay rent soon")]))
assert '"confidence":0.9,' in text and '"confidence":0.65,' in text and "0.8999" not in text, text

# Ignored spans in the page's UTF-16 units: the emoji is two, the low half stands for it.
cases = [("\U0001F600 call mom tomorrow", [[12, 20]], "\U0001F600 call mom tomorrow"),
         ("\U0001F600tomorrow", [[1, 10]], "\U0001F600tomorrow"),
         ("cafe\u0301 tomorrow", [[6, 99]], "cafe\u0301 tomorrow"),
         ("\U0001F600 call mom tomorrow", [], "\U0001F600 call mom")]
got = answers([parse(line, ignoredSpans=s) for line, s, _ in cases])
assert [g["ok"]["title"] for g in got] == [t for _, _, t in cases], got

# The records in both forms, and the refusals of malformed ones.
forms = answers([
    call("save_list", name="Errands"),
    parse("buy milk", view=[None, "Errands", None]),
    parse("buy milk", view={"list_name": "personal"}),
    parse("buy milk", overrides={}),
    parse("buy milk", overrides=[[["horizon", "someday"]]]),
    '{"cmd":"parse_capture","args":{"rawText":"x","view":{"horizon":"today","horizon":"later"}}}',
    parse("x", view=["a", None]),
    parse("x", overrides={"set": [{"field": "list"}]}),
    parse("x", ignoredSpans=[[1]]),
    call("create_task_from_capture", rawText="x", quiet="yes"),
    call("keep_capture_spelling", taskId="x", words=[], capture=["x", [], None, None, None, 1]),
])
assert forms[1]["ok"]["list"]["name"] == "Errands" and forms[2]["ok"]["list"] is None, forms[1:3]
assert forms[3]["ok"]["horizon"] == "inbox" and forms[4]["ok"]["horizon"] == "someday", forms[3:5]
refusals = [
    "invalid args `view` for command `parse_capture`: duplicate field `horizon`",
    "invalid args `view` for command `parse_capture`: invalid length 2, expected struct CaptureViewDto with 3 elements",
    "invalid args `overrides` for command `parse_capture`: missing field `value`",
    "invalid args `ignoredSpans` for command `parse_capture`: invalid length 1, expected a tuple of size 2",
    "invalid args `quiet` for command `create_task_from_capture`: invalid type: string \"yes\", expected a boolean",
    "invalid args `capture` for command `keep_capture_spelling`: invalid length 6, expected 5 elements in sequence",
]
assert [f.get("err") for f in forms[5:]] == refusals, forms[5:]

# The view's list: its name trimmed and matched ignoring case, a stale id giving way to the name,
# and "personal" naming no list even where the user has one of that name.
views = answers([call("save_list", name="Errands"), call("save_list", name="Personal"),
                 parse("buy milk", view={"list_name": " errands "}),
                 parse("buy milk", view={"list_id": "6f1c1c4e-2b8a-4d8e-9a47-1f0e2d3c4b5a", "list_name": "Errands"}),
                 parse("buy milk", view={"list_name": "personal"})])
errands = views[0]["ok"]["id"]
assert [v["ok"]["list"] for v in views[2:]] == [{"kind": "existing", "id": errands, "name": "Errands"}] * 2 + [None], \
    views[2:]

# Notes and a title a task may hold, counted in characters whatever their bytes: the task save
# and quick capture refuse one more, with the code the page words, and keep the task as it was.
CAP = 100_000
TOO_LONG = '{"code":"NOTES_TOO_LONG","args":{}}'
FULL = "0d2f3c1e-7b4a-4c5d-9e8f-1a2b3c4d5e6f"
saved, over, edit, captured, capture_over, long_title, title_over, after = answers([
    call("save_task", payload={"id": FULL, "title": "full", "description": "\U0001F331" * CAP}),
    call("save_task", payload={"title": "over", "description": "\u00e9" * (CAP + 1)}),
    '{"cmd":"save_task","args":{"payload":{"id":"%s","description":"%s"}}}' % (FULL, "\\u0001" * (CAP + 1)),
    call("create_task_from_capture", rawText="write it up // " + "\u00e9" * CAP, quiet=True),
    call("create_task_from_capture", rawText="write it up // " + "\u00e9" * (CAP + 1), quiet=True),
    call("save_task", payload={"title": "\U0001F331" * 10_000}),
    call("create_task_from_capture", rawText="x" * 10_001, quiet=True),
    call("get_bootstrap_state"),
])
assert [len(a["ok"]["description"]) for a in (saved, captured)] == [CAP, CAP], [a.get("err") for a in (saved, captured)]
assert [over, edit, capture_over] == [{"err": TOO_LONG}] * 3, [a.get("err", "saved") for a in (over, edit, capture_over)]
assert len(long_title["ok"]["title"]) == 10_000, long_title.get("err")
assert title_over == {"err": '{"code":"TITLE_TOO_LONG","args":{}}'}, title_over.get("err", "saved")
assert sorted((t["title"][:12], len(t["description"] or "")) for t in after["ok"]["tasks"]) == \
    [("full", CAP), ("write it up", CAP), ("\U0001F331" * 12, 0)], [t["title"][:12] for t in after["ok"]["tasks"]]

# A step and a list's name, counted the same way: the steps, the list, a task naming its list and
# quick capture into a new list each refuse one more with the code the page words, and what was
# stored stays.
STEP, NAME = 10_000, 1_000
HOLDER = "5b0c7e2a-3f1d-4e6b-8a9c-0d1e2f3a4b5c"
LIST = "7c1d2e3f-4a5b-4c6d-9e8f-0a1b2c3d4e5f"


def steps(*titles):
    return [{"id": f"new-{i}", "title": t, "is_completed": False} for i, t in enumerate(titles)]


holder, *saves, after = answers([
    call("save_task", payload={"id": HOLDER, "title": "holder"}),
    call("set_subtasks", taskId=HOLDER, steps=steps("\U0001F331" * STEP, "short")),
    call("set_subtasks", taskId=HOLDER, steps=steps("\u0001" * (STEP + 1))),
    call("save_list", id=LIST, name="\u00e9" * NAME),
    call("save_list", name="\u00e9" * (NAME + 1)),
    call("save_list", id=LIST, name="x" * (NAME + 1)),
    call("save_task", payload={"title": "into a new list", "list_name": " " + "n" * (NAME + 1)}),
    call("create_task_from_capture", rawText="capture into", view={"list_name": "c" * NAME}, quiet=True),
    call("create_task_from_capture", rawText="capture over", view={"list_name": "d" * (NAME + 1)}, quiet=True),
    call("get_bootstrap_state"),
])
STEP_OVER, NAME_OVER = '{"code":"STEP_TOO_LONG","args":{}}', '{"code":"LIST_NAME_TOO_LONG","args":{}}'
assert [a.get("err") for a in saves] == [None, STEP_OVER, None, NAME_OVER, NAME_OVER, NAME_OVER, None, NAME_OVER], \
    [a.get("err", "saved")[:60] for a in saves]
state = after["ok"]
kept = next(t for t in state["tasks"] if t["id"] == HOLDER)
assert [len(s["title"]) for s in kept["subtasks"]] == [STEP, 5], [len(s["title"]) for s in kept["subtasks"]]
assert sorted(len(l["name"]) for l in state["lists"] if len(l["name"]) >= NAME) == [NAME, NAME], \
    sorted(len(l["name"]) for l in state["lists"])
assert {"\u00e9" * NAME, "c" * NAME} <= {l["name"] for l in state["lists"]}
assert {t["title"] for t in state["tasks"]} >= {"capture into"} and \
    not {t["title"] for t in state["tasks"]} & {"into a new list", "capture over"}

# The reference window, on a clock moved to 2031-05-07 00:03 UTC: the page's time counts when it is
# at most ten minutes old, so "tomorrow" keeps the day the preview showed.
now = calendar.timegm((2031, 5, 7, 0, 3, 0))
shift = now - int(time.time())
window = answers([parse("water plants tomorrow", referenceNow=r) for r in
                  ["2031-05-06T23:58:00", " 2031-05-06T23:58:00\t", "2031-05-06T23:40:00", "2031-05-07T00:10:00",
                   "2031-05-06 23:58:00"]] +
                 [call("create_task_from_capture", rawText="water plants tomorrow", referenceNow="2031-05-06T23:58:00")],
                 shift)
assert [w["ok"]["do_date"] for w in window[:5]] == ["2031-05-07"] * 2 + ["2031-05-08"] * 3, window
assert window[0]["ok"]["reference_now"] == "2031-05-06T23:58:00", window[0]
assert window[5]["ok"]["do_date"] == "2031-05-07", window[5]

# Saving, keeping a spelling, and what capture learning keeps, in one running tool.
class Session:
    def __init__(self, data, keys):
        env = dict(os.environ, ORVANE_DATA_DIR=data, TZ="UTC",
                   ORVANE_PROTECTOR_KEY_FILE=os.path.join(keys, "user-protection.key"))
        self.p = subprocess.Popen([program], stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                  text=True, env=env)
        self.events = []

    def __call__(self, cmd, **args):
        self.p.stdin.write(json.dumps({"cmd": cmd, "args": args}) + "\n")
        self.p.stdin.flush()
        while True:
            msg = json.loads(self.p.stdout.readline())
            if "event" not in msg:
                return msg
            self.events.append(msg)

    def close(self):
        self.p.stdin.close()
        assert self.p.wait(timeout=60) == 0, self.p.stderr.read()


with tempfile.TemporaryDirectory() as data, tempfile.TemporaryDirectory() as keys:
    tool = Session(data, keys)
    line = "call mom tomorow @errands"
    task = tool("create_task_from_capture", rawText=line)["ok"]
    assert task["title"] == "call mom" and task["do_date"] is not None, task
    event = [e["payload"] for e in tool.events if e["event"] == "tasks-updated"][-1]
    assert event["captured"] == task["id"] and event["title"] == "call mom", event
    assert event["spelling"] == [{"typed": "tomorow", "fixed": "Tomorrow", "value": "tomorow"}], event
    sent = event["capture"]
    assert list(sent) == ["rawText", "ignoredSpans", "overrides", "referenceNow"] and sent["rawText"] == line, sent

    def keep(words, capture, **more):
        return tool("keep_capture_spelling", taskId=more.pop("task_id", task["id"]), words=words, capture=capture,
                    **more)

    assert keep(["tomorow"], sent, expectedTitle="Call mom") == {"err": "TASK_CHANGED"}
    assert keep(["tomorow"], sent, task_id="0b7d3c54-8a3f-4c1e-9a57-2f5e7d1c9b21") == {"err": "NOT_FOUND"}
    tool.events.clear()
    # The capture sent back as a positional array; the word twice counts twice.
    as_array = [sent["rawText"], sent["ignoredSpans"], None, sent["overrides"], sent["referenceNow"]]
    kept = keep(["tomorow", "tomorow"], as_array, expectedTitle="call mom")["ok"]
    assert kept["title"] == "call mom tomorow" and kept["do_date"] is None, kept
    assert kept["list_id"] == task["list_id"], kept
    assert [e["payload"] for e in tool.events if e["event"] == "tasks-updated"] == [{"updated": task["id"]}]
    # Kept as typed, the word is no longer fixed in a new line.
    again = tool("parse_capture", rawText="ring dad tomorow")["ok"]
    assert again["title"] == "ring dad tomorow" and again["do_date"] is None, again

    learned = tool("list_capture_learning")["ok"]
    # Equal weights keep the statement's order: by word.
    assert [(i["feature"], i["field"], i["label"]) for i in learned] == [("call", "list", "errands"),
                                                                        ("call mom", "list", "errands"),
                                                                        ("mom", "list", "errands")], learned
    assert all(list(i) == ["feature", "field", "value", "label", "accepted", "rejected"] for i in learned), learned
    assert tool("forget_capture_habit", feature="mom", field="list", value=task["list_id"]) == {"ok": None}
    assert [i["feature"] for i in tool("list_capture_learning")["ok"]] == ["call", "call mom"]
    assert tool("forget_capture_learning") == {"ok": None}
    assert tool("list_capture_learning") == {"ok": []}
    assert tool("forget_capture_learning") == {"ok": None}

    # Brain-dump tasks carry the parser's open questions; a chosen answer settles them.
    plan = tool("replan_brain_dump", lines=[{"text": "pay rent soon"},
                                            ["water plants soon", {"set": [["horizon", "later"]]}]])["ok"]
    assert [t["ambiguities"][0]["prompt_code"] for t in plan["tasks"][:1]] == [
        {"code": "ask_horizon", "args": {"word": "soon"}}], plan
    assert plan["tasks"][1]["ambiguities"] == [] and plan["tasks"][1]["target_horizon"] == "later", plan
    tool.close()
