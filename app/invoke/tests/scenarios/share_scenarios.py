"""Sharing between one account's computers (A1, A2) and other people (B an editor, C a viewer): a
shared group, its owner told once on each computer of each person who joined, through a second
computer joining, edits, lists moved out and in, a leave and a stop; one list shared from both
computers at once; a new key after someone is removed; a large list, and many new tasks sent in one
turn; a share begun on A1 that A2 hears of at once, what A2 wrote before it heard of one (a list's
or a group's), and one begun while A2 was off the network; which of two editors a task's row names
as having completed it."""
import time

from account_scenarios import ADA, first_computer
from fleet import by_title, edit, made_one_by_one, share_of
from relay import Relay
from rows import holds, same_rows, same_shared
from sync_computers import count, share_invite, sync_now, task, titles_of

GRACE, ALAN = "grace@example.org", "alan@example.org"


def person(f, name, email):
    account = f.sign_up(email)
    f.add(name, email)
    f.sign_in(name)
    f.turn(name)
    return account


def joined(f, name, invite, who):
    answer = f[name].ok("share_accept", {"inviteId": invite["invite_id"], "secret": None, "displayName": who})
    return answer["stream_id"]


def joined_notices(run):
    return sorted((n["name"], n["person"], n["what"]) for n in run.ok("share_notices") if n["kind"] == "joined")


def second_computer(f, kit):
    """A2, a vault of its own, joins the account by the Recovery Kit code."""
    f.add("A2", ADA, kit=False)
    f.sign_in("A2")
    status = f["A2"].ok("link_with_recovery_kit", {"code": kit})
    assert (status["state"], status["error"]) == ("syncing", None), status


def live_streams(f):
    return count(f.srv, "orvane_streams", "stopped_at IS NULL")


def group_of(run, list_id):
    return next(l.get("group_id") for l in run.ok("get_bootstrap_state")["lists"] if l["id"] == list_id)


