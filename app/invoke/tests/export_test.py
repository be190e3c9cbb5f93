#!/usr/bin/env python3
"""The export commands and the opening of export files through orvane-invoke on temporary data
folders, the Save and Open dialogs answered from a script: refusals before any dialog, locked
tasks asking for the passcode, encrypted exports saved 0600 and opened again in a second folder
by the passphrase and by this account's key, plain exports, and the pending slot's states."""
import base64
import json
import os
import pty
import shutil
import stat
import subprocess
import sys
import tempfile

program = sys.argv[1]
PASSCODE = "482915"
PHRASE = "correct horse battery staple"


def run(data, keys, calls, answers=()):
    """One orvane-invoke run: its replies (events left out), the dialogs answered in turn."""
    os.makedirs(data, mode=0o700, exist_ok=True)
    script = os.path.join(keys, "dialogs")
    with open(script, "w") as f:
        f.write("".join(a + "\n" for a in answers))
    env = dict(os.environ, ORVANE_DATA_DIR=data, ORVANE_PROTECTOR_KEY_FILE=os.path.join(keys, "user.key"),
               ORVANE_INVOKE_DIALOG_ANSWERS=script)
    lines = "".join(json.dumps(c) + "\n" for c in calls)
    done = subprocess.run([program], input=lines, capture_output=True, text=True, env=env, timeout=300)
    assert done.returncode == 0, done.stderr
    out = [l for l in map(json.loads, done.stdout.splitlines()) if "event" not in l]
    assert len(out) == len(calls), done.stdout[-3000:]
    return out


def err(answer):
    """A coded refusal as (code, args), or the bare text."""
    assert "err" in answer, answer
    try:
        parsed = json.loads(answer["err"])
        return parsed["code"], parsed["args"]
    except ValueError:
        return answer["err"]


def task(title, **more):
    payload = {"id": None, "title": title, "horizon": "today", "description": "", "tag_names": [],
               "is_pinned": False, "is_urgent_alarm": False}
    payload.update(more)
    return {"cmd": "save_task", "args": {"payload": payload}}


def age_open(path, passphrase, into):
    """Debian's age opening a file, the passphrase typed at its prompt on a pseudo-terminal."""
    pid, fd = pty.fork()
    if pid == 0:
        os.execvp("age", ["age", "-d", "-o", into, path])
    seen = b""
    try:
        while b"passphrase" not in seen.lower():
            seen += os.read(fd, 1024)
        os.write(fd, passphrase.encode() + b"\n")
        while os.read(fd, 1024):
            pass
    except OSError:
        pass
    _, status = os.waitpid(pid, 0)
    assert os.waitstatus_to_exitcode(status) == 0, seen
    return open(into, "rb").read()


def b64(raw):
    return base64.b64encode(raw).decode().rstrip("=")


def crafted_high_work_file():
    """A passphrase file whose stanza asks scrypt for 2^21 KiB, one step above the 1 GiB cap:
    refused before any work is done."""
    return ("age-encryption.org/v1\n-> scrypt %s 21\n%s\n--- %s\n" %
            (b64(b"s" * 16), b64(b"k" * 32), b64(b"m" * 32))).encode() + b"n" * 16 + b"p" * 40


