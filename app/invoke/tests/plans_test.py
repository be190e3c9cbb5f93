#!/usr/bin/env python3
"""Trimming the day and sorting a list through orvane-invoke, offline and against a fake provider
on 127.0.0.1: the model's answer, the offline answer with its notice when the model fails, locked
tasks never shown to the model nor trimmed, calendar time booked today taken off the day, and an
empty list never sent."""
import datetime
import json
import sys
import uuid

sys.dont_write_bytecode = True  # the shared module beside this script, without bytecode in the tree
from fake_provider import run_fresh, serve  # noqa: E402

program = sys.argv[1]
KEY = "sk-echo-31bd"
script = {}
seen = []
base = serve(script, lambda method, path, body: seen.append((path, body)))
CHAT = "/v1/chat/completions"


def run(calls):
    return run_fresh(program, calls, KEY)


def use_model():
    settings = {"ai_provider": "openai", "ai_base_url": base, "ai_model": "gpt-6-luna"}
    return [{"cmd": "save_settings", "args": {"settings": settings}}, {"cmd": "set_ai_key", "args": {"key": KEY}}]


def chat(obj):
    return json.dumps({"choices": [{"message": {"content": obj if isinstance(obj, str) else json.dumps(obj)}}]})


def user_text(body):
    return [m["content"] for m in json.loads(body)["messages"] if m["role"] == "user"][0]


# Sorting a list.
categorize = {"cmd": "ai_categorize_list", "args": {"items": ["bananas", "whole milk", "dish soap"]}}
seen.clear()
got = run([categorize, {"cmd": "ai_categorize_list", "args": {"items": "milk"}}])
assert got[0]["ok"]["provider_used"] == "heuristic" and got[0]["ok"]["fallback_notice"] is None, got[0]
assert sorted(i for g in got[0]["ok"]["groups"] for i in g["items"]) == ["bananas", "dish soap", "whole milk"], got[0]
assert got[1]["err"].startswith("invalid args `items` for command `ai_categorize_list`"), got[1]
assert not seen, seen

groups = {"groups": [{"category": "Produce", "icon": "\U0001F34E", "items": ["bananas"]},
                     {"category": "Dairy & Refrigerated", "icon": "\U0001F9C0", "items": ["whole milk"]},
                     {"category": "Household", "icon": "\U0001F9F9", "items": ["dish soap"]}]}
script.clear()
script[CHAT] = (200, chat(groups))
seen.clear()
got = run(use_model() + [categorize, {"cmd": "ai_categorize_list", "args": {"items": []}}])
assert got[2]["ok"]["provider_used"] == "openai:gpt-6-luna" and got[2]["ok"]["groups"] == groups["groups"], got[2]
assert got[3] == {"ok": {"groups": [], "provider_used": "heuristic", "fallback_notice": None}}, got[3]
sent = [b for p, b in seen if p == CHAT]
assert len(sent) == 1 and user_text(sent[0]) == 'Categorize these items:\n["bananas","whole milk","dish soap"]', sent

for routes, notice in [({CHAT: (400, '{"error":"bad {auth}"}')}, "AI connection fallback: OpenAI API returned HTTP 400"),
                       ({CHAT: (200, chat("sorry, no"))}, "AI parsing fallback: ")]:
    script.clear()
    script.update(routes)
    reply = run(use_model() + [categorize])[2]["ok"]
    assert reply["provider_used"] == "heuristic" and reply["fallback_notice"].startswith(notice), reply

# Trimming the day: a locked task is neither sent nor trimmed.
open_id, secret_id = str(uuid.uuid4()), str(uuid.uuid4())
day = [{"cmd": "set_passcode", "args": {"passcode": "246813"}},
       {"cmd": "set_lock_method", "args": {"method": "passcode", "passcode": "246813"}},
       {"cmd": "save_task", "args": {"payload": {"id": open_id, "title": "Write the annual report",
                                                 "horizon": "today", "estimated_minutes": 240}}},
       {"cmd": "save_task", "args": {"payload": {"id": secret_id, "title": "Secret errand", "horizon": "today",
                                                 "estimated_minutes": 200}}},
       {"cmd": "set_task_lock", "args": {"id": secret_id, "locked": True}},
       {"cmd": "ai_trim_my_day"}]
