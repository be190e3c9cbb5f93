#!/usr/bin/env python3
"""A pull page's body as the client receives it: the jsonb array the page used to be, key for key
in the same order with the same value texts (escapes, numbers, instants), for strings that need
escaping, a page cut by its limit, a page after the last seq and an account with nothing."""
import json
import sys

from server_fixture import Server, op

program, root = sys.argv[1], sys.argv[2]

# The reference: the page as PostgreSQL prints a jsonb array of the rows.
REFERENCE = ("SELECT coalesce(jsonb_agg(to_jsonb(r) ORDER BY r.seq), '[]'::jsonb)::text FROM "
             "(SELECT seq, device_id, op_id, list_id, epoch, hlc, ciphertext, sig, created_at FROM orvane_sync_ops "
             "WHERE seq > {after} ORDER BY seq LIMIT {limit}) r")


def raw_pull(srv, token, after, limit):
    conn = srv.connection()
    try:
        conn.request("POST", "/rest/v1/rpc/orvane_sync_pull", body=json.dumps({"p_after": after, "p_limit": limit}),
                     headers={"apikey": srv.anon, "Authorization": "Bearer " + token,
                              "Content-Type": "application/json"})
        reply = conn.getresponse()
        return reply.status, reply.read().decode()
    finally:
        conn.close()


with Server(program, root) as srv:
    a = srv.sign_up("a@example.org")
    b = srv.sign_up("b@example.org")
    awkward = ['quote " and backslash \\', "line\nbreak\ttab\x01\x1f", "é 🙂 \u00a0 \u007f", "</script>", ""]
    ops = []
    for n, text in enumerate(awkward):
        o = op(f"op-{n}", device=f"dev {text}")
        o.update(list_id=text or "global", hlc=f"0000000001-{n:04}-{text}", ciphertext=text, sig=text[::-1],
                 epoch=2 ** 40 + n)
        ops.append(o)
    ops += [op(f"plain-{n}") for n in range(5)]
    status, answer = srv.call("POST", "/rest/v1/rpc/orvane_sync_push", a.access, body={"p_ops": ops})
    assert status == 200 and answer["ok"], answer

    for after, limit in [(0, 500), (0, 3), (4, 2), (10, 5), (0, 0)]:
        status, text = raw_pull(srv, a.access, after, limit)
        ok, rows = srv.sql_as_service(REFERENCE.format(after=after, limit=max(limit, 1)), a.user_id)
        assert status == 200 and ok, (status, rows)
        page = json.loads(text, object_pairs_hook=list)
        assert page == json.loads(rows[0], object_pairs_hook=list), (after, limit, text, rows[0])
        page = json.loads(text)
        assert [r["seq"] for r in page] == list(range(after + 1, min(after + max(limit, 1), 10) + 1)), page
    # What came back is what was pushed, escapes and all.
    assert [r["ciphertext"] for r in json.loads(raw_pull(srv, a.access, 0, 5)[1])] == awkward
    assert raw_pull(srv, b.access, 0, 500) == (200, "[]")

print("pull page: ok")
