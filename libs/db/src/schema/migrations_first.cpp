// The SQL of schema migrations 1 to 12: the task store as it first shipped.
// Published versions never change: a later build only appends.
#include <array>

#include "schema/migration_sql_pieces.hpp"
#include "schema/migration_texts.hpp"

namespace orvane::db {

namespace {

constexpr const char* k001 = R"sql(
-- First form of the task model.
CREATE TABLE IF NOT EXISTS lists (
    id TEXT NOT NULL PRIMARY KEY,
    name TEXT NOT NULL,
    color_hex TEXT NOT NULL DEFAULT '#6366F1',
    icon_slug TEXT,
    kind TEXT NOT NULL DEFAULT 'personal',
    owner_id TEXT NOT NULL,
    is_archived INTEGER NOT NULL DEFAULT 0,
    order_key TEXT NOT NULL DEFAULT '0|hzzzzz:',
    created_at TEXT NOT NULL,
    updated_at TEXT NOT NULL,
    hlc_timestamp TEXT NOT NULL,
    is_deleted INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE IF NOT EXISTS list_members (
    list_id TEXT NOT NULL REFERENCES lists(id) ON DELETE CASCADE,
    user_id TEXT NOT NULL,
    role TEXT NOT NULL DEFAULT 'member',
    joined_at TEXT NOT NULL,
    PRIMARY KEY (list_id, user_id)
);

CREATE TABLE IF NOT EXISTS tasks (
    id TEXT NOT NULL PRIMARY KEY,
    list_id TEXT REFERENCES lists(id) ON DELETE SET NULL,
    title TEXT NOT NULL,
    description TEXT,
    status TEXT NOT NULL DEFAULT 'active',
    horizon TEXT NOT NULL DEFAULT 'inbox',
    do_date TEXT,
    due_date TEXT,
    estimated_minutes INTEGER,
    deferred_count INTEGER NOT NULL DEFAULT 0,
    emotional_weight TEXT,
    recurrence_rule_json TEXT,
    missed_occurrence_date TEXT,
    base_schedule_date TEXT,
    roll_forward_count INTEGER NOT NULL DEFAULT 0,
    order_key TEXT NOT NULL DEFAULT '0|hzzzzz:',
    created_at TEXT NOT NULL,
    updated_at TEXT NOT NULL,
    completed_at TEXT,
    let_go_at TEXT,
    archived_at TEXT,
    hlc_timestamp TEXT NOT NULL,
    device_id TEXT NOT NULL,
    version INTEGER NOT NULL DEFAULT 1,
    is_deleted INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE IF NOT EXISTS subtasks (
    id TEXT NOT NULL PRIMARY KEY,
    task_id TEXT NOT NULL REFERENCES tasks(id) ON DELETE CASCADE,
    title TEXT NOT NULL,
    is_completed INTEGER NOT NULL DEFAULT 0,
    source_type TEXT NOT NULL DEFAULT 'manual',
    source_metadata_json TEXT,
    order_index INTEGER NOT NULL DEFAULT 0,
    created_at TEXT NOT NULL,
    completed_at TEXT
);

CREATE TABLE IF NOT EXISTS tags (
    id TEXT NOT NULL PRIMARY KEY,
    name TEXT NOT NULL UNIQUE COLLATE NOCASE,
    color_hex TEXT NOT NULL DEFAULT '#94A3B8',
    is_system INTEGER NOT NULL DEFAULT 0,
    created_at TEXT NOT NULL
);

CREATE TABLE IF NOT EXISTS task_tags (
    task_id TEXT NOT NULL REFERENCES tasks(id) ON DELETE CASCADE,
    tag_id TEXT NOT NULL REFERENCES tags(id) ON DELETE CASCADE,
    assigned_at TEXT NOT NULL,
    PRIMARY KEY (task_id, tag_id)
);

CREATE TABLE IF NOT EXISTS completion_log (
    id TEXT NOT NULL PRIMARY KEY,
    task_id TEXT NOT NULL,
    list_id TEXT,
    title TEXT NOT NULL,
    status TEXT NOT NULL,
    completed_at TEXT NOT NULL,
    estimated_minutes INTEGER,
    actual_minutes INTEGER,
    emotional_weight TEXT,
    reflection_note TEXT
);

CREATE TABLE IF NOT EXISTS fresh_start_sweeps (
    id TEXT NOT NULL PRIMARY KEY,
    swept_at TEXT NOT NULL,
    snapshot_json TEXT NOT NULL,
    is_reverted INTEGER NOT NULL DEFAULT 0
);

-- Journal of local operations; replaced by the outbox in 006.
CREATE TABLE IF NOT EXISTS sync_operations (
    op_id TEXT NOT NULL PRIMARY KEY,
    entity_type TEXT NOT NULL,
    entity_id TEXT NOT NULL,
    operation TEXT NOT NULL,
    patch_json TEXT NOT NULL,
    hlc_timestamp TEXT NOT NULL,
    device_id TEXT NOT NULL,
    is_synced INTEGER NOT NULL DEFAULT 0
);
)sql";

constexpr const char* k002 = R"sql(
-- Keeps the critical reads within 16 ms over 50,000 items and more.
CREATE INDEX IF NOT EXISTS idx_tasks_today_vista ON tasks (status, horizon, do_date) WHERE is_deleted = 0;
CREATE INDEX IF NOT EXISTS idx_tasks_upcoming_vista ON tasks (do_date, status) WHERE is_deleted = 0 AND status = 'active';
CREATE INDEX IF NOT EXISTS idx_tasks_inbox_vista ON tasks (order_key) WHERE is_deleted = 0 AND status = 'active' AND horizon = 'inbox';
CREATE INDEX IF NOT EXISTS idx_tasks_urgent_due ON tasks (due_date) WHERE is_deleted = 0 AND status = 'active' AND due_date IS NOT NULL;
CREATE INDEX IF NOT EXISTS idx_subtasks_task_id ON subtasks (task_id, order_index);
CREATE INDEX IF NOT EXISTS idx_fresh_start_sweeps_swept_at ON fresh_start_sweeps (swept_at DESC);
CREATE INDEX IF NOT EXISTS idx_tasks_list_id ON tasks (list_id) WHERE is_deleted = 0;
CREATE INDEX IF NOT EXISTS idx_task_tags_tag_id ON task_tags (tag_id);
CREATE INDEX IF NOT EXISTS idx_completion_log_completed_at ON completion_log (completed_at DESC);
CREATE INDEX IF NOT EXISTS idx_sync_ops_pending ON sync_operations (is_synced, hlc_timestamp ASC);
)sql";

constexpr const char* k003 = R"sql(
ALTER TABLE tasks ADD COLUMN scheduled_time TEXT;
ALTER TABLE tasks ADD COLUMN is_pinned INTEGER NOT NULL DEFAULT 0;
ALTER TABLE tasks ADD COLUMN reminder_at TEXT;
ALTER TABLE tasks ADD COLUMN is_urgent_alarm INTEGER NOT NULL DEFAULT 0;
ALTER TABLE tasks ADD COLUMN assigned_to TEXT;
ALTER TABLE tasks ADD COLUMN completed_by TEXT;
ALTER TABLE tasks ADD COLUMN import_batch_id TEXT;
ALTER TABLE lists ADD COLUMN share_code TEXT;
ALTER TABLE list_members ADD COLUMN display_name TEXT NOT NULL DEFAULT 'Partner';
ALTER TABLE list_members ADD COLUMN avatar_color TEXT NOT NULL DEFAULT '#5E3DFF';

CREATE TABLE IF NOT EXISTS app_settings (
    key TEXT NOT NULL PRIMARY KEY,
    value_json TEXT NOT NULL,
    updated_at TEXT NOT NULL
);

CREATE TABLE IF NOT EXISTS calendar_busy_blocks (
    id TEXT NOT NULL PRIMARY KEY,
    title TEXT NOT NULL,
    start_at TEXT NOT NULL,
    end_at TEXT NOT NULL,
    start_time_local TEXT NOT NULL,
    end_time_local TEXT NOT NULL,
    date_local TEXT NOT NULL,
    duration_minutes INTEGER NOT NULL
);

CREATE TABLE IF NOT EXISTS import_batches (
    id TEXT NOT NULL PRIMARY KEY,
    provider TEXT NOT NULL,
    imported_at TEXT NOT NULL,
    task_count INTEGER NOT NULL DEFAULT 0,
    list_count INTEGER NOT NULL DEFAULT 0,
    is_rolled_back INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE IF NOT EXISTS sync_conflicts (
    conflict_id TEXT NOT NULL PRIMARY KEY,
    task_id TEXT NOT NULL,
    local_title TEXT NOT NULL,
    remote_title TEXT NOT NULL,
    local_notes TEXT,
    remote_notes TEXT,
    local_hlc TEXT NOT NULL,
    remote_hlc TEXT NOT NULL,
    remote_device_id TEXT NOT NULL,
    resolved INTEGER NOT NULL DEFAULT 0
);

CREATE INDEX IF NOT EXISTS idx_tasks_import_batch_id ON tasks (import_batch_id) WHERE import_batch_id IS NOT NULL;
CREATE INDEX IF NOT EXISTS idx_calendar_busy_blocks_date_local ON calendar_busy_blocks (date_local, start_at ASC);
CREATE INDEX IF NOT EXISTS idx_sync_conflicts_resolved ON sync_conflicts (resolved);
)sql";

constexpr const char* k004 = R"sql(
CREATE TABLE IF NOT EXISTS capture_signals (
    feature TEXT NOT NULL,
    field TEXT NOT NULL,
    value TEXT NOT NULL,
    accepted INTEGER NOT NULL DEFAULT 0,
    rejected INTEGER NOT NULL DEFAULT 0,
    updated_at TEXT NOT NULL,
    PRIMARY KEY (feature, field, value)
);
)sql";

constexpr const char* k005 = R"sql(
ALTER TABLE tasks ADD COLUMN due_local TEXT;
ALTER TABLE tasks ADD COLUMN reminder_local TEXT;
ALTER TABLE tasks ADD COLUMN time_zone TEXT;
)sql";

