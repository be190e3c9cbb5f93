#!/usr/bin/env python3
"""A list shared after the server's copy, brought back after the restore. Three people: the owner
of two shared lists, a member of both and one of Trip alone (who shares another list with the
first member). Shopping is shared before a cold copy
of the server's data folder, Trip after it; all push to their accounts and to the lists, the copy
is put back, and all push again, each computer stopping with the restored-server error. The
owner's program is started again meanwhile, so the keys of Trip it held only in memory are gone
with the server's copy. Switched off and on, the owner's computer makes Trip's stream again under
its old id, with its roster and keys; each member's computer asks back in by its own call, is let
in as the roster names it, gets the key from the owner's computer and takes the share up again as
it was. A stranger who makes a stream of his own naming a member in its roster puts nothing in
her listing: it never shows on her computer. A computer joined to the owner's account afterwards
then holds the same rows of every list as the owner and the members, every task titled, and no
one's computer keeps shares the server leaves out any longer. A fourth person shares for the first
time after the copy, so the restored server has no identity of hers; her program is started again
before the switch: her computer gives the server back the identity it holds, the same keys, her
share made again is read by its member under the key pinned before, and a list she shares after
the switch reaches him too. A second member of hers joined after the copy never switches his
computer off and on, so never asks back in: she takes him off her roster all the same."""
import os
import shutil
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True
from invoke_session import Invoke  # noqa: E402
from server_suite import Server  # noqa: E402
from sync_computers import (PASSWORD, admin, computer, from_link, link_by_code, share_invite, sign_in,  # noqa: E402
                            signed_in, sync_now, synced, task, titles_of, turns_until)

invoke, server, root = sys.argv[1:4]
script = os.path.join(root, "scripts", "server")
OWNER, MEMBER, LATE, NEW, AWAY = ("ada@example.org", "grace@example.org", "lin@example.org", "kai@example.org",
                                  "noor@example.org")
RESTORED = "SYNC_SERVER_RESTORED"
KEPT_ENDED = "the restored server lists every share held here again"


def share_with(owner, member, list_id, name="Grace"):
    link = share_invite(owner, "list", list_id, "collaborator")
    joined = member.ok("share_accept", {**from_link(link), "displayName": name})
    assert joined["role"] == "collaborator", joined
    return joined["stream_id"]


def rows(run, lists):
    """The live tasks of the given lists, as (list, title)."""
    return sorted((t["list_id"], t["title"]) for t in run.ok("get_tasks_since", {"since": 0})["tasks"]
                  if not t["is_deleted"] and t["list_id"] in lists)


def untitled(run):
    return [t["id"] for t in run.ok("get_tasks_since", {"since": 0})["tasks"] if not t["is_deleted"] and not t["title"]]


def live_shares(run):
    return sorted(s["stream_id"] for s in run.ok("share_states") if s["status"] == "active")


def identity_of(srv, email):
    return admin(srv, "SELECT generation || ':' || x25519_pub || ed25519_pub || mlkem_pub FROM orvane_identities "
                      f"WHERE user_id = (SELECT id FROM auth_users WHERE email = '{email}')")


def members_of(run, list_id):
    return [m["user_id"] for m in run.ok("share_members", {"kind": "list", "localId": list_id})["members"]]


def log_has(path, words):
    with open(path, encoding="utf-8", errors="replace") as f:
        return words in f.read()


