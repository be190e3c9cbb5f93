"""One account's computers as their user meets them: two computers making and editing everything a
task has, conflicts settled with each word on each side, a delete against an edit; sync switched on
with many items; a new Recovery Kit; a computer removed from the account; a new password, which
the other computers meet as signed out; a computer gone back to an older backup of its own; a repeat
whose day went by while the program ran."""
import datetime
import os
import shutil
import uuid

from fleet import by_title, edit, importing
from rows import holds, same_rows
from sync_computers import count, live_tasks, sign_in, task, titles_of

ADA = "ada@example.org"
BOTH = ["A1", "A2"]
WORDS = ["keep_this", "keep_local", "keep_remote", "keep_both"]


def first_computer(f):
    """The account's first computer, syncing; its Recovery Kit code."""
    f.sign_up(ADA)
    kit = f.add("A1", ADA)
    f.sign_in("A1")
    f.turn("A1")
    return kit


def steps(*pairs):
    return [{"id": str(uuid.uuid4()), "title": title, "is_completed": done} for title, done in pairs]


def two_computers(f):
    first_computer(f)
    f.add("A2", ADA)
    f.link("A1", "A2")
    f.rounds(["A2", "A1"], 1)
    today = datetime.date.today().isoformat()

    # Made on both before either hears of the other's: lists, groups, tags, steps and repeats.
    wanted = []
    for name, lists, group, tag in [("A1", ["Home", "Work"], "Life", "weekend"),
                                    ("A2", ["Garden", "Shed"], "Outside", "tools")]:
        run = f[name]
        ids = [run.ok("save_list", {"name": n})["id"] for n in lists]
        run.ok("create_list_group", {"name": group, "listIds": ids[:1]})
        made = run.ok("save_task", task(f"Paint ({name})", ids[0], tag_names=[tag, "shared tag"]))
        run.ok("set_subtasks", {"taskId": made["id"], "steps": steps(("Buy paint", True), ("Sand", False))})
        water = run.ok("save_task", task(f"Water ({name})", ids[1], recurrence_rule="weekly", do_date=today))
        assert water["recurrence_rule"], water
        wanted += [(f"Paint ({name})", {"list_id": ids[0], "tag_names": sorted([tag, "shared tag"]),
                                        "subtasks": [("Buy paint", True), ("Sand", False)]}),
                   (f"Water ({name})", {"list_id": ids[1], "recurrence_rule": water["recurrence_rule"]})]
    # Tasks for the same-field edits and the deletes, known to both.
    cases = [(word, side) for word in WORDS for side in BOTH]
    for word, side in cases:
        f["A1"].ok("save_task", task(f"{word} on {side}"))
    for doomed in ("Deleted on A1", "Deleted on A2"):
        f["A1"].ok("save_task", task(doomed))
    f.rounds(["A1", "A2", "A1"], 1)
    dump = same_rows(f, BOTH)
    holds(dump, wanted)

    # The same title edited on both, the settling side's edit the older one for the words that keep
    # this computer's text (so keeping it must write) and the newer for the others.
    def text(word, side, name):
        return f"{word} on {side}, as {name} put it"

    older_own = {"keep_this", "keep_local", "keep_both"}
    order = []
    for word, side in cases:
        other = "A2" if side == "A1" else "A1"
        order.append((word, side, (side, other) if word in older_own else (other, side)))
    for slot in (0, 1):
        for word, side, names in order:
            run = f[names[slot]]
            edit(run, by_title(run, f"{word} on {side}"), title=text(word, side, names[slot]))
        if slot == 0:
            # The deletes while the other computer edits the same task.
            f["A1"].ok("delete_task", {"id": by_title(f["A1"], "Deleted on A1")["id"]})
            edit(f["A2"], by_title(f["A2"], "Deleted on A1"), description="edited on A2")
            edit(f["A1"], by_title(f["A1"], "Deleted on A2"), title="Deleted on A2, renamed on A1")
            f["A2"].ok("delete_task", {"id": by_title(f["A2"], "Deleted on A2")["id"]})
    f.rounds(["A1", "A2", "A1", "A2"], 1)

    # Each side settles its own with its word; the other computer then asks nothing more.
    ids = {}
    for word, side in cases:
        other = "A2" if side == "A1" else "A1"
        task_id = next(t["id"] for t in live_tasks(f[side]) if t["title"].startswith(f"{word} on {side},"))
        ids[(word, side)] = task_id
        found = [c for c in f[side].ok("conflicts_list") if c["task_id"] == task_id]
        assert len(found) == 1, (word, side, f[side].ok("conflicts_list"))
        assert (found[0]["local_title"], found[0]["remote_title"]) == (text(word, side, side),
                                                                       text(word, side, other)), found
        f[side].ok("conflicts_resolve", {"conflictId": found[0]["conflict_id"], "resolution": word})
    f.rounds(["A1", "A2", "A1", "A2"], 1)
    gone = ["Deleted on A1", "Deleted on A2", "Deleted on A2, renamed on A1"]
    for word, side in cases:
        other = "A2" if side == "A1" else "A1"
        mine, theirs = text(word, side, side), text(word, side, other)
        if word == "keep_both":
            wanted += [(mine, {}), (theirs, {})]
        else:
            kept = theirs if word == "keep_remote" else mine
            wanted.append((kept, {"id": ids[(word, side)]}))
            gone.append(mine if kept == theirs else theirs)
    holds(same_rows(f, BOTH), wanted, gone)
    left = [(name, c["title"]) for name in BOTH for c in f[name].ok("conflicts_list") if c["task_id"] in ids.values()]
    assert not left, f"settled conflicts asked again: {left}"


