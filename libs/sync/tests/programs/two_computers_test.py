#!/usr/bin/env python3
"""Two computers of one account in step through a running orvane-server: the server and its
throwaway cluster start here, the account signs up, the two computers run in one program, and the
server is stopped and started again when the program asks; then the program is killed twenty times
while the two sync, and they must still agree."""
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time

root = sys.argv[3]
sys.path.insert(0, os.path.join(root, "app", "server", "tests"))
from server_fixture import Server  # noqa: E402

tool, server_program = sys.argv[1], sys.argv[2]

# The kill rounds call the server far more often a minute than a person's computers do.
unlimited = ["--rest-rate", "100000"]
with Server(server_program, root, unlimited) as srv:
    def env_of(account):
        return {**os.environ,
                "ORVANE_BACKEND_URL": f"https://{srv.host}:{srv.port}",
                "ORVANE_BACKEND_ANON_KEY": srv.anon,
                "ORVANE_BACKEND_CA": os.path.join(srv.data, "tls", "ca.pem"),
                "ORVANE_TEST_SESSION": json.dumps({"access_token": account.access, "refresh_token": account.refresh,
                                                   "expires_in": 3600, "user": {"id": account.user_id}})}

    env = env_of(srv.sign_up("two@example.org"))
    # The program asks for the server to go away and come back on the same address.
    run = subprocess.Popen([tool], env=env, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1)
    for line in run.stdout:
        line = line.rstrip("\n")
        print(line)
        if line in ("stop", "start"):
            if line == "stop":
                srv.kill_server()
            else:
                srv.extra = unlimited + ["--port", str(srv.port)]
                srv.start()
            run.stdin.write("\n")
            run.stdin.flush()
    assert run.wait(timeout=600) == 0, run.returncode

    # SIGKILL at random moments of pushing, pulling and applying, 20 times;
    # afterwards nothing is lost or doubled and both computers agree.
    env = env_of(srv.sign_up("killed@example.org"))
    folder = tempfile.mkdtemp(prefix="orvane-two-computers-")
    try:
        rng = random.Random(55)
        for round in range(20):
            run = subprocess.Popen([tool, "crash-round", folder, str(round)], env=env, stdout=subprocess.PIPE,
                                   text=True)
            assert run.stdout.readline().strip() == "ready"
            time.sleep(rng.uniform(0.2, 2.5))
            run.kill()
            run.wait()
            run.stdout.close()
        done = subprocess.run([tool, "converge", folder], env=env, capture_output=True, text=True, timeout=600)
        print(done.stdout[-2000:])
        print(done.stderr[-2000:], file=sys.stderr)
        assert done.returncode == 0, done.returncode
    finally:
        shutil.rmtree(folder, ignore_errors=True)
print("two computers in step")
