#!/usr/bin/env python3
"""Every table a client can grow is bounded and shrinks, and every answer of a function a client
calls is bounded: the tables the app role may insert into, directly or through any function it
may call (and the triggers those inserts fire), are read from the catalogue, and each must stand
in docs/server.md's table of bounds with a bound and a way to shrink that the database really
holds. A trigger or function named as a bound must raise or delete past a count or setting for
that table, one named as a way to shrink must delete its rows, a setting must be the server's,
`primary key` holds when every key column references another table, and `cascade from` when a
reference cascades. Each function the REST routes answer is listed with what bounds its answer.
An insert is seen however it is spelled: granted on some columns only, through a function that
names the table qualified or quoted, or writes it by MERGE; a function holding dynamic SQL must be
listed by hand with its tables. Each spelling is shown failing the check on its own.
A database migrated from the migrations before these bounds fails the check where it must: its
invites, key copies, a group's lists and document acceptances. An account accepts at most 100
documents."""
import os
import re
import shutil
import sys

from server_fixture import Server, older_tree

program, root = sys.argv[1], sys.argv[2]
SERVER = os.path.join(root, "app", "server")


def doc_tables():
    """The two tables of docs/server.md's "What a client can grow": table -> (bound, shrink), and
    answer -> bound, each cell as its backticked names and its words."""
    with open(os.path.join(root, "docs", "server.md")) as f:
        text = f.read()
    section = text.split("### What a client can grow", 1)[1].split("\n## ", 1)[0]
    rows = [[c.strip() for c in line.strip().strip("|").split("|")]
            for line in section.splitlines() if line.startswith("| `")]
    tables = {re.findall(r"`(\w+)`", r[0])[0]: (r[2], r[3]) for r in rows if len(r) == 4}
    answers = {name: r[1] for r in rows if len(r) == 2 for name in re.findall(r"`(\w+)`", r[0])}
    return tables, answers


def settings():
    """The server's settings, and those of them its own code reads (past reading the file and
    handing them to the database's connections)."""
    with open(os.path.join(SERVER, "src", "config.cpp")) as f:
        names = set(re.findall(r'key == "(\w+)"', f.read()))
    code = ""
    for folder, _, files in os.walk(os.path.join(SERVER, "src")):
        for name in files:
            if name.endswith((".cpp", ".hpp")) and not name.startswith("config."):
                with open(os.path.join(folder, name)) as f:
                    code += "".join(line for line in f if " -c orvane." not in line)
    return names, {k for k in names if re.search(rf"\b{k}\b", code)}


def rpcs():
    with open(os.path.join(SERVER, "src", "rest", "rest_tables.cpp")) as f:
        text = f.read()
    return re.findall(r'"(\w+)"', text.split("kRpcs", 1)[1].split("};", 1)[0])


def catalogue(srv):
    tables = set(srv.admin("SELECT relname FROM pg_class WHERE relnamespace = 'public'::regnamespace AND relkind = 'r'"))
    # An INSERT granted on some columns only grows the table as much as one on all of them.
    direct = set(srv.admin("SELECT relname FROM pg_class WHERE relnamespace = 'public'::regnamespace"
                           " AND relkind = 'r' AND has_any_column_privilege('orvane_app', oid, 'INSERT')"))
    functions = {}
    for line in srv.admin("SELECT proname || '|' || has_function_privilege('orvane_app', oid, 'EXECUTE') || '|'"
                          " || regexp_replace(regexp_replace(prosrc, '--[^\\n]*', '', 'g'), '\\s+', ' ', 'g') FROM pg_proc"
                          " WHERE pronamespace = 'public'::regnamespace"):
        name, callable_, source = line.split("|", 2)
        held = functions.setdefault(name, [False, ""])
        held[0] |= callable_ == "true"
        held[1] += " " + source
    triggers = {}
    for line in srv.admin("SELECT tgrelid::regclass::text || '|' || tgfoid::regproc::text FROM pg_trigger"
                          " WHERE NOT tgisinternal"):
        table, function = line.split("|")
        triggers.setdefault(table, set()).add(function)
    keys, references = {}, {}
    for line in srv.admin("SELECT c.conrelid::regclass::text || '|' || c.contype::text || '|' || a.attname || '|'"
                          " || coalesce(c.confrelid::regclass::text, '') || '|' || c.confdeltype::text"
                          " FROM pg_constraint c JOIN pg_attribute a ON a.attrelid = c.conrelid"
                          " AND a.attnum = ANY (c.conkey) WHERE c.contype IN ('p', 'f')"
                          " AND c.connamespace = 'public'::regnamespace"):
        table, kind, column, parent, on_delete = line.split("|")
        if kind == "p":
            keys.setdefault(table, set()).add(column)
        else:
            references.setdefault(table, set()).add((column, parent, on_delete))
    return tables, direct, functions, triggers, keys, references