seen.clear()
got = run(day)
assert all("ok" in g for g in got), got
plan = got[-1]["ok"]
assert plan["provider_used"] == "heuristic" and plan["fallback_notice"] is None, plan
assert [s["task_id"] for s in plan["suggestions"]] == [open_id], plan
assert plan["total_before_minutes"] == 240 and plan["target_capacity_minutes"] == 330, plan
assert list(plan) == ["total_before_minutes", "total_after_minutes", "target_capacity_minutes", "summary_message",
                      "suggestions", "provider_used", "fallback_notice"], plan
assert not seen, seen

# A task due within 48 hours stays today however full the day; one due later moves.
def due_in(hours):
    at = datetime.datetime.now(datetime.timezone.utc) + datetime.timedelta(hours=hours)
    return at.strftime("%Y-%m-%dT%H:%M:%SZ")


near_id, far_id = str(uuid.uuid4()), str(uuid.uuid4())
plan = run([{"cmd": "save_task", "args": {"payload": {"id": i, "title": t, "horizon": "today", "estimated_minutes": 400,
                                                       "due_date": due_in(h)}}}
            for i, t, h in [(near_id, "File the claim", 47), (far_id, "Plan the trip", 72)]]
           + [{"cmd": "ai_trim_my_day"}])[-1]["ok"]
moves = {s["task_id"]: (s["action"], s["protected"]) for s in plan["suggestions"]}
assert moves == {near_id: ("keep_today", True), far_id: ("move_to_tomorrow", False)}, plan

trim = {"summary_message": "Lighter day.", "suggestions": [
    {"task_id": open_id, "action": "move_to_tomorrow", "reason": "It is long.", "estimated_minutes": 240}]}
for routes, notice in [({CHAT: (200, chat(trim))}, None),
                       ({CHAT: (200, chat("not json"))}, "AI parsing fallback: "),
                       ({CHAT: (500, '{"error":"down"}')}, "AI connection fallback: ")]:
    script.clear()
    script.update(routes)
    seen.clear()
    plan = run(use_model() + day)[-1]["ok"]
    sent = [b for p, b in seen if p == CHAT]
    assert sent and all("Secret errand" not in b for b in sent), sent
    assert user_text(sent[0]).startswith("Effective capacity: 330 minutes. Busy calendar time: 0 minutes.\n"
                                         "Active tasks:\n"), user_text(sent[0])
    assert [s["task_id"] for s in plan["suggestions"]] == [open_id], plan
    if notice is None:
        assert plan["provider_used"] == "openai:gpt-6-luna" and plan["fallback_notice"] is None, plan
    else:
        assert plan["provider_used"] == "heuristic" and plan["fallback_notice"].startswith(notice), plan
# The model is told the day of each deadline, not its instant.
script.clear()
script.update({CHAT: (200, chat(trim))})
seen.clear()
run(use_model() + [{"cmd": "save_task", "args": {"payload": {"title": "File the claim", "horizon": "today",
                                                              "due_date": "2031-03-04T12:00:00Z"}}},
                   {"cmd": "ai_trim_my_day"}])
sent = [b for p, b in seen if p == CHAT]
listed = json.loads(user_text(sent[0]).split("Active tasks:\n", 1)[1])
assert [t["due_date"] for t in listed] == ["2031-03-04"], listed
# Calendar time booked today shrinks the day's capacity, offline and in what the model is told.
today = datetime.date.today().strftime("%Y%m%d")
meeting = ("BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:standup\r\nDTSTART:" + today +
           "T100000\r\nDURATION:PT90M\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n")
booked = [{"cmd": "import_calendar_ics", "args": {"rawIcs": meeting}}] + day[2:3] + [{"cmd": "ai_trim_my_day"}]
got = run(booked)
assert all("ok" in g for g in got), got
assert got[-1]["ok"]["target_capacity_minutes"] == 240, got[-1]
script.clear()
script.update({CHAT: (200, chat(trim))})
seen.clear()
run(use_model() + booked)
sent = [b for p, b in seen if p == CHAT]
assert sent and user_text(sent[0]).startswith("Effective capacity: 240 minutes. Busy calendar time: 90 minutes.\n"), sent

