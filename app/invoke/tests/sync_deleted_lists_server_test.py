#!/usr/bin/env python3
"""An account's life of lists past the server's bound of list keys (here 5): a computer makes a
list with a task, syncs, deletes the list and syncs again, twelve times over. The deleted lists'
keys stay on the server, marked retired by the computer, so each new list still gets its key and
syncs; a second computer signed in afterwards reads every operation, those of the deleted lists'
keys too, and holds what the first holds."""
import sys
import tempfile

sys.dont_write_bytecode = True
from invoke_session import Invoke  # noqa: E402
from server_suite import Server  # noqa: E402
from sync_computers import PASSWORD, computer, count, kit_copy, signed_in, synced, task, titles_of  # noqa: E402

invoke, server, root = sys.argv[1:4]
EMAIL, KEYS, LISTS = "ada@example.org", 5, 12

with tempfile.TemporaryDirectory() as home, Server(server, root, ["--setting", f"list_keys_per_account={KEYS}"]) as srv:
    account = srv.sign_up(EMAIL, PASSWORD)
    first_env, second_env = computer(home, "first", srv), computer(home, "second", srv)
    kit_copy(lambda env: Invoke(invoke, env), first_env, second_env)
    first = Invoke(invoke, first_env)
    signed_in(first, EMAIL)
    made = []
    for n in range(LISTS):
        made.append(first.ok("save_list", {"name": f"Errands {n}"})["id"])
        first.ok("save_task", task(f"Task {n}", made[-1]))
        synced(first)
        assert count(srv, "orvane_sync_list_keys", f"list_id = '{made[-1]}'") == 1, n
        first.ok("delete_list", {"id": made[-1]})
        synced(first)
    assert count(srv, "orvane_sync_list_keys", f"user_id = '{account.user_id}' AND retired") == LISTS
    assert count(srv, "orvane_sync_list_keys", f"user_id = '{account.user_id}' AND NOT retired") < KEYS
    kept = first.ok("save_list", {"name": "Kept"})["id"]
    first.ok("save_task", task("Stays", kept))
    synced(first)
    assert count(srv, "orvane_sync_list_keys", f"list_id = '{kept}' AND NOT retired") == 1

    second = Invoke(invoke, second_env)
    signed_in(second, EMAIL)
    synced(second)
    assert titles_of(second) == titles_of(first), (titles_of(first), titles_of(second))
    assert "Stays" in titles_of(second)
    for run in (first, second):
        run.close()
print("ok")
