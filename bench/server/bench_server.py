#!/usr/bin/env python3
"""orvane-server's throughput on this machine: 50 clients, each its own account and process,
push 200-operation batches at once, then pull their streams in 2,000-row pages. Prints the
operations per second and the p50 and p99 of one request. PostgreSQL runs with fsync on.
A page's time runs from its request to the last byte of its answer, which is what the server
delivers; the client then parses the page (the next page's cursor is in it) outside that span,
and that time is printed apart: here 50 Python processes parse on the same CPUs as the server.

Then one client pushes into a fresh account and into one that already holds a million
operations (ORVANE_BENCH_HELD_OPS sets another number), and the same rows are inserted by
PostgreSQL itself in statements of the same size: the push rates side by side and their ratio
to the database's own.

    bench_server.py ORVANE_SERVER_BINARY SOURCE_ROOT [clients] [pushes per client]"""
import json
import multiprocessing
import os
import re
import statistics
import sys
import time

sys.path.insert(0, os.path.join(sys.argv[2], "app", "server", "tests"))
from server_fixture import Server, op  # noqa: E402

program, root = sys.argv[1], sys.argv[2]
CLIENTS = int(sys.argv[3]) if len(sys.argv) > 3 else 50
PUSHES = int(sys.argv[4]) if len(sys.argv) > 4 else 20
BATCH, PAGE, PULL_PASSES = 200, 2000, 3


def client(srv, account, n, start, results):
    srv.kept = None
    push_ms, pull_ms, parse_ms = [], [], []
    srv.register_device(account, f"dev-{n}")
    start.wait()
    t0 = time.perf_counter()
    for p in range(PUSHES):
        ops = [op(f"{n}-{p}-{i}", f"dev-{n}") for i in range(BATCH)]
        t = time.perf_counter()
        status, answer = srv.call("POST", "/rest/v1/rpc/orvane_sync_push", account.access, body={"p_ops": ops})
        push_ms.append((time.perf_counter() - t) * 1000)
        assert status == 200 and answer["ok"], (status, answer)
    push_wall = time.perf_counter() - t0
    start.wait()
    t0 = time.perf_counter()
    rows = 0
    for _ in range(PULL_PASSES):
        cursor = 0
        while True:
            t = time.perf_counter()
            status, text = srv.call_text("POST", "/rest/v1/rpc/orvane_sync_pull", account.access,
                                         body={"p_after": cursor, "p_limit": PAGE})
            received = time.perf_counter()
            assert status == 200, status
            page = json.loads(text)
            if len(page) == PAGE:
                pull_ms.append((received - t) * 1000)
                parse_ms.append((time.perf_counter() - received) * 1000)
            rows += len(page)
            if len(page) < PAGE:
                break
            cursor = page[-1]["seq"]
    results.put((push_ms, push_wall, pull_ms, time.perf_counter() - t0, rows, parse_ms))


