#!/usr/bin/env python3
"""The realtime channel's figures: 1,000 sockets joined to one stream topic, one broadcast at a
time from one of them reaching the 999 others (p50 and p99 from send to arrival over 20
broadcasts); and the server's resident memory per idle socket with 10,000 sockets open.
bench_live.py ORVANE_SERVER REPO LIVE_LOAD"""
import os
import select
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "app", "server", "tests"))
from server_fixture import Server  # noqa: E402

program, root, load = sys.argv[1], sys.argv[2], sys.argv[3]


def rss_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        fields = dict(line.split(":", 1) for line in f)
    if "VmRSS" not in fields:
        with open(os.path.join(srv.data, "server.log")) as f:
            raise SystemExit("the server stopped: " + fields.get("State", "?") + "\n" + f.read()[-2000:])
    return int(fields["VmRSS"].split()[0]), int(fields["Threads"])


# Every socket here comes from one address, far past what one address may hold by default.
with Server(program, root, ["--auth-rate", "100000", "--rest-rate", "100000", "--setting", "live_sockets=30000",
                            "--setting", "live_sockets_per_address=30000", "--setting", "live_sockets_per_group=30000",
                            "--setting", "live_sockets_reserved=0", "--setting", "live_join_seconds=120"]) as srv:
    ca = os.path.join(srv.data, "tls", "ca.pem")
    target = f"/realtime/v1/websocket?apikey={srv.anon}&vsn=1.0.0"
    a = srv.sign_up("bench@example.org")
    status, stream = srv.call("POST", "/rest/v1/rpc/orvane_stream_create", a.access, body={"p_kind": "list", "p_group": None})
    out = subprocess.run([load, "127.0.0.1", str(srv.port), ca, target, a.access, "orvane-stream:" + stream, "1000", "20"],
                         stdin=subprocess.PIPE, capture_output=True, text=True, timeout=300).stdout.split()
    p50, p99, worst = out[1], out[2], out[3]
    print(f"broadcast to 999 sockets on one topic: p50 {p50} ms, p99 {p99} ms, max {worst} ms "
          f"({out[5]} deliveries, {out[7]} failed)")

    with open(os.path.join(srv.data, "server.pid")) as f:
        pid = int(f.read())
    time.sleep(1)
    before, threads_before = rss_kib(pid)
    sockets = 10000
    idle = subprocess.Popen([load, "127.0.0.1", str(srv.port), ca, target, a.access, "orvane-user:" + a.user_id,
                             str(sockets), "0"], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
    ready, _, _ = select.select([idle.stdout], [], [], 300)
    line = idle.stdout.readline().split() if ready else []
    time.sleep(2)
    after, threads_after = rss_kib(pid)
    idle.stdin.close()
    idle.wait(timeout=60)
    if len(line) != 3 or line[0] != "ready":
        print("idle sockets: the load did not get ready")
    else:
        print(f"{line[1]} idle sockets ({line[2]} failed): server resident memory {before / 1024:.1f} -> "
              f"{after / 1024:.1f} MiB, {(after - before) / sockets:.1f} KiB a socket; "
              f"threads {threads_before} -> {threads_after}")
