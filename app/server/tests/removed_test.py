#!/usr/bin/env python3
"""A computer removed from the account, as the server sees it: one account signed in on three
computers (three sign-ins). A registers its row and then the row of B, which it links; C registers
its own and renews its sign-in once. A removes C. From then on C's whole sign-in has ended: neither
its last access token nor the one its renewal gave reaches any table, function, auth route or
realtime topic, its refresh token renews nothing, and a topic it had joined closes. Every refusal
says that the computer was removed, so an honest program learns it. Signed in again with the
password, C rejoins under a new id. A and B go on: removing B's row does not touch A's sign-in,
which wrote it, and a computer that removes its own old row (rejoining under a new id) goes on.
A stolen computer cannot slip out of its removal: removing and reviving its own row, rejoining
under a new id or renaming its row, it is still ended when the owner removes it, and no one makes
a removed row live again."""
import sys

from live_socket import Live
from server_fixture import Server, op

program, root, client = sys.argv[1], sys.argv[2], sys.argv[3]
REFRESH = "/auth/v1/token?grant_type=refresh_token"
REMOVED = "this computer was removed from the account"
RPC = "/rest/v1/rpc/"


def pull(srv, token):
    return srv.call("POST", "/rest/v1/rpc/orvane_sync_pull", token, body={"p_after": 0, "p_limit": 500})