def shared_group(f):
    kit = first_computer(f)
    person(f, "B1", GRACE)
    person(f, "C1", ALAN)
    camp = f["A1"].ok("save_list", {"name": "Camp"})["id"]
    hike = f["A1"].ok("save_list", {"name": "Hike"})["id"]
    for title, list_id in [("Tent", camp), ("Stove", camp), ("Boots", hike)]:
        f["A1"].ok("save_task", task(title, list_id))
    group = f["A1"].ok("create_list_group", {"name": "Travel", "listIds": [camp, hike]})["id"]
    to_b = share_invite(f["A1"], "group", group, "collaborator", GRACE)
    to_c = share_invite(f["A1"], "group", group, "viewer", ALAN)
    f.turn("A1")
    joined(f, "B1", to_b, "Grace")
    joined(f, "C1", to_c, "Alan")
    people = ["A1", "B1", "C1"]
    all_three = {"Tent", "Stove", "Boots"}
    assert f.until(people, lambda: all(all_three <= set(titles_of(f[n])) for n in ("B1", "C1"))), \
        ([titles_of(f[n]) for n in people], f["B1"].ok("share_states"))
    # The owner is told once of each person who joined, by the group, also when a kill cuts the turn
    # that put the roster; they are told of nobody.
    want = [("Travel", "Alan", "group"), ("Travel", "Grace", "group")]
    assert f.until(people, lambda: joined_notices(f["A1"]) == want), joined_notices(f["A1"])
    f.rounds(people, 1)
    assert joined_notices(f["A1"]) == want and not joined_notices(f["B1"]) and not joined_notices(f["C1"]), \
        [f[n].ok("share_notices") for n in people]
    streams = live_streams(f)

    # A2 joins after the share exists: the shares stay live, and A2 holds the group as A1 does.
    second_computer(f, kit)
    everyone = ["A2", "A1", "B1", "C1"]
    assert f.until(everyone, lambda: all_three <= set(titles_of(f["A2"])) and share_of(f["A2"], group)), \
        f["A2"].ok("share_states")
    f.rounds(everyone, 1)
    assert live_streams(f) == streams, f["A1"].ok("share_states")
    # A2 is told of them once too.
    assert f.until(everyone, lambda: joined_notices(f["A2"]) == want), f["A2"].ok("share_notices")
    assert joined_notices(f["A1"]) == want, f["A1"].ok("share_notices")
    assert share_of(f["A1"], camp) and share_of(f["A1"], hike) and share_of(f["A2"], camp), f["A2"].ok("share_states")
    same_shared(f, everyone, [camp, hike])

    # B edits; everyone sees it.
    edit(f["B1"], by_title(f["B1"], "Tent"), title="Tent for two")
    assert f.until(everyone, lambda: all("Tent for two" in titles_of(f[n]) for n in everyone)), \
        [titles_of(f[n]) for n in everyone]

    # On A2 Hike leaves the group: B and C lose it, the account keeps it; back in, they have it again.
    f["A2"].ok("set_list_group", {"listIds": [hike], "groupId": None})
    assert f.until(everyone, lambda: all("Boots" not in titles_of(f[n]) for n in ("B1", "C1"))), \
        [titles_of(f[n]) for n in everyone]
    assert group_of(f["A1"], hike) is None and "Boots" in titles_of(f["A1"]) and "Boots" in titles_of(f["A2"])
    f["A2"].ok("set_list_group", {"listIds": [hike], "groupId": group})
    assert f.until(everyone, lambda: all("Boots" in titles_of(f[n]) for n in ("B1", "C1"))), \
        [titles_of(f[n]) for n in everyone]
    assert group_of(f["A1"], hike) == group
    same_shared(f, everyone, [camp, hike])

    # B leaves: B's copy goes, and the account sees them gone.
    f["B1"].ok("share_leave", {"streamId": share_of(f["B1"], group)["stream_id"]})

    def b_gone():
        members = f["A1"].ok("share_members", {"kind": "group", "localId": group})["members"]
        return "Tent for two" not in titles_of(f["B1"]) and all(m["display_name"] != "Grace" for m in members)

    assert f.until(everyone, b_gone), f["A1"].ok("share_members", {"kind": "group", "localId": group})
    same_shared(f, ["A1", "A2", "C1"], [camp, hike])

    # A1 stops the share: A2 sees the stop, C's copy goes, the account keeps its lists.
    stream = share_of(f["A1"], group)["stream_id"]
    assert f["A1"].ok("share_stop", {"streamId": stream}) is None

    def stopped():
        return not share_of(f["A2"], group) and "Tent for two" not in titles_of(f["C1"])

    assert f.until(everyone, stopped), (f["A2"].ok("share_states"), titles_of(f["C1"]))
    assert [s["status"] for s in f["A2"].ok("share_states") if s["stream_id"] == stream] == ["stopped"]
    assert live_streams(f) == 0, f["A1"].ok("share_states")
    f.rounds(["A1", "A2"], 1)
    holds(same_rows(f, ["A1", "A2"]), [("Tent for two", {"list_id": camp}), ("Stove", {"list_id": camp}),
                                        ("Boots", {"list_id": hike})])


