#!/usr/bin/env python3
"""A shared stream that holds rows at epochs no key can be numbered by (above 2^32 - 1, or below
zero), as a faulty pusher could once store them: the member's computer passes them and still
pulls the owner's next change, instead of holding the stream at them for good. A row of an epoch
whose key the member lacks holds the stream, after what came before it on the same page. The owner's
computer started again does not seal the member's key anew."""
import sys
import tempfile

sys.dont_write_bytecode = True
from invoke_session import Invoke  # noqa: E402
from server_suite import Server  # noqa: E402
from sync_computers import (PASSWORD, admin, computer, from_link, settled, share_invite, signed_in,  # noqa: E402
                            task, titles_of, turns_until)

invoke, server, root = sys.argv[1:4]
OWNER, MEMBER = "ada@example.org", "grace@example.org"


with tempfile.TemporaryDirectory() as home, Server(server, root) as srv:
    srv.sign_up(OWNER, PASSWORD)
    srv.sign_up(MEMBER, PASSWORD)
    owner_env = computer(home, "owner", srv)
    owner = Invoke(invoke, owner_env)
    owner.ok("recovery_kit_begin")
    signed_in(owner, OWNER)
    LIST = owner.ok("save_list", {"name": "Groceries"})["id"]
    link = share_invite(owner, "list", LIST, "collaborator")
    owner.ok("save_task", task("Oat milk", LIST))
    assert settled(owner)["pending"] == 0
    [stream] = admin(srv, "SELECT stream_id FROM orvane_streams")

    member_env = computer(home, "member", srv)
    member = Invoke(invoke, member_env)
    member.ok("recovery_kit_begin")
    signed_in(member, MEMBER)
    assert member.ok("share_accept", {**from_link(link), "displayName": "Grace"})["role"] == "collaborator"
    assert turns_until([member], lambda: "Oat milk" in titles_of(member)), titles_of(member)

    def copy_newest(epoch):
        """A copy of the stream's newest row at another epoch, stored past the push's own checks."""
        admin(srv, f"""
            WITH last AS (SELECT * FROM orvane_share_ops WHERE stream_id = '{stream}' ORDER BY seq DESC LIMIT 1),
                 moved AS (UPDATE orvane_streams SET last_seq = last_seq + 1 WHERE stream_id = '{stream}'
                           RETURNING last_seq)
            INSERT INTO orvane_share_ops (stream_id, seq, user_id, device_id, op_id, epoch, hlc, ciphertext, sig)
            SELECT l.stream_id, m.last_seq, l.user_id, l.device_id, l.op_id || '-at-{epoch}', {epoch}, l.hlc,
                   l.ciphertext, l.sig FROM last l, moved m RETURNING seq""")

    for epoch in (2**40, 2**32, -1):
        copy_newest(epoch)
    owner.ok("save_task", task("Bread", LIST))
    assert settled(owner)["pending"] == 0
    assert turns_until([member], lambda: titles_of(member) == ["Bread", "Oat milk"]), titles_of(member)

    # A row of an epoch whose key the member has not got holds the stream there, but what came
    # before it on the same page is written: the member has Jam while the row waits.
    member.close()
    owner.ok("save_task", task("Jam", LIST))
    assert settled(owner)["pending"] == 0
    copy_newest(7)
    member = Invoke(invoke, member_env)
    assert turns_until([member], lambda: "Jam" in titles_of(member)), titles_of(member)
    # Once the row is gone the stream goes on from where it was held.
    admin(srv, f"DELETE FROM orvane_share_ops WHERE stream_id = '{stream}' AND epoch = 7 RETURNING seq")
    owner.ok("save_task", task("Tea", LIST))
    assert settled(owner)["pending"] == 0
    assert turns_until([member], lambda: titles_of(member) == ["Bread", "Jam", "Oat milk", "Tea"]), titles_of(member)

    # The owner's computer started again seals no key anew for a member who holds it: every such
    # write woke every member's computer and cost a request a member and epoch at each start.
    member_keys = f"SELECT epoch, sealed FROM orvane_share_keys WHERE stream_id = '{stream}' " \
                  f"AND recipient_id <> (SELECT owner_id FROM orvane_streams WHERE stream_id = '{stream}') ORDER BY epoch"
    held = admin(srv, member_keys)
    assert held, "the member holds no key"
    owner.close()
    owner = Invoke(invoke, owner_env)
    owner.ok("save_task", task("Honey", LIST))
    assert settled(owner)["pending"] == 0
    owner.ok("sync_now")
    assert admin(srv, member_keys) == held
    assert turns_until([member], lambda: "Honey" in titles_of(member)), titles_of(member)
    member.close()
    owner.close()
