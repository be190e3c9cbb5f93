# The developer sandbox's start: with ORVANE_SYNC unset it leaves sync off and
# says so in the log; with ORVANE_SYNC=1 the engine starts.
import glob
import os
import shutil
import tempfile

import pytest

from conftest import APP, driven_program, private_bus, program_env, reach_today, wait


def log_text(data):
    return "".join(open(f, errors="replace").read() for f in sorted(glob.glob(os.path.join(data, "logs", "*.log"))))


@pytest.mark.parametrize("sync, said", [(None, "sandbox: sync is off (ORVANE_SYNC=1 turns it on)"),
                                        ("1", "sync engine started")])
def test_the_sandbox_says_whether_sync_runs(sync, said):
    home = tempfile.mkdtemp(prefix="orvane-sandbox-")
    try:
        with private_bus() as bus:
            env = dict(program_env(os.path.join(home, "data"), os.path.join(home, "config"), bus),
                       ORVANE_DEV_SANDBOX="1")
            env.pop("ORVANE_SYNC", None)
            if sync:
                env["ORVANE_SYNC"] = sync
            os.makedirs(env["ORVANE_DATA_DIR"])
            with driven_program(env) as s:
                reach_today(s.driver)
                wait(s.driver, lambda d: said in log_text(env["ORVANE_DATA_DIR"]), 60)
                other = "sync engine started" if sync is None else "sandbox: sync is off"
                assert other not in log_text(env["ORVANE_DATA_DIR"])
    finally:
        shutil.rmtree(home, ignore_errors=True)
