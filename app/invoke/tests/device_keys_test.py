#!/usr/bin/env python3
"""After each unlock the program looks after this computer's device keys on a thread of its own:
without a hardware protector (no platform crypto provider here) the enrolment answers NoHardware
and the vault stays as it was, and the old keys whose deletion waits for a start stay listed for
the next one."""
import json
import os
import sys
import tempfile
import time
import uuid

sys.dont_write_bytecode = True  # the shared modules beside this script, without bytecode in the tree
from invoke_session import Invoke, env_for  # noqa: E402

program = sys.argv[1]
WAIT_S = 120


def logged(path, text):
    """The log's lines once one of them holds `text`."""
    give_up = time.monotonic() + WAIT_S
    while time.monotonic() < give_up:
        if os.path.exists(path):
            lines = open(path, encoding="utf-8", errors="replace").read().splitlines()
            if any(text in line for line in lines):
                return lines
        time.sleep(0.1)
    raise AssertionError("the log never said " + repr(text))


def one_line(lines, text):
    found = [line for line in lines if text in line]
    assert len(found) == 1, (text, found)
    return found[0]


def protector_kinds(data):
    with open(os.path.join(data, "vault.json"), encoding="utf-8") as f:
        return sorted(p["kind"] for p in json.load(f)["protectors"])


with tempfile.TemporaryDirectory() as root:
    log = os.path.join(root, "run.log")
    env = env_for(root, "data", ORVANE_INVOKE_SERVICES="1", ORVANE_INVOKE_LOG=log)
    data = env["ORVANE_DATA_DIR"]

    # The first start makes the vault; the upkeep finds no hardware to enrol.
    inv = Invoke(program, env)
    lines = logged(log, "hardware protector enrolment")
    assert "enrolment=\"NoHardware\"" in one_line(lines, "hardware protector enrolment"), lines
    inv.close()
    kinds = protector_kinds(data)
    assert "tpm" not in kinds, kinds
    assert not any("old device keys wait" in line for line in open(log, encoding="utf-8").read().splitlines())

    # Keys of removed entries wait for deletion; with no key store to delete them from they stay
    # listed, untouched, for the next start.
    with open(os.path.join(data, "vault.json"), encoding="utf-8") as f:
        vault_id = json.load(f)["vault_id"]
    pending = [[vault_id, str(uuid.uuid4())], [vault_id, str(uuid.uuid4())]]
    listed = os.path.join(data, "tpm-delete-pending.json")
    with open(listed, "w", encoding="utf-8") as f:
        json.dump(pending, f)
    os.remove(log)
    inv = Invoke(program, env)
    lines = logged(log, "hardware protector enrolment")
    assert "left=2" in one_line(lines, "old device keys wait for the next start"), lines
    assert "enrolment=\"NoHardware\"" in one_line(lines, "hardware protector enrolment"), lines
    # The list is read first, the enrolment after it.
    assert lines.index(one_line(lines, "old device keys wait")) < lines.index(one_line(lines, "hardware protector enrolment"))
    inv.close()
    with open(listed, encoding="utf-8") as f:
        assert json.load(f) == pending
    assert protector_kinds(data) == kinds
print("ok")