MANY, OWN = 5000, 1500


def many_items(f):
    f.sign_up(ADA)
    f.add("A1", ADA)
    importing(f["A1"], [f"Seed {i}" for i in range(MANY)], "Seeded")
    f.sign_in("A1")
    f.turn("A1")
    # A computer holding items of its own links and sends them too.
    f.add("A2", ADA)
    importing(f["A2"], [f"Own {i}" for i in range(OWN)], "Own")
    f.link("A1", "A2")
    f.rounds(["A2", "A1"], 2)
    dump = same_rows(f, BOTH)
    live = sorted(t["title"] for t in dump["tasks"].values() if not t.get("is_deleted"))
    assert live == sorted([f"Seed {i}" for i in range(MANY)] + [f"Own {i}" for i in range(OWN)]), len(live)


def new_kit(f):
    old = first_computer(f)
    f["A1"].ok("save_task", task("Before the new kit"))
    new = "-".join(f["A1"].ok("recovery_kit_begin")["groups"])
    assert new != old
    f.turn("A1")
    f["A1"].ok("save_task", task("After the new kit"))
    f.turn("A1")
    # The old code links nothing.
    f.add("A3", ADA, kit=False)
    f.sign_in("A3")
    refused = f["A3"].call("link_with_recovery_kit", {"code": old})
    assert "err" in refused and "SYNC_LINK_" in refused["err"], refused
    # Read once a turn has ended: the first turn after the sign-in shows syncing while it runs.
    status = f["A3"].ok("sync_now")
    assert status["state"] != "syncing", status
    assert titles_of(f["A3"]) == [] and count(f.srv, "orvane_sync_devices") == 1
    # The new one does.
    status = f["A3"].ok("link_with_recovery_kit", {"code": new})
    assert (status["state"], status["error"]) == ("syncing", None), status
    f.rounds(["A3", "A1"], 2)
    assert titles_of(f["A3"]) == ["After the new kit", "Before the new kit"], titles_of(f["A3"])
    same_rows(f, ["A1", "A3"])


