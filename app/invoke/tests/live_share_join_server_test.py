#!/usr/bin/env python3
"""A share joined by link is followed on the realtime channel at once, through orvane-invoke
against a running orvane-server: while the member's first sync turn after joining is held up at
the server, the owner's page activity on the list already reaches the member's page, so the
channel took up the stream with the join and not only once that turn ended."""
import os
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True
from invoke_session import Invoke  # noqa: E402
from server_suite import Server  # noqa: E402
from sync_computers import PASSWORD, computer, from_link, settled, share_invite, signed_in, within  # noqa: E402

invoke, server, root = sys.argv[1:4]
OWNER, MEMBER = "ada@example.org", "grace@example.org"
PSQL = "/usr/lib/postgresql/15/bin/psql"


def log_lines(path, words):
    return sum(words in line for line in open(path)) if os.path.exists(path) else 0


with tempfile.TemporaryDirectory() as home, Server(server, root) as srv:
    owner = srv.sign_up(OWNER, PASSWORD)
    srv.sign_up(MEMBER, PASSWORD)
    # Out of sight, neither computer runs a turn of its own for minutes.
    first = Invoke(invoke, dict(computer(home, "owner", srv), ORVANE_INVOKE_WINDOW_FOCUS="0"))
    signed_in(first, OWNER)
    LIST = first.ok("save_list", {"name": "Groceries"})["id"]
    invite = share_invite(first, "list", LIST, "collaborator")
    first.ok("save_list", {"id": LIST, "name": "Groceries to share"})
    assert settled(first)["pending"] == 0

    log = os.path.join(home, "member.log")
    guest = Invoke(invoke, dict(computer(home, "member", srv), ORVANE_INVOKE_WINDOW_FOCUS="0",
                                ORVANE_INVOKE_LOG=log))
    signed_in(guest, MEMBER)
    assert within(60, lambda: log_lines(log, "live: connected")), open(log).read()[-2000:]

    # Every request that reads or writes the account's own operations waits at the server while
    # the administrator holds their table: the member's next turn cannot end before it is let go
    # (or the server's statement time-out gives it up).
    holder = subprocess.Popen(
        [PSQL, "-X", "-q", "-h", os.path.join(srv.data, "run"), "-U", "orvane_admin", "-d", "orvane", "-c",
         "BEGIN; LOCK TABLE orvane_sync_ops IN ACCESS EXCLUSIVE MODE; SELECT pg_sleep(300); COMMIT;"],
        env={**os.environ, "PGPASSFILE": os.path.join(srv.data, "secrets", "pgpass")},
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        held = "SELECT count(*) FROM pg_locks l JOIN pg_class c ON c.oid = l.relation " \
               "WHERE c.relname = 'orvane_sync_ops' AND l.mode = 'AccessExclusiveLock' AND l.granted"
        assert within(30, lambda: srv.admin(held) == ["1"]), srv.admin(held)
        failed_turns = log_lines(log, "sync cycle failed")
        joined = guest.ok("share_accept", dict(from_link(invite), displayName="Grace"))
        assert joined["role"] == "collaborator", joined

        def heard():
            assert first.ok("live_activity", {"listId": LIST, "kind": "editing"}) is None
            guest.ok("get_tasks_since", {"since": 0})  # its answer comes after every event sent before it
            return [p for name, p in guest.events if name == "live-activity"]
        got = within(60, heard)
        assert got and got[0]["user_id"] == owner.user_id and got[0]["activity"] == "editing", got
        # Heard while the turn the join asked for was still held at the server.
        assert log_lines(log, "sync cycle failed") == failed_turns, open(log).read()[-3000:]
        assert holder.poll() is None
    finally:
        # Its session sleeps on past the client's end: the lock goes with the session.
        srv.admin("SELECT pg_terminate_backend(l.pid) FROM pg_locks l JOIN pg_class c ON c.oid = l.relation "
                  "WHERE c.relname = 'orvane_sync_ops' AND l.mode = 'AccessExclusiveLock' AND l.granted")
        holder.terminate()
        holder.wait()
    status = settled(guest)
    assert (status["state"], status["error"]) == ("syncing", None), status
    first.close()
    guest.close()
print("ok")
