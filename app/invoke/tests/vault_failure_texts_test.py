#!/usr/bin/env python3
"""A boot that fails says why in the vault's own words: a new key that nothing on this computer can
protect, because the key file's folder, already holding a key, is open to others (with what to do
about it) or is no folder at all, and files that can't be read (the database is a folder)."""
import json
import os
import subprocess
import sys
import tempfile

program = sys.argv[1]


def first_status(root, prepare):
    os.chmod(root, 0o700)
    data = os.path.join(root, "data")
    os.makedirs(data)
    keys = os.path.join(root, "keys")
    os.makedirs(keys, mode=0o700)
    prepare(data, keys)
    env = dict(os.environ, ORVANE_DATA_DIR=data, XDG_CONFIG_HOME=os.path.join(root, "config"),
               ORVANE_PROTECTOR_KEY_FILE=os.path.join(keys, "user.key"), ORVANE_BACKEND_URL="")
    done = subprocess.run([program], input="", capture_output=True, text=True, env=env, timeout=120)
    assert done.returncode == 0, done.stderr
    first = json.loads(done.stdout.splitlines()[0])
    assert first["event"] == "vault-state", first
    return first["payload"]


def plant_key(keys):
    """A key file in a folder others can write to: never trusted."""
    with open(os.open(os.path.join(keys, "user.key"), os.O_WRONLY | os.O_CREAT, 0o600), "wb") as f:
        f.write(os.urandom(32))
    os.chmod(keys, 0o755)


def folder_for_keys(keys):
    """A file where the key's folder should be."""
    os.rmdir(keys)
    open(keys, "w").close()


CASES = [
    ("no_device_protector", lambda data, keys: plant_key(keys),
     "Orvane couldn't protect a new key because the folder that keeps this computer's key, {keys}, is open to "
     "other users, who could have put a key of their own in it or read it. If nobody else could have, make the "
     "folder private with the command chmod 700 \"{keys}\" in a terminal, then choose Try again; if someone "
     "could have, move the folder away, then choose Try again. Your tasks weren't changed."),
    ("no_device_protector", lambda data, keys: folder_for_keys(keys),
     "Orvane couldn't protect a new key because Orvane couldn't protect a new key on this computer. "
     "Try again, or restart your computer first. Your tasks weren't changed."),
    ("io", lambda data, keys: os.makedirs(os.path.join(data, "orvane.db")),
     "Orvane couldn't read the database because something went wrong reading Orvane's files. "
     "Try again; if it keeps happening, restart your computer. Your tasks weren't changed."),
]
for cause, prepare, reason in CASES:
    with tempfile.TemporaryDirectory() as root:
        status = first_status(root, prepare)
        assert status["state"] == "failed" and status["cause"] == cause, status
        assert status["reason"] == reason.format(keys=os.path.join(root, "keys")), status["reason"]
print("vault failure texts: ok")