def two_shares(f):
    kit = first_computer(f)
    second_computer(f, kit)
    person(f, "B1", GRACE)
    trip = f["A1"].ok("save_list", {"name": "Trip"})["id"]
    f["A1"].ok("save_task", task("Tickets", trip))
    f.rounds(["A1", "A2"], 1)
    assert "Tickets" in titles_of(f["A2"])
    # Both share the list before either hears of the other's share, each with B, who takes up
    # both. Settling keeps one stream and stops the other; B keeps the list through the one kept.
    # An invite runs a share pass, and its computer's engine a turn: the second invite's may
    # settle the two before B answers, and the invite of the share stopped is withdrawn with it.
    from_a1 = share_invite(f["A1"], "list", trip, "collaborator", GRACE)
    from_a2 = share_invite(f["A2"], "list", trip, "collaborator", GRACE)
    answers = [f["B1"].call("share_accept", {"inviteId": i["invite_id"], "secret": None, "displayName": "Grace"})
               for i in (from_a1, from_a2)]
    assert all("ok" in a or a == {"err": "SHARE_WITHDRAWN"} for a in answers) and \
        any("ok" in a for a in answers), answers
    computers = ["A1", "A2", "B1"]
    # Work on both computers while the two shares settle: what each wrote to a stream that is
    # stopped follows the list to the one kept.
    f["A1"].ok("save_task", task("Passport", trip))
    f["A2"].ok("save_task", task("Hotel", trip))

    def settled_to_one():
        mine, yours = share_of(f["A1"], trip), share_of(f["A2"], trip)
        return mine and yours and mine["stream_id"] == yours["stream_id"] and live_streams(f) == 1

    assert f.until(computers, settled_to_one), (f["A1"].ok("share_states"), f["A2"].ok("share_states"))
    want = {"Tickets", "Passport", "Hotel"}
    assert f.until(computers, lambda: all(want <= set(titles_of(f[n])) for n in computers)), \
        [titles_of(f[n]) for n in computers]
    same_shared(f, computers, [trip])
    holds(same_rows(f, ["A1", "A2"]), [(t, {"list_id": trip}) for t in sorted(want)])


def new_key(f):
    kit = first_computer(f)
    second_computer(f, kit)
    grace = person(f, "B1", GRACE)
    alan = person(f, "C1", ALAN)
    garden = f["A1"].ok("save_list", {"name": "Garden"})["id"]
    f["A1"].ok("save_task", task("Rake", garden))
    to_b = share_invite(f["A1"], "list", garden, "collaborator", GRACE)
    to_c = share_invite(f["A1"], "list", garden, "viewer", ALAN)
    f.turn("A1")
    # A computer looks for its account's new shares when it starts (and every quarter of an hour).
    f.close("A2")
    f.reopen("A2")
    stream = joined(f, "B1", to_b, "Grace")
    joined(f, "C1", to_c, "Alan")
    everyone = ["A1", "A2", "B1", "C1"]
    assert f.until(everyone, lambda: all("Rake" in titles_of(f[n]) for n in everyone)), \
        [titles_of(f[n]) for n in everyone]

    # C is removed on A1: a new key that C never gets, while B reads on and writes on.
    assert f["A1"].ok("share_remove", {"streamId": stream, "userId": alan.user_id}) is None
    assert f.until(["A1"], lambda: count(f.srv, "orvane_share_keys", f"stream_id = '{stream}' AND epoch = 2") > 0)
    f["A1"].ok("save_task", task("Mow", garden))
    f["A2"].ok("save_task", task("Weed", garden))
    assert f.until(everyone, lambda: {"Mow", "Weed"} <= set(titles_of(f["B1"]))), \
        (titles_of(f["B1"]), titles_of(f["A1"]), f["A2"].ok("share_states"), f["A2"].ok("sync_status"))
    assert count(f.srv, "orvane_share_keys", f"stream_id = '{stream}' AND epoch = 2 AND recipient_id = "
                                             f"'{grace.user_id}'") == 1
    assert count(f.srv, "orvane_share_keys", f"stream_id = '{stream}' AND epoch >= 2 AND recipient_id = "
                                             f"'{alan.user_id}'") == 0
    edit(f["B1"], by_title(f["B1"], "Mow"), title="Mow the lawn")
    owner = ["A1", "A2", "B1"]
    assert f.until(owner, lambda: all("Mow the lawn" in titles_of(f[n]) for n in owner)), \
        [titles_of(f[n]) for n in owner]
    assert not {"Mow", "Weed", "Mow the lawn"} & set(titles_of(f["C1"])), titles_of(f["C1"])
    same_shared(f, owner, [garden])
    holds(same_rows(f, ["A1", "A2"]), [("Rake", {}), ("Weed", {}), ("Mow the lawn", {})])


