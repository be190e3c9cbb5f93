#!/usr/bin/env python3
"""Share invites through orvane-invoke against a running orvane-server. A request that is wrong in
kind, role, days, way or address is refused before anything is made on the server. The first
invite gives the account its identity (the secret wrapped, the public half published and equal to
the secret's), this computer's device certificate, a stream for the list with its first key sealed
to the account, and a link whose secret stays on this computer; a second invite reuses the stream,
an e-mail invite reaches the mail folder. The list and its tasks from before go out on the stream with it
but for a private one, and so does a later task. A published identity that is not the stored secret's is
refused loudly. The account's second computer takes up the same identity with a certificate of its
own. The invited person, once the invite is taken up, gets the owner's roster and key and pulls
the list's tasks, and their edit reaches the owner's computers; the safety code is the same on both sides and differs once the server swaps the
member's published identity; a removed member gets no new key and no later task, while both of the
owner's computers run and make the new key in the same turn: one new epoch, whose key each of them
opens; the owner's stop of a share the member is still in takes the member's copy away; the owner's
stop on one computer ends the share on the other too, which keeps the list. At each step every
computer in the share holds the same rows of the list, by all the columns a share carries."""
import json
import os
import re
import shutil
import random
import sys
import tempfile
import time

sys.dont_write_bytecode = True
from invoke_session import Invoke  # noqa: E402
from server_suite import Server  # noqa: E402
from sync_computers import admin, computer, count, settled, titles_of, turns_until  # noqa: E402

invoke, server, root = sys.argv[1:4]
OWNER, MEMBER, PASSWORD = "ada@example.org", "grace@example.org", "correct horse 1"


def made(srv):
    """What an invite makes on the server, table by table."""
    return [count(srv, t) for t in ("orvane_identity_secrets", "orvane_identities", "orvane_device_certs",
                                    "orvane_streams", "orvane_share_keys", "orvane_invites")]


def rpc(srv, who, name, **args):
    status, answer = srv.call("POST", "/rest/v1/rpc/" + name, who.access, body=args)
    assert status == 200, (name, status, answer)
    return answer


# What a share carries of a task: every computer in the share holds the same of these.
SHARED = ("id", "list_id", "title", "description", "status", "due_date", "due_local", "time_zone",
          "estimated_minutes", "emotional_weight", "recurrence_rule", "recurrence_metadata", "series_mark",
          "order_key", "assigned_to", "completed_by", "created_at", "completed_at", "let_go_at", "archived_at",
          "is_deleted", "subtasks")


def shared_rows(run, list_id):
    """The list's tasks that go on its share, by their shared columns, in id order."""
    rows = [{k: t[k] for k in SHARED if k in t} for t in run.ok("get_tasks_since", {"since": 0})["tasks"]
            if t["list_id"] == list_id and not t.get("is_private")]
    assert all(set(SHARED) - {"series_mark"} <= r.keys() for r in rows), rows
    return sorted(rows, key=lambda r: r["id"])


def same_rows(runs, list_id, titles):
    """Sync turns on every computer until each holds the same shared rows of the list, with
    `titles`, none of them empty; those rows."""
    for _ in range(10):
        seen = [shared_rows(run, list_id) for run in runs]
        if all(rows == seen[0] for rows in seen) and sorted(r["title"] for r in seen[0]) == sorted(titles):
            return seen[0]
        for run in runs:
            assert run.ok("sync_now")["error"] is None
    raise AssertionError(seen)


def invite(**fields):
    base = {"kind": "list", "role": "collaborator", "localId": LIST, "via": "link", "expiresDays": 7}
    base.update(fields)
    return {"invite": {k: v for k, v in base.items() if v is not ...}}


