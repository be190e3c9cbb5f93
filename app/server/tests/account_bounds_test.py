#!/usr/bin/env python3
"""What one sign-in can grow in an account is bounded, and a new password takes back what a thief
grew. With a leaked password a thief writes computers (here 6 with the owner's), list keys (6) and
certificates (5); past a bound what he made up gives way to what he writes next (computers beside
his own, certificates of no computer), else he is refused (403, 23514). The owner's new password
drops every computer, certificate and list key he wrote; the owner's next computers, listed by the
laptop, then take their room, up to the bounds."""
import sys

from server_fixture import Server, cert_rows as certs, device_rows as devices, post_rows as post

program, root = sys.argv[1], sys.argv[2]


def keys(user, lists, by):
    return [{"user_id": user, "list_id": l, "epoch": 1, "wrapped": "aw==", "created_by": by} for l in lists]


with Server(program, root, ["--auth-rate", "100000", "--setting", "devices_per_account=6",
                            "--setting", "device_certs_per_account=5", "--setting", "list_keys_per_account=6"]) as srv:
    owner = srv.sign_up("owner@example.org")
    uid = owner.user_id

    def held(table, column):
        return srv.admin(f"SELECT coalesce(string_agg({column}, ',' ORDER BY {column}), '') FROM {table}"
                         f" WHERE user_id = '{uid}'")[0]

    laptop = srv.sign_in(owner.email)
    assert post(srv, laptop, "orvane_sync_devices", devices(uid, ["laptop"])) == (201, None)
    assert post(srv, laptop, "orvane_device_certs", certs(uid, ["laptop"])) == (201, None)
    assert post(srv, laptop, "orvane_sync_list_keys", keys(uid, ["inbox"], "laptop")) == (201, None)

    thief = srv.sign_in(owner.email)
    refused = (403, "23514")
    # Past the bound of computers, those he made up beside his own give way to his next.
    assert post(srv, thief, "orvane_sync_devices", devices(uid, [f"t-{n}" for n in range(5)])) == (201, None)
    assert post(srv, thief, "orvane_sync_devices", devices(uid, ["t-5"])) == (201, None)
    assert held("orvane_sync_devices", "device_id") == "laptop,t-0,t-2,t-3,t-4,t-5"
    assert post(srv, thief, "orvane_sync_list_keys", keys(uid, [f"l-{n}" for n in range(5)], "t-0")) == (201, None)
    assert post(srv, thief, "orvane_sync_list_keys", keys(uid, ["l-5"], "laptop")) == refused
    # Past the bound of certificates, those of no computer give way first.
    assert post(srv, thief, "orvane_device_certs", certs(uid, ["t-0", "t-2", "x-0", "x-1"])) == (201, None)
    assert post(srv, thief, "orvane_device_certs", certs(uid, ["x-2"])) == (201, None)
    assert held("orvane_device_certs", "device_id") == "laptop,t-0,t-2,x-1,x-2"

    # The owner's new password, from the laptop.
    status, answer = srv.call("PUT", "/auth/v1/user", laptop["access_token"], body={"password": "a new password 2"})
    assert status == 200, answer
    assert held("orvane_sync_devices", "device_id") == "laptop"
    assert held("orvane_sync_list_keys", "list_id") == "inbox"
    assert held("orvane_device_certs", "device_id") == "laptop"

    # The owner's next computers, listed by the laptop, up to the bound; their certificates take
    # the room of those made up for no computer, never of each other's.
    status, desktop = srv.call("POST", "/auth/v1/token?grant_type=password",
                               body={"email": owner.email, "password": "a new password 2"})
    assert status == 200, desktop
    assert post(srv, laptop, "orvane_sync_devices", devices(uid, ["desktop", "d-0", "d-1", "d-2", "d-3"])) == (201, None)
    assert post(srv, laptop, "orvane_sync_devices", devices(uid, ["d-4"])) == refused
    assert held("orvane_sync_devices", "device_id") == "d-0,d-1,d-2,d-3,desktop,laptop"
    # A computer removed, and no sign-in bound to it any more, gives way to the next.
    assert srv.revoke_device(laptop["access_token"], "d-3") == 204
    assert post(srv, laptop, "orvane_sync_devices", devices(uid, ["d-4"])) == (201, None)
    assert held("orvane_sync_devices", "device_id") == "d-0,d-1,d-2,d-4,desktop,laptop"
    assert post(srv, desktop, "orvane_sync_devices", devices(uid, ["desktop"])) == (201, None)  # names itself
    assert post(srv, desktop, "orvane_sync_list_keys", keys(uid, ["work"], "desktop")) == (201, None)
    assert held("orvane_sync_list_keys", "list_id") == "inbox,work"
    for device in ("desktop", "d-0", "d-1", "d-2"):
        assert post(srv, desktop, "orvane_device_certs", certs(uid, [device])) == (201, None), device
    assert held("orvane_device_certs", "device_id") == "d-0,d-1,d-2,desktop,laptop"
    assert post(srv, desktop, "orvane_device_certs", certs(uid, ["d-3"])) == refused
print("account bounds: ok")
