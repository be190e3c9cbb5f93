#!/usr/bin/env python3
"""Two computers of one account in step through a running orvane-server: the server and its
throwaway cluster start here, the account signs up, and the two computers run in one program."""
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
    done = subprocess.run([tool], env=env, capture_output=True, text=True, timeout=600)
    print(done.stdout)
    print(done.stderr, file=sys.stderr)
    assert done.returncode == 0, done.returncode
print("two computers in step")
