#!/usr/bin/env python3
"""Breaking a task into steps through orvane-invoke: offline from the recipe books, with a model
on a fake provider on 127.0.0.1, the offline answer and its notice when the model fails or answers
something unusable, the locked-task refusal, and the recipe list in the interface language."""
import json
import socket
import sys
import uuid

sys.dont_write_bytecode = True  # the shared module beside this script, without bytecode in the tree
from fake_provider import run_fresh, serve  # noqa: E402

program = sys.argv[1]
KEY = "sk-echo-77aa"
script = {}
seen = []
base = serve(script, lambda method, path, body: seen.append((method, path, body)))


def run(calls):
    return run_fresh(program, calls, KEY)


def use_model(url=None):
    settings = {"ai_provider": "openai", "ai_base_url": url or base, "ai_model": "gpt-6-luna"}
    return [{"cmd": "save_settings", "args": {"settings": settings}}, {"cmd": "set_ai_key", "args": {"key": KEY}}]


def breakdown(title, level=3, **more):
    return {"cmd": "ai_breakdown_task", "args": dict(title=title, spicinessLevel=level, **more)}


def chat(obj):
    return json.dumps({"choices": [{"message": {"content": obj if isinstance(obj, str) else json.dumps(obj)}}]})


def shape(reply):
    """The reply without its fresh ids, which differ on every call."""
    steps = reply["steps"]
    assert reply["first_step_id"] == steps[0]["id"]
    for n, s in enumerate(steps, 1):
        assert uuid.UUID(s["id"]).version == 4 and len(s["id"]) == 36 and s["sort_order"] == n, s
    assert [s["is_startable_two_minute_step"] for s in steps] == [True] + [False] * (len(steps) - 1), steps
    return {k: v for k, v in reply.items() if k not in ("first_step_id", "steps")}, [
        (s["title"], s["estimated_minutes"], s["tips"]) for s in steps]


# Offline: the settings' default provider asks no model.
seen.clear()
got = run([breakdown("Call mom tomorrow", 3),
           breakdown("  drink water  ", 0),
           breakdown("x" * 590 + " call them", 9),
           breakdown("Email the team", 1, estimatedMinutes=3),
           breakdown("Email the team", 1, estimatedMinutes=3, recipeId="call"),
           breakdown("zzz", 1),
           breakdown("x", 256),
           {"cmd": "ai_breakdown_task", "args": {"spicinessLevel": 1}}])
assert not seen, seen
head, steps = shape(got[0]["ok"])
assert head == {"original_task_title": "Call mom tomorrow", "spiciness_level": 3,
                "encouragement_notice": "Structured concrete steps. Momentum comes from taking action, not "
                                        "finishing all at once.",
                "is_atomic_bypass": False, "provider_used": "heuristic", "fallback_notice": None, "recipe_id": "call",
                "matched": True, "candidates": [{"id": "call", "label": "Phone call"}], "kind_source": "matched",
                "learned_word": None, "title_recipe_id": "call"}, head
assert steps[0] == ("Find the number for your mom", 2, "Just find the number. You don't have to call yet."), steps
assert len(steps) == 4 and all(t is None for _, _, t in steps[1:]), steps
head, steps = shape(got[1]["ok"])
assert head["spiciness_level"] == 1 and head["is_atomic_bypass"] and head["recipe_id"] == "atomic", head
assert head["encouragement_notice"] == "This one is already small. Just start it.", head
assert [t for t, _, _ in steps] == ["Pause what you're doing", "Drink water"], steps
head, _ = shape(got[2]["ok"])
assert head["spiciness_level"] == 5 and head["original_task_title"] == "x" * 500, head
head, steps = shape(got[3]["ok"])
assert (head["kind_source"], head["recipe_id"], head["is_atomic_bypass"]) == ("small", "atomic", True), head
assert head["title_recipe_id"] == "email", head
head, _ = shape(got[4]["ok"])
assert (head["kind_source"], head["recipe_id"], head["is_atomic_bypass"]) == ("picked", "call", False), head
head, steps = shape(got[5]["ok"])
assert (head["kind_source"], head["recipe_id"], head["matched"]) == ("fallback", "generic", False), head
assert head["candidates"] == [] and head["title_recipe_id"] is None, head
assert steps[0][0] == "Write one line on what done looks like for \u201cZzz\u201d", steps
assert got[6] == {"err": "invalid args `spicinessLevel` for command `ai_breakdown_task`: invalid value: integer "
                         "`256`, expected u8"}, got[6]
assert got[7] == {"err": "invalid args `title` for command `ai_breakdown_task`: command ai_breakdown_task "
                         "missing required key title"}, got[7]

# With a model: its steps, and the offline choice's recipe fields beside them.
good = {"encouragement_notice": "You can do this.", "is_atomic_bypass": False, "steps": [
    {"title": "Look up the bank's number", "estimated_minutes": 5, "is_startable_two_minute_step": True, "tips": ""},
    {"title": "Ask about the overdraft fee", "estimated_minutes": 10, "is_startable_two_minute_step": False,
     "tips": "Have your card ready."},
    {"title": "Write down what they said", "estimated_minutes": 3, "is_startable_two_minute_step": False, "tips": ""},
    {"title": "Set up the new payment date", "estimated_minutes": 5, "is_startable_two_minute_step": False,
     "tips": ""}]}