constexpr const char* k006 = R"sql(
CREATE TABLE IF NOT EXISTS meta (
    key TEXT NOT NULL PRIMARY KEY,
    value TEXT NOT NULL
);

CREATE TABLE IF NOT EXISTS secrets (
    name TEXT NOT NULL PRIMARY KEY,
    value BLOB NOT NULL,
    updated_at TEXT NOT NULL
);

CREATE TABLE IF NOT EXISTS outbox (
    op_id TEXT NOT NULL PRIMARY KEY,
    list_id TEXT,
    entity TEXT NOT NULL,
    entity_id TEXT NOT NULL,
    field TEXT,
    value_json TEXT,
    hlc TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS idx_outbox_hlc ON outbox (hlc);

-- The device id the settings already carried (tasks were stamped with it),
-- else a new one.
INSERT OR IGNORE INTO meta (key, value)
SELECT 'device_id', COALESCE(
    (SELECT json_extract(value_json, '$.device_id') FROM app_settings
      WHERE key = 'app_settings'
        AND CASE WHEN json_valid(value_json)
                 THEN json_type(value_json, '$.device_id') = 'text'
                      AND trim(json_extract(value_json, '$.device_id'), )sql" ORVANE_SQL_WS R"sql() <> ''
                 ELSE 0 END),
    )sql" ORVANE_SQL_UUID4 R"sql();

-- The newest clock in use, so the clock never goes backwards; values more
-- than five minutes ahead are ignored.
INSERT OR IGNORE INTO meta (key, value)
SELECT 'hlc_last', COALESCE(
    (SELECT c FROM (
        SELECT hlc_timestamp AS c FROM sync_operations
        UNION ALL SELECT hlc_timestamp FROM tasks
        UNION ALL SELECT hlc_timestamp FROM lists)
      WHERE instr(c, ':') > 1
        AND CAST(substr(c, 1, instr(c, ':') - 1) AS INTEGER) <= )sql" ORVANE_SQL_NOW_MS R"sql( + 300000
      ORDER BY CAST(substr(c, 1, instr(c, ':') - 1) AS INTEGER) DESC,
               CAST(substr(c, instr(c, ':') + 1) AS INTEGER) DESC
      LIMIT 1),
    '0:0000');

INSERT OR IGNORE INTO meta (key, value) VALUES ('sync_enabled', '0');

-- Nothing ever read the journal back.
DROP TABLE IF EXISTS sync_operations;
)sql";