# The functions whose statements are put together as they run (EXECUTE), which no pattern can
# read: each is listed by hand with the tables its dynamic SQL adds rows to.
DYNAMIC = {
    "orvane_count_row_bytes": set(),  # it reads the added rows; what it inserts is written out
}

# A table an INSERT or a MERGE writes: its name bare, schema-qualified or quoted, as PostgreSQL
# reads it (a bare name in lower case).
WRITES = re.compile(r'\b(?:INSERT|MERGE)\s+INTO\s+(?:ONLY\s+)?(?:(?:"[^"]+"|\w+)\s*\.\s*)?("[^"]+"|\w+)', re.I)
DYNAMIC_SQL = re.compile(r"\bEXECUTE\s+(?!FUNCTION\b|PROCEDURE\b)", re.I)


def written(source):
    """The tables a function's text inserts into or merges into."""
    return {name[1:-1] if name.startswith('"') else name.lower() for name in WRITES.findall(source)}


def growable(tables, direct, functions, triggers, dynamic=None):
    """The tables the app role can add rows to, and through which functions; the functions it
    reaches that hold dynamic SQL not listed by hand go into `dynamic`."""
    grown, seen = set(direct), set()
    todo = [name for name, (callable_, _) in functions.items() if callable_]
    while todo:
        name = todo.pop()
        if name in seen or name not in functions:
            continue
        seen.add(name)
        source = functions[name][1]
        grown |= written(source) & tables
        if DYNAMIC_SQL.search(source):
            if name in DYNAMIC:
                grown |= DYNAMIC[name] & tables
            elif dynamic is not None:
                dynamic.add(name)
        todo += [called for called in re.findall(r"\b(\w+)\s*\(", source) if called in functions]
        todo += [f for table in grown for f in triggers.get(table, ())]
    return grown


def problems(srv):
    tables, direct, functions, triggers, keys, references = catalogue(srv)
    documented, answers = doc_tables()
    names, read = settings()
    sql = " ".join(text for _, text in functions.values())
    # A setting bounds only where something reads it: the server's code, or a function of the
    # database through the connection's settings.
    known = {k for k in names if k in read or f"'orvane.{k}'" in sql or f"'{k}'" in sql}
    dynamic = set()
    grown = growable(tables, direct, functions, triggers, dynamic)
    found = [f"{t}: a client grows it, and docs/server.md has no bound for it"
             for t in sorted(grown - set(documented))]
    found += [f"{f}: a client reaches its dynamic SQL; list it in DYNAMIC with the tables it writes"
              for f in sorted(dynamic)]
    found += [f"{t}: in docs/server.md, but no client grows it" for t in sorted(set(documented) - grown)]

    def source(name):
        return functions.get(name, [False, ""])[1]

    def mentions(name, table):
        return re.search(rf"\b{table}\b", source(name)) is not None

    def deletes(name, table):
        return re.search(rf"DELETE FROM {table}\b", source(name), re.I) is not None

    def counts(name):
        own = source(name)
        called = [c for c in re.findall(r"\b(\w+)\s*\(", own) if c in functions and c != name]
        hints = r"current_setting\('orvane\.|count\(\*\)|\bLIMIT\b|\bp_\w*most\b|\bp_limit\b"
        return any(re.search(hints, text) for text in [own] + [source(c) for c in called])

    def bound_holds(table, name):
        if name in known:
            return True
        if name not in functions:
            return False
        if name in triggers.get(table, ()) and re.search(r"RAISE EXCEPTION", source(name)) and counts(name):
            return True
        return mentions(name, table) and (counts(name) or deletes(name, table))

    def shrink_holds(table, name):
        if name in tables:
            return any(parent == name and on_delete == "c" for _, parent, on_delete in references.get(table, ()))
        return deletes(name, table)

    for table in sorted(grown & set(documented)):
        bound, shrink = documented[table]
        names = re.findall(r"`(\w+(?: key)?)`", bound)
        if not names:
            found.append(f"{table}: no bound named")
        for name in names:
            if name == "primary key":
                refs = {column for column, _, _ in references.get(table, ())}
                if not keys.get(table) or not keys[table] <= refs:
                    found.append(f"{table}: its primary key {sorted(keys.get(table, ()))} does not only reference rows")
            elif not bound_holds(table, name):
                found.append(f"{table}: `{name}` bounds nothing of it")
        ways = re.findall(r"`(\w+)`", shrink)
        if not ways:
            found.append(f"{table}: no way to shrink named")
        found += [f"{table}: `{w}` does not shrink it" for w in ways if not shrink_holds(table, w)]

    bounded = (set(documented) & grown) - {t.split(":")[0] for t in found}
    for name in rpcs():
        if name not in answers:
            found.append(f"{name}: its answer's bound is not in docs/server.md")
            continue
        text = source(name)
        aggregates = re.search(r"\b(jsonb_agg|json_agg|array_agg)\b|RETURN QUERY", text)
        for token in re.findall(r"`(\w+(?: row)?)`", answers[name]):
            holds = {"one row": not aggregates, "LIMIT": re.search(r"\bLIMIT\b", text),
                     "page_bytes": "current_setting('orvane.page_bytes'" in text}.get(token)
            if holds is None:
                holds = (token in functions and re.search(rf"\b{token}\s*\(", text)) or (
                    token in bounded and mentions(name, token))
            if not holds:
                found.append(f"{name}: its answer is not bounded by `{token}`")
    return found


