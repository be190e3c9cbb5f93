// The SQL of schema migrations 13 onwards: sync, sharing and what came with
// them. Published versions never change: a later build only appends.
#include <array>

#include "schema/migration_sql_pieces.hpp"
#include "schema/migration_texts.hpp"

namespace orvane::db {

namespace {

// The version row written beside this text is what keeps it from running twice: ADD COLUMN has no
// IF NOT EXISTS, so a second run would fail on base_hlc. OR IGNORE leaves a cursor that is already
// there alone. The key (list_id, epoch) lets a list keep one wrapped blob per epoch, so an older
// epoch's blob can stay beside the newer one. A NOT NULL column added to a table with rows must
// bring a default, hence attempts starts at 0.
constexpr const char* k013 = R"sql(
INSERT OR IGNORE INTO meta (key, value) VALUES ('sync_cursor', '0');

CREATE TABLE IF NOT EXISTS list_keys (
    list_id TEXT NOT NULL,
    epoch INTEGER NOT NULL DEFAULT 1,
    wrapped BLOB NOT NULL,
    created_at TEXT NOT NULL,
    PRIMARY KEY (list_id, epoch)
);

ALTER TABLE field_clocks ADD COLUMN base_hlc TEXT;
ALTER TABLE outbox ADD COLUMN attempts INTEGER NOT NULL DEFAULT 0;
)sql";

constexpr const char* k014 = R"sql(
-- Existing rows keep their absolute reminder, so nothing moves on upgrade.
ALTER TABLE tasks ADD COLUMN reminder_lead_minutes INTEGER;
)sql";

// A group inserted without an order_key gets the same default as the next one, so such groups tie
// and a reader needs a second sort key. Existing lists get a NULL group_id. As the database does
// not check group_id, a join to list_groups must also cope with an id that has no row yet.
constexpr const char* k015 = R"sql(
CREATE TABLE IF NOT EXISTS list_groups (
    id TEXT NOT NULL PRIMARY KEY,
    name TEXT NOT NULL,
    order_key TEXT NOT NULL DEFAULT '0|hzzzzz:',
    created_at TEXT NOT NULL,
    updated_at TEXT NOT NULL,
    hlc_timestamp TEXT NOT NULL,
    is_deleted INTEGER NOT NULL DEFAULT 0,
    deleted_at TEXT
);
-- No foreign key: a list can arrive before its group.
ALTER TABLE lists ADD COLUMN group_id TEXT;
)sql";

// Operations already queued at the upgrade have a NULL actor. The rebuilds of outbox in 029 and
// 032 name their columns one by one, so this one is carried along there by name.
constexpr const char* k016 = R"sql(
ALTER TABLE outbox ADD COLUMN actor TEXT;
)sql";

// Two texts can name one moment: 10:00Z and 12:00+02:00 of the same day give the same julianday,
// and the text then settles their order. A query gets its order from this index only if it sorts
// by the same expression, julianday(completed_at); sorting by completed_at alone cannot use it. A
// text that julianday cannot read gives NULL, which sorts last under DESC.
constexpr const char* k017 = R"sql(
-- The log reads newest first by the moment, then by the text. Safe to run again.
CREATE INDEX IF NOT EXISTS idx_completion_log_newest ON completion_log (julianday(completed_at) DESC, completed_at DESC);
)sql";

// WITHOUT ROWID keeps the rows in the primary key's own tree, so there is no second index to
// write. An operation can be noted once per device; a repeated insert conflicts unless the
// statement says how to resolve it.
constexpr const char* k018 = R"sql(
CREATE TABLE IF NOT EXISTS sync_clamped_ops (
    device_id TEXT NOT NULL,
    op_id TEXT NOT NULL,
    wall_ms INTEGER NOT NULL,
    PRIMARY KEY (device_id, op_id)
) WITHOUT ROWID;
)sql";

// With task_id in front, the entries of one task lie together and already newest first, so reading
// its latest completion needs no sort. The second index holds live tasks only: a query must itself
// say is_deleted = 0 before SQLite may use it.
constexpr const char* k019 = R"sql(
-- Safe to run again.
CREATE INDEX IF NOT EXISTS idx_completion_log_task_newest ON completion_log (task_id, julianday(completed_at) DESC, completed_at DESC);
CREATE INDEX IF NOT EXISTS idx_tasks_live_order_key ON tasks (order_key) WHERE is_deleted = 0;
)sql";

