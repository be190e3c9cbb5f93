#!/usr/bin/env python3
"""The other backup docs/server.md gives: `pg_dump` of a running server beside a copy of the few
files of its data folder a database dump does not hold, then, the folder lost, a restore into a
fresh data folder. The restored server is reached as before (same port, same CA, same anonymous
key), its computers' tokens still hold, and it holds the account's rows as the dump had them: a
pull answers the rows dumped, and its counter, below a cursor that read past the dump."""
import os
import shutil
import subprocess
import sys
import tempfile

from server_fixture import Server, op

program, root = sys.argv[1], sys.argv[2]
script = os.path.join(root, "scripts", "server")


def sh(script_text, **folders):
    """The docs' lines, run as they are, with the folders' names put in."""
    for name, path in folders.items():
        script_text = script_text.replace(name, path)
    done = subprocess.run(["bash", "-euc", script_text], timeout=180, capture_output=True, text=True)
    assert done.returncode == 0, (script_text, done.stderr)


def start(data):
    """scripts/server start as the docs run it, with the binary under test; its settings."""
    done = subprocess.run([script, "start", "--data", data, "--bin", program, "--throwaway"],
                          capture_output=True, text=True, timeout=180)
    assert done.returncode == 0, done.stderr
    out = done.stdout
    return dict(line.split("=", 1) for line in out.splitlines() if "=" in line)


def push(srv, token, op_id):
    status, answer = srv.call("POST", "/rest/v1/rpc/orvane_sync_push", token, body={"p_ops": [op(op_id)]})
    assert status == 200 and answer["ok"], (status, answer)
    return answer["inserted"][0]["seq"]


def pull(srv, token, after):
    status, answer = srv.call("POST", "/rest/v1/rpc/orvane_sync_pull", token,
                              body={"p_after": after, "p_limit": 50, "p_head": True})
    assert status == 200, (status, answer)
    return answer["head"], [r["op_id"] for r in answer["rows"]]


work = tempfile.mkdtemp(prefix="orvane-dump-test-")
# The cluster's user reaches the fresh folder through it; the backup stays private.
os.chmod(work, 0o711)
backup, fresh = os.path.join(work, "backup"), os.path.join(work, "fresh")
try:
    with Server(program, root) as srv:
        srv.keep_port()
        a = srv.sign_up("a@example.org")
        srv.register_device(a, "dev-a")
        assert [push(srv, a.access, "one"), push(srv, a.access, "two")] == [1, 2]

        # The backup, the server running: the dump, and the files it does not hold.
        sh("""
mkdir -m 700 BACKUP BACKUP/secrets
PGPASSFILE=DIR/secrets/pgpass /usr/lib/postgresql/15/bin/pg_dump \\
  -h DIR/run -U orvane_admin -d orvane -Fc -f BACKUP/orvane.dump
cp -p DIR/secrets/jwt.secret BACKUP/secrets/
cp -a DIR/tls BACKUP/tls
cp -p DIR/server.conf BACKUP/
""", BACKUP=backup, DIR=srv.data)
        assert push(srv, a.access, "three") == 3
        with open(srv.ca) as f:
            ca = f.read()

        # The folder is lost.
        subprocess.run([script, "stop", "--data", srv.data], check=True, timeout=60)

        # The restore: a fresh folder given those files, started, the dump put in, started again.
        sh("""
mkdir -m 700 -p NEW/secrets
cp -p BACKUP/secrets/jwt.secret NEW/secrets/
cp -a BACKUP/tls NEW/tls
cp -p BACKUP/server.conf NEW/
""", BACKUP=backup, NEW=fresh)
        start(fresh)
        sh("""
PGPASSFILE=NEW/secrets/pgpass /usr/lib/postgresql/15/bin/pg_restore \\
  -h NEW/run -U orvane_admin -d orvane --clean --if-exists --single-transaction BACKUP/orvane.dump
""", BACKUP=backup, NEW=fresh)
        subprocess.run([script, "stop", "--data", fresh], check=True, timeout=60)
        settings = start(fresh)

        # Clients find it where it was, trust it and keep their key and tokens.
        srv.kept.close()
        srv.kept = None
        srv.mail = settings["ORVANE_SERVER_MAIL"]
        assert settings["ORVANE_BACKEND_URL"] == f"https://127.0.0.1:{srv.port}", settings
        assert settings["ORVANE_BACKEND_ANON_KEY"] == srv.anon
        with open(settings["ORVANE_BACKEND_CA"]) as f:
            assert f.read() == ca
        assert pull(srv, a.access, 0) == (2, ["one", "two"])
        # A computer that read "three" sees the counter below its cursor.
        assert pull(srv, a.access, 3) == (2, [])
        status, answer = srv.call("POST", "/auth/v1/token?grant_type=refresh_token", body={"refresh_token": a.refresh})
        assert status == 200, (status, answer)
        srv.sign_in("a@example.org")
        # Another account's token reads its own stream, empty, never this one's.
        b = srv.sign_up("b@example.org")
        assert pull(srv, b.access, 0) == (0, [])
        # The restored counter goes on from the dump's.
        assert push(srv, answer["access_token"], "after restore") == 3
finally:
    subprocess.run([script, "stop", "--data", fresh], capture_output=True, timeout=60)
    shutil.rmtree(work, ignore_errors=True)
print("dump: ok")
