#!/usr/bin/env python3
"""A computer that wrote an operation keeps its row and its certificate at every bound and at a new
password: the other computers need its keys to read what it wrote, and members its certificate to
check its shared rows. A computer opened with the Recovery Kit before it could prove itself (made
up: its sign-in proved no computer of the account) that pushed once, then put away for months, outlives the owner's new
password; a thief's made-up computer that never wrote goes. At the bound of computers and of
certificates only ids that never wrote give way: a removed computer that wrote to a shared stream,
its row gone too, keeps its certificate through a flood of certificates, which is then refused."""
import sys

from server_fixture import Server, cert_rows as certs, device_rows as devices, op, post_rows as post

program, root = sys.argv[1], sys.argv[2]
REFUSED = (403, "23514")


def push(srv, who, device):
    status, answer = srv.call("POST", "/rest/v1/rpc/orvane_sync_push", who["access_token"],
                              body={"p_ops": [op(f"{device}-op", device)]})
    assert status == 200 and answer["ok"], (status, answer)


with Server(program, root, ["--auth-rate", "100000", "--setting", "devices_per_account=5",
                            "--setting", "device_certs_per_account=4"]) as srv:
    owner = srv.sign_up("owner@example.org")
    uid = owner.user_id

    def held(table):
        return srv.admin(f"SELECT coalesce(string_agg(device_id, ',' ORDER BY device_id), '') FROM {table}"
                         f" WHERE user_id = '{uid}'")[0]

    laptop = srv.sign_in(owner.email)
    assert post(srv, laptop, "orvane_sync_devices", devices(uid, ["laptop"])) == (201, None)
    push(srv, laptop, "laptop")

    # The kit computer registers itself (made up: it joined before computers proved themselves
    # with the kit, so it keeps the standing such rows had), pushes once and is put away: its
    # sign-in's last renewal long past, its binding gone with it.
    kit = srv.sign_in(owner.email)
    assert post(srv, kit, "orvane_sync_devices", devices(uid, ["kit"])) == (201, None)
    srv.exec_admin(f"UPDATE orvane_sync_devices SET unproven = false WHERE user_id = '{uid}' AND device_id = 'kit'")
    push(srv, kit, "kit")
    thief = srv.sign_in(owner.email)
    assert post(srv, thief, "orvane_sync_devices", devices(uid, ["t-0"])) == (201, None)
    assert srv.admin(f"SELECT string_agg(device_id || '=' || made_up || '/' || wrote, ',' ORDER BY device_id)"
                     f" FROM orvane_sync_devices WHERE user_id = '{uid}'")[0] == \
        "kit=true/true,laptop=false/true,t-0=true/false"
    srv.exec_admin(f"UPDATE auth_sign_ins SET renewed_at = now() - interval '91 days', revoked = true"
                   f" WHERE user_id = '{uid}' AND family IN (SELECT family FROM orvane_device_sessions"
                   f" WHERE device_id IN ('kit', 't-0'));"
                   f" DELETE FROM orvane_device_sessions WHERE user_id = '{uid}' AND device_id IN ('kit', 't-0')")
    status, answer = srv.call("PUT", "/auth/v1/user", laptop["access_token"], body={"password": "a new password 2"})
    assert status == 200, answer
    assert held("orvane_sync_devices") == "kit,laptop"

    # Removed computers that wrote stay at the bound; those that never wrote give way.
    assert post(srv, laptop, "orvane_sync_devices", devices(uid, ["old-a", "old-b", "gone"])) == (201, None)
    desk = srv.sign_in(owner.email, "a new password 2")
    assert post(srv, desk, "orvane_sync_devices", devices(uid, ["old-a"])) == (201, None)
    push(srv, desk, "old-a")
    assert post(srv, laptop, "orvane_device_certs", certs(uid, ["laptop", "old-a", "gone"])) == (201, None)
    # The computer that wrote to a shared stream, its row gone since (as rows went before).
    srv.exec_admin(
        f"INSERT INTO orvane_streams (stream_id, kind, owner_id) VALUES ('s-1', 'list', '{uid}');"
        f" INSERT INTO orvane_share_ops (stream_id, seq, user_id, device_id, op_id, epoch, hlc, ciphertext, sig)"
        f" VALUES ('s-1', 1, '{uid}', 'gone', 'g-1', 1, 'h', 'c2VhbGVk', 'c2ln');"
        f" DELETE FROM orvane_sync_devices WHERE user_id = '{uid}' AND device_id = 'gone'")
    for device in ("old-a", "old-b"):
        assert srv.revoke_device(laptop["access_token"], device) == 204
    srv.exec_admin(f"DELETE FROM orvane_device_sessions WHERE user_id = '{uid}'"
                   f" AND device_id IN ('old-a', 'old-b')")
    assert post(srv, laptop, "orvane_sync_devices", devices(uid, ["next-1", "next-2"])) == (201, None)
    assert held("orvane_sync_devices") == "kit,laptop,next-1,next-2,old-a"
    assert post(srv, laptop, "orvane_sync_devices", devices(uid, ["next-3"])) == REFUSED

    # A flood of certificates for ids with no computer: the writers' certificates stay.
    assert post(srv, thief_again := srv.sign_in(owner.email, "a new password 2"), "orvane_device_certs",
                certs(uid, ["x-0"])) == (201, None)
    assert post(srv, thief_again, "orvane_device_certs", certs(uid, ["x-1"])) == (201, None)
    assert held("orvane_device_certs") == "gone,laptop,old-a,x-1"
    assert post(srv, laptop, "orvane_device_certs", certs(uid, ["kit"])) == (201, None)
    assert held("orvane_device_certs") == "gone,kit,laptop,old-a"
    assert post(srv, thief_again, "orvane_device_certs", certs(uid, ["x-2"])) == REFUSED
print("kept writers: ok")