// UNIQUE (kind, local_id) ties a local list or group to one stream at most, while a list and a
// group may still share an id. The CHECK lists are part of the stored table, so a new role or
// status in the code is refused on insert until a migration widens them. No table here has a
// foreign key, so deleting a share_state row leaves its members and cursor behind unless they are
// deleted too. Operations queued before the upgrade have a NULL stream_id, and the partial index
// leaves them out.
constexpr const char* k020 = R"sql(
ALTER TABLE lists ADD COLUMN is_private INTEGER NOT NULL DEFAULT 0;
ALTER TABLE tasks ADD COLUMN is_private INTEGER NOT NULL DEFAULT 0;

CREATE TABLE IF NOT EXISTS share_state (
    stream_id TEXT NOT NULL PRIMARY KEY,
    kind TEXT NOT NULL CHECK (kind IN ('list', 'group')),
    local_id TEXT NOT NULL,
    role TEXT NOT NULL CHECK (role IN ('owner', 'collaborator', 'viewer')),
    owner_id TEXT NOT NULL,
    owner_public BLOB NOT NULL,
    roster_version INTEGER NOT NULL DEFAULT 0,
    roster BLOB,
    roster_sig BLOB,
    epoch INTEGER NOT NULL DEFAULT 1,
    status TEXT NOT NULL DEFAULT 'active' CHECK (status IN ('active', 'pending_key', 'left', 'stopped')),
    created_at TEXT NOT NULL,
    updated_at TEXT NOT NULL,
    UNIQUE (kind, local_id)
);

CREATE TABLE IF NOT EXISTS share_members (
    stream_id TEXT NOT NULL,
    user_id TEXT NOT NULL,
    display_name TEXT,
    role TEXT NOT NULL CHECK (role IN ('owner', 'collaborator', 'viewer')),
    access_until TEXT,
    public BLOB,
    PRIMARY KEY (stream_id, user_id)
);

CREATE TABLE IF NOT EXISTS personal_fields (
    task_id TEXT NOT NULL,
    field TEXT NOT NULL,
    value TEXT,
    hlc TEXT NOT NULL,
    PRIMARY KEY (task_id, field)
);

CREATE TABLE IF NOT EXISTS share_cursors (
    stream_id TEXT NOT NULL PRIMARY KEY,
    last_seq INTEGER NOT NULL DEFAULT 0
);

ALTER TABLE outbox ADD COLUMN stream_id TEXT;
CREATE INDEX IF NOT EXISTS idx_outbox_stream ON outbox (stream_id) WHERE stream_id IS NOT NULL;

CREATE TABLE IF NOT EXISTS share_authors (
    task_id TEXT NOT NULL PRIMARY KEY,
    changed_by TEXT,
    completed_by TEXT,
    updated_at TEXT NOT NULL
);
)sql";

// The index is not unique, so several operations on one field may wait at once. Its leading
// columns also serve a lookup of everything pending for one entity.
constexpr const char* k021 = R"sql(
-- One field's pending operation is looked up inside write transactions.
CREATE INDEX IF NOT EXISTS idx_outbox_field ON outbox (entity, entity_id, field);
)sql";

// The casts make the clock's first two parts compare as numbers. For '900:12:x' the first colon is
// at 4, so the parts are 900 and, as CAST stops at the first character that is no digit, 12. As
// plain text '1000:1:x' would come before '900:12:x', and '900:12:x' before '900:9:x'. The whole
// text comes last to settle ties. Changing an expression in the query without changing it here
// loses the index.
constexpr const char* k022 = R"sql(
-- The push reads one stream in clock order with a LIMIT; the index holds the
-- query's own expressions so the LIMIT stops the read. Safe to run again.
CREATE INDEX IF NOT EXISTS idx_outbox_push_order ON outbox (
    stream_id,
    CAST(substr(hlc, 1, instr(hlc, ':') - 1) AS INTEGER),
    CAST(substr(hlc, instr(hlc, ':') + 1) AS INTEGER),
    hlc
);
)sql";

