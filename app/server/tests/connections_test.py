#!/usr/bin/env python3
"""One address cannot take the server from everyone else: 600 idle connections from 127.0.0.1
that never start their TLS handshake, and a client from 127.0.0.2 still signs up and signs in;
127.0.0.1 gets its own connections again once its idle ones are gone."""
import socket
import ssl
import sys
import time

from server_fixture import FastConnection, Server

program, root = sys.argv[1], sys.argv[2]

with Server(program, root) as srv:
    idle = []
    for _ in range(600):
        s = socket.socket()
        s.settimeout(20)
        s.connect((srv.host, srv.port))
        idle.append(s)
    srv.kept = FastConnection(srv.host, srv.port, context=srv.tls, timeout=30, source_address=("127.0.0.2", 0))
    a = srv.sign_up("a@example.org")
    status, answer = srv.call("POST", "/auth/v1/token?grant_type=password", "",
                              body={"email": "a@example.org", "password": "correct horse 1"})
    assert status == 200 and answer["access_token"], (status, answer)
    for s in idle:
        s.close()
    # The server sees the closes a moment later; until then 127.0.0.1 may still be at its cap.
    for _ in range(100):
        srv.kept = None
        try:
            answer = srv.call("GET", "/rest/v1/orvane_sync_devices?select=device_id", a.access)
            break
        except (ConnectionError, ssl.SSLError):
            time.sleep(0.1)
    assert answer == (200, []), answer

print("connections: ok")
