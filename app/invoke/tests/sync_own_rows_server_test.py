#!/usr/bin/env python3
"""What a computer pushed comes back in its next pull with everything else the account wrote; the
database that wrote it holds it already and passes it over unread. A row of this computer's own
device and clock node that the server changed is passed over too, while one of its device under
another node (what an earlier database of this computer wrote, before a backup was put in place) is
read like any other row. Through orvane-invoke against a running orvane-server, the rows forged on
the server."""
import sys
import tempfile

sys.dont_write_bytecode = True
from invoke_session import Invoke  # noqa: E402
from server_suite import Server  # noqa: E402
from sync_computers import PASSWORD, admin, computer, sign_in, synced, task, titles_of  # noqa: E402

invoke, server, root = sys.argv[1:4]
EMAIL = "ada@example.org"


def forge_after_last(srv, user_id, op_id, node=None):
    """A copy of the account's last row after it, with a ciphertext no one can read; under another
    clock node when one is given. The server's numbering moves on past it."""
    hlc = "o.hlc" if node is None else f"regexp_replace(o.hlc, '[^:]*$', '{node}')"
    admin(srv, f"""WITH o AS (SELECT * FROM orvane_sync_ops WHERE user_id = '{user_id}' ORDER BY seq DESC LIMIT 1),
                   f AS (SELECT o.user_id, o.seq + 1 AS seq, o.device_id, '{op_id}' AS op_id, o.list_id, o.epoch,
                                {hlc} AS hlc, 'not base64!' AS ciphertext, o.sig, o.created_at FROM o)
                   INSERT INTO orvane_sync_ops (user_id, seq, device_id, op_id, list_id, epoch, hlc, ciphertext, sig,
                                                created_at, page_item)
                   SELECT f.user_id, f.seq, f.device_id, f.op_id, f.list_id, f.epoch, f.hlc, f.ciphertext, f.sig,
                          f.created_at,
                          json_build_object('hlc', f.hlc, 'seq', f.seq, 'sig', f.sig, 'epoch', f.epoch,
                                            'op_id', f.op_id, 'list_id', f.list_id, 'device_id', f.device_id,
                                            'ciphertext', f.ciphertext, 'created_at', f.created_at)::text
                   FROM f RETURNING seq""")
    admin(srv, f"UPDATE orvane_sync_counters SET last_seq = last_seq + 1 WHERE user_id = '{user_id}' RETURNING last_seq")


with tempfile.TemporaryDirectory() as home, Server(server, root) as srv:
    account = srv.sign_up(EMAIL, PASSWORD)
    run = Invoke(invoke, computer(home, "data", srv))
    sign_in(run, EMAIL)
    for n in range(3):
        run.ok("save_task", task(f"Written here {n}"))
    status = synced(run)
    assert status["skipped"] == 0, status

    # Its own row, changed on the server: passed over with the rest of what this database wrote.
    forge_after_last(srv, account.user_id, "forged-own-row")
    run.ok("save_task", task("Written after the forgery"))
    status = synced(run)
    assert status["skipped"] == 0, status

    # Its device under another node is not this database's writing: read, and this one unreadable.
    forge_after_last(srv, account.user_id, "forged-earlier-node", node="0123456789abcdef0123456789abcdef")
    run.ok("save_task", task("Written after the second forgery"))
    status = synced(run)
    assert status["skipped"] == 1, status
    assert titles_of(run) == sorted([f"Written here {n}" for n in range(3)]
                                    + ["Written after the forgery", "Written after the second forgery"])
    run.close()
print("ok")