def three_computers(f):
    """A1 first, A2 linked by code and A3 by the Recovery Kit, all holding a task made on A2."""
    kit = first_computer(f)
    f.add("A2", ADA)
    f.link("A1", "A2")
    f.add("A3", ADA, kit=False)
    f.sign_in("A3")
    assert f["A3"].ok("link_with_recovery_kit", {"code": kit})["error"] is None
    f["A2"].ok("save_task", task("Made on A2"))
    f.rounds(["A2", "A1", "A3"], 2)


def removed(f):
    three_computers(f)
    [gone] = [d["device_id"] for d in f["A2"].ok("sync_status")["devices"] if d["this"]]
    assert f["A1"].ok("sync_revoke_device", {"deviceId": gone}) is not None
    f.turn("A1")
    f["A1"].ok("save_task", task("After the removal"))
    f.turn("A1")
    # Stopped at its next turn, and told why; what was written after the removal never reaches it.
    if f.kills:
        f.cut("A2")
    status = f["A2"].ok("sync_now")
    assert (status["state"], status["error"]) == ("error", "SYNC_THIS_DEVICE_REMOVED"), status
    assert "After the removal" not in titles_of(f["A2"]), "a removed computer received a later task"
    f["A2"].ok("save_task", task("Made on A2 once removed"))
    assert f["A2"].ok("sync_now")["error"] == "SYNC_THIS_DEVICE_REMOVED"
    # The others go on.
    f["A3"].ok("save_task", task("Made on A3"))
    f.rounds(["A3", "A1"], 2)
    dump = same_rows(f, ["A1", "A3"])
    holds(dump, [("Made on A2", {}), ("After the removal", {}), ("Made on A3", {})], ["Made on A2 once removed"])
    assert "After the removal" not in titles_of(f["A2"])


def new_password(f):
    three_computers(f)
    # The owner chooses a new password on A1, with a fresh sign-in as its proof. Every other sign-in
    # of the account ends: A2 and A3 meet it as signed out and lose nothing of what they hold or
    # make meanwhile; signed in again with the new password, they send it and hear the rest.
    f.sign_in("A1")
    assert f["A1"].ok("account_set_password", {"password": "a new password 2"}) is None
    f["A1"].ok("save_task", task("After the new password"))
    f.turn("A1")
    for name in ("A2", "A3"):
        if f.kills:
            f.cut(name)
        f[name].ok("save_task", task(f"Made on {name} meanwhile"))
        status = f[name].ok("sync_now")
        assert (status["state"], status["error"]) == ("signed_out", None), (name, status)
        assert f[name].ok("account_state")["signedIn"] is False, name
        assert f[name].call("account_sign_in", {"email": ADA, "password": "correct horse 1"})["err"], name
        sign_in(f[name], ADA, "a new password 2")
    f.rounds(["A2", "A3", "A1", "A2", "A3"], 1)
    made = ["Made on A2", "After the new password", "Made on A2 meanwhile", "Made on A3 meanwhile"]
    dump = same_rows(f, ["A1", "A2", "A3"])
    holds(dump, [(title, {}) for title in made])


def node_of(found):
    return found["hlc_timestamp"].rsplit(":", 1)[1]


