#!/usr/bin/env python3
"""A server ends a pull page at its bytes as well as its rows: with pages of 1 MiB, tasks whose
notes fill a page in fewer than 500 operations still all reach a second computer in one turn, and
a shared list of such tasks all reaches its member in one turn, through orvane-invoke against a
running orvane-server."""
import csv
import io
import sys
import tempfile

sys.dont_write_bytecode = True
from invoke_session import Invoke  # noqa: E402
from server_suite import Server  # noqa: E402
from sync_computers import (PASSWORD, admin, computer, from_link, link_by_code, live_tasks, share_invite,  # noqa: E402
                            sign_in, synced, turn)

invoke, server, root = sys.argv[1:4]
OWNER, MEMBER = "ada@example.org", "grace@example.org"
TASKS = 600
PAGE = 1024 * 1024

with tempfile.TemporaryDirectory() as home, Server(server, root, ["--setting", f"page_bytes={PAGE}"]) as srv:
    def import_long_notes(run, prefix, list_name=""):
        out = io.StringIO()
        w = csv.writer(out)
        w.writerow(["Title", "Notes", "List"])
        for i in range(TASKS):
            w.writerow([f"{prefix} {i}", f"{i} " + "words of a long note " * 150, list_name])
        assert run.ok("import_data", {"sourceType": "csv", "rawContent": out.getvalue()})["batch_id"]

    owner = srv.sign_up(OWNER, PASSWORD)
    srv.sign_up(MEMBER, PASSWORD)
    first = Invoke(invoke, computer(home, "first", srv))
    first.ok("recovery_kit_begin")
    import_long_notes(first, "task")
    sign_in(first, OWNER)
    synced(first)
    # The first page ends at its bytes, short of the rows that read as more to follow.
    [rows] = admin(srv, f"""SELECT count(*) FROM (SELECT sum(octet_length(ciphertext)) OVER (ORDER BY seq)
                            - octet_length(ciphertext) AS before FROM orvane_sync_ops
                            WHERE user_id = '{owner.user_id}' ORDER BY seq LIMIT 2000) p WHERE before < {PAGE}""")
    [pages] = admin(srv, f"SELECT sum(octet_length(ciphertext)) / {PAGE} FROM orvane_sync_ops "
                         f"WHERE user_id = '{owner.user_id}'")
    assert int(rows) < 500 and int(pages) >= 4, (rows, pages)

    second = Invoke(invoke, computer(home, "second", srv))
    sign_in(second, OWNER)
    link_by_code(first, second)
    turn(second)
    want = sorted((t["title"], t["description"]) for t in live_tasks(first))
    assert len(want) == TASKS, len(want)
    got = sorted((t["title"], t["description"]) for t in live_tasks(second))
    assert got == want, (len(got), len(want))
    second.close()

    # A shared list of such tasks: its stream's pages end at their bytes as well.
    import_long_notes(first, "shared", "Big")
    synced(first)
    [big] = {t["list_id"] for t in live_tasks(first) if t["title"].startswith("shared ")}
    link = share_invite(first, "list", big, "viewer")
    synced(first)
    [stream] = admin(srv, "SELECT stream_id FROM orvane_streams")
    [rows] = admin(srv, f"""SELECT count(*) FROM (SELECT sum(octet_length(ciphertext)) OVER (ORDER BY seq)
                            - octet_length(ciphertext) AS before FROM orvane_share_ops
                            WHERE stream_id = '{stream}' ORDER BY seq LIMIT 500) p WHERE before < {PAGE}""")
    assert int(rows) < 500, rows
    guest = Invoke(invoke, computer(home, "member", srv))
    guest.ok("recovery_kit_begin")
    sign_in(guest, MEMBER)
    synced(guest)
    assert guest.ok("share_accept", {**from_link(link), "displayName": "Grace"})["stream_id"] == stream
    turn(guest)
    want = sorted((t["title"], t["description"]) for t in live_tasks(first) if t["list_id"] == big)
    got = sorted((t["title"], t["description"]) for t in live_tasks(guest) if t["title"].startswith("shared "))
    assert len(want) == TASKS and got == want, (len(got), len(want))
    guest.close()
    first.close()

print("sync pages: ok")
