#!/usr/bin/env python3
"""Groups at the floor do not hold every place. Ten /24s each keep 4 kept-alive connections (the
floor, which no larger group's taking touches) on all 40 places, each sending a small request now
and then; a fresh network's sign-in then gets through within three tries, taking a place idle past
`connections_taken_idle_seconds` (here 1)."""
import socket
import sys
import time

from server_fixture import FastConnection, Server

program, root = sys.argv[1], sys.argv[2]
DEVICES = "/rest/v1/orvane_sync_devices?select=device_id"

with Server(program, root, ["--auth-rate", "100000", "--setting", "connections=40",
                            "--setting", "connections_reserved=8", "--setting", "connections_group_floor=4",
                            "--setting", "connections_taken_idle_seconds=1", "--setting", "idle_seconds=120"]) as srv:
    owner = srv.sign_up("owner@example.org")
    srv.kept.close()
    srv.kept = None
    held = []
    for group in range(1, 11):
        for _ in range(4):
            conn = FastConnection(srv.host, srv.port, context=srv.tls, timeout=30,
                                  source_address=(f"127.0.{group}.1", 0))
            assert srv.call("GET", DEVICES, owner.access, conn=conn)[0] == 200
            held.append(conn)

    tries = 0
    deadline = time.monotonic() + 60
    while True:
        tries += 1
        conn = FastConnection(srv.host, srv.port, context=srv.tls, timeout=30, source_address=("127.0.99.1", 0))
        try:
            status, answer = srv.call("POST", "/auth/v1/token?grant_type=password", conn=conn,
                                      body={"email": owner.email, "password": "correct horse 1"})
            assert status == 200, answer
            break
        except (ConnectionError, OSError):
            conn.close()
            assert time.monotonic() < deadline, "a fresh network never got a place"
            # The held connections go on with a small request now and then, as the load did.
            for kept in held[tries % 4::4]:
                try:
                    srv.call("GET", DEVICES, owner.access, conn=kept)
                except OSError:
                    pass
            time.sleep(1.2)
    assert tries <= 3, tries
    for conn in held:
        conn.close()
print("floor groups: ok")