with Server(program, root) as srv:
    found = problems(srv)
    assert found == [], "\n".join(found)
    # Made-up documents: the 101st acceptance is refused, one accepted again is not.
    who = srv.sign_up("reader@example.org")
    accepted = [srv.call("POST", "/rest/v1/rpc/accept_document", who.access,
                         body={"p_product": "orvane", "p_document": "terms", "p_version": f"v{n}", "p_app_version": "1"})[0]
                for n in range(101)]
    assert accepted == [200] * 100 + [403], accepted
    assert srv.call("POST", "/rest/v1/rpc/accept_document", who.access,
                    body={"p_product": "orvane", "p_document": "terms", "p_version": "v7", "p_app_version": "1"})[0] == 200

    # Each way to write a table a client grows is seen: a table granted INSERT on one column, and
    # a callable function writing it qualified, quoted, by MERGE, or by dynamic SQL.
    probes = {
        "a column's INSERT": ("GRANT INSERT (note) ON growth_probe TO orvane_app", None),
        "a qualified name": (None, "INSERT INTO public.growth_probe (note) VALUES ('x')"),
        "a quoted name": (None, 'INSERT INTO "growth_probe" (note) VALUES (\'x\')'),
        "both": (None, 'INSERT INTO "public" . "growth_probe" (note) VALUES (\'x\')'),
        "MERGE": (None, "MERGE INTO growth_probe p USING (SELECT 'x' AS note) n ON p.note = n.note"
                        " WHEN NOT MATCHED THEN INSERT (note) VALUES (n.note)"),
        "dynamic SQL": (None, "EXECUTE format('INSERT INTO %I (note) VALUES (1)', 'growth_probe')"),
    }
    for case, (grant, statement) in probes.items():
        setup = "CREATE TABLE growth_probe (note text); "
        if grant:
            setup += grant + "; "
        if statement:
            setup += ("CREATE FUNCTION growth_probe_write() RETURNS void LANGUAGE plpgsql AS $probe$ BEGIN "
                      + statement + "; END $probe$; GRANT EXECUTE ON FUNCTION growth_probe_write() TO orvane_app; ")
        srv.exec_admin(setup + "SELECT 1")
        try:
            found = problems(srv)
        finally:
            srv.exec_admin("DROP FUNCTION IF EXISTS growth_probe_write(); DROP TABLE growth_probe")
        expected = ("growth_probe_write: a client reaches its dynamic SQL; list it in DYNAMIC with the tables it writes"
                    if case == "dynamic SQL" else "growth_probe: a client grows it, and docs/server.md has no bound for it")
        assert found == [expected], (case, found)

older = older_tree(root, "0069", functions=False)
try:
    with Server(program, older) as srv:
        found = problems(srv)
finally:
    shutil.rmtree(older, ignore_errors=True)
for table in ("orvane_invites", "orvane_share_keys", "orvane_streams", "orvane_document_acceptance",
              "orvane_sync_devices", "orvane_sync_list_keys", "orvane_invites_for_me"):
    assert any(line.startswith(table + ":") for line in found), (table, found)
print("growth bounds: ok")