def routes(uid, stream):
    """Every route a signed-in computer may call: method, path, body, Prefer."""
    tables = ["profiles", "orvane_sync_account", "orvane_sync_devices", "orvane_sync_list_keys",
              "orvane_link_requests", "orvane_identities", "orvane_identity_secrets", "orvane_device_certs",
              "orvane_share_keys", "orvane_rosters", "orvane_invites", "orvane_stream_members"]
    table = [("GET", f"/rest/v1/{t}?select=*", None, None) for t in tables]
    writes = [
        ("POST", "/rest/v1/orvane_sync_devices", {"user_id": uid, "device_id": "dev-c-2", "name": "n",
                                                  "x25519_pub": "x", "ed25519_pub": "e"},
         "resolution=ignore-duplicates,return=minimal"),
        ("PATCH", "/rest/v1/orvane_sync_devices?device_id=eq.dev-a", {"revoked_at": "2026-12-31T11:00:00+00:00"},
         "return=minimal"),
        ("PATCH", f"/rest/v1/orvane_sync_account?user_id=eq.{uid}", {"vault_id": "another"}, "return=minimal"),
        ("POST", "/rest/v1/orvane_sync_list_keys", {"user_id": uid, "list_id": "stolen", "epoch": 1, "wrapped": "w",
                                                    "created_by": "dev-c"}, "return=minimal"),
        ("POST", "/rest/v1/orvane_link_requests", {"request_id": "req-thief", "user_id": uid,
                                                   "new_device_id": "dev-thief", "new_device_name": "n",
                                                   "pake_msg_a": "m", "new_x25519_pub": "x",
                                                   "new_ed25519_pub": "e"}, "return=minimal"),
        ("PATCH", f"/rest/v1/orvane_identities?user_id=eq.{uid}", {"x25519_pub": "thief"}, "return=minimal"),
        ("PATCH", f"/rest/v1/profiles?id=eq.{uid}", {"full_name": "taken"}, "return=minimal"),
    ]
    args = {"p_stream": stream, "stream_id": stream}
    rpcs = [("POST", RPC + name, body, None) for name, body in [
        ("orvane_sync_pull", {"p_after": 0, "p_limit": 500}),
        ("orvane_sync_pull", {"p_after": 0, "p_limit": 500, "p_head": True}),
        ("orvane_sync_push", {"p_ops": [op("from c", "dev-c")]}),
        ("accept_terms", {"p_product": "orvane", "p_terms_version": "v", "p_privacy_version": "v",
                          "p_app_version": "0"}),
        ("accept_document", {"p_document": "terms", "p_version": "v"}),
        ("orvane_my_streams", {}), ("orvane_my_streams", {"p_made_up": True, "p_moved": True}),
        ("orvane_stream_create", {"p_kind": "list", "p_group": None}),
        ("orvane_stream_stop", args), ("orvane_stream_leave", args),
        ("orvane_share_push", {**args, "ops": []}), ("orvane_share_pull_all", {"cursors": {}}),
        ("orvane_share_pull_all", {"p_cursors": {stream: 0}, "p_limit": 5, "p_head": True}),
        ("orvane_share_key_put", {**args, "epoch": 9, "keys": []}), ("orvane_roster_put", {**args, "version": 9}),
        ("orvane_member_set", {**args, "user_id": uid, "role": "editor"}),
        ("orvane_member_remove", {"p_stream": stream, "p_user": uid}),
        ("orvane_invite_create", {**args, "kind": "link"}), ("orvane_invite_peek", {"invite_id": "x"}),
        ("orvane_invite_update", {"invite_id": "x"}), ("orvane_invite_accept", {"invite_id": "x"}),
        ("orvane_invites_for_me", {}), ("orvane_share_updates", {"cursors": {}}),
        ("orvane_list_keys_retire", {"p_lists": ["inbox"]}),
        ("orvane_roster_history", {"p_stream": stream, "p_at": "2026-01-01T00:00:00Z"}),
        ("orvane_stream_recreate", {"p_stream": "6f1c2b7e-3d4a-4c5b-8e9f-0a1b2c3d4e5f", "p_kind": "list",
                                    "p_group": None, "p_roster": None,
                                    "p_keys": [{"p_epoch": 1, "p_recipient": uid, "p_sealed": "a2V5",
                                                "p_sig": "c2ln"}]}),
        ("orvane_stream_rejoin", {"p_stream": "6f1c2b7e-3d4a-4c5b-8e9f-0a1b2c3d4e5f", "p_owner": uid})]]
    auth = [("GET", "/auth/v1/user", None, None), ("PUT", "/auth/v1/user", {"password": "the thief's own 1"}, None),
            ("POST", "/auth/v1/logout?scope=global", None, None)]
    functions = [("POST", "/functions/v1/delete-account", {"confirm": "ada@example.org"}, None),
                 ("POST", "/functions/v1/orvane-invite-mail", {"email": "friend@example.org", "stream_id": stream,
                                                               "role": "editor"}, None),
                 ("GET", "/functions/v1/orvane-update?target=linux&arch=x86_64&bundle=deb&current=0.1", None, None)]
    return table + writes + rpcs + auth + functions


