#!/usr/bin/env python3
"""orvane-server and then PostgreSQL killed with SIGKILL in the middle of pushes, ten times each.
The client resends an unanswered batch with the same operation ids, as the program does; in the
end every acknowledged operation is in the stream, none twice, with seqs 1..n without a gap."""
import http.client
import sys
import threading
import time

from server_fixture import Server, op

program, root = sys.argv[1], sys.argv[2]
PUSH = "/rest/v1/rpc/orvane_sync_push"

with Server(program, root, ["--rest-rate", "100000"]) as srv:
    a = srv.sign_up("a@example.org")
    srv.register_device(a, "dev-a")
    acknowledged, sent = set(), set()
    counter = iter(range(10**9))

    def push(ops):
        """True when the server acknowledged the batch; False when it could not answer."""
        try:
            status, answer = srv.call("POST", PUSH, a.access, body={"p_ops": ops})
        except (OSError, http.client.HTTPException):
            srv.kept = None
            return False
        if status != 200:
            assert status == 503, (status, answer)
            return False
        assert answer["ok"] is True, answer
        acknowledged.update(o["op_id"] for o in ops)
        return True

    for round, victim in enumerate(["server"] * 10 + ["database"] * 10):
        kill = srv.kill_server if victim == "server" else srv.kill_database
        # The pause only places the kill among the pushes; nothing here depends on its length.
        killer = threading.Timer(0.01 + 0.005 * (round % 10), kill)
        killer.start()
        unanswered = None
        while unanswered is None:
            batch = [op(f"r{round}-{next(counter)}") for _ in range(50)]
            sent.update(o["op_id"] for o in batch)
            if not push(batch):
                unanswered = batch
        killer.join()
        srv.start()
        for _ in range(50):
            if push(unanswered):
                break
            time.sleep(0.05)
        else:
            raise AssertionError(f"round {round}: the server never came back")

    rows, cursor = [], 0
    while True:
        status, page = srv.call("POST", "/rest/v1/rpc/orvane_sync_pull", a.access,
                                body={"p_after": cursor, "p_limit": 2000})
        assert status == 200, (status, page)
        if not page:
            break
        rows += page
        cursor = page[-1]["seq"]
    ids = [r["op_id"] for r in rows]
    assert [r["seq"] for r in rows] == list(range(1, len(rows) + 1)), "seqs have a gap"
    assert len(ids) == len(set(ids)), "an operation is stored twice"
    assert acknowledged <= set(ids), f"{len(acknowledged - set(ids))} acknowledged operations are missing"
    assert set(ids) <= sent

    # PostgreSQL restarted between requests: the pool's idle connections to the old one are left
    # out before use, so no request fails for them, whichever route it takes.
    def pull(conn=None):
        return srv.call("POST", "/rest/v1/rpc/orvane_sync_pull", a.access, body={"p_after": 0, "p_limit": 1},
                        conn=conn)[0]

    together = [srv.connection() for _ in range(8)]
    holders = [threading.Thread(target=pull, args=(c,)) for c in together]
    for t in holders:
        t.start()
    for t in holders:
        t.join()
    srv.kill_database()
    srv.start()
    srv.kept = None
    answered = [pull() for _ in range(10)] + [srv.call("GET", "/auth/v1/user", a.access)[0] for _ in range(10)]
    assert answered == [200] * 20, answered

print(f"crash: ok ({len(acknowledged)} acknowledged, {len(rows)} stored)")
