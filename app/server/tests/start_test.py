#!/usr/bin/env python3
"""scripts/server start on a fresh folder with the settings a real server keeps (fsync on): it
creates the cluster, prints its settings and serves, with nothing but news in the server's log; a
second start finds it all in place."""
import os
import sys

from server_fixture import Server

program, root = sys.argv[1], sys.argv[2]

with Server(program, root, throwaway=False) as srv:
    with open(os.path.join(srv.data, "pg", "postgresql.conf")) as f:
        assert "fsync = off" not in f.read()
    a = srv.sign_up("a@example.org")
    assert srv.call("GET", "/rest/v1/orvane_sync_devices?select=device_id", a.access) == (200, [])
    with open(os.path.join(srv.data, "server.log")) as f:
        log = f.read()
    # The migrations' drops of what a new cluster lacks are no news.
    assert "does not exist, skipping" not in log, log
    srv.kill_server()
    srv.start()
    assert srv.call("GET", "/rest/v1/orvane_sync_devices?select=device_id", a.access) == (200, [])

print("start: ok")
