#!/usr/bin/env python3
"""scripts/server run as root from a tree in a private (0700) folder, as a clone in root's home or
in a private temporary folder is: the cluster's unprivileged user cannot reach that tree, yet the
server starts, migrates, takes a push, survives a kill and a second start, and serves the pull;
started and stopped from inside the tree, it says nothing of the folder it cannot enter.
The CA file it prints is one another user's program can read."""
import os
import shutil
import subprocess
import sys
import tempfile

from server_fixture import Server, op

program, root = sys.argv[1], sys.argv[2]
SKIPPED = 77

if os.geteuid() != 0:
    print("needs root: only root hands the cluster to another user")
    sys.exit(SKIPPED)

tree = tempfile.mkdtemp(prefix="orvane-private-clone-")
try:
    assert os.stat(tree).st_mode & 0o077 == 0
    shutil.copytree(os.path.join(root, "scripts"), os.path.join(tree, "scripts"))
    shutil.copytree(os.path.join(root, "app", "server", "sql"), os.path.join(tree, "app", "server", "sql"))
    os.makedirs(os.path.join(tree, "build"))
    copy = os.path.join(tree, "build", "orvane-server")
    shutil.copy2(program, copy)
    for folder, _, _ in os.walk(tree):
        os.chmod(folder, 0o700)

    with Server(copy, tree) as srv:
        # The desktop user is not the cluster's; nobody stands in for them.
        read = subprocess.run(["runuser", "-u", "nobody", "--", "cat", srv.ca], capture_output=True, timeout=30)
        assert read.returncode == 0, (srv.ca, read.stderr)
        with open(os.path.join(srv.data, "tls", "ca.pem"), "rb") as f:
            assert read.stdout == f.read()
        a = srv.sign_up("a@example.org")
        srv.register_device(a, "dev-a")
        status, answer = srv.call("POST", "/rest/v1/rpc/orvane_sync_push", a.access, body={"p_ops": [op("one")]})
        assert status == 200 and answer["ok"], answer
        srv.kill_server()
        srv.start()
        status, page = srv.call("POST", "/rest/v1/rpc/orvane_sync_pull", a.access, body={"p_after": 0, "p_limit": 10})
        assert status == 200 and [r["op_id"] for r in page] == ["one"], page
        # Run from inside that tree, neither stop nor start says the cluster's user cannot enter it.
        script = os.path.join(tree, "scripts", "server")
        for action in (["stop"], ["start", "--port", "0", "--bin", copy, "--throwaway"]):
            done = subprocess.run([script, *action, "--data", srv.data], cwd=tree, capture_output=True, text=True,
                                  timeout=60)
            assert done.returncode == 0, done.stderr
            assert "could not change directory" not in done.stderr, done.stderr
finally:
    shutil.rmtree(tree, ignore_errors=True)
print("ok")
