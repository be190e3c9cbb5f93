#!/usr/bin/env python3
"""A pull page's body as the client receives it: the jsonb array the page used to be, key for key
in the same order with the same value texts (escapes, numbers, instants), for strings that need
escaping, a page cut by its limit, a page after the last seq and an account with nothing. The same
holds for operations a server stored before pages were built from texts kept with each operation,
once that server is upgraded, and for the operations pushed after them."""
import json
import os
import shutil
import sys

from server_fixture import Server, older_tree, op

program, root = sys.argv[1], sys.argv[2]

# The reference: the page as PostgreSQL prints a jsonb array of the rows.
REFERENCE = ("SELECT coalesce(jsonb_agg(to_jsonb(r) ORDER BY r.seq), '[]'::jsonb)::text FROM "
             "(SELECT seq, device_id, op_id, list_id, epoch, hlc, ciphertext, sig, created_at FROM orvane_sync_ops "
             "WHERE seq > {after} ORDER BY seq LIMIT {limit}) r")
AWKWARD = ['quote " and backslash \\', "line\nbreak\ttab\x01\x1f", "é 🙂 \u00a0 \u007f", "</script>", ""]
# The migration from which a page joins the texts stored with its operations.
PAGE_TEXTS = "0036"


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


def push(srv, account, ops):
    for device in sorted({o["device_id"] for o in ops}):
        srv.register_device(account, device)
    status, answer = srv.call("POST", "/rest/v1/rpc/orvane_sync_push", account.access, body={"p_ops": ops})
    assert status == 200 and answer["ok"], answer


def awkward_ops(prefix):
    ops = []
    for n, text in enumerate(AWKWARD):
        o = op(f"{prefix}-{n}", device=f"dev {text}")
        o.update(list_id=text or "global", hlc=f"0000000001-{n:04}-{text}", ciphertext=text, sig=text[::-1],
                 epoch=2 ** 40 + n)
        ops.append(o)
    return ops + [op(f"{prefix}-plain-{n}") for n in range(5)]


def check_pages(srv, account, total, cases):
    for after, limit in cases:
        status, text = raw_pull(srv, account.access, after, limit)
        ok, rows = srv.sql_as_service(REFERENCE.format(after=after, limit=max(limit, 1)), account.user_id)
        assert status == 200 and ok, (status, rows)
        page = json.loads(text, object_pairs_hook=list)
        assert page == json.loads(rows[0], object_pairs_hook=list), (after, limit, text, rows[0])
        page = json.loads(text)
        assert [r["seq"] for r in page] == list(range(after + 1, min(after + max(limit, 1), total) + 1)), page


# Today's server checks every request's scope and counts code guesses with functions of a later
# file; the older database gets stand-ins that let all pass, which that file replaces.
STAND_INS = ("CREATE FUNCTION orvane_scope_check() RETURNS boolean LANGUAGE sql AS 'SELECT true';\n"
             "CREATE FUNCTION auth_code_check(p_email text, p_kind text, p_hash bytea, p_max_misses integer,"
             " p_limit integer, p_window_seconds integer, p_key_hash bytea, p_group text,"
             " p_account_limit integer, p_group_floor integer,"
             " OUT user_id uuid, OUT locked boolean, OUT budget text, OUT wait integer)"
             " LANGUAGE sql SECURITY DEFINER SET search_path = public, pg_temp"
             " AS 'SELECT auth_code_verify(p_email, p_kind, p_hash, p_max_misses), false, p_email, NULL::integer';\n"
             "CREATE FUNCTION auth_code_issue(p_email text, p_kind text, p_hash bytea, p_seconds integer,"
             " p_password text, p_meta jsonb, p_key_hash bytea, p_group text) RETURNS boolean"
             " LANGUAGE sql SECURITY DEFINER SET search_path = public, pg_temp"
             " AS 'SELECT auth_code_issue(p_email, p_kind, p_hash, p_seconds)';\n"
             "CREATE FUNCTION auth_code_issue(p_email text, p_kind text, p_hash bytea, p_seconds integer,"
             " p_password text, p_meta jsonb, p_key_hash bytea, p_group text, p_keyed boolean) RETURNS boolean"
             " LANGUAGE sql SECURITY DEFINER SET search_path = public, pg_temp"
             " AS 'SELECT auth_code_issue(p_email, p_kind, p_hash, p_seconds)';\n"
             "CREATE FUNCTION auth_start_family(p_user uuid, p_hash bytea, p_checked text, p_network text) RETURNS uuid"
             " LANGUAGE sql SECURITY DEFINER SET search_path = public, pg_temp"
             " AS 'SELECT auth_start_family(p_user, p_hash)';\n"
             "CREATE FUNCTION auth_start_family(p_user uuid, p_hash bytea, p_checked text, p_network text,"
             " p_idle_seconds bigint, p_most integer) RETURNS uuid"
             " LANGUAGE sql SECURITY DEFINER SET search_path = public, pg_temp"
             " AS 'SELECT auth_start_family(p_user, p_hash)';\n"
             "GRANT EXECUTE ON FUNCTION orvane_scope_check(),"
             " auth_code_check(text, text, bytea, integer, integer, integer, bytea, text, integer, integer),"
             " auth_code_issue(text, text, bytea, integer, text, jsonb, bytea, text) TO orvane_app;\n"
             "GRANT EXECUTE ON FUNCTION auth_code_issue(text, text, bytea, integer, text, jsonb, bytea, text, boolean),"
             " auth_start_family(uuid, bytea, text, text),"
             " auth_start_family(uuid, bytea, text, text, bigint, integer) TO orvane_app;\n")


with Server(program, root) as srv:
    a = srv.sign_up("a@example.org")
    b = srv.sign_up("b@example.org")
    push(srv, a, awkward_ops("op"))
    check_pages(srv, a, 10, [(0, 500), (0, 3), (4, 2), (10, 5), (0, 0)])
    # What came back is what was pushed, escapes and all.
    assert [r["ciphertext"] for r in json.loads(raw_pull(srv, a.access, 0, 5)[1])] == AWKWARD
    assert raw_pull(srv, b.access, 0, 500) == (200, "[]")

older = older_tree(root, PAGE_TEXTS, added={"0014_stand_ins_of_later_checks.sql": STAND_INS})
try:
    with Server(program, older) as srv:
        a = srv.sign_up("a@example.org")
        push(srv, a, awkward_ops("before"))
        srv.kill_server()
        srv.root = root
        srv.start()  # migrates the rest
        push(srv, a, awkward_ops("after"))
        check_pages(srv, a, 20, [(0, 500), (0, 7), (8, 4), (3, 2000), (20, 5)])
        assert [r["ciphertext"] for r in json.loads(raw_pull(srv, a.access, 0, 20)[1])] == AWKWARD + [
            "c2VhbGVk"] * 5 + AWKWARD + ["c2VhbGVk"] * 5
finally:
    shutil.rmtree(older, ignore_errors=True)

print("pull page: ok")