// AUTOINCREMENT never reuses a seq, so a reader that remembers the highest one it saw finds later
// changes above it. With a at 1 and b at 2, a change to a removes row 1 and writes a at 3; a
// reader at 2 then gets a alone. A step or tag link moved to another task reports both tasks. The
// table starts empty: tasks present at the upgrade appear once they change. Dropping a table drops
// its triggers, so a migration that rebuilds tasks, subtasks, task_tags or tags has to create them
// again.
constexpr const char* k023 = R"sql(
-- One row per changed task. Plain DELETE then INSERT: an outer UPDATE OR IGNORE
-- would otherwise keep the old seq.
CREATE TABLE IF NOT EXISTS task_changes (
    seq INTEGER PRIMARY KEY AUTOINCREMENT,
    task_id TEXT NOT NULL UNIQUE
);

CREATE TRIGGER IF NOT EXISTS task_changes_task_insert AFTER INSERT ON tasks
BEGIN
    DELETE FROM task_changes WHERE task_id = NEW.id;
    INSERT INTO task_changes (task_id) VALUES (NEW.id);
END;

CREATE TRIGGER IF NOT EXISTS task_changes_task_update AFTER UPDATE ON tasks
BEGIN
    DELETE FROM task_changes WHERE task_id = OLD.id OR task_id = NEW.id;
    INSERT INTO task_changes (task_id) VALUES (NEW.id);
    INSERT INTO task_changes (task_id) SELECT OLD.id WHERE OLD.id <> NEW.id;
END;

-- A soft-deleted task purged later was reported already.
CREATE TRIGGER IF NOT EXISTS task_changes_task_delete AFTER DELETE ON tasks
BEGIN
    DELETE FROM task_changes WHERE task_id = OLD.id;
    INSERT INTO task_changes (task_id) SELECT OLD.id WHERE OLD.is_deleted = 0;
END;

CREATE TRIGGER IF NOT EXISTS task_changes_step_insert AFTER INSERT ON subtasks
BEGIN
    DELETE FROM task_changes WHERE task_id = NEW.task_id;
    INSERT INTO task_changes (task_id) VALUES (NEW.task_id);
END;

CREATE TRIGGER IF NOT EXISTS task_changes_step_update AFTER UPDATE ON subtasks
BEGIN
    DELETE FROM task_changes WHERE task_id = OLD.task_id OR task_id = NEW.task_id;
    INSERT INTO task_changes (task_id) VALUES (NEW.task_id);
    INSERT INTO task_changes (task_id) SELECT OLD.task_id WHERE OLD.task_id <> NEW.task_id;
END;

CREATE TRIGGER IF NOT EXISTS task_changes_step_delete AFTER DELETE ON subtasks
BEGIN
    DELETE FROM task_changes WHERE task_id = OLD.task_id;
    INSERT INTO task_changes (task_id) VALUES (OLD.task_id);
END;

CREATE TRIGGER IF NOT EXISTS task_changes_tag_insert AFTER INSERT ON task_tags
BEGIN
    DELETE FROM task_changes WHERE task_id = NEW.task_id;
    INSERT INTO task_changes (task_id) VALUES (NEW.task_id);
END;

CREATE TRIGGER IF NOT EXISTS task_changes_tag_update AFTER UPDATE ON task_tags
BEGIN
    DELETE FROM task_changes WHERE task_id = OLD.task_id OR task_id = NEW.task_id;
    INSERT INTO task_changes (task_id) VALUES (NEW.task_id);
    INSERT INTO task_changes (task_id) SELECT OLD.task_id WHERE OLD.task_id <> NEW.task_id;
END;

CREATE TRIGGER IF NOT EXISTS task_changes_tag_delete AFTER DELETE ON task_tags
BEGIN
    DELETE FROM task_changes WHERE task_id = OLD.task_id;
    INSERT INTO task_changes (task_id) VALUES (OLD.task_id);
END;

-- The page shows tag names.
CREATE TRIGGER IF NOT EXISTS task_changes_tag_rename AFTER UPDATE OF name ON tags
BEGIN
    DELETE FROM task_changes WHERE task_id IN (SELECT task_id FROM task_tags WHERE tag_id = NEW.id);
    INSERT INTO task_changes (task_id) SELECT DISTINCT task_id FROM task_tags WHERE tag_id = NEW.id;
END;
)sql";