def porch_and_shed(f):
    """The owner's two computers and a member, and two lists of the owner's with their tasks."""
    kit = first_computer(f)
    second_computer(f, kit)
    person(f, "V1", GRACE)
    porch = f["A1"].ok("save_list", {"name": "Porch"})["id"]
    shed = f["A1"].ok("save_list", {"name": "Shed"})["id"]
    for title, list_id in [("Bench", porch), ("Lamp", porch), ("Rake", shed)]:
        f["A1"].ok("save_task", task(title, list_id))
    return porch, shed


def shared_elsewhere(f):
    porch, shed = porch_and_shed(f)
    f.rounds(["A1", "A2"], 1)
    assert {"Bench", "Lamp", "Rake"} <= set(titles_of(f["A2"])), titles_of(f["A2"])
    computers = ["A1", "A2", "V1"]

    # A2 looked for shares a moment ago and found none; it hears of A1's at once, not a quarter of
    # an hour later.
    joined(f, "V1", share_invite(f["A1"], "list", shed, "collaborator", GRACE), "V")
    assert f.until(computers, lambda: share_of(f["A2"], shed) and "Rake" in titles_of(f["V1"])), \
        (f["A2"].ok("share_states"), titles_of(f["V1"]))

    # A2 is off while A1 shares Porch, and back while the server is away: what it writes then goes
    # to the account's own stream only, which A1 reads but V does not. Once A2 takes the share up,
    # V has it too.
    f.close("A2")
    joined(f, "V1", share_invite(f["A1"], "list", porch, "collaborator", GRACE), "V")
    assert f.until(["A1", "V1"], lambda: {"Bench", "Lamp"} <= set(titles_of(f["V1"], porch))), titles_of(f["V1"])
    f.srv.kill_server()
    f.reopen("A2")
    f["A2"].ok("save_task", task("Mat", porch))
    edit(f["A2"], by_title(f["A2"], "Lamp"), title="Lamp, retitled on A2")
    f.srv.start()
    want = {"Bench", "Lamp, retitled on A2", "Mat"}
    assert f.until(computers, lambda: all(set(titles_of(f[n], porch)) == want for n in computers)), \
        [titles_of(f[n], porch) for n in computers]
    same_shared(f, computers, [porch, shed])
    holds(same_rows(f, ["A1", "A2"]), [(t, {"list_id": porch}) for t in sorted(want)] + [("Rake", {"list_id": shed})])


def group_names(run):
    return sorted(g["name"] for g in run.ok("get_bootstrap_state")["list_groups"])


def group_written_before(f):
    porch, shed = porch_and_shed(f)
    group = f["A1"].ok("create_list_group", {"name": "Outside", "listIds": [porch, shed]})["id"]
    f.rounds(["A1", "A2"], 1)
    assert {"Bench", "Lamp", "Rake"} <= set(titles_of(f["A2"])), titles_of(f["A2"])
    computers = ["A1", "A2", "V1"]

    # A2 is off while A1 shares the group, and back while the server is away: what it writes then
    # to the group and its lists goes to the account's own stream only. Once A2 takes the group's
    # share up, V has all of it from A2 (A1 is away by then), each task once.
    f.close("A2")
    joined(f, "V1", share_invite(f["A1"], "group", group, "collaborator", GRACE), "V")
    assert f.until(["A1", "V1"], lambda: {"Bench", "Lamp", "Rake"} <= set(titles_of(f["V1"]))), titles_of(f["V1"])
    f.close("A1")
    f.srv.kill_server()
    f.reopen("A2")
    f["A2"].ok("save_task", task("Mat", porch))
    edit(f["A2"], by_title(f["A2"], "Lamp"), title="Lamp, retitled on A2")
    f["A2"].ok("save_task", task("Hoe", shed))
    f["A2"].ok("rename_list_group", {"id": group, "name": "Outdoors"})
    f.srv.start()
    want = {porch: ["Bench", "Lamp, retitled on A2", "Mat"], shed: ["Hoe", "Rake"]}
    assert f.until(["A2", "V1"], lambda: all(titles_of(f[n], l) == w for n in ("A2", "V1") for l, w in want.items()) and
                   group_names(f["V1"]) == ["Outdoors"]), \
        [(titles_of(f[n], porch), titles_of(f[n], shed), group_names(f[n])) for n in ("A2", "V1")]
    f.reopen("A1")
    assert share_of(f["A2"], group), f["A2"].ok("share_states")
    f.rounds(computers, 1)
    same_shared(f, computers, [porch, shed])
    holds(same_rows(f, ["A1", "A2"]), [(t, {"list_id": l}) for l, w in want.items() for t in w])