with tempfile.TemporaryDirectory() as root:
    os.chmod(root, 0o700)
    keys, out = os.path.join(root, "keys"), os.path.join(root, "out")
    os.makedirs(keys, mode=0o700)
    os.makedirs(out)
    first, second, copy = (os.path.join(root, n) for n in ("first", "second", "copy"))

    seeded = run(first, keys, [task("Buy milk", tag_names=["home"]), task("Pay rent"), task("Diary"),
                               {"cmd": "set_passcode", "args": {"passcode": PASSCODE}}])
    diary = seeded[2]["ok"]["id"]
    assert seeded[3]["ok"]["set"] is True, seeded[3]

    # Every refusal comes before a dialog: the one cancel answer is used by the last call.
    calls = [
        ({"cmd": "export_plaintext", "args": {"format": "csv", "confirmUnencrypted": False}},
         ("EXPORT_NEEDS_CONFIRMATION", {})),
        ({"cmd": "export_plaintext", "args": {"format": "nope", "confirmUnencrypted": False}},
         ("EXPORT_NEEDS_CONFIRMATION", {})),
        ({"cmd": "export_plaintext", "args": {"format": "orvane", "confirmUnencrypted": True}},
         "Choose CSV, Markdown or JSON."),
        ({"cmd": "export_plaintext", "args": {"format": " csv", "confirmUnencrypted": True}},
         "Choose CSV, Markdown or JSON."),
        ({"cmd": "export_encrypted", "args": {"protection": "Passphrase", "passphrase": PHRASE}},
         ("EXPORT_PROTECTION_CHOICE", {})),
        ({"cmd": "export_encrypted", "args": {"protection": "recovery-kit"}}, ("EXPORT_PROTECTION_CHOICE", {})),
        ({"cmd": "export_encrypted", "args": {"protection": "passphrase", "passphrase": "eleven char"}},
         ("PASSPHRASE_TOO_SHORT", {"chars": 11, "min": 12})),
        ({"cmd": "export_encrypted", "args": {"protection": "passphrase", "passphrase": " " * 12}},
         ("PASSPHRASE_EMPTY", {})),
        ({"cmd": "export_encrypted", "args": {"protection": "passphrase"}}, ("PASSPHRASE_EMPTY", {})),
        ({"cmd": "set_task_lock", "args": {"id": diary, "locked": True, "passcode": PASSCODE}}, None),
        # A locked task: the passcode is asked for, and a wrong one is the verifier's own refusal.
        ({"cmd": "export_encrypted", "args": {"protection": "recovery_kit"}}, "PASSCODE_NEEDED"),
        ({"cmd": "export_plaintext", "args": {"format": "json", "confirmUnencrypted": True}}, "PASSCODE_NEEDED"),
        ({"cmd": "export_encrypted", "args": {"protection": "recovery_kit", "passcode": "000000"}},
         "PASSCODE_WRONG"),
        ({"cmd": "export_encrypted", "args": {"protection": "recovery_kit", "passcode": PASSCODE}},
         {"saved": False, "file_name": None}),
    ]
    answers = run(first, keys, [c for c, _ in calls], ["cancel"])
    for (call, want), got in zip(calls, answers):
        if want is None:
            assert "ok" in got, (call, got)
        elif isinstance(want, dict):
            assert got == {"ok": want}, (call, got)
        elif want == "PASSCODE_WRONG":
            assert err(got)[0] == "PASSCODE_WRONG", (call, got)
        else:
            assert err(got) == want, (call, got)
    assert os.listdir(out) == [], os.listdir(out)

    # The saves: under the proposed name, then under chosen ones.
    saves = run(first, keys, [
        {"cmd": "export_encrypted", "args": {"protection": "recovery_kit", "passcode": PASSCODE}},
        {"cmd": "export_encrypted", "args": {"protection": "passphrase", "passphrase": PHRASE,
                                             "passcode": PASSCODE}},
        {"cmd": "export_plaintext", "args": {"format": "JSON", "confirmUnencrypted": True, "passcode": PASSCODE}},
        {"cmd": "export_plaintext", "args": {"format": "markdown", "confirmUnencrypted": True,
                                             "passcode": PASSCODE}},
        {"cmd": "export_plaintext", "args": {"format": "csv", "confirmUnencrypted": True, "passcode": PASSCODE}},
        {"cmd": "export_encrypted", "args": {"protection": "recovery_kit", "passcode": PASSCODE}},
    ], [out + "/", out + "/phrase.orvane", out + "/plain.json", out + "/plain.md", out + "/plain.csv",
        os.path.join(root, "no-such-folder", "x.orvane")])
    kit_name = saves[0]["ok"]["file_name"]
    assert kit_name.startswith("Orvane export ") and kit_name.endswith(".orvane"), saves[0]
    assert [s.get("ok") for s in saves[1:5]] == [{"saved": True, "file_name": n} for n in
                                                 ("phrase.orvane", "plain.json", "plain.md", "plain.csv")], saves
    assert err(saves[5]) == ("FILE_NOT_SAVED", {"file": "x.orvane", "reason": "gone"}), saves[5]
    assert sorted(os.listdir(out)) == sorted([kit_name, "phrase.orvane", "plain.json", "plain.md", "plain.csv"])
    for name in os.listdir(out):
        assert stat.S_IMODE(os.stat(os.path.join(out, name)).st_mode) == 0o600, name
    kit_file, phrase_file = os.path.join(out, kit_name), os.path.join(out, "phrase.orvane")
    for sealed in (kit_file, phrase_file):
        assert open(sealed, "rb").read().startswith(b"age-encryption.org/v1\n"), sealed
    if shutil.which("age"):
        document = json.loads(age_open(phrase_file, PHRASE, os.path.join(keys, "opened.json")))
        assert document["format"] == "orvane-export" and document["manifest"]["counts"]["tasks"] == 3, document
    plain = open(os.path.join(out, "plain.json")).read()
    archive = json.loads(plain)
    # Two spaces a level, one member a line, empty arrays on their key's line: Python's own layout.
    assert plain == json.dumps(archive, indent=2, ensure_ascii=False), plain[:400]
    assert plain.startswith('{\n  "schema_version": "1.0",\n'), plain[:80]
    assert sorted(t["title"] for t in archive["tasks"]) == ["Buy milk", "Diary", "Pay rent"], archive["tasks"]
    assert [t["is_locked"] for t in archive["tasks"] if t["title"] == "Diary"] == [True]
    assert "Buy milk" in open(os.path.join(out, "plain.csv"), encoding="utf-8-sig").read()
    assert "Buy milk" in open(os.path.join(out, "plain.md")).read()

    # A copy of the first folder holds the same account key, as one restored from its kit would.
    shutil.copytree(first, copy)
    high_work = os.path.join(out, "high-work.orvane")
    open(high_work, "wb").write(crafted_high_work_file())
    not_age = os.path.join(out, "not-age.orvane")
    open(not_age, "wb").write(b"age-encryption.org/v2\nsomething else")
    by_kit = run(copy, keys, [{"cmd": "open_orvane_import"}, {"cmd": "unlock_orvane_import",
                                                               "args": {"passphrase": PHRASE}}], [kit_file])
    ready = by_kit[0]["ok"]
    assert ready["state"] == "ready" and ready["file_name"] == kit_name and ready["guidance"] is None, ready
    assert ready["opened_with"] == "recovery_kit", ready
    assert ready["manifest"]["counts"]["tasks"] == 3 and ready["manifest"]["format_version"] == 1, ready
    assert ready["preview"]["total_tasks"] == 3 and ready["preview"]["detected_provider"] == "orvane", ready
    assert err(by_kit[1]) == ("OPEN_NO_FILE", {}), by_kit[1]

    # The ready file survives a cancelled Open dialog and a failed import, and a cancel drops it.
    importing = run(copy, keys, [
        {"cmd": "import_orvane_file"},
        {"cmd": "open_orvane_import"},
        {"cmd": "open_orvane_import"},
        {"cmd": "import_orvane_file", "args": {"sanitizeMode": "as_is"}},
        {"cmd": "import_orvane_file"},
        {"cmd": "unlock_orvane_import", "args": {"passphrase": PHRASE}},
        {"cmd": "cancel_orvane_import"},
        {"cmd": "import_orvane_file"},
    ], [kit_file, "cancel"])
    assert err(importing[0]) == ("OPEN_NO_FILE", {}), importing[0]
    assert importing[1]["ok"]["state"] == "ready" and importing[2]["ok"]["state"] == "canceled", importing[1:3]
    # The ready file comes in as one batch; the slot is empty after it.
    imported = importing[3]["ok"]
    assert imported["batch_id"] and imported["imported_count"] + imported["skipped_count"] == 3, importing[3]
    assert imported["message"].endswith(" 3 already here came in as copies."), imported
    assert err(importing[4]) == ("OPEN_NO_FILE", {}), importing[4]
    assert err(importing[5]) == ("OPEN_NO_FILE", {}), importing[5]
    assert importing[6] == {"ok": None} and err(importing[7]) == ("OPEN_NO_FILE", {}), importing[6:]

    # Locking the app drops the file waiting for its passphrase; while locked the commands are refused.
    locking = run(copy, keys, [
        {"cmd": "open_orvane_import"},
        {"cmd": "set_app_lock", "args": {"mode": "hello", "idleMinutes": 5, "passcode": PASSCODE}},
        {"cmd": "lock_app_now"},
        {"cmd": "export_encrypted", "args": {"protection": "recovery_kit", "passcode": PASSCODE}},
        {"cmd": "unlock_orvane_import", "args": {"passphrase": PHRASE}},
        {"cmd": "unlock_app_with_passcode", "args": {"passcode": PASSCODE}},
        {"cmd": "unlock_orvane_import", "args": {"passphrase": PHRASE}},
    ], [phrase_file])
    assert locking[0]["ok"]["state"] == "needs_passphrase", locking[0]
    assert locking[2]["ok"]["locked"] is True, locking[2]
    assert "ORVANE_UI_LOCKED" in locking[3]["err"] and "ORVANE_UI_LOCKED" in locking[4]["err"], locking[3:5]
    assert locking[5]["ok"]["locked"] is False, locking[5]
    assert err(locking[6]) == ("OPEN_NO_FILE", {}), locking[6]

    # Another vault: the kit file is not its own; the passphrase file opens by its passphrase.
    steps = [
        ({"cmd": "unlock_orvane_import", "args": {"passphrase": ""}}, None, ("OPEN_PASSPHRASE_EMPTY", {})),
        ({"cmd": "unlock_orvane_import", "args": {"passphrase": PHRASE}}, None, ("OPEN_NO_FILE", {})),
        ({"cmd": "open_orvane_import"}, "cancel", "canceled"),
        ({"cmd": "open_orvane_import"}, kit_file, ("OPEN_OTHER_VAULT", {})),
        ({"cmd": "open_orvane_import"}, not_age, ("OPEN_NOT_ORVANE", {})),
        ({"cmd": "open_orvane_import"}, os.path.join(out, "gone.orvane"), ("FILE_NOT_READ", {"file": "gone.orvane"})),
        ({"cmd": "open_orvane_import"}, phrase_file, "needs_passphrase"),
        ({"cmd": "unlock_orvane_import", "args": {"passphrase": PHRASE + " "}}, None, ("OPEN_WRONG_PASSPHRASE", {})),
        ({"cmd": "unlock_orvane_import", "args": {"passphrase": PHRASE}}, None, "ready"),
        ({"cmd": "unlock_orvane_import", "args": {"passphrase": PHRASE}}, None, ("OPEN_NO_FILE", {})),
        ({"cmd": "open_orvane_import"}, "cancel", "canceled"),
        # A second file drops the first even when it then fails.
        ({"cmd": "open_orvane_import"}, high_work, "needs_passphrase"),
        ({"cmd": "unlock_orvane_import", "args": {"passphrase": PHRASE}}, None,
         ("OPEN_TOO_MUCH_WORK", {"os": "linux"})),
        ({"cmd": "cancel_orvane_import"}, None, None),
        ({"cmd": "unlock_orvane_import", "args": {"passphrase": PHRASE}}, None, ("OPEN_NO_FILE", {})),
    ]
    got = run(second, keys, [c for c, _, _ in steps], [a for _, a, _ in steps if a])
    for (call, _, want), answer in zip(steps, got):
        if want is None:
            assert answer == {"ok": None}, (call, answer)
        elif isinstance(want, str) and want in ("canceled", "needs_passphrase", "ready"):
            assert answer["ok"]["state"] == want, (call, answer)
        else:
            assert err(answer) == want, (call, answer)
    waiting = got[6]["ok"]
    assert waiting == {"state": "needs_passphrase", "file_name": "phrase.orvane", "opened_with": None,
                       "manifest": None, "preview": None,
                       "guidance": "Type the passphrase this file was saved with."}, waiting
    opened = got[8]["ok"]
    assert opened["opened_with"] == "passphrase" and opened["file_name"] == "phrase.orvane", opened
    assert opened["manifest"]["counts"]["tasks"] == 3, opened
    assert sorted(opened["preview"]["sample_titles"]) == ["Buy milk", "Diary", "Pay rent"], opened
    assert opened["preview"]["tags_detected"] == ["home"], opened
print("ok")
