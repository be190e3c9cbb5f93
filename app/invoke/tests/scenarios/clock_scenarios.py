"""One account's two computers whose wall clocks differ: the second runs two hours, then (on an
account of its own) a day ahead of the first, each moved by the clock-shift library the test names in
ORVANE_CLOCK_SHIFT_LIBRARY. Each edit made after hearing of the other computer's is the one both
computers keep, whichever clock stamped it later; edits made apart from each other settle alike on
both; no computer holds a conflict the other does not."""
import datetime
import os

from fleet import by_title, edit, task
from rows import same_rows

HOUR_MS = 3600 * 1000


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


SCENARIOS = {"skewed_clocks": skewed_clocks}