constexpr const char* k007 = R"sql(
-- Every task belongs to a list. Each statement is safe to run again.
INSERT INTO app_settings (key, value_json, updated_at)
SELECT 'local_user_id', json_quote()sql" ORVANE_SQL_UUID4 R"sql(), )sql" ORVANE_SQL_NOW_TEXT R"sql(
WHERE NOT EXISTS (SELECT 1 FROM app_settings WHERE key = 'local_user_id');

INSERT INTO lists (id, name, color_hex, icon_slug, kind, owner_id, is_archived, order_key,
                   created_at, updated_at, hlc_timestamp, is_deleted)
SELECT )sql" ORVANE_SQL_INBOX R"sql(, 'Inbox', '#856BFF', 'inbox', 'personal',
       COALESCE((SELECT json_extract(value_json, '$') FROM app_settings
                  WHERE key = 'local_user_id'
                    AND CASE WHEN json_valid(value_json)
                             THEN json_type(value_json) = 'text'
                                  AND length(json_extract(value_json, '$')) = 36
                             ELSE 0 END),
                '00000000-0000-0000-0000-000000000000'),
       0, '0', '1970-01-01T00:00:00+00:00', )sql" ORVANE_SQL_NOW_TEXT R"sql(,
       )sql" ORVANE_SQL_NOW_MS R"sql( || ':0001', 0
WHERE NOT EXISTS (SELECT 1 FROM lists WHERE id = )sql" ORVANE_SQL_INBOX R"sql();

UPDATE lists SET is_deleted = 0, is_archived = 0
WHERE id = )sql" ORVANE_SQL_INBOX R"sql( AND (is_deleted <> 0 OR is_archived <> 0);

-- Only one Inbox shows; the others keep their tasks under a new name.
UPDATE lists SET name = 'Inbox (old)', updated_at = )sql" ORVANE_SQL_NOW_TEXT R"sql(
WHERE id <> )sql" ORVANE_SQL_INBOX R"sql( AND lower(trim(name, )sql" ORVANE_SQL_WS R"sql()) = 'inbox';

UPDATE tasks SET list_id = )sql" ORVANE_SQL_INBOX R"sql(
WHERE list_id IS NULL OR list_id NOT IN (SELECT id FROM lists WHERE is_deleted = 0);

DROP TABLE IF EXISTS tasks_new;
CREATE TABLE tasks_new (
    id TEXT NOT NULL PRIMARY KEY,
    list_id TEXT NOT NULL DEFAULT )sql" ORVANE_SQL_INBOX R"sql( REFERENCES lists(id) ON DELETE SET DEFAULT,
    title TEXT NOT NULL,
    description TEXT,
    status TEXT NOT NULL DEFAULT 'active',
    horizon TEXT NOT NULL DEFAULT 'inbox',
    do_date TEXT,
    due_date TEXT,
    estimated_minutes INTEGER,
    deferred_count INTEGER NOT NULL DEFAULT 0,
    emotional_weight TEXT,
    recurrence_rule_json TEXT,
    missed_occurrence_date TEXT,
    base_schedule_date TEXT,
    roll_forward_count INTEGER NOT NULL DEFAULT 0,
    order_key TEXT NOT NULL DEFAULT '0|hzzzzz:',
    created_at TEXT NOT NULL,
    updated_at TEXT NOT NULL,
    completed_at TEXT,
    let_go_at TEXT,
    archived_at TEXT,
    hlc_timestamp TEXT NOT NULL,
    device_id TEXT NOT NULL,
    version INTEGER NOT NULL DEFAULT 1,
    is_deleted INTEGER NOT NULL DEFAULT 0,
    scheduled_time TEXT,
    is_pinned INTEGER NOT NULL DEFAULT 0,
    reminder_at TEXT,
    is_urgent_alarm INTEGER NOT NULL DEFAULT 0,
    assigned_to TEXT,
    completed_by TEXT,
    import_batch_id TEXT,
    due_local TEXT,
    reminder_local TEXT,
    time_zone TEXT
);
INSERT INTO tasks_new (id, list_id, title, description, status, horizon, do_date, due_date,
    estimated_minutes, deferred_count, emotional_weight, recurrence_rule_json,
    missed_occurrence_date, base_schedule_date, roll_forward_count, order_key, created_at,
    updated_at, completed_at, let_go_at, archived_at, hlc_timestamp, device_id, version,
    is_deleted, scheduled_time, is_pinned, reminder_at, is_urgent_alarm, assigned_to,
    completed_by, import_batch_id, due_local, reminder_local, time_zone)
SELECT id, list_id, title, description, status, horizon, do_date, due_date,
    estimated_minutes, deferred_count, emotional_weight, recurrence_rule_json,
    missed_occurrence_date, base_schedule_date, roll_forward_count, order_key, created_at,
    updated_at, completed_at, let_go_at, archived_at, hlc_timestamp, device_id, version,
    is_deleted, scheduled_time, is_pinned, reminder_at, is_urgent_alarm, assigned_to,
    completed_by, import_batch_id, due_local, reminder_local, time_zone
FROM tasks;
DROP TABLE tasks;
ALTER TABLE tasks_new RENAME TO tasks;

CREATE INDEX IF NOT EXISTS idx_tasks_today_vista ON tasks (status, horizon, do_date) WHERE is_deleted = 0;
CREATE INDEX IF NOT EXISTS idx_tasks_upcoming_vista ON tasks (do_date, status) WHERE is_deleted = 0 AND status = 'active';
CREATE INDEX IF NOT EXISTS idx_tasks_inbox_vista ON tasks (order_key) WHERE is_deleted = 0 AND status = 'active' AND horizon = 'inbox';
CREATE INDEX IF NOT EXISTS idx_tasks_urgent_due ON tasks (due_date) WHERE is_deleted = 0 AND status = 'active' AND due_date IS NOT NULL;
CREATE INDEX IF NOT EXISTS idx_tasks_list_id ON tasks (list_id) WHERE is_deleted = 0;
CREATE INDEX IF NOT EXISTS idx_tasks_import_batch_id ON tasks (import_batch_id) WHERE import_batch_id IS NOT NULL;

CREATE TRIGGER IF NOT EXISTS lists_keep_inbox_delete
BEFORE DELETE ON lists
WHEN OLD.id = )sql" ORVANE_SQL_INBOX R"sql(
BEGIN
    SELECT RAISE(ABORT, 'Inbox cannot be deleted');
END;

CREATE TRIGGER IF NOT EXISTS lists_keep_inbox_soft_delete
BEFORE UPDATE OF is_deleted ON lists
WHEN OLD.id = )sql" ORVANE_SQL_INBOX R"sql( AND NEW.is_deleted <> 0
BEGIN
    SELECT RAISE(ABORT, 'Inbox cannot be deleted');
END;
)sql";

