#!/usr/bin/env python3
"""Open invites are bounded per inviter (here `open_invites_per_account` 12) and per inviter and
address (`open_invites_per_address` 4), counted under the inviter's lock, so invites made at once
count each other. One account's flood leaves an address at most the bound, and a friend's real
invite is still answered; an address's invites are read newest first, in pages to the end, so a
friend's invite made now is shown however many older ones strangers made. The person a mail invite went to declines it, which drops it and gives its inviter room;
nobody else can. Withdrawn and expired invites stop counting; expired ones are let go, and
withdrawn ones once the inviter's newest withdrawn leave them behind."""
import sys
from concurrent.futures import ThreadPoolExecutor

from server_fixture import Server

program, root = sys.argv[1], sys.argv[2]
PER_ACCOUNT, PER_ADDRESS = 12, 4


with Server(program, root, ["--auth-rate", "100000", "--rest-rate", "100000", "--invite-rate", "100000",
                            "--setting", f"open_invites_per_account={PER_ACCOUNT}",
                            "--setting", f"open_invites_per_address={PER_ADDRESS}"]) as srv:
    thief, friend, victim, stranger = (srv.sign_up(f"{n}@example.org") for n in ("thief", "friend", "victim", "stranger"))

    def rpc(who, name, **args):
        return srv.call("POST", f"/rest/v1/rpc/{name}", who.access, body=args)

    def stream_of(who):
        status, stream = rpc(who, "orvane_stream_create", p_kind="list", p_group=None)
        assert status == 200, stream
        return stream

    def mail(who, stream, email, conn=None):
        status, answer = srv.call("POST", "/functions/v1/orvane-invite-mail", who.access, conn=conn,
                                  body={"stream_id": stream, "role": "viewer", "email": email})
        return status, answer.get("invite_id") if status == 200 else answer.get("message")

    def open_count(who):
        return int(srv.admin(f"SELECT count(*) FROM orvane_invites WHERE created_by = '{who.user_id}'"
                             " AND status = 'open' AND expires_at > now()")[0])

    def invites_of(who):
        status, answer = rpc(who, "orvane_invites_for_me")
        assert status == 200, answer
        return answer

    theirs, ours = stream_of(thief), stream_of(friend)
    _, real = mail(friend, ours, "victim@example.org")

    # One account's flood: the address holds the bound, the rest is refused, the friend's shows.
    flood = [mail(thief, theirs, "Victim@example.org") for _ in range(30)]
    assert [s for s, _ in flood] == [200] * PER_ADDRESS + [403] * (30 - PER_ADDRESS), flood
    assert flood[-1][1] == f"an account holds at most {PER_ADDRESS} open invites to one address", flood[-1]
    shown = [i["invite_id"] for i in invites_of(victim)]
    assert len(shown) == PER_ADDRESS + 1 and real in shown, shown

    # Made at once, to a new address: exactly the bound is kept.
    with ThreadPoolExecutor(8) as pool:
        at_once = list(pool.map(lambda _: mail(thief, theirs, "other@example.org", srv.connection())[0], range(8)))
    assert sorted(at_once) == [200] * PER_ADDRESS + [403] * (8 - PER_ADDRESS), at_once

    # Past the account's bound nothing more is made, to any address, links included.
    made = [mail(thief, theirs, f"n{n}@example.org")[0] for n in range(PER_ACCOUNT)]
    assert made == [200] * (PER_ACCOUNT - 2 * PER_ADDRESS) + [403] * (2 * PER_ADDRESS), made
    link = {"p_invite": "link-invite-0123456789", "p_stream": theirs, "p_role": "viewer", "p_link_sealed": "s",
            "p_link_proof_hash": "0" * 64, "p_expires_days": 3}
    status, answer = srv.call("POST", "/rest/v1/rpc/orvane_invite_create", thief.access, body=link)
    assert status == 403 and "open invites" in answer["message"], (status, answer)
    assert open_count(thief) == PER_ACCOUNT

    # The addressee declines: the invite is dropped and its inviter has room again. A stranger
    # declines nothing; withdrawing one's own still works.
    thiefs = [i for i in shown if i != real]
    assert rpc(stranger, "orvane_invite_update", p_invite=thiefs[0], p_withdraw=True, p_link_sealed=None)[1] == {"ok": False}
    assert rpc(victim, "orvane_invite_update", p_invite=thiefs[0], p_withdraw=True, p_link_sealed=None)[1] == {"ok": True}
    assert rpc(victim, "orvane_invite_update", p_invite=thiefs[0], p_withdraw=True, p_link_sealed=None)[1] == {"ok": False}
    assert thiefs[0] not in [i["invite_id"] for i in invites_of(victim)]
    assert srv.admin(f"SELECT count(*) FROM orvane_invites WHERE invite_id = '{thiefs[0]}'") == ["0"]
    assert rpc(thief, "orvane_invite_peek", p_invite=thiefs[0])[1] == {"ok": False, "reason": "gone"}
    assert mail(thief, theirs, "victim@example.org")[0] == 200
    assert rpc(thief, "orvane_invite_update", p_invite=thiefs[1], p_withdraw=True, p_link_sealed=None)[1] == {"ok": True}
    assert open_count(thief) == PER_ACCOUNT - 1

    # Expired and withdrawn ones stop counting. The next invite lets the expired go; a withdrawn
    # one stays, so that whoever holds it is told so, until the inviter's newest withdrawn
    # (as many as the open bound) leave it behind.
    def held():
        return int(srv.admin(f"SELECT count(*) FROM orvane_invites WHERE created_by = '{thief.user_id}'")[0])

    srv.exec_admin(f"UPDATE orvane_invites SET expires_at = now() - interval '1 second'"
                   f" WHERE created_by = '{thief.user_id}' AND email LIKE 'n%'")
    assert mail(thief, theirs, "late@example.org")[0] == 200
    assert held() == 2 * PER_ADDRESS + 1, held()
    assert rpc(victim, "orvane_invite_peek", p_invite=thiefs[1])[1] == {"ok": False, "reason": "withdrawn"}
    for n in range(PER_ACCOUNT):
        _, made_now = mail(thief, theirs, f"w{n}@example.org")
        assert rpc(thief, "orvane_invite_update", p_invite=made_now, p_withdraw=True, p_link_sealed=None)[1] == {"ok": True}
    assert mail(thief, theirs, "last@example.org")[0] == 200
    assert held() == 2 * PER_ADDRESS + 1 + PER_ACCOUNT, held()
    assert rpc(victim, "orvane_invite_peek", p_invite=thiefs[1])[1] == {"ok": False, "reason": "gone"}

    # More inviters than a page answers: 250 accounts with one invite each, made a day earlier
    # (put in by the administrator), then a friend's made now. The first page is the newest 200,
    # the friend's first; the rest come in pages, each older than the one before, to the end;
    # nothing gave way.
    srv.exec_admin("INSERT INTO auth_users (email, password_hash, confirmed_at)"
                   " SELECT 'inviter-' || n || '@example.org', 'x', now() FROM generate_series(1, 250) n")
    srv.exec_admin("INSERT INTO orvane_streams (stream_id, kind, owner_id)"
                   " SELECT 'many-' || id, 'list', id FROM auth_users WHERE email LIKE 'inviter-%'")
    srv.exec_admin("INSERT INTO orvane_invites (stream_id, kind, role, email, expires_at, created_by, created_at)"
                   " SELECT 'many-' || id, 'email', 'viewer', 'victim@example.org', now() + interval '2 days', id,"
                   " now() - interval '1 day' FROM auth_users WHERE email LIKE 'inviter-%'")
    _, newest = mail(friend, ours, "victim@example.org")
    every = srv.admin("SELECT invite_id FROM orvane_invites WHERE email ILIKE 'victim@example.org' AND status = 'open'"
                      " AND expires_at > now() ORDER BY created_at DESC, invite_id DESC")
    first = invites_of(victim)
    assert len(first) == 200 and first[0]["invite_id"] == newest, (len(first), first[0])
    assert [i["invite_id"] for i in first] == every[:200]
    pages, before = [], None
    while True:
        status, page = rpc(victim, "orvane_invites_for_me", p_limit=70, p_before=before)
        assert status == 200, page
        pages.append(page)
        if len(page) < 70:
            break
        before = {"created_at": page[-1]["created_at"], "invite_id": page[-1]["invite_id"]}
    assert [i["invite_id"] for p in pages for i in p] == every and len(every) > 250 and real in every, len(every)
    assert all(len(p) == 70 for p in pages[:-1]) and len(pages) == len(every) // 70 + 1

    # A page argument of the wrong type or form is refused; another account reads none of these.
    for bad in ({"p_limit": "70"}, {"p_limit": 0}, {"p_limit": 1001}, {"p_limit": 1.5}, {"p_before": "x"},
                {"p_before": {"invite_id": newest}}, {"p_before": {"created_at": "soon", "invite_id": newest}},
                {"p_before": {"created_at": first[0]["created_at"], "invite_id": 7}}):
        status, answer = srv.call("POST", "/rest/v1/rpc/orvane_invites_for_me", victim.access, body=bad)
        assert status == 400 and answer.get("code") == "22023", (bad, status, answer)
    status, answer = rpc(stranger, "orvane_invites_for_me", p_limit=1000, p_before=None)
    assert status == 200 and answer == [], answer