def restored(f):
    first_computer(f)
    f.add("A2", ADA)
    f.link("A1", "A2")
    f["A1"].ok("save_task", task("Before the backup"))
    f.rounds(BOTH, 1)
    # A copy of the closed database stands in for the daily backup the desktop program writes.
    f.close("A1")
    data = f.envs["A1"]["ORVANE_DATA_DIR"]
    backup = datetime.date.today().isoformat() + ".db"
    shutil.copyfile(os.path.join(data, "orvane.db"), os.path.join(data, "backups", backup))
    f.reopen("A1")
    edit(f["A1"], by_title(f["A1"], "Before the backup"), title="Before the backup, edited after it")
    f["A1"].ok("save_task", task("After the backup"))
    f.rounds(BOTH, 1)
    was = node_of(by_title(f["A2"], "After the backup"))

    # A1 goes back to the backup and syncs on: what it writes now carries a node of its own, and both
    # computers end with every change, those made after the backup among them.
    assert f["A1"].ok("restore_backup_on_restart", {"backup": backup}) is None
    f.close("A1")
    f.reopen("A1")
    assert "After the backup" not in titles_of(f["A1"])
    f["A1"].ok("save_task", task("After the restore"))
    f.rounds(["A1", "A2", "A1"], 1)
    assert node_of(by_title(f["A1"], "After the restore")) != was, by_title(f["A1"], "After the restore")
    holds(same_rows(f, BOTH), [("Before the backup, edited after it", {}), ("After the backup", {}),
                               ("After the restore", {})])

    # The database damaged while closed: the start puts the backup in place, again under a new node.
    was = node_of(by_title(f["A1"], "After the restore"))
    f.close("A1")
    with open(os.path.join(data, "orvane.db"), "r+b") as db:
        db.write(b"\0" * 4096)
    f.reopen("A1")
    assert "After the restore" not in titles_of(f["A1"])
    f["A1"].ok("save_task", task("After the damage"))
    f.rounds(["A1", "A2", "A1"], 1)
    assert node_of(by_title(f["A1"], "After the damage")) != was, by_title(f["A1"], "After the damage")
    holds(same_rows(f, BOTH), [("Before the backup, edited after it", {}), ("After the backup", {}),
                               ("After the restore", {}), ("After the damage", {})])
    one_entry_per_computer(f, BOTH, restored="A1")


def one_entry_per_computer(f, names, restored):
    """Each backup put in place made `restored` sync under a new id and retire the rows it synced
    under before: every computer lists each computer once, live, the restored one by its newest id."""
    lists = {}
    for name in names:
        devices = f[name].ok("sync_status")["devices"]
        assert len(devices) == len(names) and not any(d["revoked"] for d in devices), (name, devices)
        lists[name] = sorted(d["device_id"] for d in devices)
        [own] = [d for d in devices if d["this"]]
        if name == restored:
            newest = own["device_id"]
    assert all(ids == lists[names[0]] for ids in lists.values()), lists
    base = newest.rsplit(".", 1)[0]
    rows = f.srv.admin(f"SELECT device_id, revoked_at IS NOT NULL FROM orvane_sync_devices "
                       f"WHERE device_id LIKE '{base}%' ORDER BY device_id")
    assert rows and all(r.endswith("|t") for r in rows if not r.startswith(newest + "|")), rows
    assert f"{newest}|f" in rows, (newest, rows)


def missed_repeat(f):
    first_computer(f)
    f.add("A2", ADA)
    f.link("A1", "A2")
    today = datetime.date.today()
    # A daily task whose day went by while A1 ran, as if A1 was left open overnight.
    past = (today - datetime.timedelta(days=3)).isoformat()
    made = f["A1"].ok("save_task", task("Water the plants", recurrence_rule="daily", do_date=past))
    assert made["do_date"] == past, made
    # A1's next sync moves it on, as A2 moves its copy when it comes in: both hold the same.
    f.rounds(["A1", "A2", "A1"], 1)
    holds(same_rows(f, BOTH), [("Water the plants", {"do_date": today.isoformat()})])
    # A computer that does not sync moves it on when it starts.
    f.add("B1", "nobody@example.org", kit=False)
    f["B1"].ok("save_task", task("Feed the cat", recurrence_rule="daily", do_date=past))
    f.close("B1")
    f.reopen("B1")
    f["B1"].ok("get_bootstrap_state")
    assert by_title(f["B1"], "Feed the cat")["do_date"] == today.isoformat(), by_title(f["B1"], "Feed the cat")


SCENARIOS = {"two_computers": two_computers, "many_items": many_items, "new_kit": new_kit, "removed": removed,
             "new_password": new_password, "restored": restored, "missed_repeat": missed_repeat}
