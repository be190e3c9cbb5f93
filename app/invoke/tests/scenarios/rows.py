"""A computer's rows as its commands give them (tasks with their steps, tags and repeats, lists,
groups, tags, deleted task ids), and the check that every computer of a scenario holds the same
rows field for field and all that its users chose."""

# Kept per computer by design: the local change counter, the local write time and clock, the
# writer's name (this computer's own writes carry a local one) and the vault's local owner.
BOOKS = {"version", "updated_at", "hlc_timestamp", "device_id", "owner_id"}
LOCAL = {"tasks": BOOKS, "lists": BOOKS, "groups": BOOKS, "tags": BOOKS}


def rows_of(run):
    since = run.ok("get_tasks_since", {"since": 0})
    boot = run.ok("get_bootstrap_state")
    return {"tasks": {t["id"]: t for t in since["tasks"]},
            "lists": {l["id"]: l for l in since["lists"]},
            "groups": {g["id"]: g for g in since["list_groups"]},
            "tags": {t["id"]: t for t in boot["tags"]},
            "deleted": sorted(since["deleted"])}


def differences(a, b, kinds=("tasks", "lists", "groups", "tags"), only=None):
    """Every row or field in which two dumps differ, as readable lines; `only` keeps the rows it accepts."""
    out = []
    for kind in kinds:
        left, right = a[kind], b[kind]
        if only:
            left = {k: v for k, v in left.items() if only(kind, v)}
            right = {k: v for k, v in right.items() if only(kind, v)}
        for key in sorted(left.keys() ^ right.keys()):
            row = left.get(key) or right.get(key)
            out.append(f"{kind} {key} ({row.get('title') or row.get('name')!r}) only on "
                       f"{'the first' if key in left else 'the second'}")
        for key in sorted(left.keys() & right.keys()):
            for field in sorted((left[key].keys() | right[key].keys()) - LOCAL.get(kind, set())):
                if left[key].get(field) != right[key].get(field):
                    out.append(f"{kind} {key} ({left[key].get('title') or left[key].get('name')!r}) {field}: "
                               f"{left[key].get(field)!r} != {right[key].get(field)!r}")
    return out


def same_rows(fleet, names, only=None, kinds=("tasks", "lists", "groups", "tags")):
    """Asserts that the named computers hold the same rows; the first one's dump."""
    dumps = {name: rows_of(fleet[name]) for name in names}
    first = names[0]
    for name in names[1:]:
        found = differences(dumps[first], dumps[name], kinds, only)
        assert not found, f"{first} and {name} differ:\n" + "\n".join(found[:40])
    return dumps[first]


def holds(dump, wanted=(), gone=()):
    """Asserts that every wanted task is live with the fields given (a title and a dict each) and that
    no task of the gone titles is; names every miss at once."""
    live = [t for t in dump["tasks"].values() if not t.get("is_deleted")]
    misses = []
    for title, fields in wanted:
        found = [t for t in live if t["title"] == title]
        if len(found) != 1:
            misses.append(f"{title!r}: {len(found)} live tasks")
            continue
        for field, value in fields.items():
            have = found[0][field]
            if field == "subtasks":
                have = [(s["title"], s["is_completed"]) for s in sorted(have, key=lambda s: s["order_index"])]
            if field == "tag_names":
                have = sorted(have)
            if have != value:
                misses.append(f"{title!r} {field}: {have!r}, not {value!r}")
    misses += [f"{t['title']!r} is still there" for t in live if t["title"] in set(gone)]
    assert not misses, "\n".join(misses)

# What a share carries of a task: every computer in a share holds the same of these, while the day,
# the pin and the like stay each person's own.
SHARED = ("id", "list_id", "title", "description", "status", "due_date", "due_local", "time_zone",
          "estimated_minutes", "emotional_weight", "recurrence_rule", "recurrence_metadata", "series_mark",
          "order_key", "assigned_to", "completed_by", "created_at", "completed_at", "let_go_at", "archived_at",
          "is_deleted", "subtasks")


def shared_rows(run, list_ids):
    """The tasks of the lists that go on a share, by their shared columns, by id."""
    return {t["id"]: {k: t.get(k) for k in SHARED} for t in run.ok("get_tasks_since", {"since": 0})["tasks"]
            if t["list_id"] in list_ids and not t.get("is_private") and not t.get("is_deleted")}


def same_shared(fleet, names, list_ids):
    """Asserts that everyone in a share holds the same shared rows of its lists; the first one's."""
    seen = {name: {"tasks": shared_rows(fleet[name], list_ids)} for name in names}
    for name in names[1:]:
        found = differences(seen[names[0]], seen[name], ("tasks",))
        assert not found, f"{names[0]} and {name} differ:\n" + "\n".join(found[:40])
    return seen[names[0]]["tasks"]