// The cascade removes a task's rows with the task, but only on a connection where foreign keys are
// on. The primary key begins with entity, so without the index on task_id each deleted task would
// scan the whole table. As value_json is NOT NULL, an empty value has to be stored as JSON text.
constexpr const char* k024 = R"sql(
CREATE TABLE IF NOT EXISTS rolled_fields (
    task_id TEXT NOT NULL REFERENCES tasks(id) ON DELETE CASCADE,
    entity TEXT NOT NULL,
    entity_id TEXT NOT NULL,
    field TEXT NOT NULL,
    value_json TEXT NOT NULL,
    PRIMARY KEY (entity, entity_id, field)
);
CREATE INDEX IF NOT EXISTS idx_rolled_fields_task ON rolled_fields (task_id);
)sql";

constexpr const char* k025 = R"sql(
-- NULL until the next sync writes the server's answer.
ALTER TABLE share_state ADD COLUMN group_stream_id TEXT;
)sql";

// The old positions are copied before they are reset; the other way round they would be lost. A
// sync_cursor of '40' becomes sync_read_again_until '40' and sync_cursor '0', while a cursor still
// at 0 has nothing to read again and writes no such row. The value is text, hence the CAST. In the
// last UPDATE both right-hand sides see the row as it was, so read_again_until gets the old
// last_seq although the same statement sets that to 0.
constexpr const char* k026 = R"sql(
ALTER TABLE tasks ADD COLUMN series_mark TEXT;
ALTER TABLE tasks ADD COLUMN day_mark TEXT;
ALTER TABLE completion_log ADD COLUMN changes_json TEXT;

-- Earlier builds passed over operations on columns they lacked, and their
-- cursors with them: read every stream again up to where it stood.
INSERT OR REPLACE INTO meta (key, value)
SELECT 'sync_read_again_until', value FROM meta
WHERE key = 'sync_cursor' AND CAST(value AS INTEGER) > 0;
INSERT OR REPLACE INTO meta (key, value) VALUES ('sync_cursor', '0');

ALTER TABLE share_cursors ADD COLUMN read_again_until INTEGER NOT NULL DEFAULT 0;
UPDATE share_cursors SET read_again_until = last_seq, last_seq = 0;
)sql";

// What an import wrote into a row, so that an undo can tell a later change.
constexpr const char* k027 = R"sql(
ALTER TABLE import_batch_rows ADD COLUMN written TEXT;
)sql";

// Pulled operations the database refused, kept to be tried again.
constexpr const char* k028 = R"sql(
CREATE TABLE IF NOT EXISTS sync_refused_ops (
    device_id TEXT NOT NULL,
    op_id TEXT NOT NULL,
    op_json TEXT NOT NULL,
    error TEXT NOT NULL,
    refused_at_ms INTEGER NOT NULL,
    PRIMARY KEY (device_id, op_id)
);
)sql";

// The outbox without its op id index: an acknowledgement deletes its rows by
// rowid, and the index of random ids cost it a page written per row.
constexpr const char* k029 = R"sql(
CREATE TABLE outbox_by_rowid (
    op_id TEXT NOT NULL,
    list_id TEXT,
    entity TEXT NOT NULL,
    entity_id TEXT NOT NULL,
    field TEXT,
    value_json TEXT,
    hlc TEXT NOT NULL,
    attempts INTEGER NOT NULL DEFAULT 0,
    actor TEXT,
    stream_id TEXT
);
INSERT INTO outbox_by_rowid (rowid, op_id, list_id, entity, entity_id, field, value_json, hlc, attempts, actor, stream_id)
SELECT rowid, op_id, list_id, entity, entity_id, field, value_json, hlc, attempts, actor, stream_id FROM outbox;
DROP TABLE outbox;
ALTER TABLE outbox_by_rowid RENAME TO outbox;
CREATE INDEX idx_outbox_hlc ON outbox (hlc);
CREATE INDEX idx_outbox_stream ON outbox (stream_id) WHERE stream_id IS NOT NULL;
CREATE INDEX idx_outbox_field ON outbox (entity, entity_id, field);
CREATE INDEX idx_outbox_push_order ON outbox (
    stream_id,
    CAST(substr(hlc, 1, instr(hlc, ':') - 1) AS INTEGER),
    CAST(substr(hlc, instr(hlc, ':') + 1) AS INTEGER),
    hlc
);
)sql";