with Server(program, root) as srv:
    email = "ada@example.org"
    account = srv.sign_up(email)
    uid = account.user_id
    a, b, c = (srv.sign_in(email) for _ in range(3))
    assert srv.call("POST", "/rest/v1/orvane_sync_account", a["access_token"],
                    prefer="resolution=ignore-duplicates,return=minimal",
                    body={"user_id": uid, "vault_id": "v", "ark_kcv": "k", "recovery_entry": {},
                          "ark_generation": 1, "schema_version": 2})[0] == 201
    assert srv.write_device_row(a["access_token"], uid, "dev-a") == 201
    assert srv.write_device_row(a["access_token"], uid, "dev-b") == 201  # A links B
    assert srv.write_device_row(b["access_token"], uid, "dev-b") == 201  # B registers again: passed over
    assert srv.write_device_row(c["access_token"], uid, "dev-c") == 201
    assert srv.call("POST", "/rest/v1/rpc/orvane_sync_push", a["access_token"], body={"p_ops": [op("before")]})[0] == 200
    assert srv.call("POST", "/rest/v1/orvane_sync_list_keys", a["access_token"], prefer="return=minimal",
                    body={"user_id": uid, "list_id": "global", "epoch": 1, "wrapped": "w", "created_by": "dev-a"})[0] == 201
    status, stream = srv.call("POST", RPC + "orvane_stream_create", a["access_token"],
                              body={"p_kind": "list", "p_group": None})
    assert status == 200 and isinstance(stream, str), (status, stream)
    assert [o["op_id"] for o in pull(srv, c["access_token"])[1]] == ["before"]

    # C renews once while it is one of the account's computers, and listens on the account's topic.
    status, renewed = srv.call("POST", REFRESH, body={"refresh_token": c["refresh_token"]})
    assert status == 200, (status, renewed)
    listening = Live(client, srv)
    listening.join("orvane-user:" + uid, renewed["access_token"])
    assert listening.recv()["payload"]["status"] == "ok"

    assert srv.revoke_device(a["access_token"], "dev-c") == 204
    closing = [listening.recv(), listening.recv()]
    assert [m["event"] for m in closing] == ["system", "phx_close"], closing
    assert closing[0]["payload"]["message"] == REMOVED, closing
    listening.close()
    assert srv.call("POST", "/rest/v1/rpc/orvane_sync_push", a["access_token"],
                    body={"p_ops": [op("after")]})[0] == 200

    # Its renewal renews nothing, however often it asks, and says why.
    for _ in range(2):
        for refresh in (renewed["refresh_token"], c["refresh_token"]):
            status, answer = srv.call("POST", REFRESH, body={"refresh_token": refresh})
            assert status == 403 and answer["msg"] == REMOVED, (status, answer)

    failures = []
    for token in (c["access_token"], renewed["access_token"]):
        for method, path, body, prefer in routes(uid, stream):
            status, answer = srv.call(method, path, token, body=body, prefer=prefer)
            said = (answer or {}).get("message") if isinstance(answer, dict) else None
            if status != 403 or said != REMOVED:
                failures.append(f"{method} {path}: {status} {answer}")
        live = Live(client, srv)
        for topic in ("orvane-user:" + uid, "orvane-stream:" + stream):
            live.join(topic, token)
            reply = live.recv()
            if reply["payload"] != {"status": "error", "response": {"reason": REMOVED}}:
                failures.append(f"join {topic}: {reply}")
        live.close()
    assert not failures, "\n".join(failures)

    # Nothing of the account changed: the password, the account, its rows.
    assert srv.sign_in(email)["user"]["id"] == uid
    status, rows = srv.call("GET", "/rest/v1/orvane_sync_devices?select=device_id,revoked_at&order=device_id.asc",
                            a["access_token"])
    assert [(r["device_id"], r["revoked_at"] is None) for r in rows] == \
        [("dev-a", True), ("dev-b", True), ("dev-c", False)], rows
    status, account_rows = srv.call("GET", "/rest/v1/orvane_sync_account?select=vault_id", a["access_token"])
    assert account_rows == [{"vault_id": "v"}], account_rows

    # Back only with the password: a new sign-in rejoins under a new id.
    again = srv.sign_in(email)["access_token"]
    assert srv.write_device_row(again, uid, "dev-c-2") == 201
    assert [o["op_id"] for o in pull(srv, again)[1]] == ["before", "after"]

    # A and B go on; removing the row A wrote for B leaves A's sign-in alone.
    for who in (a, b):
        assert [o["op_id"] for o in pull(srv, who["access_token"])[1]] == ["before", "after"]
    assert srv.revoke_device(a["access_token"], "dev-b") == 204
    assert pull(srv, a["access_token"])[0] == 200
    assert srv.call("POST", REFRESH, body={"refresh_token": a["refresh_token"]})[0] == 200
    assert pull(srv, b["access_token"])[1]["message"] == REMOVED

    # A computer rejoining under a new id removes its own old row and goes on.
    d = srv.sign_in(email)
    assert srv.write_device_row(d["access_token"], uid, "dev-d") == 201
    assert srv.write_device_row(d["access_token"], uid, "dev-d-2") == 201
    assert srv.revoke_device(d["access_token"], "dev-d") == 204
    assert pull(srv, d["access_token"])[0] == 200
    assert srv.call("POST", REFRESH, body={"refresh_token": d["refresh_token"]})[0] == 200

    # A sign-out ends the sign-in's access tokens as well as its renewals.
    e = srv.sign_in(email)
    assert srv.call("POST", "/auth/v1/logout?scope=local", e["access_token"])[0] == 204
    status, answer = pull(srv, e["access_token"])
    assert status == 401, (status, answer)

    # A stolen computer T cannot loosen its binding before the owner's computer removes it: each
    # way it tries (what it sends about its own row, the status it expects), then the removal, and
    # T's renewal, pull, push, keys and realtime join are all refused.
    def patch(token, device, body):
        return srv.call("PATCH", f"/rest/v1/orvane_sync_devices?device_id=eq.{device}", token,
                        prefer="return=minimal", body=body)

    now, never = {"revoked_at": "2027-01-01T09:00:00+00:00"}, {"revoked_at": None}
    escapes = {  # name: (T's steps, the row the owner removes)
        # Removing its only row ends it at once; the row stays removed.
        "removes its row, then makes it live": ([("t1", now, 204), ("t1", never, 403)], "t1"),
        # Rejoined under a new id: bound to the new row, which the owner removes.
        "rejoins under a new id": ([("t2-2", "register", 201), ("t2", now, 204)], "t2-2"),
        "renames its row": ([("t3", {"device_id": "t3-renamed"}, 403)], "t3"),
        # Names a copy of the owner's own computer row (which proves nothing), then removes its own:
        # its binding does not move on to the owner's computer.
        "takes up the owner's row": ([("dev-a", "register", 201), ("t4", now, 204)], "t4"),
    }
    for n, (name, (steps, removed_row)) in enumerate(escapes.items()):
        own = f"t{n + 1}"
        t = srv.sign_in(email)
        assert srv.write_device_row(t["access_token"], uid, own) == 201
        for device, body, expected in steps:
            if body == "register":
                status = srv.write_device_row(t["access_token"], uid, device)
            else:
                status = patch(t["access_token"], device, body)[0]
            assert status == expected, (name, device, body, status)
        assert srv.revoke_device(a["access_token"], removed_row) == 204, name
        assert srv.call("POST", REFRESH, body={"refresh_token": t["refresh_token"]})[0] == 403, name
        token = t["access_token"]
        for method, path, body, prefer in [
                ("POST", RPC + "orvane_sync_pull", {"p_after": 0, "p_limit": 500}, None),
                ("POST", RPC + "orvane_sync_push", {"p_ops": [op("from t", own)]}, None),
                ("GET", "/rest/v1/orvane_sync_list_keys?select=*", None, None),
                ("POST", RPC + "orvane_share_key_put", {"p_stream": stream, "p_epoch": 9, "p_recipient": uid,
                                                       "p_sealed": "a2V5", "p_sig": "c2ln"}, None)]:
            status, answer = srv.call(method, path, token, body=body, prefer=prefer)
            assert status == 403 and answer["message"] == REMOVED, (name, path, status, answer)
        live = Live(client, srv)
        live.join("orvane-user:" + uid, token)
        assert live.recv()["payload"]["status"] == "error", name
        live.close()
        # And no other sign-in makes the removed row live again.
        status, answer = patch(a["access_token"], removed_row, never)
        assert status == 403, (name, status, answer)
    status, rows = srv.call("GET", "/rest/v1/orvane_sync_devices?select=device_id,revoked_at", a["access_token"])
    assert sorted((r["device_id"], r["revoked_at"] is not None) for r in rows if r["device_id"][0] == "t") == \
        [("t1", True), ("t2", True), ("t2-2", True), ("t3", True), ("t4", True)], rows
print("ok")
