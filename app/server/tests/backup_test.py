#!/usr/bin/env python3
"""The backup and restore docs/server.md gives, a cold copy of the data folder: stopped, copied and
started again, then pushes and a password change, then the copy put back and started. The restored
server serves again, and brings back what the copy held: the older password signs in, the newer
does not, the operations pushed since are gone, and the account's counter gives out again a seq
it gave before."""
import os
import shutil
import subprocess
import sys
import tempfile

from server_fixture import Server, op

program, root = sys.argv[1], sys.argv[2]
script = os.path.join(root, "scripts", "server")


def pull(srv, token):
    status, rows = srv.call("POST", "/rest/v1/rpc/orvane_sync_pull", token, body={"p_after": 0, "p_limit": 50})
    assert status == 200, (status, rows)
    return [(r["seq"], r["op_id"]) for r in rows]


def push(srv, token, op_id):
    status, answer = srv.call("POST", "/rest/v1/rpc/orvane_sync_push", token, body={"p_ops": [op(op_id)]})
    assert status == 200 and answer["ok"], (status, answer)
    return answer["inserted"][0]["seq"]


backup = tempfile.mkdtemp(prefix="orvane-backup-test-")
try:
    with Server(program, root) as srv:
        srv.keep_port()
        a = srv.sign_up("a@example.org", "old password 1")
        assert push(srv, a.access, "before") == 1

        # The backup: stopped, copied with its owners, started again.
        subprocess.run([script, "stop", "--data", srv.data], check=True, timeout=60)
        copy = os.path.join(backup, "orvane-server")
        subprocess.run(["cp", "-a", srv.data, copy], check=True)
        srv.start()
        token = srv.sign_in("a@example.org", "old password 1")["access_token"]
        assert [push(srv, token, "after-1"), push(srv, token, "after-2")] == [2, 3]
        status, _ = srv.call("PUT", "/auth/v1/user", token, body={"password": "new password 2"})
        assert status == 200, status

        # The restore: stopped, the copy put in the folder's place, started.
        subprocess.run([script, "stop", "--data", srv.data], check=True, timeout=60)
        shutil.rmtree(srv.data)
        subprocess.run(["cp", "-a", copy, srv.data], check=True)
        srv.start()
        status, _ = srv.call("POST", "/auth/v1/token?grant_type=password",
                             body={"email": "a@example.org", "password": "new password 2"})
        assert status == 400, status
        token = srv.sign_in("a@example.org", "old password 1")["access_token"]
        assert pull(srv, token) == [(1, "before")]
        # The counter went back with the copy: seq 2 is given out a second time.
        assert push(srv, token, "after-restore") == 2
finally:
    shutil.rmtree(backup, ignore_errors=True)
print("backup: ok")