def cpu_seconds(pids):
    total = 0
    for pid in pids:
        try:
            with open(f"/proc/{pid}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
            total += (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")
        except OSError:
            pass
    return total


def cluster_pids(srv):
    with open(os.path.join(srv.data, "pg", "postmaster.pid")) as f:
        postmaster = f.readline().strip()
    found = [int(postmaster)]
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat") as f:
                    if f.read().rsplit(")", 1)[1].split()[1] == postmaster:
                        found.append(int(entry))
            except OSError:
                pass
    return found


def pct(values, p):
    values = sorted(values)
    return values[min(len(values) - 1, int(round(p / 100 * (len(values) - 1))))]


HELD = int(os.environ.get("ORVANE_BENCH_HELD_OPS", "1000000"))
HELD_PUSHES = 50


def admin_script(srv, script):
    """Runs a psql script as the cluster's administrator; its standard output."""
    return srv.psql([], script=script, timeout=3600).stdout


def push_rate(srv, account, tag):
    """Operations a second of HELD_PUSHES pushes of BATCH operations, one after the other."""
    srv.kept = None
    srv.register_device(account, "dev-h")
    t0 = time.perf_counter()
    for p in range(HELD_PUSHES):
        ops = [op(f"{tag}-{p}-{i}", "dev-h") for i in range(BATCH)]
        status, answer = srv.call("POST", "/rest/v1/rpc/orvane_sync_push", account.access, body={"p_ops": ops})
        assert status == 200 and answer["ok"], (status, answer)
    return HELD_PUSHES * BATCH / (time.perf_counter() - t0)


def held_stream(srv):
    fresh, held, raw = (srv.sign_up(f"{n}@example.org") for n in ("fresh", "held", "raw"))
    t0 = time.perf_counter()
    admin_script(srv, f"""
INSERT INTO orvane_sync_ops (user_id, seq, device_id, op_id, list_id, epoch, hlc, ciphertext, sig, page_item)
SELECT '{held.user_id}', n, 'dev-h', 'held-' || n, 'global', 1, '0000000001-0000-dev-h', 'c2VhbGVk', 'c2ln', '{{}}'
FROM generate_series(1, {HELD}) AS n;
INSERT INTO orvane_sync_counters (user_id, last_seq) VALUES ('{held.user_id}', {HELD})
ON CONFLICT (user_id) DO UPDATE SET last_seq = EXCLUDED.last_seq;
ANALYZE orvane_sync_ops;
""")
    filled = time.perf_counter() - t0
    fresh_rate, held_rate = push_rate(srv, fresh, "f"), push_rate(srv, held, "h")
    # The same rows straight into the table, one statement and commit for each batch, into an
    # account of each kind: what PostgreSQL alone takes for them, its index growth included.
    item = json.dumps(op("x" * 12, "dev-h") | {"seq": 1, "created_at": "2026-12-31T10:00:00.000000+00:00"})

    def insert_rate(account, first_seq):
        statements = "\\timing on\n" + "".join(
            f"INSERT INTO orvane_sync_ops (user_id, seq, device_id, op_id, list_id, epoch, hlc, ciphertext, sig,"
            f" page_item) SELECT '{account.user_id}', {first_seq + p * BATCH} + n, 'dev-h', 'r-{p}-' || n, 'global', 1,"
            f" '0000000001-0000-dev-h', 'c2VhbGVk', 'c2ln', '{item}' FROM generate_series(1, {BATCH}) AS n;\n"
            for p in range(HELD_PUSHES))
        took_ms = sum(float(m) for m in re.findall(r"^Time: ([0-9.]+) ms", admin_script(srv, statements), re.M))
        return HELD_PUSHES * BATCH / (took_ms / 1000)

    raw_fresh, raw_held = insert_rate(raw, 0), insert_rate(held, 2 * HELD + 1)
    return (f"push into one account, {HELD_PUSHES} pushes of {BATCH} one after the other: fresh account "
            f"{fresh_rate:,.0f} operations/s, account holding {HELD:,} operations {held_rate:,.0f} operations/s "
            f"(fresh / held {fresh_rate / held_rate:.2f}); PostgreSQL's own insert of the same rows, {BATCH} a "
            f"statement: {raw_fresh:,.0f} rows/s fresh, {raw_held:,.0f} rows/s held (push / insert: fresh "
            f"{fresh_rate / raw_fresh:.2f}, held {held_rate / raw_held:.2f}); filling the held account took "
            f"{filled:.0f} s")


def main():
    # Every client's account signs up from this machine's one network.
    # Every client comes from this one address, which the bodies' shares would otherwise hold to
    # a few pushes at once.
    with Server(program, root, ["--auth-rate", "100000", "--rest-rate", "100000",
                                "--setting", "sign_ups_per_network=100000",
                                "--setting", f"body_memory_bytes={256 << 20}",
                                "--setting", f"body_memory_per_address={192 << 20}",
                                "--setting", f"body_memory_per_group={192 << 20}"]) as srv:
        # The bench wants the durable setting the throwaway test clusters turn off.
        srv.exec_admin("ALTER SYSTEM SET fsync = on")
        accounts = [srv.sign_up(f"bench{n}@example.org") for n in range(CLIENTS)]
        # The clients and this process: it reads the CPU times where the push phase ends.
        start = multiprocessing.Barrier(CLIENTS + 1)
        results = multiprocessing.Queue()
        procs = [multiprocessing.Process(target=client, args=(srv, accounts[n], n, start, results))
                 for n in range(CLIENTS)]
        with open(os.path.join(srv.data, "server.pid")) as f:
            server_pid = int(f.read())
        # Backends end with their connections, so the cluster's time is read while they live.
        cpu = [(cpu_seconds([server_pid]), cpu_seconds(cluster_pids(srv)))]
        for p in procs:
            p.start()
        start.wait()
        start.wait()
        cpu.append((cpu_seconds([server_pid]), cpu_seconds(cluster_pids(srv))))
        got = [results.get() for _ in procs]
        cpu.append((cpu_seconds([server_pid]), cpu_seconds(cluster_pids(srv))))
        for p in procs:
            p.join()
        # One client alone: the page time without the others queueing for the pool.
        srv.kept = None
        alone_ms, alone_parse_ms = [], []
        for _ in range(30):
            t = time.perf_counter()
            status, text = srv.call_text("POST", "/rest/v1/rpc/orvane_sync_pull", accounts[0].access,
                                         body={"p_after": 0, "p_limit": PAGE})
            received = time.perf_counter()
            page = json.loads(text)
            alone_ms.append((received - t) * 1000)
            alone_parse_ms.append((time.perf_counter() - received) * 1000)
            assert status == 200 and len(page) == PAGE
        held_line = held_stream(srv)
    push_ms = [x for g in got for x in g[0]]
    pull_ms = [x for g in got for x in g[2]]
    parse_ms = [x for g in got for x in g[5]]
    # What a page cost the client in all, parsing included, as this bench used to time it.
    whole_ms = [x + y for g in got for x, y in zip(g[2], g[5])]
    push_wall = max(g[1] for g in got)
    pull_wall = max(g[3] for g in got)
    pushed = CLIENTS * PUSHES * BATCH
    rows = sum(g[4] for g in got)
    print(f"machine: {os.cpu_count()} CPUs; {CLIENTS} clients, {PUSHES} pushes of {BATCH} operations each")
    print(f"push: {pushed / push_wall:,.0f} operations/s; one {BATCH}-operation push p50 {pct(push_ms, 50):.1f} ms, "
          f"p99 {pct(push_ms, 99):.1f} ms")
    print(f"pull: {rows / pull_wall:,.0f} rows/s; one {PAGE}-row page, request to last byte, p50 "
          f"{pct(pull_ms, 50):.1f} ms, p99 {pct(pull_ms, 99):.1f} ms ({len(pull_ms)} full pages; "
          f"the client's JSON parsing after it not counted)")
    print(f"pull, the client's JSON parsing of a page: p50 {pct(parse_ms, 50):.1f} ms, p99 {pct(parse_ms, 99):.1f} ms; "
          f"request to parsed page p50 {pct(whole_ms, 50):.1f} ms, p99 {pct(whole_ms, 99):.1f} ms")
    print(f"CPU, push phase: orvane-server {cpu[1][0] - cpu[0][0]:.1f} s, PostgreSQL {cpu[1][1] - cpu[0][1]:.1f} s "
          f"(wall {push_wall:.1f} s); pull phase: orvane-server {cpu[2][0] - cpu[1][0]:.1f} s, "
          f"PostgreSQL {cpu[2][1] - cpu[1][1]:.1f} s (wall {pull_wall:.1f} s)")
    alone_whole = [x + y for x, y in zip(alone_ms, alone_parse_ms)]
    print(f"pull alone: one {PAGE}-row page, request to last byte, p50 {pct(alone_ms, 50):.1f} ms, "
          f"p99 {pct(alone_ms, 99):.1f} ms; with the client's JSON parsing p50 {pct(alone_whole, 50):.1f} ms, "
          f"p99 {pct(alone_whole, 99):.1f} ms")
    print(held_line)


if __name__ == "__main__":
    main()