# The brain dump: offline without a model; the model's lines when they are the user's; the offline
# plan with its notice when the model fails or makes lines up; replanning never asks the model.
dump = {"cmd": "ai_brain_dump", "args": {"rawText": "call mom tomorrow\nclean the garage someday"}}
replan = {"cmd": "replan_brain_dump", "args": {"lines": [{"text": "call mom tomorrow"}, ["pay rent"]]}}
seen.clear()
got = run([dump, replan, {"cmd": "ai_brain_dump", "args": {}}])
assert got[0]["ok"]["provider_used"] == "heuristic" and got[0]["ok"]["fallback_notice"] is None, got[0]
assert [t["source_text"] for t in got[0]["ok"]["tasks"]] == ["call mom tomorrow", "clean the garage someday"], got[0]
assert [t["title"] for t in got[1]["ok"]["tasks"]] == ["call mom", "pay rent"], got[1]
assert got[2]["err"].startswith("invalid args `rawText` for command `ai_brain_dump`"), got[2]
assert not seen, seen

# A planned date reads in the user's region format; the plan's spelling fixes are those of the
# lines as rendered, so a fix the user keeps is listed no more.
soon = datetime.date.today() + datetime.timedelta(days=10)
if soon.month == 9:  # English abbreviates September differently by region
    soon += datetime.timedelta(days=30)
dated = {"cmd": "ai_brain_dump", "args": {"rawText": "pay rent on " + soon.isoformat()}}
reasons = {}
for region in ("en-US", "en-GB", "de-DE"):
    got = run([{"cmd": "save_settings", "args": {"settings": {"language": "en", "region_format": region}}}, dated])
    reasons[region] = got[1]["ok"]["tasks"][0]["reasoning"]
month = soon.strftime("%b")
assert reasons["en-US"] == f"Scheduled for {month} {soon.day}, {soon.year}.", reasons
assert reasons["en-GB"] == f"Scheduled for {soon.day} {month} {soon.year}.", reasons
assert reasons["de-DE"].startswith(f"Scheduled for {soon.day}. ") and str(soon.year) in reasons["de-DE"], reasons
kept = {"text": "buy mlik", "overrides": {"set": [], "dismissed": [{"field": "spelling", "value": "mlik"}]}}
got = run([{"cmd": "ai_brain_dump", "args": {"rawText": "buy mlik"}},
           {"cmd": "replan_brain_dump", "args": {"lines": [kept]}}])
fixed, left = got[0]["ok"]["tasks"][0], got[1]["ok"]["tasks"][0]
assert (fixed["title"], fixed["spelling"]) == ("buy milk", [{"typed": "mlik", "fixed": "milk"}]), fixed
assert (left["title"], left["spelling"]) == ("buy mlik", []), left

lines = {"gentle_greeting": "Two things, both doable.", "lines": ["call mom tomorrow", "clean the garage someday"]}
made_up = {"lines": ["book flights to Rome", "learn the violin"]}
for routes, notice in [({CHAT: (200, chat(lines))}, None),
                       ({CHAT: (200, chat(made_up))}, "AI parsing fallback: "),
                       ({CHAT: (401, '{"error":"bad key {auth}"}')}, "AI connection fallback: ")]:
    script.clear()
    script.update(routes)
    seen.clear()
    got = run(use_model() + [dump, replan])
    plan = got[2]["ok"]
    sent = [b for p, b in seen if p == CHAT]
    assert len(sent) == 1 and user_text(sent[0]) == "Brain dump:\ncall mom tomorrow\nclean the garage someday", sent
    assert len(plan["tasks"]) == 2, plan
    if notice is None:
        assert plan["provider_used"] == "openai:gpt-6-luna" and plan["fallback_notice"] is None, plan
        assert plan["gentle_greeting"] == "Two things, both doable.", plan
    else:
        assert plan["provider_used"] == "heuristic" and plan["fallback_notice"].startswith(notice), plan
    assert got[3]["ok"]["provider_used"] == "heuristic", got[3]
print("ok")
