#!/usr/bin/env python3
"""Each function has one current file under sql/functions, which the server applies after the
numbered migrations whenever its text differs from the text it last applied. A database migrated
with those files has, for every function whose file still holds the last definition the numbered
files make (tests/data/functions_as_numbered.sha256), the very definition, owner and grants of one
migrated from the numbered files alone. A changed file is applied again on the next start, an
unchanged one is not, a file's grant lines alone give its function the grants it has, and a file
that fails stops the start. New numbered files restate no function."""
import difflib
import hashlib
import json
import os
import re
import shutil
import sys

from server_fixture import Server, older_tree

program, root = sys.argv[1], sys.argv[2]
HERE = os.path.dirname(os.path.abspath(__file__))
CATALOGUE = ("SELECT coalesce(json_object_agg(p.oid::regprocedure::text, json_build_array(p.proname,"
             " pg_get_functiondef(p.oid), p.proacl::text, pg_get_userbyid(p.proowner))), '{}')"
             " FROM pg_proc p WHERE p.pronamespace = 'public'::regnamespace")
RECORDS = "SELECT coalesce(json_object_agg(file, json_build_array(sha256, applied_at)), '{}') FROM orvane_schema_functions"
TAMPERED = "orvane_pushed_bytes.sql"
SAMPLE = "orvane_pushed_bytes(jsonb)"


def query(srv, sql):
    return json.loads(srv.psql(["-A", "-t", "-c", sql]).stdout)


def digests(folder):
    found = {}
    for name in os.listdir(folder):
        with open(os.path.join(folder, name), "rb") as f:
            found[name] = hashlib.sha256(f.read()).hexdigest()
    return found


def as_numbered():
    found = {}
    with open(os.path.join(HERE, "data", "functions_as_numbered.sha256")) as f:
        for line in f:
            if line.strip() and not line.startswith("#"):
                digest, name = line.split()
                found[name] = digest
    return found


def differences(got, expected, files):
    """What a database with the function files `files` (name -> digest) has other than the one
    migrated from the numbered files alone, beyond what files changed since then explain."""
    baseline = as_numbered()
    unchanged = {name for name, digest in files.items() if baseline.get(name) == digest}
    found = [f"{name}: listed as the numbered files' text, but there is no such file"
             for name in baseline if name not in files]
    for signature, row in sorted(got.items()):
        if row[0] + ".sql" not in files:
            found.append(f"{signature}: no file functions/{row[0]}.sql")
    for signature in sorted(set(got) | set(expected)):
        name = (got.get(signature) or expected.get(signature))[0] + ".sql"
        if name in unchanged and got.get(signature) != expected.get(signature):
            found.append(f"{signature}: functions/{name} differs from the numbered files:\n"
                         + describe(got.get(signature), expected.get(signature)))
    return found


def describe(got, expected):
    if got is None or expected is None:
        return "  missing " + ("with" if got is None else "without") + " the function files"
    lines = list(difflib.unified_diff(expected[1].splitlines(), got[1].splitlines(), "numbered", "files", lineterm=""))
    lines += [f"grants {expected[2]} -> {got[2]}"] if got[2] != expected[2] else []
    lines += [f"owner {expected[3]} -> {got[3]}"] if got[3] != expected[3] else []
    return "\n".join("  " + line for line in lines)


# The last numbered migration that may restate a function; after it a function's text lives only
# in its file, where a restatement in a numbered file would be overridden at the same start.
LAST_RESTATING = 54
sql = os.path.join(root, "app", "server", "sql")
for name in sorted(os.listdir(sql)):
    if re.fullmatch(r"\d{4}_[a-z0-9_]+\.sql", name) and int(name[:4]) > LAST_RESTATING:
        with open(os.path.join(sql, name)) as f:
            text = re.sub(r"--[^\n]*", "", f.read())
        restated = re.findall(r"CREATE\s+OR\s+REPLACE\s+FUNCTION\s+(\w+)", text, re.I)
        assert not restated, f"{name} restates {restated}: change the function files instead (docs/server.md)"

numbered = older_tree(root, "9999")
current = older_tree(root, "9999", functions=True)
folder = os.path.join(current, "app", "server", "sql", "functions")
try:
    with Server(program, numbered) as srv:
        expected = query(srv, CATALOGUE)
    assert len(expected) > 50 and "orvane_sync_push(jsonb)" in expected, sorted(expected)

    with Server(program, current) as srv:
        files = digests(folder)
        problems = differences(query(srv, CATALOGUE), expected, files)
        assert not problems, "\n".join(problems)
        records = query(srv, RECORDS)
        assert {name: digest for name, (digest, _) in records.items()} == {
            "functions/" + name: digest for name, digest in files.items()}, records

        # Unchanged, a file is not applied again: what an administrator made of its function stays.
        srv.exec_admin("CREATE OR REPLACE FUNCTION orvane_pushed_bytes(p_ops jsonb) RETURNS bigint LANGUAGE sql"
                       " IMMUTABLE AS $$ SELECT 7::bigint $$")
        tampered = query(srv, CATALOGUE)[SAMPLE]
        srv.kill_server()
        srv.start()
        assert query(srv, CATALOGUE)[SAMPLE] == tampered
        assert query(srv, RECORDS) == records

        # Its text changed, it is applied on the next start and recorded with its new digest.
        with open(os.path.join(folder, TAMPERED), "a") as f:
            f.write("-- read by every push\n")
        srv.kill_server()
        srv.start()
        after = query(srv, RECORDS)
        assert query(srv, CATALOGUE)[SAMPLE] == expected[SAMPLE]
        changed = "functions/" + TAMPERED
        assert after[changed][0] == digests(folder)[TAMPERED] != records[changed][0], (after[changed], records[changed])
        assert after[changed][1] > records[changed][1]
        assert {k: v for k, v in after.items() if k != changed} == {k: v for k, v in records.items() if k != changed}

        # From the default grants and no records, every file applies again and its grant lines
        # give the grants the numbered files gave.
        srv.exec_admin("UPDATE pg_proc SET proacl = NULL WHERE pronamespace = 'public'::regnamespace;"
                       " DELETE FROM orvane_schema_functions")
        srv.kill_server()
        srv.start()
        problems = differences(query(srv, CATALOGUE), expected, {**files, TAMPERED: "changed above"})
        assert not problems, "\n".join(problems)
        assert query(srv, CATALOGUE)[SAMPLE] == expected[SAMPLE]
        assert set(query(srv, RECORDS)) == set(records)

        # A file that fails stops the start, naming the file and the database's reason.
        with open(os.path.join(folder, "zz_broken.sql"), "w") as f:
            f.write("CREATE OR REPLACE FUNCTION zz_broken() RETURNS int LANGUAGE sql AS $$ SELECT no_such_column $$;\n")
        srv.kill_server()
        try:
            srv.start()
            raise AssertionError("the server started with a broken function file")
        except SystemExit as e:
            assert "functions/zz_broken.sql" in str(e) and "no_such_column" in str(e), str(e)
finally:
    shutil.rmtree(numbered, ignore_errors=True)
    shutil.rmtree(current, ignore_errors=True)
print("function files: ok")