BIG = 2000
PALLETS = 60


def large_list(f):
    first_computer(f)
    person(f, "B1", GRACE)
    big = f["A1"].ok("save_list", {"name": "Warehouse"})["id"]
    made_one_by_one(f["A1"], [f"Crate {i}" for i in range(BIG)], big)
    f.turn("A1")
    to_b = share_invite(f["A1"], "list", big, "collaborator", GRACE)
    f.turn("A1")
    joined(f, "B1", to_b, "Grace")
    assert f.until(["A1", "B1"], lambda: len(titles_of(f["B1"], big)) == BIG, rounds=12), len(titles_of(f["B1"], big))
    edit(f["B1"], by_title(f["B1"], "Crate 1999"), title="Crate 1999, opened")
    assert f.until(["B1", "A1"], lambda: "Crate 1999, opened" in titles_of(f["A1"], big))

    # New tasks written while the server is away, each one clock's changes that a batch never
    # splits: one turn sends them all, a batch after another, not one batch a turn.
    f.srv.kill_server()
    pallets = [f"Pallet {i}" for i in range(PALLETS)]
    made_one_by_one(f["A1"], pallets, big)
    f.srv.start()
    status = settled_turn(f, "A1")
    assert status["pending"] == 0, status
    assert f.until(["B1"], lambda: set(pallets) <= set(titles_of(f["B1"], big))), len(titles_of(f["B1"], big))
    same_shared(f, ["A1", "B1"], [big])


# Turns refused while the server is away fail at once, so ten tries are over in seconds: the
# wait is for a time, and one that runs out says whether the server still runs, and if not why.
BACK_SECONDS = 60


def settled_turn(f, name):
    """The first turn that ends without an error once the server is back; its status."""
    end = time.monotonic() + BACK_SECONDS
    while True:
        status = sync_now(f[name])
        if status["state"] == "syncing" and status["error"] is None:
            return status
        if time.monotonic() >= end:
            raise AssertionError(status, f.srv.stopped() or "the server runs")
        time.sleep(0.5)


def done_by(run, title):
    """Whom a shared task's row names as having completed it (None: nobody)."""
    found = by_title(run, title)
    named = {a["task_id"]: a["completed_by"] for a in run.ok("share_task_authors")}
    return named.get(found["id"]) if found["status"] == "completed" else None


