#!/usr/bin/env python3
"""The account key rotation through orvane-invoke: refused before the confirmation word, a new
kit for a new account key, refused again within ten minutes, the new kit's last group accepted,
and the next start opening the same tasks with every protector of vault.json replaced, its privacy
status naming the cipher library's version."""
import json
import os
import subprocess
import sys
import tempfile

program = sys.argv[1]


def run(data, key_file, calls):
    env = dict(os.environ, ORVANE_DATA_DIR=data, ORVANE_PROTECTOR_KEY_FILE=key_file)
    done = subprocess.run([program], input="".join(json.dumps(c) + "\n" for c in calls),
                          capture_output=True, text=True, env=env, timeout=120)
    assert done.returncode == 0, done.stderr
    out = [l for l in map(json.loads, done.stdout.splitlines()) if "event" not in l]
    assert len(out) == len(calls), done.stdout[-3000:]
    return out


def code(answer):
    assert "err" in answer, answer
    return json.loads(answer["err"])["code"]


def vault(data):
    with open(os.path.join(data, "vault.json")) as f:
        return json.load(f)


with tempfile.TemporaryDirectory() as data, tempfile.TemporaryDirectory() as keys:
    key_file = os.path.join(keys, "user-protection.key")
    payload = {"id": None, "title": "Water the ferns", "horizon": "today", "description": "", "tag_names": [],
               "is_pinned": False, "is_urgent_alarm": False}
    saved, = run(data, key_file, [{"cmd": "save_task", "args": {"payload": payload}}])
    assert "ok" in saved, saved
    before = vault(data)
    assert "keys_rotated_at" not in before

    wrong, kit, again = run(data, key_file, [
        {"cmd": "rotate_keys", "args": {"confirm": "please"}},
        {"cmd": "rotate_keys", "args": {"confirm": "rotate"}},
        {"cmd": "rotate_keys", "args": {"confirm": "rotate"}},
    ])
    assert code(wrong) == "KEYS_NOT_CONFIRMED", wrong
    assert "ok" in kit, kit
    new_kit = kit["ok"]
    assert len(new_kit["groups"]) == 7 and new_kit["replaced"] is True, new_kit
    assert code(again) == "KEYS_JUST_ROTATED", again

    after = vault(data)
    assert after["vault_id"] == before["vault_id"]
    assert "keys_rotated_at" in after
    old_ids = {p["id"] for p in before["protectors"]}
    new_ids = {p["id"] for p in after["protectors"]}
    assert new_ids and not (old_ids & new_ids), (old_ids, new_ids)
    assert after["wrapped_dek"] != before["wrapped_dek"]

    # The next start opens with the new keys; the kit's last group is the new one's.
    state, privacy, wrong_group, verified = run(data, key_file, [
        {"cmd": "get_bootstrap_state"},
        {"cmd": "privacy_status"},
        {"cmd": "recovery_kit_verify", "args": {"lastGroup": "ZZZZ"}},
        {"cmd": "recovery_kit_verify", "args": {"lastGroup": new_kit["groups"][-1]}},
    ])
    assert "Water the ferns" in json.dumps(state), state
    # The privacy panel names the cipher library the database actually runs.
    assert privacy["ok"]["cipher_version"][:1].isdigit(), privacy
    assert code(wrong_group) == "KIT_WRONG_GROUP", wrong_group
    assert verified["ok"]["state"] == "verified", verified
print("ok")
