"""A list deleted on one computer while others still write into it: one account's two computers,
one of them adding a task to the list and moving another into it while the other deletes it; and a
shared list its owner deletes while the member and the owner's second computer each add a task.
Each in both orders of arrival. Every task ends in the Inbox on every computer that holds it, the
share ends for everyone, and nothing the owner writes afterwards reaches the former member. Last, two
shared groups, one deleted on each of the owner's computers: the member loses each group and its
lists, the owner keeps the lists, ungrouped, with what the member wrote into them. And a shared
list of many tasks deleted while the owner's second computer is away: once back, it settles without
an error and with nothing parked, as every other computer does."""
from account_scenarios import ADA, first_computer
from fleet import by_title, edit, importing, share_of
from rows import holds, rows_of, same_rows, same_shared
from share_scenarios import GRACE, joined, live_streams, person, second_computer
from sync_computers import share_invite, task, titles_of

INBOX = "00000000-0000-4000-8000-000000000001"


def deleted_on_all(f, names, list_id):
    for name in names:
        lists = f[name].ok("get_tasks_since", {"since": 0})["lists"]
        assert [l["is_deleted"] for l in lists if l["id"] == list_id] in ([], [True], [1]), (name, lists)


def list_deleted_meanwhile(f):
    first_computer(f)
    f.add("A2", ADA)
    f.link("A1", "A2")
    both = ["A1", "A2"]
    tools = f["A1"].ok("save_list", {"name": "Tools"})["id"]
    lists = {name: f["A1"].ok("save_list", {"name": name})["id"] for name in ("Shed", "Barn")}
    for name in lists:
        f["A1"].ok("save_task", task(f"Sharpen the shears ({name})", tools))
        f["A1"].ok("save_task", task(f"Oil the hinges ({name})", lists[name]))
    f.rounds(both, 1)
    f.rounds(["A2"], 1)

    # A2, not syncing, adds a task to the list and moves another into it while A1 deletes it; for
    # Shed A1's delete reaches the server first, for Barn A2's changes do.
    for name, order in (("Shed", ["A1", "A2"]), ("Barn", ["A2", "A1"])):
        f["A2"].ok("save_task", task(f"Sweep the shed ({name})", lists[name]))
        edit(f["A2"], by_title(f["A2"], f"Sharpen the shears ({name})"), list_id=lists[name])
        assert f["A1"].ok("delete_list", {"id": lists[name]}) is None
        f.rounds(order, 2)
    # A page that still shows the deleted list saves a task into it: that one goes to the Inbox too.
    stale = f["A2"].ok("save_task", task("Hang the rake", lists["Shed"]))
    assert stale["list_id"] == INBOX, stale
    f.rounds(["A2", "A1"], 1)
    wanted = [(f"{what} ({name})", {"list_id": INBOX})
              for name in lists for what in ("Sweep the shed", "Sharpen the shears", "Oil the hinges")]
    wanted.append(("Hang the rake", {"list_id": INBOX}))
    holds(same_rows(f, both), wanted)
    for list_id in lists.values():
        deleted_on_all(f, both, list_id)


def share_status(run, stream):
    return [s["status"] for s in run.ok("share_states") if s["stream_id"] == stream]


