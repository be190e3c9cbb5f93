#!/usr/bin/env python3
"""The backup and restore docs/server.md gives, a cold copy of the data folder: stopped, copied and
started again, then pushes and a password change, then the copy put back and started. The restored
server serves again, and brings back what the copy held: the older password signs in, the newer
does not, the operations pushed since are gone, and the account's counter gives out again a seq
it gave before, and so does each shared list's. A pull that asks for the counters (`p_head`), of
the account or of the shared lists, gets them beside its page, so a computer that only reads sees
one below its cursor; one that does not ask gets the bare page as before."""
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


def pull_head(srv, token, after, head):
    """The pull's answer asked with `p_head` set to `head`, or left out when None."""
    body = {"p_after": after, "p_limit": 50, **({} if head is None else {"p_head": head})}
    return srv.call("POST", "/rest/v1/rpc/orvane_sync_pull", token, body=body)


def share_pull(srv, token, cursors, head):
    """The shared lists' pull asked with `p_head` set to `head`, or left out when None."""
    body = {"p_cursors": cursors, "p_limit": 50, **({} if head is None else {"p_head": head})}
    return srv.call("POST", "/rest/v1/rpc/orvane_share_pull_all", token, body=body)


def share_push(srv, token, stream, op_id):
    o = op(op_id)
    del o["list_id"]
    status, answer = srv.call("POST", "/rest/v1/rpc/orvane_share_push", token, body={"p_stream": stream, "p_ops": [o]})
    assert status == 200 and answer["inserted"] == [op_id], (status, answer)
    return answer["seq_max"]


def push(srv, token, op_id):
    status, answer = srv.call("POST", "/rest/v1/rpc/orvane_sync_push", token, body={"p_ops": [op(op_id)]})
    assert status == 200 and answer["ok"], (status, answer)
    return answer["inserted"][0]["seq"]


backup = tempfile.mkdtemp(prefix="orvane-backup-test-")
try:
    with Server(program, root) as srv:
        srv.keep_port()
        a = srv.sign_up("a@example.org", "old password 1")
        srv.register_device(a, "dev-a")
        assert push(srv, a.access, "before") == 1
        status, stream = srv.call("POST", "/rest/v1/rpc/orvane_stream_create", a.access,
                                  body={"p_kind": "list", "p_group": None})
        assert status == 200, stream
        assert srv.call("POST", "/rest/v1/rpc/orvane_share_key_put", a.access,
                        body={"p_stream": stream, "p_epoch": 1, "p_recipient": a.user_id, "p_sealed": "a2V5",
                              "p_sig": "c2ln"})[1] == {"ok": True}
        assert share_push(srv, a.access, stream, "shared-before") == 1

        # The backup: stopped, copied with its owners, started again.
        subprocess.run([script, "stop", "--data", srv.data], check=True, timeout=60)
        copy = os.path.join(backup, "orvane-server")
        subprocess.run(["cp", "-a", srv.data, copy], check=True)
        srv.start()
        token = srv.sign_in("a@example.org", "old password 1")["access_token"]
        assert [push(srv, token, "after-1"), push(srv, token, "after-2")] == [2, 3]
        assert [share_push(srv, token, stream, f"shared-after-{i}") for i in (1, 2)] == [2, 3]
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
        # The cursor of a computer that read up to 3 is above the counter now.
        status, answer = pull_head(srv, token, 3, True)
        assert (status, answer) == (200, {"head": 1, "rows": []}), (status, answer)
        status, answer = pull_head(srv, token, 0, True)
        assert status == 200 and answer["head"] == 1 and [r["op_id"] for r in answer["rows"]] == ["before"], answer
        for head in (None, False):
            status, answer = pull_head(srv, token, 0, head)
            assert status == 200 and [r["op_id"] for r in answer] == ["before"], (head, answer)
        for head in ("true", "", 1, 0, None, [], {}):
            status, answer = srv.call("POST", "/rest/v1/rpc/orvane_sync_pull", token,
                                      body={"p_after": 0, "p_limit": 50, "p_head": head})
            assert (status, answer.get("code")) == (400, "22023"), (head, status, answer)
        # A shared list's counter, beside its rows, the same way: each stream's own, below a cursor
        # that read past the copy.
        status, answer = share_pull(srv, token, {stream: 3}, True)
        assert (status, answer) == (200, {"heads": {stream: 1}, "rows": []}), (status, answer)
        status, answer = share_pull(srv, token, {stream: 0, "no-such-list": 0}, True)
        assert status == 200 and answer["heads"] == {stream: 1}, answer
        assert [r["op_id"] for r in answer["rows"]] == ["shared-before"], answer
        for head in (None, False):
            status, answer = share_pull(srv, token, {stream: 0}, head)
            assert status == 200 and [r["op_id"] for r in answer] == ["shared-before"], (head, answer)
        for head in ("true", "", 1, 0, None, [], {}):
            status, answer = srv.call("POST", "/rest/v1/rpc/orvane_share_pull_all", token,
                                      body={"p_cursors": {stream: 0}, "p_limit": 50, "p_head": head})
            assert (status, answer.get("code")) == (400, "22023"), (head, status, answer)
        # Another account's token gives its own counter, never this one's, nor another's list's.
        b = srv.sign_up("b@example.org")
        srv.register_device(b, "dev-a")
        assert share_pull(srv, b.access, {stream: 0}, True) == (200, {"heads": {}, "rows": []})
        assert pull_head(srv, b.access, 0, True) == (200, {"head": 0, "rows": []})
        assert push(srv, b.access, "b-1") == 1
        assert pull_head(srv, b.access, 5, True)[1]["head"] == 1
        # The counter went back with the copy: seq 2 is given out a second time.
        assert push(srv, token, "after-restore") == 2
finally:
    shutil.rmtree(backup, ignore_errors=True)
print("backup: ok")
