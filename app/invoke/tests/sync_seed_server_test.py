#!/usr/bin/env python3
"""Turning sync on with more items than the server takes in one push, through orvane-invoke against
a running orvane-server, one case per run:
- first: 5,000 tasks imported with sync off, then sync switched on: everything reaches the server
  and a second computer that links receives it all, row for row;
- link: a computer holding 1,200 tasks of its own links to an account that already syncs: its tasks
  reach the first computer and both end with the same rows;
- share: a list of 2,000 tasks shared by a link: the whole list reaches the member;
- import: 1,500 tasks imported with sync on, some edited while their operations go out: the push
  reads each batch while the one before is on its way, and the server ends with every operation
  once, a second computer with the same rows."""
import csv
import io
import sys
import tempfile

sys.dont_write_bytecode = True
from invoke_session import Invoke  # noqa: E402
from server_suite import Server  # noqa: E402
from sync_computers import (PASSWORD, admin, computer, count, from_link, link_by_code, live_tasks,  # noqa: E402
                            share_invite, sign_in, synced, task, turns_until)

invoke, server, root, case = sys.argv[1:5]
OWNER, MEMBER = "ada@example.org", "grace@example.org"
# Kept by each computer alone, or changed by every write on each.
LOCAL = {"updated_at", "version", "order_key", "device_id"}


def import_tasks(run, prefix, n, lists):
    """n tasks through the CSV import, spread over the named lists, some with a tag or done."""
    out = io.StringIO()
    w = csv.writer(out)
    w.writerow(["Title", "Notes", "List", "Tags", "Status"])
    for i in range(n):
        w.writerow([f"{prefix} {i}", f"note {i}" if i % 3 == 0 else "", lists[i % len(lists)],
                    "home" if i % 7 == 0 else "", "done" if i % 11 == 0 else ""])
    done = run.ok("import_data", {"sourceType": "csv", "rawContent": out.getvalue()})
    assert done["batch_id"], done


def tasks_of(run):
    return {t["id"]: t for t in live_tasks(run)}


def rows_of(run, keep=None):
    """Every live task as the computers must agree on it: all fields but the local ones, or only `keep`."""
    return {i: {k: v for k, v in t.items() if (k in keep if keep else k not in LOCAL)} for i, t in tasks_of(run).items()}


def others_of(run):
    """The lists and tags, by id, as the computers must agree on them."""
    state = run.ok("get_bootstrap_state")
    lists = {l["id"]: (l["name"], l["color_hex"], l["icon_slug"], l["kind"], l["is_archived"], l["group_id"])
             for l in state["lists"]}
    tags = {t["id"]: t["name"] for t in state["tags"]}
    return lists, tags


def same(got, want):
    assert got == want, [(i, want.get(i), got.get(i)) for i in set(want) | set(got) if want.get(i) != got.get(i)][:3]


with tempfile.TemporaryDirectory() as home, Server(server, root) as srv:
    owner = srv.sign_up(OWNER, PASSWORD)
    first = Invoke(invoke, computer(home, "first", srv))
    if case == "first":
        import_tasks(first, "first", 5000, ["Home", "Work", "Errands"])
        sign_in(first, OWNER)
        synced(first)
        assert count(srv, "orvane_sync_ops", f"user_id = '{owner.user_id}'") >= 5000
        second = Invoke(invoke, computer(home, "second", srv))
        sign_in(second, OWNER)
        link_by_code(first, second)
        synced(second)
        want = rows_of(first)
        assert len(want) == 5000, len(want)
        same(rows_of(second), want)
        assert others_of(second) == others_of(first)
        second.close()
    elif case == "link":
        for i in range(10):
            first.ok("save_task", task(f"first {i}"))
        sign_in(first, OWNER)
        synced(first)
        second = Invoke(invoke, computer(home, "second", srv))
        import_tasks(second, "second", 1200, ["Garden", "Books"])
        sign_in(second, OWNER)
        link_by_code(first, second)
        synced(second)
        synced(first)
        want = rows_of(second)
        assert len(want) == 1210, len(want)
        same(rows_of(first), want)
        assert others_of(first) == others_of(second)
        assert len(others_of(first)[0]) == 3 and len(others_of(first)[1]) == 1, others_of(first)
        second.close()
    elif case == "import":
        sign_in(first, OWNER, sync=False)
        first.ok("sync_set_enabled", {"enabled": True})
        synced(first)
        import_tasks(first, "imported", 1500, ["Home", "Work"])
        queued = first.ok("sync_status")["pending"]
        assert queued > 40000, queued
        # Edits of tasks whose operations are on their way or next in line, one clock each.
        for t in sorted(tasks_of(first).values(), key=lambda t: t["title"])[:40]:
            first.ok("save_task", {"payload": {k: t[k] for k in ("id", "horizon", "list_id", "is_pinned",
                                                                 "is_urgent_alarm")} |
                                   {"title": t["title"] + " edited", "description": "changed",
                                    "tag_names": t.get("tag_names", [])}})
        synced(first)
        ops = admin(srv, f"SELECT op_id FROM orvane_sync_ops WHERE user_id = '{owner.user_id}'")
        assert len(ops) == len(set(ops)) and len(ops) > queued, (len(ops), len(set(ops)), queued)
        second = Invoke(invoke, computer(home, "second", srv))
        sign_in(second, OWNER, sync=False)
        second.ok("sync_set_enabled", {"enabled": True})
        link_by_code(first, second)
        synced(second)
        want = rows_of(first)
        assert len(want) == 1500 and sum(t["title"].endswith(" edited") for t in want.values()) == 40, len(want)
        same(rows_of(second), want)
        assert others_of(second) == others_of(first)
        second.close()
    else:
        member = srv.sign_up(MEMBER, PASSWORD)
        first.ok("recovery_kit_begin")
        sign_in(first, OWNER)
        synced(first)
        import_tasks(first, "big", 2000, ["Big"])
        [big] = {t["list_id"] for t in tasks_of(first).values()}
        synced(first)
        link = share_invite(first, "list", big, "viewer")
        synced(first)
        [stream] = admin(srv, "SELECT stream_id FROM orvane_streams")
        assert count(srv, "orvane_share_ops", f"stream_id = '{stream}'") > 2000
        guest = Invoke(invoke, computer(home, "member", srv))
        guest.ok("recovery_kit_begin")
        sign_in(guest, MEMBER)
        synced(guest)
        joined = guest.ok("share_accept", {**from_link(link), "displayName": "Grace"})
        assert joined == {"stream_id": stream, "role": "viewer"}, joined
        shared = {"id", "title", "description", "status", "list_id"}
        want = rows_of(first, shared)
        assert turns_until([guest], lambda: len(tasks_of(guest)) >= 2000), len(tasks_of(guest))
        same(rows_of(guest, shared), want)
        guest.close()
    first.close()
print("ok")