def shared_list_deleted(f):
    kit = first_computer(f)
    second_computer(f, kit)
    person(f, "B1", GRACE)
    everyone = ["A1", "A2", "B1"]
    lists = {name: f["A1"].ok("save_list", {"name": name})["id"] for name in ("Shed", "Barn")}
    streams = {}
    for name, list_id in lists.items():
        f["A1"].ok("save_task", task(f"Oil the hinges ({name})", list_id))
        invite = share_invite(f["A1"], "list", list_id, "collaborator", GRACE)
        f.turn("A1")
        streams[name] = joined(f, "B1", invite, "Grace")
    assert f.until(everyone, lambda: all(f"Oil the hinges ({n})" in titles_of(f[c]) for n in lists
                                          for c in everyone) and all(share_of(f["A2"], l) for l in lists.values())), \
        [titles_of(f[n]) for n in everyone]

    # The owner deletes the list while the member and the owner's second computer each add a task to
    # it. For Shed the delete reaches the server first; for Barn the two late tasks do. Each computer
    # is stopped once it wrote and started again for its turn, in that order: a running one sends
    # what it wrote on its own within a second, which on a busy machine comes before its turn.
    reached = []
    for name, order in (("Shed", ["A1", "B1", "A2"]), ("Barn", ["B1", "A2", "A1"])):
        f["B1"].ok("save_task", task(f"Grace's late task ({name})", lists[name]))
        f.kill("B1")
        f["A2"].ok("save_task", task(f"A2's late task ({name})", lists[name]))
        f.kill("A2")
        assert f["A1"].ok("delete_list", {"id": lists[name]}) is None
        f.kill("A1")
        for c in order:
            f.reopen(c)
            f.turn(c)
        f.rounds(order, 1)
        f.rounds(everyone, 1)
        for c in everyone:
            assert "active" not in share_status(f[c], streams[name]), (c, f[c].ok("share_states"))
        # Grace's copy of the list went with the share, her late task with it.
        assert not [t for t in titles_of(f["B1"]) if t.endswith(f"({name})")], titles_of(f["B1"])
        reached.append(f"A2's late task ({name})")
        if name == "Barn":
            reached.append(f"Grace's late task ({name})")
    assert live_streams(f) == 0, f["A1"].ok("share_states")

    # What the owner writes into a task that came from the member never reaches her.
    late = by_title(f["A1"], "Grace's late task (Barn)")
    edit(f["A1"], late, description="Written after the delete")
    f.rounds(everyone, 2)
    assert not [t for t in titles_of(f["B1"]) if t.startswith("Grace's late task")], titles_of(f["B1"])
    wanted = [(t, {"list_id": INBOX}) for t in reached]
    wanted += [(f"Oil the hinges ({n})", {"list_id": INBOX}) for n in lists]
    holds(same_rows(f, ["A1", "A2"]), wanted, gone=["Grace's late task (Shed)"])
    assert by_title(f["A2"], "Grace's late task (Barn)")["description"] == "Written after the delete"
    for list_id in lists.values():
        deleted_on_all(f, ["A1", "A2"], list_id)


def shared_group_deleted(f):
    kit = first_computer(f)
    second_computer(f, kit)
    person(f, "B1", GRACE)
    everyone = ["A1", "A2", "B1"]
    groups = {}
    for name in ("Travel", "Garden"):
        lists = [f["A1"].ok("save_list", {"name": f"{name} {n}"})["id"] for n in (1, 2)]
        for n, list_id in enumerate(lists, 1):
            f["A1"].ok("save_task", task(f"Pack ({name} {n})", list_id))
        group = f["A1"].ok("create_list_group", {"name": name, "listIds": lists})["id"]
        invite = share_invite(f["A1"], "group", group, "collaborator", GRACE)
        f.turn("A1")
        groups[name] = (group, lists, joined(f, "B1", invite, "Grace"))
    all_lists = [l for _, lists, _ in groups.values() for l in lists]

    def shared_everywhere():
        return all(share_of(f[c], l) for c in ("A2", "B1") for l in all_lists) and \
            all(f"Pack ({n} 2)" in titles_of(f["B1"]) for n in groups)

    assert f.until(everyone, shared_everywhere), f["B1"].ok("share_states")
    # What Grace writes into a group's list while it is shared stays with the owner after the delete.
    for name, (_, lists, _) in groups.items():
        f["B1"].ok("save_task", task(f"Grace's task ({name})", lists[0]))
    assert f.until(everyone, lambda: all(f"Grace's task ({n})" in titles_of(f[c]) for n in groups
                                          for c in ("A1", "A2"))), [titles_of(f[c]) for c in everyone]
    same_shared(f, everyone, all_lists)

    # Travel is deleted on the computer that shared it, Garden on the other one.
    for name, where, order in (("Travel", "A1", ["A1", "B1", "A2"]), ("Garden", "A2", ["A2", "A1", "B1"])):
        group, lists, stream = groups[name]
        f[where].ok("delete_list_group", {"id": group})
        f.rounds(order, 2)
        f.rounds(everyone, 1)
        streams = {stream} | {s["stream_id"] for s in f["A1"].ok("share_states") if s["local_id"] in lists}
        for c in everyone:
            live = [s for s in f[c].ok("share_states") if s["stream_id"] in streams and s["status"] != "stopped"]
            assert not live, (c, name, live)
        held = rows_of(f["B1"])
        assert group not in held["groups"] and not set(lists) & held["lists"].keys(), (name, held["groups"])
        assert not [t for t in titles_of(f["B1"]) if t.endswith(f"({name})") or t.startswith(f"Pack ({name}")], \
            titles_of(f["B1"])
        assert ("ended", name) in [(n["kind"], n["name"]) for n in f["B1"].ok("share_notices")], \
            f["B1"].ok("share_notices")
    assert live_streams(f) == 0, f["A1"].ok("share_states")

    # What the owner writes afterwards into a list of a deleted group never reaches Grace.
    edit(f["A1"], by_title(f["A1"], "Grace's task (Travel)"), title="Grace's task (Travel), done later")
    f.rounds(everyone, 2)
    assert not [t for t in titles_of(f["B1"]) if t.startswith("Grace's task")], titles_of(f["B1"])
    owner = same_rows(f, ["A1", "A2"])
    wanted = [(f"Pack ({name} {n})", {"list_id": lists[n - 1]}) for name, (_, lists, _) in groups.items()
              for n in (1, 2)]
    wanted += [(f"Grace's task ({name}), done later" if name == "Travel" else f"Grace's task ({name})",
                {"list_id": lists[0]}) for name, (_, lists, _) in groups.items()]
    holds(owner, wanted)
    for group, lists, _ in groups.values():
        assert group not in owner["groups"], owner["groups"]
        assert all(not owner["lists"][l].get("group_id") and not owner["lists"][l].get("is_deleted") for l in lists), \
            [owner["lists"][l] for l in lists]


