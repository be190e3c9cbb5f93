// What the migration texts share: SQL pieces spelled once. Only for the
// files that hold the texts.
#pragma once

// A version 4 UUID from SQLite's random source, lower case.
#define ORVANE_SQL_UUID4                                                                    \
    "(SELECT substr(h, 1, 8) || '-' || substr(h, 9, 4) || '-4' || substr(h, 14, 3) || '-' " \
    "|| substr('89ab', 1 + (random() & 3), 1) || substr(h, 18, 3) || '-' || substr(h, 21, 12) " \
    "FROM (SELECT lower(hex(randomblob(16))) AS h))"
#define ORVANE_SQL_NOW_MS "CAST((julianday('now') - 2440587.5) * 86400000 AS INTEGER)"
#define ORVANE_SQL_NOW_TEXT "(strftime('%Y-%m-%dT%H:%M:%f', 'now') || '+00:00')"
#define ORVANE_SQL_INBOX "'00000000-0000-4000-8000-000000000001'"
#define ORVANE_SQL_WS "(' ' || char(9, 10, 13))"
