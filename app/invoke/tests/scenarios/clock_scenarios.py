"""Computers whose wall clocks differ, each moved by the clock-shift library the test names in
ORVANE_CLOCK_SHIFT_LIBRARY. One account's two computers, the second two hours, then (on an account of
its own) a day ahead of the first: each edit made after hearing of the other computer's is the one both
computers keep, whichever clock stamped it later; edits made apart from each other settle alike on
both; no computer holds a conflict the other does not. Three computers, or three people sharing a
list, whose clocks run apart by minutes or by hours: edits made apart settle alike on every one.
Linking by code while the new computer's clock, or the approving one's, runs well ahead."""
import datetime
import os

from fleet import by_title, edit, task
from rows import same_rows, same_shared
from sync_computers import live_tasks, share_invite, titles_of

MINUTE_MS = 60 * 1000
HOUR_MS = 60 * MINUTE_MS


def shifted(ahead_ms):
    """The environment that moves a computer's wall clock `ahead_ms` ahead."""
    library = os.environ["ORVANE_CLOCK_SHIFT_LIBRARY"]
    preload = " ".join(p for p in (os.environ.get("LD_PRELOAD"), library) if p)
    # A sanitizer's own run-time asks to come first; this library allocates nothing.
    asan = ":".join(p for p in (os.environ.get("ASAN_OPTIONS"), "verify_asan_link_order=0") if p)
    return {"LD_PRELOAD": preload, "CLOCK_SHIFT_MS": str(ahead_ms), "ASAN_OPTIONS": asan}


def open_conflicts(run):
    return sorted((c["task_id"], c["title"]) for c in run.ok("conflicts_list"))


def fields(run, title, *names):
    found = by_title(run, title)
    return tuple(found[n] for n in names)


def one_skew(f, ahead_ms):
    label = f"{ahead_ms // HOUR_MS}h"
    right, fast = f"right-{label}", f"ahead-{label}"
    email = f"ada-{label}@example.org"
    f.sign_up(email)
    kit = f.add(right, email)
    f.sign_in(right)
    f.turn(right)
    f.add(fast, email, kit=False, extra_env=shifted(ahead_ms))
    f.sign_in(fast)
    status = f[fast].ok("link_with_recovery_kit", {"code": kit})
    assert (status["state"], status["error"]) == ("syncing", None), status
    both = [right, fast]

    for title in ("Estimate", "Title", "Close", "Apart"):
        f[right].ok("save_task", task(title))
    # The library moves the computer's clock: what it writes down as its time runs ahead.
    made = f[fast].ok("save_task", task("Made ahead"))
    ahead_by = datetime.datetime.fromisoformat(made["created_at"]) - datetime.datetime.now(datetime.timezone.utc)
    assert abs(ahead_by.total_seconds() * 1000 - ahead_ms) < 60000, (made["created_at"], ahead_by)
    f.rounds([right, fast], 1)

    # The computer ahead edits; the other hears of it, then edits the same fields.
    edit(f[fast], by_title(f[fast], "Estimate"), estimated_minutes=30)
    edit(f[fast], by_title(f[fast], "Title"), title="Title, as the computer ahead put it")
    f[fast].ok("toggle_task", {"id": by_title(f[fast], "Close")["id"]})
    f.rounds([fast, right], 1)
    assert fields(f[right], "Estimate", "estimated_minutes") == (30,)
    assert fields(f[right], "Close", "status") == ("completed",)
    edit(f[right], by_title(f[right], "Estimate"), estimated_minutes=40)
    edit(f[right], by_title(f[right], "Title, as the computer ahead put it"), title="Title, put right")
    f[right].ok("toggle_task", {"id": by_title(f[right], "Close")["id"]})
    f.rounds([right, fast, right], 1)
    for name in both:
        assert fields(f[name], "Estimate", "estimated_minutes") == (40,), name
        assert fields(f[name], "Title, put right", "title") == ("Title, put right",), name
        assert fields(f[name], "Close", "status") == ("active",), name
        assert open_conflicts(f[name]) == [], (name, open_conflicts(f[name]))

    # And back: the computer ahead edits again after hearing of those, twice before it sends.
    edit(f[fast], by_title(f[fast], "Estimate"), estimated_minutes=50)
    edit(f[fast], by_title(f[fast], "Estimate"), estimated_minutes=55)
    f.rounds([fast, right], 1)
    for name in both:
        assert fields(f[name], "Estimate", "estimated_minutes") == (55,), name

    # Apart: both retitle before either hears of the other; both end with the same title and
    # the same conflict.
    edit(f[right], by_title(f[right], "Apart"), title="Apart, on the right clock")
    edit(f[fast], by_title(f[fast], "Apart"), title="Apart, on the clock ahead")
    f.rounds([right, fast, right, fast], 1)
    kept = {name: fields(f[name], "Apart, on the clock ahead", "title") for name in both}
    assert len(set(kept.values())) == 1, kept
    conflicts = {name: open_conflicts(f[name]) for name in both}
    assert conflicts[right] == conflicts[fast] and len(conflicts[right]) == 1, conflicts
    same_rows(f, both)