def deleted_while_away(size):
    def scenario(f):
        # Tasks the first computer held before it synced, all sent at its first turn.
        f.sign_up(ADA)
        kit = f.add("A1", ADA)
        importing(f["A1"], [f"Box {i}" for i in range(size)], "Attic")
        attic = next(l["id"] for l in f["A1"].ok("get_bootstrap_state")["lists"] if l["name"] == "Attic")
        f.sign_in("A1")
        f.turn("A1")
        second_computer(f, kit)
        person(f, "B1", GRACE)
        everyone = ["A1", "A2", "B1"]
        invite = share_invite(f["A1"], "list", attic, "collaborator", GRACE)
        f.turn("A1")
        joined(f, "B1", invite, "Grace")
        assert f.until(everyone, lambda: share_of(f["A2"], attic) and
                       all(len(titles_of(f[c], attic)) == size for c in everyone), rounds=12), \
            [len(titles_of(f[c], attic)) for c in everyone]

        # A2 is closed while A1 deletes the list and the others settle; then it comes back.
        f.close("A2")
        assert f["A1"].ok("delete_list", {"id": attic}) is None
        f.rounds(["A1", "B1"], 2)
        f.reopen("A2")
        f.rounds(["A2", "A1", "B1"], 2)
        for c in everyone:
            status = f[c].ok("sync_now")
            assert (status["error"], status["pending"], status["parked"]) == (None, 0, 0), (c, status)
            assert "active" not in [s["status"] for s in f[c].ok("share_states") if s["local_id"] == attic], \
                (c, f[c].ok("share_states"))
        assert not [t for t in titles_of(f["B1"]) if t.startswith("Box ")], len(titles_of(f["B1"]))
        holds(same_rows(f, ["A1", "A2"]), [(f"Box {i}", {"list_id": INBOX}) for i in range(size)])
        deleted_on_all(f, ["A1", "A2"], attic)
        assert live_streams(f) == 0, f["A1"].ok("share_states")
    return scenario


SCENARIOS = {"list_deleted_meanwhile": list_deleted_meanwhile, "shared_list_deleted": shared_list_deleted,
             "shared_group_deleted": shared_group_deleted, "shared_list_deleted_away": deleted_while_away(60),
             "large_shared_list_deleted_away": deleted_while_away(2000)}