def who_completed(f):
    first_computer(f)
    person(f, "B1", GRACE)
    person(f, "C1", ALAN)
    chores = f["A1"].ok("save_list", {"name": "Chores"})["id"]
    f["A1"].ok("save_task", task("Bins", chores))
    to_b = share_invite(f["A1"], "list", chores, "collaborator", GRACE)
    to_c = share_invite(f["A1"], "list", chores, "collaborator", ALAN)
    f.turn("A1")
    joined(f, "B1", to_b, "Grace")
    joined(f, "C1", to_c, "Alan")
    everyone = ["A1", "B1", "C1"]
    assert f.until(everyone, lambda: all("Bins" in titles_of(f[n], chores) for n in everyone)), \
        [titles_of(f[n]) for n in everyone]
    f.rounds(everyone, 1)

    def toggled(name):
        return f[name].ok("toggle_task", {"id": by_title(f[name], "Bins")["id"], "actualMinutes": None})

    def named(want):
        def check():
            rows = [by_title(f[n], "Bins") for n in everyone]
            return len({(t["status"], t["completed_at"]) for t in rows}) == 1 and \
                {n: done_by(f[n], "Bins") for n in everyone} == want
        assert f.until(everyone, check), ({n: done_by(f[n], "Bins") for n in everyone},
                                          [(t["status"], t["completed_at"]) for t in
                                           (by_title(f[n], "Bins") for n in everyone)])
        same_shared(f, everyone, [chores])

    # B and then C complete it, neither having seen the other's: C's completion holds, so the row
    # names C, on C's own computer nobody.
    f.srv.kill_server()
    assert toggled("B1")["status"] == "completed"
    time.sleep(0.05)
    assert toggled("C1")["status"] == "completed"
    f.srv.start()
    named({"A1": "Alan", "B1": "Alan", "C1": None})
    # The owner reopens it: nobody is named. B completes it again: B, except on B's own computer.
    assert toggled("A1")["status"] == "active"
    named({"A1": None, "B1": None, "C1": None})
    assert toggled("B1")["status"] == "completed"
    named({"A1": "Grace", "B1": None, "C1": "Grace"})
    # The owner completes it after reopening it: the owner's own row names nobody.
    assert toggled("A1")["status"] == "active"
    named({"A1": None, "B1": None, "C1": None})
    assert toggled("A1")["status"] == "completed"
    named({"A1": None, "B1": "Ada", "C1": "Ada"})


def share_while_away(f):
    kit = first_computer(f)
    # A2 reaches the server through a relay that can be cut, as a computer loses its network.
    relay = Relay(f.srv)
    try:
        f.add("A2", ADA, kit=False, url=relay.url)
        f.sign_in("A2")
        status = f["A2"].ok("link_with_recovery_kit", {"code": kit})
        assert (status["state"], status["error"]) == ("syncing", None), status
        person(f, "V1", GRACE)
        porch = f["A1"].ok("save_list", {"name": "Porch"})["id"]
        f["A1"].ok("save_task", task("Bench", porch))
        f.rounds(["A1", "A2"], 1)
        assert "Bench" in titles_of(f["A2"]), titles_of(f["A2"])

        # A2 is running but off the network while A1 shares Porch and V edits it: the word that a
        # share began never reaches A2. Once A2 is back, it takes the share up without a restart,
        # long before its quarter-hourly look.
        relay.cut()
        joined(f, "V1", share_invite(f["A1"], "list", porch, "collaborator", GRACE), "V")
        assert f.until(["A1", "V1"], lambda: "Bench" in titles_of(f["V1"], porch)), titles_of(f["V1"])
        f["V1"].ok("save_task", task("Mat", porch))
        f.rounds(["V1", "A1"], 1)
        relay.mend()
        until = time.monotonic() + 150
        while not (share_of(f["A2"], porch) and "Mat" in titles_of(f["A2"], porch)):
            assert time.monotonic() < until, (f["A2"].ok("share_states"), titles_of(f["A2"], porch))
            f["A2"].ok("sync_now")
            time.sleep(1)
        computers = ["A1", "A2", "V1"]
        f.rounds(computers, 1)
        same_shared(f, computers, [porch])
        holds(same_rows(f, ["A1", "A2"]), [("Bench", {"list_id": porch}), ("Mat", {"list_id": porch})])
    finally:
        relay.close()


SCENARIOS = {"shared_group": shared_group, "two_shares": two_shares, "new_key": new_key, "large_list": large_list,
             "shared_elsewhere": shared_elsewhere, "who_completed": who_completed,
             "share_while_away": share_while_away, "group_written_before": group_written_before}
