#!/usr/bin/env python3
"""A released migration is frozen: a server that applied it never applies it again, so a change to
its text would reach only fresh databases. Every file named in sql/released.sha256 keeps the text
it had when it was released; a change goes into a new numbered file, after all released ones."""
import hashlib
import os
import re
import sys

root = sys.argv[2]
sql = os.path.join(root, "app", "server", "sql")
released = {}
with open(os.path.join(sql, "released.sha256")) as f:
    for line in f:
        if line.strip() and not line.startswith("#"):
            digest, name = line.split()
            released[name] = digest

failures = []
for name, digest in sorted(released.items()):
    path = os.path.join(sql, name)
    if not os.path.exists(path):
        failures.append(f"{name}: released, but no longer there")
        continue
    with open(path, "rb") as f:
        if hashlib.sha256(f.read()).hexdigest() != digest:
            failures.append(f"{name}: its text changed after it was released; put the change in a new file")
last = max(int(name[:4]) for name in released)
for name in sorted(os.listdir(sql)):
    if re.fullmatch(r"\d{4}_[a-z0-9_]+\.sql", name) and name not in released and int(name[:4]) <= last:
        failures.append(f"{name}: a new migration numbered before a released one ({last:04d}) runs out of order")
assert not failures, "\n".join(failures)
print("released migrations: ok")