// The parked rows are few; the sync status counts them twice a second while
// the page shows it, which without this reads the whole outbox.
constexpr const char* k030 = R"sql(
CREATE INDEX idx_outbox_parked ON outbox (attempts) WHERE attempts >= 3;
)sql";

// A shared task names the member whose completion holds; the names kept
// before were those of every completion that came in, held or not.
constexpr const char* k031 = R"sql(
ALTER TABLE share_authors ADD COLUMN completed_hlc TEXT;
UPDATE share_authors SET completed_by = NULL;
)sql";

// The op id is the outbox's key again: a second operation under one id is
// refused where it is written, not found out when the server drops it. A
// duplicate already waiting keeps its first row, the one the server takes.
constexpr const char* k032 = R"sql(
CREATE TABLE outbox_keyed (
    op_id TEXT NOT NULL PRIMARY KEY,
    list_id TEXT,
    entity TEXT NOT NULL,
    entity_id TEXT NOT NULL,
    field TEXT,
    value_json TEXT,
    hlc TEXT NOT NULL,
    attempts INTEGER NOT NULL DEFAULT 0,
    actor TEXT,
    stream_id TEXT
);
INSERT OR IGNORE INTO outbox_keyed (rowid, op_id, list_id, entity, entity_id, field, value_json, hlc, attempts, actor, stream_id)
SELECT rowid, op_id, list_id, entity, entity_id, field, value_json, hlc, attempts, actor, stream_id FROM outbox ORDER BY rowid;
DROP TABLE outbox;
ALTER TABLE outbox_keyed RENAME TO outbox;
CREATE INDEX idx_outbox_hlc ON outbox (hlc);
CREATE INDEX idx_outbox_stream ON outbox (stream_id) WHERE stream_id IS NOT NULL;
CREATE INDEX idx_outbox_field ON outbox (entity, entity_id, field);
CREATE INDEX idx_outbox_push_order ON outbox (
    stream_id,
    CAST(substr(hlc, 1, instr(hlc, ':') - 1) AS INTEGER),
    CAST(substr(hlc, instr(hlc, ':') + 1) AS INTEGER),
    hlc
);
CREATE INDEX idx_outbox_parked ON outbox (attempts) WHERE attempts >= 3;
)sql";

// When the server's listing of the account's streams last left a share out:
// a share ends only when the next listing leaves it out too, never on one
// answer.
constexpr const char* k033 = R"sql(
ALTER TABLE share_state ADD COLUMN unlisted_at TEXT;
)sql";

// The migrator applies these in array order and records the number given here, so a number once
// released must keep its text. The array's size is written out: a new entry raises it, since a
// size too large would leave empty migrations at the end. kLatestSchemaVersion has to reach the
// highest number as well, or the next start would refuse the database this build has just
// upgraded. With false as the last value a migration runs under the connection's own foreign key
// setting and without the check for broken references; one that rebuilds a table others refer to
// needs true.
const std::array<Migration, 21> kLater = {{
    {"013_sync", k013, 13, false},
    {"014_reminder_lead", k014, 14, false},
    {"015_list_groups", k015, 15, false},
    {"016_outbox_actor", k016, 16, false},
    {"017_completion_log_newest", k017, 17, false},
    {"018_sync_clamped_ops", k018, 18, false},
    {"019_task_log_and_order_indexes", k019, 19, false},
    {"020_sharing", k020, 20, false},
    {"021_outbox_field_index", k021, 21, false},
    {"022_outbox_push_order_index", k022, 22, false},
    {"023_task_changes", k023, 23, false},
    {"024_rolled_fields", k024, 24, false},
    {"025_share_parent", k025, 25, false},
    {"026_repeat_marks", k026, 26, false},
    {"027_import_written", k027, 27, false},
    {"028_sync_refused_ops", k028, 28, false},
    {"029_outbox_by_rowid", k029, 29, false},
    {"030_outbox_parked_index", k030, 30, false},
    {"031_share_completion_clock", k031, 31, false},
    {"032_outbox_op_id_key", k032, 32, false},
    {"033_share_unlisted", k033, 33, false},
}};

}  // namespace

// migrations() takes begin and end from two separate calls, so each call must view the same
// storage; a span over a local copy would break that.
std::span<const Migration> later_migrations() { return kLater; }

}  // namespace orvane::db
