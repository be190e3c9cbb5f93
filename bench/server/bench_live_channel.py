#!/usr/bin/env python3
"""The program's realtime channel: from one computer's "changed" to the other computer's sync
engine being woken, over orvane-server (median and worst of 20 rounds).
bench_live_channel.py ORVANE_SERVER REPO FIGURES"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "app", "server", "tests"))
from server_fixture import Server  # noqa: E402

program, root, figures = sys.argv[1], sys.argv[2], sys.argv[3]
with Server(program, root) as srv:
    a = srv.sign_up("bench-live@example.org")
    env = dict(os.environ, ORVANE_BACKEND_URL=f"https://{srv.host}:{srv.port}", ORVANE_BACKEND_ANON_KEY=srv.anon,
               ORVANE_BACKEND_CA=os.path.join(srv.data, "tls", "ca.pem"), ORVANE_TEST_ACCOUNT_TOKEN=a.access,
               ORVANE_TEST_ACCOUNT_USER=a.user_id)
    run = subprocess.run([figures, *sys.argv[4:]], env=env, capture_output=True, text=True, timeout=200)
    sys.stdout.write(run.stdout + run.stderr)
    sys.exit(run.returncode)
