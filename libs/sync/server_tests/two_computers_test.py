#!/usr/bin/env python3
"""Two computers of one account in step through a running orvane-server: the server and its
throwaway cluster start here, the account signs up, the two computers run in one program, and the
server is stopped and started again when the program asks."""
import json
import os
import subprocess
import sys

root = sys.argv[3]
sys.path.insert(0, os.path.join(root, "app", "server", "tests"))
from server_fixture import Server  # noqa: E402

tool, server_program = sys.argv[1], sys.argv[2]

with Server(server_program, root) as srv:
    account = srv.sign_up("two@example.org")
    env = {**os.environ,
           "ORVANE_BACKEND_URL": f"https://{srv.host}:{srv.port}",
           "ORVANE_BACKEND_ANON_KEY": srv.anon,
           "ORVANE_BACKEND_CA": os.path.join(srv.data, "tls", "ca.pem"),
           "ORVANE_TEST_SESSION": json.dumps({"access_token": account.access, "refresh_token": account.refresh,
                                              "expires_in": 3600, "user": {"id": account.user_id}})}
    # The program asks for the server to go away and come back on the same address.
    run = subprocess.Popen([tool], env=env, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1)
    for line in run.stdout:
        line = line.rstrip("\n")
        print(line)
        if line in ("stop", "start"):
            if line == "stop":
                srv.kill_server()
            else:
                srv.extra = ["--port", str(srv.port)]
                srv.start()
            run.stdin.write("\n")
            run.stdin.flush()
    assert run.wait(timeout=600) == 0, run.returncode
print("two computers in step")