constexpr const char* k008 = R"sql(
-- Per-field clocks for the last-writer-wins merge.
ALTER TABLE lists ADD COLUMN deleted_at TEXT;
-- A soft-deleted list was deleted when it was last updated.
UPDATE lists SET deleted_at = updated_at WHERE is_deleted <> 0 AND deleted_at IS NULL;

ALTER TABLE subtasks ADD COLUMN hlc_timestamp TEXT NOT NULL DEFAULT '';
ALTER TABLE subtasks ADD COLUMN deleted_at TEXT;
ALTER TABLE tags ADD COLUMN hlc_timestamp TEXT NOT NULL DEFAULT '';
ALTER TABLE tags ADD COLUMN deleted_at TEXT;
ALTER TABLE task_tags ADD COLUMN hlc_timestamp TEXT NOT NULL DEFAULT '';
ALTER TABLE task_tags ADD COLUMN deleted_at TEXT;

-- Every edit of a step or of a task's tags advanced the task's clock, so the
-- task's value is the best known time.
UPDATE subtasks SET hlc_timestamp = COALESCE(
    (SELECT t.hlc_timestamp FROM tasks t WHERE t.id = subtasks.task_id AND t.hlc_timestamp <> ''),
    (SELECT value FROM meta WHERE key = 'hlc_last'),
    '0:0000')
