#!/usr/bin/env python3
"""The AI set-up commands through orvane-invoke against a fake provider on 127.0.0.1: the
connection check's sentences, the key never in a failure even when the provider echoes it,
and the model list with its cache and notes."""
import json
import socket
import sys

sys.dont_write_bytecode = True  # the shared module beside this script, without bytecode in the tree
from fake_provider import run_fresh, serve  # noqa: E402

program = sys.argv[1]
KEY = "sk-echo-5d1e"

# path -> (status, body); a body may hold {auth}, the Authorization header sent.
script = {}
seen = []
base = serve(script, lambda method, path, body: seen.append((method, path)))


def chat(text):
    return json.dumps({"choices": [{"message": {"content": text}}]})


def run(calls):
    return run_fresh(program, calls, KEY)


def config(provider, model, key=KEY):
    return {"config": {"provider": provider, "base_url": base, "model": model, "api_key": key}}


# One scripted server state per case: each case is one orvane-invoke run.
models = json.dumps({"data": [{"id": "gpt-6-luna"}, {"id": "llama3.2:latest"}]})
cases = [
    ("offline", {}, {"cmd": "test_ai_connection", "args": config("offline", "")},
     {"ok": "Offline Heuristic Engine active (0ms latency)"}),
    ("connected", {"/v1/models": (200, models), "/v1/chat/completions": (200, chat(" READY "))},
     {"cmd": "test_ai_connection", "args": config("openai", "gpt-6-luna")},
     {"ok": "Connected to openai (model: 'gpt-6-luna') \u2014 READY"}),
    ("refused key echoed", {"/v1/models": (200, models),
                            "/v1/chat/completions": (401, '{"error":"bad key {auth}"}')},
     {"cmd": "test_ai_connection", "args": config("openai", "gpt-6-luna")},
     {"err": 'OpenAI API returned HTTP 401 Unauthorized: {"error":"bad key Bearer [REDACTED]"}'}),
    ("not found key echoed", {"/v1/models": (200, models),
                              "/v1/chat/completions": (404, '{"error":"no model for {auth}"}')},
     {"cmd": "test_ai_connection", "args": config("openai", "gpt-6-luna")},
     {"err": "The model 'gpt-6-luna' did not answer (not found). Check the model name in AI Settings. "
             'OpenAI API returned HTTP 404 Not Found: {"error":"no model for Bearer [REDACTED]"}'}),
    ("local lacks the model", {"/v1/models": (200, models)},
     {"cmd": "test_ai_connection", "args": config("ollama", "mistral", None)},
     {"err": "ollama has no model 'mistral'. Check the model name in AI Settings (available: gpt-6-luna, "
             "llama3.2:latest)."}),
    ("openai without key", {}, {"cmd": "test_ai_connection", "args": config("openai", "gpt-6-luna", None)},
     {"err": "OpenAI API key is required. Add your API key in AI Settings or switch to Offline Heuristic / "
             "Local Ollama."}),
    ("bad config", {}, {"cmd": "test_ai_connection", "args": {"config": ["openai"]}},
     {"err": "invalid args `config` for command `test_ai_connection`: invalid length 1, expected struct "
             "AiProviderConfig with 5 elements"}),
]
for name, routes, call, want in cases:
    script.clear()
    script.update(routes)
    got = run([call])
    assert got == [want], (name, got)

# The model list: offline answers at once; a live local list is fetched once
# and then served from the cache; an unreachable local server is a note.
script.clear()
script["/v1/models"] = (200, models)
seen.clear()
listing = {"cmd": "list_ai_models", "args": config("ollama", "", None)}
got = run([{"cmd": "list_ai_models", "args": config("offline", "")}, listing, listing])
assert got[0] == {"ok": {"provider": "heuristic", "models": [], "recommended": None, "source": "built-in",
                         "note": None, "note_code": None}}, got[0]
assert got[1] == got[2] and got[1]["ok"]["source"] == "live", got
assert [m["id"] for m in got[1]["ok"]["models"]] == ["gpt-6-luna", "llama3.2:latest"], got[1]
assert seen.count(("GET", "/v1/models")) == 1, seen

# Whether a key is saved for the settings: the key's answer, the settings' answer and the start-up
# snapshot's (what the page shows after a restart) are one rule. A base address saved with a
# trailing slash or surrounding spaces is the same address; nothing matches the offline engine.
key_cases = [
    ("offline engine", None, False),
    ("slash", {"ai_provider": "openai", "ai_base_url": base + "/", "ai_model": "gpt-6-luna"}, True),
    ("spaces", {"ai_provider": "openai", "ai_base_url": "  " + base + "  ", "ai_model": "gpt-6-luna"}, True),
]
for name, settings, want in key_cases:
    calls = [{"cmd": "save_settings", "args": {"settings": settings}}] if settings else []
    calls += [{"cmd": "set_ai_key", "args": {"key": "sk-abc"}}, {"cmd": "get_bootstrap_state"}]
    if settings:
        calls.append({"cmd": "save_settings", "args": {"settings": settings}})
    got = run(calls)
    replies = got[1:] if settings else got
    assert replies[0] == {"ok": {"has_ai_key": want}}, (name, replies[0])
    assert replies[1]["ok"]["settings"]["has_ai_key"] is want, (name, replies[1]["ok"]["settings"])
    if settings:
        assert replies[2]["ok"]["has_ai_key"] is want, (name, replies[2])

with socket.socket() as s:
    s.bind(("127.0.0.1", 0))
    closed = s.getsockname()[1]
gone = {"cmd": "list_ai_models", "args": {"config": {"provider": "local", "base_url": "http://127.0.0.1:%d/v1" % closed,
                                                      "model": ""}}}
got = run([gone])[0]["ok"]
assert got["source"] == "built-in" and got["models"] == [], got
assert got["note_code"] == {"code": "local_unreachable", "args": {"host": "127.0.0.1:%d" % closed}}, got
print("ok")
