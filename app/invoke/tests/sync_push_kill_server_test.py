#!/usr/bin/env python3
"""A push the server stored whose computer ended before it heard so: the program is killed while its
push waits at a stand-in, the push then reaches the server and its answer is lost. Its operations
left the outbox of no one: the program, started again, sends them again, the server takes them as
repeats (each operation stored once), nothing is refused or parked, and a second computer gets
every task. Through orvane-invoke against a running orvane-server."""
import sys
import tempfile

sys.dont_write_bytecode = True
from fault_proxy import PUSH, FaultProxy  # noqa: E402
from invoke_session import Invoke  # noqa: E402
from server_suite import Server  # noqa: E402
from sync_computers import PASSWORD, admin, computer, link_by_code, sign_in, synced, titles_of, within  # noqa: E402

invoke, server, root = sys.argv[1:4]
EMAIL = "ada@example.org"
TASKS = 300

with tempfile.TemporaryDirectory() as home, Server(server, root) as srv, FaultProxy(srv) as proxy:
    account = srv.sign_up(EMAIL, PASSWORD)

    def stored():
        [n] = admin(srv, f"SELECT count(*) FROM orvane_sync_ops WHERE user_id = '{account.user_id}'")
        return int(n)

    env = computer(home, "first", srv, url=f"https://127.0.0.1:{proxy.port}")
    first = Invoke(invoke, env)
    first.ok("recovery_kit_begin")
    sign_in(first, EMAIL)
    synced(first)
    before = stored()

    # The import's first push waits at the stand-in; the program is killed meanwhile.
    arrived = proxy.hold(PUSH, first_only=True)
    rows = "Title\n" + "".join(f"Imported {i}\n" for i in range(TASKS))
    assert first.ok("import_data", {"sourceType": "csv", "rawContent": rows})["imported_count"] == TASKS
    assert arrived.wait(60), "no push came"
    held = list(proxy.pushed_op_ids)
    first.p.kill()
    first.p.wait()
    # Then the push reaches the server, and its answer goes nowhere.
    proxy.release("lost")
    assert within(60, lambda: stored() > before), stored()

    first = Invoke(invoke, env)
    status = synced(first)
    assert status["parked"] == 0, status
    sent = proxy.pushed_op_ids
    again = [op for op in held[-1:] if sent.count(op) >= 2]
    assert again, "the stored push was not sent again"
    assert stored() == len(set(sent)), (stored(), len(set(sent)), len(sent))

    second = Invoke(invoke, computer(home, "second", srv))
    sign_in(second, EMAIL)
    link_by_code(first, second)
    synced(second)
    assert titles_of(second) == titles_of(first), (len(titles_of(second)), len(titles_of(first)))
    assert sum(t.startswith("Imported ") for t in titles_of(second)) == TASKS
    for run in (first, second):
        run.close()
print("ok")