with tempfile.TemporaryDirectory() as home, Server(server, root) as srv:
    owner = srv.sign_up(OWNER, PASSWORD)
    member = srv.sign_up(MEMBER, PASSWORD)
    first_env = computer(home, "first", srv)
    first = Invoke(invoke, first_env)
    kit_code = "-".join(first.ok("recovery_kit_begin")["groups"])
    first.close()
    second_env = computer(home, "second", srv)
    os.rmdir(second_env["ORVANE_DATA_DIR"])
    shutil.copytree(first_env["ORVANE_DATA_DIR"], second_env["ORVANE_DATA_DIR"])

    first = Invoke(invoke, first_env)
    LIST = first.ok("save_list", {"name": "Groceries"})["id"]

    def new_task(run, title):
        return run.ok("save_task", {"payload": {"id": None, "title": title, "horizon": "today", "description": "",
                                                "tag_names": [], "is_pinned": False, "is_urgent_alarm": False,
                                                "list_id": LIST}})["id"]

    # Made before the list is shared: the share starts with the first, the private one stays here.
    new_task(first, "Bread")
    gift = new_task(first, "Gift for Grace")
    assert first.ok("share_set_private", {"kind": "task", "id": gift, "private": True}) is None
    # Signed out: the session is what fails, and nothing is asked of the server.
    refused = first.call("share_create_invite", invite())
    assert "err" in refused, refused
    assert first.ok("account_sign_in", {"email": OWNER, "password": PASSWORD}) == {"next": "signed_in"}
    first.ok("sync_set_enabled", {"enabled": True})
    status = settled(first)
    assert (status["state"], status["error"]) == ("syncing", None), status

    # Wrong requests: refused before the identity, a stream or an invite is made.
    bad = [(invite(kind="List"), "SHARE_BAD_INPUT"), (invite(role="member"), "SHARE_BAD_INPUT"),
           (invite(role="owner"), "SHARE_BAD_INPUT"), (invite(via="sms"), "SHARE_BAD_INPUT"),
           (invite(via="sms", kind="group"), "SHARE_BAD_INPUT"),
           *[(invite(expiresDays=d), "SHARE_BAD_INPUT") for d in (0, 2, 14, 31)],
           (invite(via="email"), "SHARE_BAD_EMAIL"), (invite(via="email", email="  grace  "), "SHARE_BAD_EMAIL")]
    for args, code in bad:
        assert first.call("share_create_invite", args) == {"err": code}, (args, code)
    for args in (invite(localId=...), invite(expiresDays=-1), invite(expiresDays=1.5), invite(kind=3)):
        answer = first.call("share_create_invite", args)
        assert "invalid args" in answer.get("err", ""), (args, answer)
    assert made(srv) == [0, 0, 0, 0, 0, 0], made(srv)
    assert first.call("share_create_invite", invite(localId="no-such-list")) == {"err": "SHARE_NOT_FOUND"}
    # The identity and the certificate came before the item was looked at; no stream.
    assert made(srv) == [1, 1, 1, 0, 0, 0], made(srv)

    # By link: a stream, its first key sealed to the account, the invite with the proof's hash.
    link = first.ok("share_create_invite", invite(inviterName="  Ada  "))
    assert list(link) == ["invite_id", "url", "expires_at", "sent"], link
    # The build's join address, the one a start of the program turns into its own link.
    m = re.fullmatch(r"https://orvane-todo\.app/orvane/join/([0-9a-f-]{36})#([A-Za-z0-9_-]{22})", link["url"])
    assert m and m[1] == link["invite_id"] and link["expires_at"] and link["sent"] is None, link
    assert made(srv) == [1, 1, 1, 1, 1, 1], made(srv)
    row = admin(srv, "SELECT kind || ' ' || role || ' ' || inviter_name || ' ' || link_proof_hash "
                                 f"FROM orvane_invites WHERE invite_id = '{link['invite_id']}'")
    kind, role, name, proof_hash = row[0].split(" ")
    assert (kind, role, name) == ("link", "collaborator", "Ada") and re.fullmatch(r"[0-9a-f]{64}", proof_hash)
    assert count(srv, "orvane_share_keys", f"recipient_id = '{owner.user_id}' AND epoch = 1") == 1
    # A second link for the same list: the same stream, another id and secret.
    again = first.ok("share_create_invite", invite(role="viewer", expiresDays=30))
    assert again["invite_id"] != link["invite_id"] and again["url"].split("#")[1] != link["url"].split("#")[1]
    assert made(srv) == [1, 1, 1, 1, 1, 2], made(srv)
    # Withdrawn; a second time, or an id the server never held, there is nothing open under it
    # either, and that is what the user asked for.
    assert first.ok("share_withdraw_invite", {"inviteId": again["invite_id"]}) is None
    assert admin(srv, f"SELECT status FROM orvane_invites WHERE invite_id = '{again['invite_id']}'") == ["withdrawn"]
    assert first.ok("share_withdraw_invite", {"inviteId": again["invite_id"]}) is None
    assert first.ok("share_withdraw_invite", {"inviteId": "00000000-0000-4000-8000-000000000000"}) is None
    assert admin(srv, f"SELECT status FROM orvane_invites WHERE invite_id = '{link['invite_id']}'") == ["open"]

    # By e-mail: the server's mail function sends it.
    mail = first.ok("share_create_invite", invite(via="email", email=f"  {MEMBER} ", expiresDays=1))
    assert (mail["url"], mail["sent"]) == (None, True) and mail["invite_id"], mail
    [(_, subject, text)] = srv.messages(MEMBER)
    assert subject == "Someone shared a list with you in Orvane" and MEMBER in text, (subject, text)
    assert count(srv, "orvane_invites", "kind = 'email'") == 1

    # A task of the shared list goes out on its stream, sealed, and leaves the outbox once the
    # server holds it; a pass with nothing new sends nothing more.
    [stream] = admin(srv, "SELECT stream_id FROM orvane_streams")
    first.ok("save_task", {"payload": {"id": None, "title": "Oat milk", "horizon": "today", "description": "",
                                       "tag_names": [], "is_pinned": False, "is_urgent_alarm": False,
                                       "list_id": LIST}})
    status = settled(first)
    assert (status["error"], status["pending"]) == (None, 0), status
    shared = count(srv, "orvane_share_ops", f"stream_id = '{stream}' AND user_id = '{owner.user_id}'")
    assert shared >= 1, shared
    assert "Oat milk" not in "".join(admin(srv, "SELECT ciphertext FROM orvane_share_ops"))
    assert settled(first)["pending"] == 0
    assert count(srv, "orvane_share_ops") == shared

    # A safety code is for a member of a stream this computer knows.
    assert first.call("share_verify", {"streamId": "nothing", "userId": owner.user_id}) == {"err": "SHARE_NOT_FOUND"}
    first.close()

    # The invited person: their identity comes with their first share command; they join by the
    # mailed invite, then the owner's pass puts them on a signed roster and seals them the key, and
    # theirs opens the stream and pulls.
    member_env = computer(home, "member", srv)
    guest = Invoke(invoke, member_env)
    assert guest.ok("account_sign_in", {"email": MEMBER, "password": PASSWORD}) == {"next": "signed_in"}
    guest.ok("sync_set_enabled", {"enabled": True})
    assert settled(guest)["error"] is None
    assert guest.call("share_create_invite", invite(localId="none-here")) == {"err": "SHARE_NOT_FOUND"}
    # A link invite is joined only with its secret; nothing is sent to the server without it.
    for secret in (None, "", "A" * 22, "not a secret"):
        joined = guest.call("share_accept", {"inviteId": link["invite_id"], "secret": secret, "displayName": None})
        assert joined == {"err": "SHARE_LINK_INCOMPLETE"}, (secret, joined)
    assert count(srv, "orvane_stream_members", f"user_id = '{member.user_id}'") == 0
    joined = guest.ok("share_accept", {"inviteId": mail["invite_id"], "secret": None, "displayName": "  Grace "})
    assert joined == {"stream_id": stream, "role": "collaborator"}, joined
    first = Invoke(invoke, first_env)
    # The first roster had nobody but the owner; the member's is the second.
    assert turns_until([first], lambda: count(srv, "orvane_share_keys", f"recipient_id = '{member.user_id}'") == 1)
    assert admin(srv, f"SELECT max(version) FROM orvane_rosters WHERE stream_id = '{stream}'") == ["2"]
    # Without a share of its own a computer asks the server for new ones every 15 minutes, and
    # at its start: the member's opens again (accepting in the program takes the stream up at once).
    guest.close()
    guest = Invoke(invoke, member_env)
    assert turns_until([guest], lambda: "Oat milk" in titles_of(guest)), titles_of(guest)
    # The list and its task from before the share came with the stream, nothing more.
    shared_titles = sorted(t["title"] for t in guest.ok("get_tasks_since", {"since": 0})["tasks"]
                           if t["list_id"] == LIST)
    assert shared_titles == ["Bread", "Oat milk"], shared_titles
    assert [lst["name"] for lst in guest.ok("get_bootstrap_state")["lists"] if lst["id"] == LIST] == ["Groceries"]
    # Once the member's computer has the roster that names them, their edit goes back on the
    # stream and reaches the owner.
    assert turns_until([guest], lambda: member.user_id in json.dumps(guest.ok("share_members", {"kind": "list",
                                                                                          "localId": LIST})))
    # The roster's broadcast can come before the key's: the share is live once the key is here too.
    assert turns_until([guest], lambda: [s["status"] for s in guest.ok("share_states")] == ["active"])
    [oat] = [t for t in guest.ok("get_tasks_since", {"since": 0})["tasks"] if t["title"] == "Oat milk"]
    assert oat["list_id"] == LIST, oat
    guest.ok("save_task", {"payload": {"id": oat["id"], "title": "Oat milk, 2 l", "horizon": "today",
                                       "description": "", "tag_names": [], "is_pinned": False,
                                       "is_urgent_alarm": False, "list_id": LIST}})
    assert turns_until([guest], lambda: count(srv, "orvane_share_ops",
                                            f"stream_id = '{stream}' AND user_id = '{member.user_id}'") >= 1)
    assert turns_until([first], lambda: "Oat milk, 2 l" in titles_of(first)), titles_of(first)
    same_rows([first, guest], LIST, ["Bread", "Oat milk, 2 l"])
    # The owner's second computer opens the same identity, certifies its own keys, takes the
    # stream up and has what both wrote.
    second = Invoke(invoke, second_env)
    assert second.ok("unlock_with_recovery_code", {"code": kit_code})["state"] == "unlocked"
    second.close()
    second = Invoke(invoke, second_env)
    assert second.ok("account_sign_in", {"email": OWNER, "password": PASSWORD}) == {"next": "signed_in"}
    second.ok("sync_set_enabled", {"enabled": True})
    status = settled(second)
    assert (status["state"], status["error"]) == ("syncing", None), status
    assert turns_until([second], lambda: "Oat milk, 2 l" in titles_of(second)), titles_of(second)
    assert count(srv, "orvane_identity_secrets") == 2 and count(srv, "orvane_device_certs") == 3
    # The owner's second computer stays open from here on, through the removal.
    same_rows([first, second, guest], LIST, ["Bread", "Oat milk, 2 l"])

    # The safety code: the same on both sides, six groups of five digits.
    owner_code = first.ok("share_verify", {"streamId": stream, "userId": member.user_id})
    guest_code = guest.ok("share_verify", {"streamId": stream, "userId": owner.user_id})
    assert owner_code == guest_code and re.fullmatch(r"\d{5}( \d{5}){5}", owner_code), (owner_code, guest_code)
    assert guest.call("share_verify", {"streamId": stream, "userId": "someone"}) == {"err": "SHARE_NOT_FOUND"}
    # The server swaps the member's published identity: the owner's next roster carries it, and
    # the codes no longer agree.
    published = admin(srv, "SELECT x25519_pub || ' ' || ed25519_pub || ' ' || mlkem_pub FROM orvane_identities "
                           f"WHERE user_id = '{member.user_id}'")[0].split(" ")
    admin(srv, "UPDATE orvane_identities m SET x25519_pub = o.x25519_pub, ed25519_pub = o.ed25519_pub, "
               f"mlkem_pub = o.mlkem_pub FROM orvane_identities o WHERE m.user_id = '{member.user_id}' "
               f"AND o.user_id = '{owner.user_id}'")
    assert turns_until([first], lambda: first.ok("share_verify", {"streamId": stream, "userId": member.user_id})
                       != guest_code)
    assert guest.ok("share_verify", {"streamId": stream, "userId": owner.user_id}) == guest_code
    # The member's own identity back: the codes agree again once the owner's roster carries it.
    admin(srv, "UPDATE orvane_identities SET x25519_pub = '{}', ed25519_pub = '{}', mlkem_pub = '{}' ".format(*published)
               + f"WHERE user_id = '{member.user_id}'")
    assert turns_until([first], lambda: first.ok("share_verify", {"streamId": stream, "userId": member.user_id})
                       == guest_code)

    # The member removed while both of the owner's computers run, their turns at the same time:
    # both see the member gone and make a new key, the server keeps one, and the other computer
    # takes that one up. A computer that took the other's new key up before it looked at the
    # roster may make one more; either way every key after the removal is one the member never gets.
    assert rpc(srv, owner, "orvane_member_remove", p_stream=stream, p_user=member.user_id)["ok"]
    for _ in range(10):
        if count(srv, "orvane_share_keys", f"recipient_id = '{owner.user_id}' AND epoch = 2"):
            break
        for run in (first, second):
            run.send("sync_now")
        for run in (first, second):
            turn = run.answer()
            assert turn["ok"]["error"] is None, turn
    def owner_epochs():
        return admin(srv, f"SELECT epoch FROM orvane_share_keys WHERE stream_id = '{stream}' "
                          f"AND recipient_id = '{owner.user_id}' ORDER BY epoch")
    assert owner_epochs()[:2] == ["1", "2"] and len(owner_epochs()) <= 3, owner_epochs()
    assert count(srv, "orvane_share_keys", f"recipient_id = '{member.user_id}' AND epoch >= 2") == 0
    # Later tasks from each of the owner's computers: each opens what the other sealed.
    first.ok("save_task", {"payload": {"id": None, "title": "Rice", "horizon": "today", "description": "",
                                       "tag_names": [], "is_pinned": False, "is_urgent_alarm": False,
                                       "list_id": LIST}})
    second.ok("save_task", {"payload": {"id": None, "title": "Beans", "horizon": "today", "description": "",
                                        "tag_names": [], "is_pinned": False, "is_urgent_alarm": False,
                                        "list_id": LIST}})
    assert settled(first)["pending"] == 0 and settled(second)["pending"] == 0
    same_rows([first, second], LIST, ["Bread", "Oat milk, 2 l", "Rice", "Beans"])
    # The later tasks go out under the key the member never got, from both computers.
    epochs = admin(srv, f"SELECT epoch || ' ' || count(DISTINCT device_id) FROM orvane_share_ops "
                        f"WHERE stream_id = '{stream}' GROUP BY epoch ORDER BY epoch")
    assert epochs[-1] == owner_epochs()[-1] + " 2", (epochs, owner_epochs())
    assert settled(guest)["error"] is None
    # The removed member's copy of the list goes, and a notice says who ended the share: once two
    # listings in a row leave the stream out.
    assert turns_until([guest], lambda: "Oat milk, 2 l" not in titles_of(guest), rounds=2), titles_of(guest)
    assert "Rice" not in titles_of(guest) and "Oat milk, 2 l" not in titles_of(guest), titles_of(guest)
    ended = [(n["kind"], n["stream_id"], n["name"]) for n in guest.ok("share_notices") if n["kind"] == "ended"]
    assert ended == [("ended", stream, "Groceries")], guest.ok("share_notices")
    guest.close()
    first.close()
    second.close()
    # The second computer's own share: the identity it loaded, a stream of its own.
    second = Invoke(invoke, second_env)
    # Made while its start-up turn may still be reading the account's streams.
    other = second.ok("save_list", {"name": "Hardware"})["id"]
    hardware = second.ok("share_create_invite", invite(localId=other))
    # Two accounts by now: their identities, three computers' certificates, two streams; the keys
    # are the owner's epochs of the first stream, the member's first one and the second stream's.
    assert made(srv) == [2, 2, 3, 2, len(owner_epochs()) + 2, 4], (made(srv), owner_epochs())
    assert turns_until([second], lambda: "Rice" in titles_of(second)), titles_of(second)
    second.ok("save_task", {"payload": {"id": None, "title": "Hammer", "horizon": "today", "description": "",
                                        "tag_names": [], "is_pinned": False, "is_urgent_alarm": False,
                                        "list_id": other}})
    assert settled(second)["pending"] == 0
    second.close()

    # Killed during share pushes and pulls, ten times each: afterwards the owner's two computers
    # hold the same tasks of the shared list, and the stream holds each operation once.
    def list_titles(run):
        return sorted(t["title"] for t in run.ok("get_tasks_since", {"since": 0})["tasks"]
                      if t["list_id"] == LIST and not t["is_deleted"])

    rng = random.Random(58)
    for round_ in range(10):
        run = Invoke(invoke, first_env)
        for i in range(5):
            line = {"cmd": "save_task", "args": {"payload": {
                "id": None, "title": f"Crate {round_}-{i}", "horizon": "today", "description": "", "tag_names": [],
                "is_pinned": False, "is_urgent_alarm": False, "list_id": LIST}}}
            run.p.stdin.write(json.dumps(line) + "\n")
        run.p.stdin.flush()
        # The tasks are saved before the kill, so that it falls in the push even where the
        # program is slow to start (as under the sanitizers).
        for _ in range(5):
            assert "ok" in run.answer()
        run.send("sync_now")
        time.sleep(rng.uniform(0.05, 0.6))
        run.p.kill()
        run.p.wait()
    for round_ in range(10):
        run = Invoke(invoke, second_env)
        run.p.stdin.write(json.dumps({"cmd": "sync_now", "args": {}}) + "\n")
        run.p.stdin.flush()
        time.sleep(rng.uniform(0.05, 0.6))
        run.p.kill()
        run.p.wait()
    # A kill in the middle of a session renewal can leave the rotated refresh token unstored: the
    # account is then signed out on that computer and is signed in again, as its user would.
    first = Invoke(invoke, first_env)
    assert first.ok("account_sign_in", {"email": OWNER, "password": PASSWORD}) == {"next": "signed_in"}
    assert settled(first)["pending"] == 0
    kept = list_titles(first)
    assert len([t for t in kept if t.startswith("Crate ")]) > 0, kept
    first.close()
    second = Invoke(invoke, second_env)
    assert second.ok("account_sign_in", {"email": OWNER, "password": PASSWORD}) == {"next": "signed_in"}
    assert turns_until([second], lambda: list_titles(second) == kept), (list_titles(second), kept)
    second.close()
    assert admin(srv, "SELECT count(*) FROM (SELECT stream_id, op_id FROM orvane_share_ops "
                      "GROUP BY stream_id, op_id HAVING count(*) > 1) d") == ["0"]

    # The member joins the second list by its link; the owner stops that share while they are in
    # it: the member's copy goes with a notice saying so, and the owner's computers keep the list.
    first, second, guest = Invoke(invoke, first_env), Invoke(invoke, second_env), Invoke(invoke, member_env)
    joined = guest.ok("share_accept", {"inviteId": hardware["invite_id"], "secret": hardware["url"].split("#")[1],
                                       "displayName": None})
    hardware_stream = joined["stream_id"]
    assert joined == {"stream_id": hardware_stream, "role": "collaborator"}, joined
    everyone = [first, second, guest]
    # The link's bundle opens the list at once; the member writes once the computer that made the
    # link has put them on a roster and sealed them the key.
    assert turns_until([guest, second], lambda: [s["status"] for s in guest.ok("share_states")
                                                 if s["stream_id"] == hardware_stream] == ["active"]), \
        (guest.ok("share_states"), second.ok("share_states"), guest.ok("sync_status"))
    assert turns_until([guest, second], lambda: member.user_id in json.dumps(guest.ok("share_members", {
        "kind": "list", "localId": other})))
    [hammer] = same_rows(everyone, other, ["Hammer"])
    guest.ok("save_task", {"payload": {"id": hammer["id"], "title": "Hammer, claw", "horizon": "today",
                                       "description": "", "tag_names": [], "is_pinned": False,
                                       "is_urgent_alarm": False, "list_id": other}})
    assert turns_until([guest], lambda: count(srv, "orvane_share_ops", f"stream_id = '{hardware_stream}' "
                                            f"AND user_id = '{member.user_id}'") >= 1)
    same_rows(everyone, other, ["Hammer, claw"])
    assert first.ok("share_stop", {"streamId": hardware_stream}) is None
    assert admin(srv, f"SELECT stopped_at IS NOT NULL FROM orvane_streams "
                      f"WHERE stream_id = '{hardware_stream}'") == ["t"]
    def kept_by_guest():
        return [t["title"] for t in guest.ok("get_tasks_since", {"since": 0})["tasks"]
                if t["list_id"] == other and not t["is_deleted"]]
    assert turns_until([guest], lambda: kept_by_guest() == []), kept_by_guest()
    ended = [(n["kind"], n["name"]) for n in guest.ok("share_notices") if n["stream_id"] == hardware_stream]
    assert ended == [("ended", "Hardware")], guest.ok("share_notices")
    assert turns_until([second], lambda: [s["status"] for s in second.ok("share_states")
                                        if s["stream_id"] == hardware_stream] == ["stopped"])
    same_rows([first, second], other, ["Hammer, claw"])
    for run in everyone:
        run.close()

    # The owner stops the share on one computer: the server's stream ends, and both computers keep
    # the list with the same tasks, back in the account's own sync.
    first = Invoke(invoke, first_env)
    assert first.ok("share_stop", {"streamId": stream}) is None
    assert admin(srv, f"SELECT stopped_at IS NOT NULL FROM orvane_streams WHERE stream_id = '{stream}'") == ["t"]
    assert settled(first)["pending"] == 0 and list_titles(first) == kept, list_titles(first)
    first.close()
    second = Invoke(invoke, second_env)
    assert turns_until([second], lambda: [s["status"] for s in second.ok("share_states")
                                        if s["stream_id"] == stream] == ["stopped"]), second.ok("share_states")
    assert settled(second)["pending"] == 0 and list_titles(second) == kept, list_titles(second)
    second.close()

    # A published identity that is not the stored secret's: refused, loudly, every time.
    admin(srv, "UPDATE orvane_identities SET x25519_pub = 'AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA='")
    first = Invoke(invoke, first_env)
    assert first.call("share_create_invite", invite()) == {"err": "SHARE_FAILED"}
    assert made(srv)[5] == 4, made(srv)
    first.close()