def skewed_clocks(f):
    for ahead_ms in (2 * HOUR_MS, 24 * HOUR_MS):
        one_skew(f, ahead_ms)


def kit_computer(f, name, email, kit, ahead_ms):
    """Another computer of the account, its clock `ahead_ms` ahead, joined by the Recovery Kit code."""
    f.add(name, email, kit=False, extra_env=shifted(ahead_ms))
    f.sign_in(name)
    status = f[name].ok("link_with_recovery_kit", {"code": kit})
    assert (status["state"], status["error"]) == ("syncing", None), (name, status)


PLAN = ("title", "estimated_minutes", "due_date")


def edited_apart(f, first, second, last, found):
    """`first` and `second` each change the estimate, the due date and the title of the task `found`
    finds, before either hears of the other; `first` sends first, then `second`, then `last` hears of
    both, and six rounds more change nothing. Every computer keeps the later stamp as written,
    `second`'s; the fields `second` saved."""
    for name, minutes, due in ((first, 25, "2027-03-01T09:00:00Z"), (second, 45, "2027-04-01T09:00:00Z")):
        edit(f[name], found(f[name]), estimated_minutes=minutes, due_date=due, title=f"Plan, as {name} put it")
    want = tuple(found(f[second])[n] for n in PLAN)
    assert want[1] == 45, want
    everyone = [first, second, last]
    f.rounds(everyone, 6)
    kept = {name: tuple(found(f[name])[n] for n in PLAN) for name in everyone}
    assert all(k == want for k in kept.values()), (want, kept)
    return everyone


def three_apart(f, b_ms, c_ms):
    """One account's three computers, one right, one `b_ms` and one `c_ms` ahead."""
    label = f"{b_ms // MINUTE_MS}m"
    a, b, c = f"right-{label}", f"ahead-{label}", f"further-{label}"
    email = f"ada-three-{label}@example.org"
    f.sign_up(email)
    kit = f.add(a, email)
    f.sign_in(a)
    f.turn(a)
    kit_computer(f, b, email, kit, b_ms)
    kit_computer(f, c, email, kit, c_ms)
    made = f[a].ok("save_task", task("Plan", estimated_minutes=15))
    f.rounds([a, b, c], 1)

    def plan(run):
        [found] = [t for t in live_tasks(run) if t["id"] == made["id"]]
        return found

    same_rows(f, edited_apart(f, b, c, a, plan))


def three_clocks(f):
    for b_ms, c_ms in ((10 * MINUTE_MS, 20 * MINUTE_MS), (2 * HOUR_MS, 24 * HOUR_MS)):
        three_apart(f, b_ms, c_ms)


def shared_clocks(f):
    """A list Ada shares with Grace, whose clock runs ten minutes ahead, and Alan, twenty: each of the
    two edits one task apart from the other, and all three keep the same."""
    ada, grace, alan = "ada", "grace", "alan"
    for name, ahead_ms in ((ada, 0), (grace, 10 * MINUTE_MS), (alan, 20 * MINUTE_MS)):
        email = f"{name}@example.org"
        f.sign_up(email)
        f.add(name, email, extra_env=shifted(ahead_ms) if ahead_ms else None)
        f.sign_in(name)
        f.turn(name)
    trip = f[ada].ok("save_list", {"name": "Trip"})["id"]
    made = f[ada].ok("save_task", task("Plan", trip, estimated_minutes=15))
    invites = {name: share_invite(f[ada], "list", trip, "collaborator", f"{name}@example.org")
               for name in (grace, alan)}
    f.turn(ada)
    for name, invite in invites.items():
        f[name].ok("share_accept", {"inviteId": invite["invite_id"], "secret": None, "displayName": name})
    everyone = [ada, grace, alan]

    def plan(run):
        found = [t for t in live_tasks(run) if t["id"] == made["id"]]
        return found[0] if found else None

    assert f.until(everyone, lambda: all(plan(f[n]) for n in everyone)), [titles_of(f[n]) for n in everyone]
    same_shared(f, edited_apart(f, grace, alan, ada, plan), [trip])


def linked_ahead(f):
    """Linking by the code the new computer shows, with either computer's clock well ahead: the
    server's clock, not theirs, tells how long a request lives."""
    email = "ada-linking@example.org"
    right = "right"
    f.sign_up(email)
    f.add(right, email)
    f.sign_in(right)
    f.turn(right)
    f[right].ok("save_task", task("Before linking"))
    f.turn(right)
    pairs = [(right, "new-ahead-11m", 11 * MINUTE_MS), (right, "new-ahead-2h", 2 * HOUR_MS),
             ("new-ahead-2h", "new-right", 0)]
    for approver, name, ahead_ms in pairs:
        f.add(name, email, kit=False, extra_env=shifted(ahead_ms) if ahead_ms else None)
        f.link(approver, name)
    everyone = [right] + [name for _, name, _ in pairs]
    f.rounds(everyone, 1)
    assert all("Before linking" in titles_of(f[n]) for n in everyone), [titles_of(f[n]) for n in everyone]
    same_rows(f, everyone)


SCENARIOS = {"skewed_clocks": skewed_clocks, "three_clocks": three_clocks, "shared_clocks": shared_clocks,
             "linked_ahead": linked_ahead}