WHERE hlc_timestamp = '';

UPDATE task_tags SET hlc_timestamp = COALESCE(
    (SELECT t.hlc_timestamp FROM tasks t WHERE t.id = task_tags.task_id AND t.hlc_timestamp <> ''),
    (SELECT value FROM meta WHERE key = 'hlc_last'),
    '0:0000')
WHERE hlc_timestamp = '';

-- Tags carry no time of their last rename.
UPDATE tags SET hlc_timestamp = COALESCE((SELECT value FROM meta WHERE key = 'hlc_last'), '0:0000')
WHERE hlc_timestamp = '';

CREATE TABLE IF NOT EXISTS field_clocks (
    entity TEXT NOT NULL,
    entity_id TEXT NOT NULL,
    field TEXT NOT NULL,
    hlc TEXT NOT NULL,
    PRIMARY KEY (entity, entity_id, field)
);
)sql";

constexpr const char* k009 = R"sql(
-- No index, view or trigger names the column.
ALTER TABLE lists DROP COLUMN share_code;
-- owner_id stays as a local column but is never an operation.
DELETE FROM outbox WHERE entity = 'list' AND field IN ('share_code', 'owner_id');
DELETE FROM field_clocks WHERE entity = 'list' AND field IN ('share_code', 'owner_id');
)sql";