script.clear()
script["/v1/chat/completions"] = (200, chat(good))
seen.clear()
got = run(use_model() + [breakdown("Call the bank about my overdraft", 3, listName="Money", notes="fee")])
head, steps = shape(got[2]["ok"])
assert head["provider_used"] == "openai:gpt-6-luna" and head["fallback_notice"] is None, head
assert (head["recipe_id"], head["kind_source"], head["title_recipe_id"]) == ("call", "matched", "call"), head
assert head["candidates"][0] == {"id": "call", "label": "Phone call"}, head
assert steps[0] == ("Look up the bank's number", 2, None) and steps[1][2] == "Have your card ready.", steps
sent = json.loads([b for m, p, b in seen if p == "/v1/chat/completions"][0])
user = [m["content"] for m in sent["messages"] if m["role"] == "user"][0]
assert user.splitlines()[:3] == ['Task to break down: "Call the bank about my overdraft"', 'List: "Money"',
                                 'Notes: "fee"'], user
assert user.splitlines()[3].startswith('Reference steps: ["Find the number for the bank", '), user

# A small task is never sent to the model.
seen.clear()
got = run(use_model() + [breakdown("Email the team", 2, estimatedMinutes=4)])
assert got[2]["ok"]["provider_used"] == "heuristic" and got[2]["ok"]["kind_source"] == "small", got[2]
assert not [p for _, p, _ in seen if p == "/v1/chat/completions"], seen

# Failures of the model: the offline answer with its notice; the key never shows.
with socket.socket() as s:
    s.bind(("127.0.0.1", 0))
    closed = "http://127.0.0.1:%d/v1" % s.getsockname()[1]
failures = [
    ("refused", {"/v1/chat/completions": (400, '{"error":"bad request for {auth}"}')}, None,
     "AI connection fallback: OpenAI API returned HTTP 400 Bad Request: "
     '{"error":"bad request for Bearer [REDACTED]"}'),
    ("unreadable", {"/v1/chat/completions": (200, chat("no json here at all"))}, None, "AI parsing fallback: "),
    ("no steps", {"/v1/chat/completions": (200, chat({"steps": []}))}, None,
     "AI parsing fallback: LLM returned 0 breakdown steps"),
    ("no array", {"/v1/chat/completions": (200, chat({"step": 1}))}, None,
     "AI parsing fallback: Missing 'steps' array in breakdown JSON"),
    ("unreachable", {}, closed, "AI connection fallback: "),
]
for name, routes, url, notice in failures:
    script.clear()
    script.update(routes)
    got = run(use_model(url) + [breakdown("Call mom", 2)])
    reply = got[2]["ok"]
    assert reply["provider_used"] == "heuristic" and reply["recipe_id"] == "call", (name, reply)
    assert reply["fallback_notice"].startswith(notice), (name, reply["fallback_notice"])
    if notice.endswith(": "):
        assert len(reply["fallback_notice"]) > len(notice), (name, reply)
    else:
        assert reply["fallback_notice"] == notice, (name, reply["fallback_notice"])

# A locked task is refused before anything goes out; a task id that names no task passes.
task = str(uuid.uuid4())
script.clear()
script["/v1/chat/completions"] = (200, chat(good))
seen.clear()
got = run(use_model() + [
    {"cmd": "set_passcode", "args": {"passcode": "246813"}},
    {"cmd": "set_lock_method", "args": {"method": "passcode", "passcode": "246813"}},
    {"cmd": "save_task", "args": {"payload": {"id": task, "title": "Secret call"}}},
    {"cmd": "set_task_lock", "args": {"id": task, "locked": True}},
    breakdown("Secret call", 2, taskId=task),
    breakdown("Open call", 2, taskId=str(uuid.uuid4()))])
assert all("ok" in g for g in got[2:6]), got[2:6]
assert got[6] == {"err": "TASK_LOCKED"}, got[6]
assert got[7]["ok"]["provider_used"] == "openai:gpt-6-luna", got[7]
assert all(b.count("Secret") == 0 for _, _, b in seen), seen

# The recipe list and the offline answer follow the interface language.
got = run([{"cmd": "save_settings", "args": {"settings": {"language": "de"}}},
           {"cmd": "list_step_recipes"}, breakdown("Zahnarzt Termin buchen", 1)])
recipes = got[1]["ok"]
assert len(recipes) == 48 and recipes[1] == {"id": "call", "label": "Anruf"}, recipes[:2]
head, steps = shape(got[2]["ok"])
assert head["recipe_id"] == "appointment" and steps[0][0] == "Such die Nummer oder die Buchungsseite", (head, steps)
# Step categories: 10,000 entries of 200 characters are kept; one more entry or character is refused
# and the stored map stays; keys read back in byte order; an empty map removes it.
full = {"k%05d" % i + "x" * 194: "v" * 200 for i in range(10000)}
over = dict(full, extra="a")
longer = {"b": "c" * 201}
too_many = {"err": '{"code":"TOO_MANY_AISLES","args":{}}'}
got = run([{"cmd": "save_step_categories", "args": {"categories": {"b": "2", "a": "1"}}},
           {"cmd": "get_step_categories"},
           {"cmd": "save_step_categories", "args": {"categories": full}},
           {"cmd": "save_step_categories", "args": {"categories": over}},
           {"cmd": "save_step_categories", "args": {"categories": longer}},
           {"cmd": "save_step_categories", "args": {"categories": {"a": 1}}},
           {"cmd": "get_step_categories"},
           {"cmd": "save_step_categories", "args": {"categories": {}}},
           {"cmd": "get_step_categories"}])
assert got[0] == {"ok": None} and list(got[1]["ok"]) == ["a", "b"], got[:2]
assert got[2] == {"ok": None} and got[3] == too_many and got[4] == too_many, got[2:5]
assert got[5]["err"].startswith("invalid args `categories` for command `save_step_categories`"), got[5]
assert got[6]["ok"] == full, len(got[6]["ok"])
assert got[7] == {"ok": None} and got[8] == {"ok": None}, got[7:]
print("ok")
