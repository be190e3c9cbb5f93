#!/usr/bin/env python3
"""What requests hold stays within the server's budgets. 32 bodies of 1 MiB at once, half of them
made of many small values (a tree many times its text), and 24 answers of one account at once
(16 pulls of its pages, which end at their bytes, and 8 reads of its device rows) leave the
server's resident memory within the bodies' and answers' budgets, what the database connections
hold of one page each, and a stated slack. Refused requests are answered 503 or 413, never left
without an answer. A pulled page ends at its bytes before its rows, and the next page goes on
from there, so nothing is skipped."""
import json
import os
import sys
import threading
import time

from server_fixture import FastConnection, Server

program, root = sys.argv[1], sys.argv[2]
# Under AddressSanitizer the memory is the sanitizer's (shadow, red zones, freed blocks held back):
# the server's own budgets are measured in the plain build.
with open(program, "rb") as f:
    if b"__asan_init" in f.read():
        print("memory: not measured under AddressSanitizer")
        sys.exit(77)
MIB = 1024 * 1024
BODIES, BODY_SHARE, ANSWERS, PAGE, POOL = 8 * MIB, 2 * MIB, 16 * MIB, 2 * MIB, 4
# Beyond the budgets: each connection's copy of a page and its text, and what threads, TLS and
# the allocator keep.
SLACK = POOL * 2 * (PAGE + MIB) + 40 * MIB


def resident(pid):
    with open(f"/proc/{pid}/status") as f:
        return next(int(line.split()[1]) * 1024 for line in f if line.startswith("VmRSS:"))


with Server(program, root, ["--setting", f"body_limit_bytes={MIB}", "--setting", f"body_memory_bytes={BODIES}",
                            "--setting", f"body_memory_per_address={BODY_SHARE}",
                            "--setting", f"body_memory_per_group={2 * BODY_SHARE}",
                            "--setting", f"answer_memory_bytes={ANSWERS}",
                            "--setting", f"answer_memory_per_address={ANSWERS // 2}",
                            "--setting", f"answer_memory_per_group={ANSWERS}",
                            "--setting", f"answer_memory_per_account={ANSWERS // 2}",
                            "--setting", f"page_bytes={PAGE}", "--setting", f"pool_size={POOL}"]) as srv:
    a = srv.sign_up("a@example.org")
    srv.register_device(a, "dev-a")
    with open(os.path.join(srv.data, "server.pid")) as f:
        pid = int(f.read())

    def flood(requests):
        """Sends all `requests` (source, method, path, body) at once; their statuses and the most
        the server held above what it held before."""
        before = resident(pid)
        statuses = [None] * len(requests)

        def send(i, source, method, path, body):
            conn = FastConnection(srv.host, srv.port, context=srv.tls, timeout=60, source_address=(source, 0))
            statuses[i] = srv.call(method, path, a.access, raw=body, conn=conn)[0]
            conn.close()

        threads = [threading.Thread(target=send, args=(i, *r)) for i, r in enumerate(requests)]
        for t in threads:
            t.start()
        peak = before
        while any(t.is_alive() for t in threads):
            peak = max(peak, resident(pid))
            time.sleep(0.01)
        return statuses, peak - before

    # Bodies: 32 of 1 MiB from 16 groups, every other one a megabyte of small numbers.
    many = json.dumps({"p_ops": [], "n": [1] * (MIB // 2 - 64)}, separators=(",", ":")).encode()
    plain = json.dumps({"p_ops": [], "text": "x" * (MIB - 64)}).encode()
    statuses, held = flood([(f"127.0.{n // 2 + 1}.1", "POST", "/rest/v1/rpc/orvane_sync_push", many if n % 2 else plain)
                            for n in range(32)])
    assert set(statuses) <= {200, 413, 503} and 200 in statuses, statuses
    assert held <= BODIES + SLACK, f"32 bodies of 1 MiB took {held / MIB:.0f} MiB"

    # Answers: the account's operations come to 8 MiB of ciphertext, four pages.
    seq = 0
    for batch in range(16):
        ops = [{"device_id": "dev-a", "op_id": f"big-{batch}-{i}", "list_id": "global", "epoch": 1,
                "hlc": f"{batch:010d}-{i:04d}-dev-a", "ciphertext": "A" * (MIB // 8 - 512), "sig": "c2ln"}
               for i in range(4)]
        status, answer = srv.call("POST", "/rest/v1/rpc/orvane_sync_push", a.access, body={"p_ops": ops})
        assert status == 200 and answer["ok"], (status, answer)
    pages, after = [], 0
    while True:
        status, page = srv.call("POST", "/rest/v1/rpc/orvane_sync_pull", a.access, body={"p_after": after, "p_limit": 2000})
        assert status == 200, status
        if not page:
            break
        pages.append(len(page))
        after = page[-1]["seq"]
    assert sum(pages) == 64 and len(pages) >= 4 and max(pages) < 500, pages
    pull = json.dumps({"p_after": 0, "p_limit": 2000}).encode()
    statuses, held = flood([(f"127.0.{20 + n}.1", "POST", "/rest/v1/rpc/orvane_sync_pull", pull) for n in range(16)] +
                           [(f"127.0.{40 + n}.1", "GET", "/rest/v1/orvane_sync_devices?select=*", None)
                            for n in range(8)])
    assert set(statuses) <= {200, 503} and 200 in statuses, statuses
    assert held <= ANSWERS + SLACK, f"24 answers took {held / MIB:.0f} MiB"

print("memory: ok")