with tempfile.TemporaryDirectory() as home, tempfile.TemporaryDirectory() as backup, \
        Server(server, root) as srv:
    srv.keep_port()
    srv.sign_up(OWNER, PASSWORD)
    srv.sign_up(MEMBER, PASSWORD)
    srv.sign_up(LATE, PASSWORD)
    srv.sign_up(NEW, PASSWORD)
    noor_id = srv.sign_up(AWAY, PASSWORD).user_id
    logs = {name: os.path.join(home, name + ".log") for name in ("ada", "grace", "lin", "kai", "noor", "desk")}
    envs = {name: dict(computer(home, name, srv), ORVANE_INVOKE_LOG=logs[name])
            for name in ("ada", "grace", "lin", "kai", "noor")}
    ada = Invoke(invoke, envs["ada"])
    ada.ok("recovery_kit_begin")
    signed_in(ada, OWNER)
    grace = Invoke(invoke, envs["grace"])
    grace.ok("recovery_kit_begin")
    signed_in(grace, MEMBER)
    # Lin shares nothing with the owner but Trip, made after the copy: her identity, published
    # before it for a list of the member's, is not the owner's to read until she is back in Trip.
    lin = Invoke(invoke, envs["lin"])
    lin.ok("recovery_kit_begin")
    signed_in(lin, LATE)
    kai = Invoke(invoke, envs["kai"])
    kai.ok("recovery_kit_begin")
    signed_in(kai, NEW)
    assert identity_of(srv, NEW) == []
    noor = Invoke(invoke, envs["noor"])
    noor.ok("recovery_kit_begin")
    signed_in(noor, AWAY)
    BOOKS = grace.ok("save_list", {"name": "Books"})["id"]
    books_stream = share_with(grace, lin, BOOKS, "Lin")

    SHOP = ada.ok("save_list", {"name": "Shopping"})["id"]
    ada.ok("save_task", task("Oat milk", SHOP))
    shop_stream = share_with(ada, grace, SHOP)
    assert turns_until([ada, grace], lambda: titles_of(grace, SHOP) == ["Oat milk"]), titles_of(grace, SHOP)

    subprocess.run([script, "stop", "--data", srv.data], check=True, timeout=60)
    copy = os.path.join(backup, "orvane-server")
    subprocess.run(["cp", "-a", srv.data, copy], check=True)
    srv.start()

    # After the copy: the account's and Shopping's rows, and Trip shared, with a task from each.
    ada.ok("save_task", task("Book the dentist"))
    grace.ok("save_task", task("Water the fern"))
    lin.ok("save_task", task("Call the plumber"))
    ada.ok("save_task", task("Bread", SHOP))
    grace.ok("save_task", task("Apples", SHOP))
    TRIP = ada.ok("save_list", {"name": "Trip"})["id"]
    ada.ok("save_task", task("Passport", TRIP))
    trip_stream = share_with(ada, grace, TRIP)
    assert share_with(ada, lin, TRIP, "Lin") == trip_stream
    grace.ok("save_task", task("Sunscreen", TRIP))
    GARDEN = kai.ok("save_list", {"name": "Garden"})["id"]
    kai.ok("save_task", task("Rake", GARDEN))
    garden_stream = share_with(kai, grace, GARDEN)
    assert share_with(kai, noor, GARDEN, "Noor") == garden_stream
    grace.ok("save_task", task("Mulch", GARDEN))
    kais = identity_of(srv, NEW)
    assert len(kais) == 1, kais
    lists = {SHOP, TRIP}
    want = sorted([(SHOP, "Oat milk"), (SHOP, "Bread"), (SHOP, "Apples"), (TRIP, "Passport"), (TRIP, "Sunscreen")])
    trip = [r for r in want if r[0] == TRIP]
    garden = sorted([(GARDEN, "Rake"), (GARDEN, "Mulch")])
    assert turns_until([ada, grace, lin, kai, ada, grace, lin, kai],
                       lambda: rows(ada, lists) == rows(grace, lists) == want and rows(lin, lists) == trip
                       and rows(kai, {GARDEN}) == rows(grace, {GARDEN}) == garden, rounds=15), \
        (rows(ada, lists), rows(grace, lists), rows(lin, lists), rows(kai, {GARDEN}), rows(grace, {GARDEN}))

    assert turns_until([kai, noor, kai], lambda: noor_id in members_of(kai, GARDEN)), members_of(kai, GARDEN)
    noor.close()

    subprocess.run([script, "stop", "--data", srv.data], check=True, timeout=60)
    shutil.rmtree(srv.data)
    subprocess.run(["cp", "-a", copy, srv.data], check=True)
    srv.start()
    assert sorted(admin(srv, "SELECT stream_id FROM orvane_streams")) == sorted([shop_stream, books_stream])
    assert identity_of(srv, NEW) == []
    # A stranger with a computer and an identity of his own makes a stream "again" naming the member.
    eve = srv.sign_up("eve@example.org", PASSWORD)
    grace_id = admin(srv, f"SELECT id FROM auth_users WHERE email = '{MEMBER}'")[0]
    srv.exec_admin(f"INSERT INTO orvane_identities SELECT '{eve.user_id}', 0, x25519_pub, ed25519_pub, mlkem_pub, "
                   f"'Eve' FROM orvane_identities WHERE user_id = (SELECT id FROM auth_users WHERE email = '{OWNER}')")
    eve_stream = "0e5e0e5e-0e5e-4e5e-8e5e-0e5e0e5e0e5e"
    status, answer = srv.call("POST", "/rest/v1/rpc/orvane_stream_recreate", eve.access, body={
        "p_stream": eve_stream, "p_kind": "list", "p_group": None, "p_version": 1, "p_sig": "c2ln",
        "p_roster": {"owner_user_id": eve.user_id, "owner_public": "cHVi",
                     "members": [{"user_id": grace_id, "role": "collaborator", "access_until": None,
                                  "public": "cHVi"}]},
        "p_keys": [{"p_epoch": 1, "p_recipient": r, "p_sealed": "a2V5", "p_sig": "c2ln"}
                   for r in (eve.user_id, grace_id)]})
    assert (status, answer) == (200, {"ok": True}), (status, answer)

    ada.ok("save_task", task("Maps", TRIP))
    ada.ok("save_task", task("Milk", SHOP))
    grace.ok("save_task", task("Hat", TRIP))
    grace.ok("save_task", task("Eggs", SHOP))
    lin.ok("save_task", task("Tent", TRIP))
    kai.ok("save_task", task("Hoe", GARDEN))
    kai.ok("save_task", task("Sharpen the shears"))
    for run in (ada, grace, lin, kai):
        status = sync_now(run)
        assert (status["state"], status["error"]) == ("error", RESTORED), status
    ada.close()
    ada = Invoke(invoke, envs["ada"])
    kai.close()
    kai = Invoke(invoke, envs["kai"])
    for run in (ada, kai):
        status = sync_now(run)
        assert (status["state"], status["error"]) == ("error", RESTORED), status

    for run in (ada, grace, lin, kai):
        assert run.ok("sync_set_enabled", {"enabled": False})["state"] == "off"
        run.ok("sync_set_enabled", {"enabled": True})
    want = sorted(want + [(TRIP, "Maps"), (SHOP, "Milk"), (TRIP, "Hat"), (SHOP, "Eggs"), (TRIP, "Tent")])
    trip = [r for r in want if r[0] == TRIP]
    garden = sorted(garden + [(GARDEN, "Hoe")])
    assert turns_until([ada, grace, lin, kai, ada, grace, lin, kai],
                       lambda: rows(ada, lists) == rows(grace, lists) == want and rows(lin, lists) == trip
                       and rows(kai, {GARDEN}) == rows(grace, {GARDEN}) == garden, rounds=15), \
        (rows(ada, lists), rows(grace, lists), rows(lin, lists), rows(kai, {GARDEN}), rows(grace, {GARDEN}))
    assert identity_of(srv, NEW) == kais
    # Shared for the first time since the switch, under the same identity.
    SEEDS = kai.ok("save_list", {"name": "Seeds"})["id"]
    kai.ok("save_task", task("Beans", SEEDS))
    seeds_stream = share_with(kai, grace, SEEDS)
    assert turns_until([kai, grace, kai, grace], lambda: rows(grace, {SEEDS}) == rows(kai, {SEEDS}) == [(SEEDS, "Beans")]), \
        (rows(kai, {SEEDS}), rows(grace, {SEEDS}))
    assert identity_of(srv, NEW) == kais
    # Trip's stream under its old id, owned by the owner, the member let in again by her own call.
    assert admin(srv, f"SELECT o.email || ':' || m.role FROM orvane_stream_members m JOIN orvane_streams s USING "
                      f"(stream_id) JOIN auth_users o ON o.id = m.user_id WHERE s.stream_id = '{trip_stream}' "
                      f"AND s.owner_id = (SELECT id FROM auth_users WHERE email = '{OWNER}') ORDER BY 1") == \
        [f"{OWNER}:owner", f"{MEMBER}:collaborator", f"{LATE}:collaborator"]

    desk = Invoke(invoke, dict(computer(home, "desk", srv), ORVANE_INVOKE_LOG=logs["desk"]))
    sign_in(desk, OWNER)
    link_by_code(ada, desk)
    everyone = [ada, grace, lin, desk]
    assert turns_until(everyone, lambda: all(rows(r, lists) == (trip if r is lin else want) for r in everyone),
                       rounds=15), [rows(r, lists) for r in everyone]
    own = sorted((t["list_id"], t["title"]) for t in ada.ok("get_tasks_since", {"since": 0})["tasks"]
                 if not t["is_deleted"])
    assert turns_until(everyone, lambda: sorted((t["list_id"], t["title"]) for t in desk.ok(
        "get_tasks_since", {"since": 0})["tasks"] if not t["is_deleted"]) == own), own
    for name, run in (("ada", ada), ("grace", grace), ("desk", desk)):
        synced(run)
        assert untitled(run) == [], (name, untitled(run))
        held = [books_stream, garden_stream, seeds_stream] if run is grace else []
        assert live_shares(run) == sorted([shop_stream, trip_stream] + held), (name, run.ok("share_states"))
    synced(lin)
    assert untitled(lin) == [] and live_shares(lin) == sorted([books_stream, trip_stream]), lin.ok("share_states")
    synced(kai)
    assert untitled(kai) == [] and live_shares(kai) == sorted([garden_stream, seeds_stream]), kai.ok("share_states")
    gardens = {GARDEN, SEEDS}
    assert rows(kai, gardens) == rows(grace, gardens) == sorted(garden + [(SEEDS, "Beans")]), \
        (rows(kai, gardens), rows(grace, gardens))
    assert identity_of(srv, NEW) == kais
    # The member who never asked back in, still on her roster with no row, taken off it.
    assert noor_id in members_of(kai, GARDEN)
    assert admin(srv, f"SELECT count(*) FROM orvane_stream_members WHERE stream_id = '{garden_stream}' "
                      f"AND user_id = '{noor_id}'") == ["0"]
    assert kai.ok("share_remove", {"streamId": garden_stream, "userId": noor_id}) is None
    assert turns_until([kai, grace], lambda: noor_id not in members_of(kai, GARDEN) + members_of(grace, GARDEN)), \
        (members_of(kai, GARDEN), members_of(grace, GARDEN))
    assert admin(srv, f"SELECT removed_at IS NOT NULL FROM orvane_stream_members WHERE stream_id = '{garden_stream}' "
                      f"AND user_id = '{noor_id}'") == ["t"]
    assert rows(kai, gardens) == rows(grace, gardens), (rows(kai, gardens), rows(grace, gardens))
    for name in ("ada", "grace", "lin", "kai"):
        assert log_has(logs[name], KEPT_ENDED), name
    assert eve_stream not in [s["stream_id"] for s in grace.ok("share_states")], grace.ok("share_states")
    assert admin(srv, f"SELECT user_id::text FROM orvane_stream_members WHERE stream_id = '{eve_stream}'") == \
        [eve.user_id]
    for name in ("grace", "lin"):
        assert log_has(logs[name], "back in a share on the restored server"), name
    for run in everyone + [kai]:
        run.close()
print("ok")
