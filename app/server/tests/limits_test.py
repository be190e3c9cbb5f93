#!/usr/bin/env python3
"""Quotas and rates as the server's settings: a push past the account's or the stream's operation
quota answers ok false with the reason "quota" and stores nothing, and one past the 1000
operations a push may carry answers "too many operations in one push"; a request over a rate answers
429 with Retry-After, on the REST, sign-in and code routes alike. Invite mails are counted per
sender as well as per address: past the sender's rate the invite is made and not mailed. A push
counts by its operations (at least 200) against the push rate, not as a request of the REST rate."""
import json
import sys

from server_fixture import Server, op

program, root = sys.argv[1], sys.argv[2]

with Server(program, root, ["--ops-quota", "5", "--stream-ops-quota", "3", "--rest-rate", "30",
                            "--auth-rate", "40", "--mail-rate", "1", "--invite-rate", "2"]) as srv:
    a = srv.sign_up("a@example.org")
    srv.register_device(a, "dev-a")

    def push(ops):
        return srv.call("POST", "/rest/v1/rpc/orvane_sync_push", a.access, body={"p_ops": ops})[1]

    assert push([op(f"o{n}") for n in range(4)])["seq_max"] == 4
    assert push([op("o4"), op("o5")]) == {"ok": False, "reason": "quota"}
    assert push([op("o4")])["seq_max"] == 5
    assert push([op("o6")]) == {"ok": False, "reason": "quota"}
    # One push carries at most 1000 operations, whatever the quota: 1000 reach the quota check.
    too_many = {"ok": False, "reason": "too many operations in one push"}
    assert push([op(f"m{n}") for n in range(1001)]) == too_many
    assert push([op(f"m{n}") for n in range(1000)]) == {"ok": False, "reason": "quota"}
    assert len(srv.call("POST", "/rest/v1/rpc/orvane_sync_pull", a.access, body={"p_after": 0, "p_limit": 50})[1]) == 5

    status, stream = srv.call("POST", "/rest/v1/rpc/orvane_stream_create", a.access, body={"p_kind": "list", "p_group": None})
    assert srv.call("POST", "/rest/v1/rpc/orvane_share_key_put", a.access,
                    body={"p_stream": stream, "p_epoch": 1, "p_recipient": a.user_id, "p_sealed": "a2V5",
                          "p_sig": "c2ln"})[1] == {"ok": True}
    share = [{k: v for k, v in op(f"s{n}").items() if k != "list_id"} for n in range(4)]
    rpc = "/rest/v1/rpc/orvane_share_push"
    assert srv.call("POST", rpc, a.access, body={"p_stream": stream, "p_ops": share})[1] == {"ok": False, "reason": "quota"}
    many = [{k: v for k, v in op(f"m{n}").items() if k != "list_id"} for n in range(1001)]
    assert srv.call("POST", rpc, a.access, body={"p_stream": stream, "p_ops": many})[1] == too_many
    assert srv.call("POST", rpc, a.access, body={"p_stream": stream, "p_ops": many[:1000]})[1] == {"ok": False, "reason": "quota"}
    assert srv.call("POST", rpc, a.access, body={"p_stream": stream, "p_ops": share[:3]})[1]["seq_max"] == 3

    invited = []
    for n in range(3):
        status, answer = srv.call("POST", "/functions/v1/orvane-invite-mail", a.access,
                                  body={"stream_id": stream, "role": "viewer", "email": f"i{n}@example.org"})
        assert status == 200 and answer["invite_id"], answer
        invited.append((answer["sent"], len(srv.messages(f"i{n}@example.org"))))
    assert invited == [(True, 1), (True, 1), (False, 0)], invited

    def raw(method, path, body, token=None):
        conn = srv.connection()
        headers = {"apikey": srv.anon, "Authorization": "Bearer " + (token or srv.anon), "Content-Type": "application/json"}
        conn.request(method, path, body=json.dumps(body), headers=headers)
        reply = conn.getresponse()
        reply.read()
        conn.close()
        return reply.status, reply.getheader("Retry-After")

    for name, method, path, body, token, tries in [
            ("rest", "GET", "/rest/v1/profiles?select=*", None, a.access, 31),
            ("password grant", "POST", "/auth/v1/token?grant_type=password", {}, None, 41),
            ("code mail", "POST", "/auth/v1/otp", {"email": "b@example.org"}, None, 2)]:
        # The window may already hold earlier calls of this script: refusals start at some call and stay.
        answers = [raw(method, path, body, token) for _ in range(tries)]
        first = next(i for i, (status, _) in enumerate(answers) if status == 429)
        assert all(status != 429 and wait is None for status, wait in answers[:first]), (name, answers)
        assert all(status == 429 and wait.isdigit() and 1 <= int(wait) <= 60 for status, wait in answers[first:]), (name, answers)

with Server(program, root, ["--rest-rate", "30", "--push-rate", "10000"]) as srv:
    a = srv.sign_up("a@example.org")
    srv.register_device(a, "dev-a")

    def push(ops):
        status, answer = srv.call("POST", "/rest/v1/rpc/orvane_sync_push", a.access, body={"p_ops": ops})
        return status, answer

    # More pushes than the REST rate's requests: 40 of one operation, each counted as 200.
    answers = [push([op(f"o{n}")]) for n in range(40)]
    assert all(status == 200 and answer["ok"] for status, answer in answers), answers
    assert srv.call("GET", "/rest/v1/profiles?select=*", a.access)[0] == 200
    # 8,000 counted: a push of 2,001 operations would pass the 10,000 and is refused whole; 1,000
    # and five of one fill it up, and the next is refused.
    assert push([op(f"x{n}") for n in range(2001)])[0] == 429
    assert push([op(f"p{n}") for n in range(1000)])[0] == 200
    assert [push([op(f"q{n}")])[0] for n in range(6)] == [200] * 5 + [429]
    pulled = srv.call("POST", "/rest/v1/rpc/orvane_sync_pull", a.access, body={"p_after": 0, "p_limit": 2000})[1]
    assert sorted(o["op_id"] for o in pulled) == sorted([f"o{n}" for n in range(40)] + [f"p{n}" for n in range(1000)] +
                                                        [f"q{n}" for n in range(5)]), len(pulled)

print("limits: ok")