constexpr const char* k010 = R"sql(
ALTER TABLE tasks ADD COLUMN is_locked INTEGER NOT NULL DEFAULT 0;
)sql";

constexpr const char* k011 = R"sql(
CREATE TABLE IF NOT EXISTS import_batch_rows (
    batch_id TEXT NOT NULL,
    entity TEXT NOT NULL,
    row_id TEXT NOT NULL,
    PRIMARY KEY (batch_id, entity, row_id)
);
)sql";

constexpr const char* k012 = R"sql(
CREATE TABLE IF NOT EXISTS api_clients (
    id TEXT PRIMARY KEY,
    name TEXT NOT NULL,
    token_hash BLOB NOT NULL UNIQUE CHECK (length(token_hash) = 32),
    permissions TEXT NOT NULL DEFAULT '["read"]',
    list_allow_list TEXT,
    created_at TEXT NOT NULL,
    last_used_at TEXT,
    suspended_reason TEXT,
    suspended_at TEXT
);

-- No foreign key: the history outlives a revoked client.
CREATE TABLE IF NOT EXISTS api_activity (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    client_id TEXT NOT NULL,
    batch_id TEXT,
    request_key TEXT,
    action TEXT NOT NULL,
    entity TEXT,
    entity_id TEXT,
    result_code TEXT NOT NULL,
    undo_json TEXT,
    undone_at TEXT,
    at TEXT NOT NULL
);
CREATE UNIQUE INDEX IF NOT EXISTS idx_api_activity_request_key ON api_activity (client_id, request_key) WHERE request_key IS NOT NULL;
CREATE INDEX IF NOT EXISTS idx_api_activity_client_at ON api_activity (client_id, at);
CREATE INDEX IF NOT EXISTS idx_api_activity_batch ON api_activity (batch_id) WHERE batch_id IS NOT NULL;
CREATE INDEX IF NOT EXISTS idx_api_activity_at ON api_activity (at);

CREATE TABLE IF NOT EXISTS api_confirmations (
    id TEXT PRIMARY KEY,
    client_id TEXT NOT NULL REFERENCES api_clients(id) ON DELETE CASCADE,
    operation TEXT NOT NULL,
    payload_json TEXT,
    status TEXT NOT NULL DEFAULT 'pending' CHECK (status IN ('pending', 'done', 'denied', 'expired')),
    result_json TEXT,
    created_at TEXT NOT NULL,
    decided_at TEXT,
    expires_at TEXT NOT NULL,
    CHECK (status = 'pending' OR payload_json IS NULL)
);
CREATE INDEX IF NOT EXISTS idx_api_confirmations_client ON api_confirmations (client_id, status);
CREATE INDEX IF NOT EXISTS idx_api_confirmations_created ON api_confirmations (created_at);
)sql";

const std::array<Migration, 12> kFirst = {{
    {"001_initial_schema", k001, 1, false},
    {"002_fresh_start_indexes", k002, 2, false},
    {"003_complete_mvp_features", k003, 3, false},
    {"004_capture_signals", k004, 4, false},
    {"005_floating_times", k005, 5, false},
    {"006_meta_secrets_outbox", k006, 6, false},
    {"007_inbox_list_required", k007, 7, true},
    {"008_field_clocks", k008, 8, false},
    {"009_drop_share_code", k009, 9, false},
    {"010_task_lock", k010, 10, false},
    {"011_import_batch_rows", k011, 11, false},
    {"012_api_bridge", k012, 12, false},
}};

}  // namespace

std::span<const Migration> first_migrations() { return kFirst; }

}  // namespace orvane::db
