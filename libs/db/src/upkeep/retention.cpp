/*
 * Removes rows and files that have passed the retention period. run_retention_purge turns the
 * current time into one cutoff, which the database purge and the quarantine sweep share. The purge
 * first gathers the ids of expired entities in a temporary table; the later deletes of children,
 * clocks and the entities themselves read it, so it has to be filled before they run. An error in
 * the purge ends the run, while trouble with VACUUM, the planner statistics or the folder is
 * logged and the report is still returned.
 */
#include "upkeep/retention.hpp"

#include <cerrno>
#include <regex>
#include <thread>

#include "orvane/base/io_kind.hpp"
#include "orvane/base/files_retry.hpp"
#include "schema/planner_statistics.hpp"
#include "settings/meta_store.hpp"
#include "orvane/domain/time/grammar.hpp"
#include "orvane/domain/time/time_format.hpp"
#include "core/transaction.hpp"

namespace orvane::db {
namespace {

// The list with this id stays out of the purge even when it is marked deleted.
constexpr const char* kInboxId = "00000000-0000-4000-8000-000000000001";

// The wall of a clock text, or no match for a text without one.
#define ORVANE_HLC_WALL_OLDER(col)                                                          \
    "(instr(" col ", ':') > 1 AND CAST(substr(" col ", 1, instr(" col ", ':') - 1) AS INTEGER) < ?2)"

// Pastes string literals together, so kind must be a literal too. The subquery works only while
// the temporary table exists, between its creation and its drop in purge_old_rows.
#define ORVANE_PURGED(kind) "(SELECT id FROM retention_purge WHERE entity = '" kind "')"

// Moves whole seconds and keeps the fraction. A result that from_unix refuses becomes the earliest
// Timestamp, so the run goes on with a cutoff that no Timestamp is below.
domain::Timestamp minus_seconds(domain::Timestamp t, std::int64_t s) {
    return domain::Timestamp::from_unix(t.unix_seconds() - s, static_cast<std::uint32_t>(t.subsec_nanos()))
        .value_or(domain::Timestamp::min());
}

// Runs one statement with ?1 = the cutoff text and ?2 = the cutoff in ms
// where the statement names them.
DbResult<std::int64_t> run(Connection& conn, std::string_view sql, std::string_view cutoff, std::int64_t cutoff_ms,
                           std::optional<bool> flag = std::nullopt) {
    auto st = TRY(conn.prepare(sql));
    // Binding goes by count: a statement that uses only ?1 gets just the text, and one that needs
    // the flag must name it ?3. A flag left out is bound as 0.
    const int n = st.parameter_count();
    if (n >= 1) TRY(st.bind(1, cutoff));
    if (n >= 2) TRY(st.bind(2, cutoff_ms));
    if (n >= 3) TRY(st.bind(3, static_cast<std::int64_t>(flag.value_or(false))));
    return st.run();
}

}  // namespace

// Decides in run_retention_purge whether VACUUM and the statistics update run at all.
// Confirmations that merely turned expired are not among the counts, so they alone don't set it
// off.
bool PurgeCounts::any() const {
    return tasks || lists || list_groups || steps || tags || task_tags || completion_log || field_clocks || sweeps ||
           outbox || import_batches || import_batch_rows || api_activity || api_confirmations;
}

// julianday() turns both sides into numbers, so times written with another precision or offset
// still compare as moments. The comparison is inclusive: a request expires at the very moment in
// expires_at. Its payload is dropped with the status change, and decided_at becomes the time of
// this call, not the deadline.
DbResult<std::int64_t> expire_old_confirmations(Connection& conn, domain::Timestamp now) {
    return conn.execute(
        "UPDATE api_confirmations SET status = 'expired', payload_json = NULL, decided_at = ?1 "
        "WHERE status = 'pending' AND julianday(expires_at) <= julianday(?1)",
        domain::format_timestamp_rfc3339(now));
}

DbResult<PurgeCounts> purge_old_rows(Connection& conn, domain::Timestamp cutoff) {
    // An immediate transaction takes SQLite's write lock at the start, before the sync settings
    // are read, so no other connection can switch sync on between that check and the deletes.
    return detail::in_transaction(conn, detail::TxMode::immediate, [&]() -> DbResult<PurgeCounts> {
        // One cutoff in two forms: text for the columns that go through julianday(), milliseconds
        // for the number in front of the colon in an hlc text. Both are compared with <, so a row
        // exactly at the cutoff stays.
        const std::string c = domain::format_timestamp_millis_z(cutoff);
        const std::int64_t ms = cutoff.unix_millis();
        // A missing setting or a value other than "1" counts as off.
        const bool sync_on = TRY(get_meta(conn, "sync_enabled")) == std::optional<std::string>("1");
        // A deletion made while sync was off must still reach the account
        // once sync is back on, so an install that was ever linked keeps it.
        const bool linked = TRY(get_meta(conn, "sync_user_id")).has_value();
        const bool keep_tombstones = sync_on || linked;

        // A temporary table belongs to the connection, and a pooled connection may be used for
        // more than one run, so a table that is already there is emptied first. The key lets the
        // inserts below name an id once for each kind of entity.
        TRY(conn.execute_batch(
            "CREATE TEMP TABLE IF NOT EXISTS retention_purge (entity TEXT NOT NULL, id TEXT NOT NULL, "
            "PRIMARY KEY (entity, id)); DELETE FROM retention_purge;"));
        // Tasks have to be collected first, because the selections of subtasks and tags below ask
        // which tasks are about to go.
        TRY(run(conn,
                "INSERT OR IGNORE INTO retention_purge SELECT 'task', id FROM tasks "
                "WHERE is_deleted <> 0 AND julianday(updated_at) < julianday(?1)",
                c, ms));
        // A deleted list without a deleted_at is aged by its last update instead; without the
        // fallback the comparison would give NULL and the list would stay for good.
        TRY(run(conn,
                std::string("INSERT OR IGNORE INTO retention_purge SELECT 'list', id FROM lists WHERE is_deleted <> 0 "
                            "AND id <> '") + kInboxId +
                    "' AND julianday(COALESCE(deleted_at, updated_at)) < julianday(?1)",
                c, ms));
        TRY(run(conn,
                "INSERT OR IGNORE INTO retention_purge SELECT 'list_group', id FROM list_groups WHERE is_deleted <> 0 "
                "AND julianday(COALESCE(deleted_at, updated_at)) < julianday(?1)",
                c, ms));
        // A subtask gets in by either of two ways: with its purged task, whatever its own state,
        // or by itself once its own deletion is older than the cutoff.
        TRY(run(conn,
                "INSERT OR IGNORE INTO retention_purge SELECT 'subtask', id FROM subtasks WHERE task_id IN " ORVANE_PURGED(
                    "task") " OR (deleted_at IS NOT NULL AND julianday(deleted_at) < julianday(?1))",
                c, ms));
        // A deleted tag is held back while a live link ties it to a task that survives this run.
        // With a cutoff 30 days back, a tag deleted 40 days ago and linked only to a deleted task
        // last updated 35 days ago is collected, since that task is already in the table; linked
        // to an active task, it stays.
        TRY(run(conn,
                "INSERT OR IGNORE INTO retention_purge SELECT 'tag', id FROM tags g WHERE deleted_at IS NOT NULL "
                "AND julianday(deleted_at) < julianday(?1) AND NOT EXISTS (SELECT 1 FROM task_tags tt "
                "WHERE tt.tag_id = g.id AND tt.deleted_at IS NULL AND tt.task_id NOT IN " ORVANE_PURGED("task") ")",
                c, ms));

        PurgeCounts n;
        // Entries of purged tasks go at any age. Entries whose task has no row at all go only once
        // completed_at is older than the cutoff, and entries of the remaining tasks are kept as
        // history.
        n.completion_log = TRY(run(conn,
                                   "DELETE FROM completion_log WHERE task_id IN " ORVANE_PURGED(
                                       "task") " OR (NOT EXISTS (SELECT 1 FROM tasks t WHERE t.id = "
                                               "completion_log.task_id) AND julianday(completed_at) < julianday(?1))",
                                   c, ms));
        // The tests of ?1 and ?2 against NULL are true for the values run() binds, so only ?3
        // changes the outcome: when it is set, the 'deleted' clock of a purged entity stays and
        // its other field clocks go.
        n.field_clocks = TRY(run(conn,
                                 "DELETE FROM field_clocks WHERE EXISTS (SELECT 1 FROM retention_purge p WHERE "
                                 "p.entity = field_clocks.entity AND p.id = field_clocks.entity_id) "
                                 "AND NOT (?3 AND field = 'deleted') AND ?1 IS NOT NULL AND ?2 IS NOT NULL",
                                 c, ms, keep_tombstones));
        // A purged entity may have no 'deleted' clock yet; the hlc_timestamp of its row then
        // supplies one. This has to happen before the deletes below, which remove the rows the
        // join reads. OR IGNORE passes over an insert that the table's constraints refuse.
        if (keep_tombstones) {
            // A table name can't be bound as a parameter, so it is put into the SQL text; the
            // names come from this fixed list alone.
            for (auto [kind, table] : {std::pair{"task", "tasks"}, {"list", "lists"}, {"list_group", "list_groups"},
                                       {"subtask", "subtasks"}, {"tag", "tags"}}) {
                TRY(conn.execute(std::string("INSERT OR IGNORE INTO field_clocks (entity, entity_id, field, hlc) "
                                             "SELECT p.entity, p.id, 'deleted', x.hlc_timestamp FROM retention_purge p "
                                             "JOIN ") +
                                     table + " x ON x.id = p.id WHERE p.entity = ?1 AND x.hlc_timestamp IS NOT NULL "
                                             "AND x.hlc_timestamp <> ''",
                                 kind));
            }
        }
        // Links go before the subtasks, tasks and tags, so none is left pointing at a row removed
        // here. A link that was itself deleted before the cutoff goes even if both its ends
        // remain.
        n.task_tags = TRY(run(conn,
                              "DELETE FROM task_tags WHERE task_id IN " ORVANE_PURGED("task") " OR tag_id IN " ORVANE_PURGED(
                                  "tag") " OR (deleted_at IS NOT NULL AND julianday(deleted_at) < julianday(?1))",
                              c, ms));
        n.steps = TRY(conn.execute("DELETE FROM subtasks WHERE id IN " ORVANE_PURGED("subtask")));
        // This count is not kept, so removed conflicts show neither in the report nor in any().
        TRY(conn.execute("DELETE FROM sync_conflicts WHERE task_id IN " ORVANE_PURGED("task")));
        n.tasks = TRY(conn.execute("DELETE FROM tasks WHERE id IN " ORVANE_PURGED("task")));
        n.tags = TRY(conn.execute("DELETE FROM tags WHERE id IN " ORVANE_PURGED("tag")));
        n.lists = TRY(conn.execute("DELETE FROM lists WHERE id IN " ORVANE_PURGED("list")));
        n.list_groups = TRY(conn.execute("DELETE FROM list_groups WHERE id IN " ORVANE_PURGED("list_group")));
        // Clears clocks whose entity no longer exists. It runs after the deletes so that entities
        // removed a moment ago count as gone, and adds to the count from above. An entity kind the
        // CASE doesn't list gives 0 and its clocks stay. Sync is off in this branch, so linked
        // alone says whether 'deleted' clocks are kept.
        if (!sync_on) {
            n.field_clocks += TRY(run(conn,
                                      "DELETE FROM field_clocks WHERE " ORVANE_HLC_WALL_OLDER(
                                          "hlc") " AND NOT (?3 AND field = 'deleted') AND ?1 IS NOT NULL AND CASE entity "
                                                 "WHEN 'task' THEN NOT EXISTS (SELECT 1 FROM tasks x WHERE x.id = entity_id) "
                                                 "WHEN 'list' THEN NOT EXISTS (SELECT 1 FROM lists x WHERE x.id = entity_id) "
                                                 "WHEN 'subtask' THEN NOT EXISTS (SELECT 1 FROM subtasks x WHERE x.id = entity_id) "
                                                 "WHEN 'tag' THEN NOT EXISTS (SELECT 1 FROM tags x WHERE x.id = entity_id) "
                                                 "WHEN 'list_group' THEN NOT EXISTS (SELECT 1 FROM list_groups x WHERE x.id = "
                                                 "entity_id) ELSE 0 END",
                                      c, ms, linked));
        }
        n.sweeps = TRY(run(conn, "DELETE FROM fresh_start_sweeps WHERE julianday(swept_at) < julianday(?1)", c, ms));
        // The rows are found through their batch's import time, so they have to go before the
        // batches do.
        n.import_batch_rows = TRY(run(conn,
                                      "DELETE FROM import_batch_rows WHERE batch_id IN (SELECT id FROM import_batches "
                                      "WHERE julianday(imported_at) < julianday(?1))",
                                      c, ms));
        n.import_batches =
            TRY(run(conn, "DELETE FROM import_batches WHERE julianday(imported_at) < julianday(?1)", c, ms));
        // Only the cutoff is passed in, so the current time is recovered by adding the retention
        // period back: a cutoff at second 1,000,000 gives 3,592,000. This holds as long as the
        // caller subtracted the same period.
        TRY(expire_old_confirmations(conn, domain::Timestamp::from_unix(cutoff.unix_seconds() + kRetentionSeconds,
                                                                        static_cast<std::uint32_t>(cutoff.subsec_nanos()))
                                               .value_or(domain::Timestamp::max())));
        n.api_activity = TRY(run(conn, "DELETE FROM api_activity WHERE julianday(at) < julianday(?1)", c, ms));
        n.api_confirmations =
            TRY(run(conn, "DELETE FROM api_confirmations WHERE julianday(created_at) < julianday(?1)", c, ms));
        // An hlc of "1700000000000:5" has the wall time 1700000000000 and goes when the cutoff is
        // 1700000000001. A text with no colon, or with one at its very start, never matches and
        // its row stays. While sync is on, queued rows are kept at any age.
        n.outbox = TRY(run(conn,
                           "DELETE FROM outbox WHERE " ORVANE_HLC_WALL_OLDER(
                               "hlc") " AND ?1 IS NOT NULL AND COALESCE((SELECT value FROM meta WHERE key = "
                                      "'sync_enabled'), '') <> '1'",
                           c, ms));
        TRY(conn.execute_batch("DROP TABLE retention_purge"));
        return n;
    });
}

// SQLite refuses VACUUM inside a transaction, so this can only run once purge_old_rows has
// returned. In WAL mode the rewritten pages pass through the log; the checkpoint moves them into
// the main file and empties the log. Its result is ignored because a checkpoint that can't finish
// leaves the data in the log, still readable.
DbResult<void> vacuum_database(Connection& conn) {
    TRY(conn.execute_batch("VACUUM;"));
    (void)conn.execute_batch("PRAGMA wal_checkpoint(TRUNCATE)");
    return {};
}

// Looks at the direct entries of the folder only and returns how many files it removed. The first
// file that can't be deleted ends the sweep with its error: files removed before it are gone, but
// their count is not returned.
base::Result<std::int64_t, std::error_code> sweep_quarantine(const std::filesystem::path& folder,
                                                             domain::Timestamp cutoff, const DbEnv& env) {
    if (folder.filename() == "other-key") {
        env.log.with_target("orvane_db::retention")
            .warn("the quarantine sweep was pointed at backups\\other-key; it is never swept");
        return 0;
    }
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    if (ec) {
        // No folder means nothing was ever quarantined there, which is a normal result of zero.
        if (ec == std::errc::no_such_file_or_directory) return 0;
        return std::unexpected(ec);
    }
    static const std::regex stamp(R"(\d{8}T\d{6}\.\d{3}Z)");
    std::int64_t removed = 0;
    for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (ec) return std::unexpected(ec);
        // is_regular_file follows links, so without the separate link test a link to a file would
        // be taken for the file.
        if (it->is_symlink(ec) || !it->is_regular_file(ec)) continue;
        const std::string name = it->path().filename().string();
        std::optional<domain::Timestamp> when;
        // Takes the first stamp in the name that is also a real time. The pattern checks digits
        // only, so 20241301T000000.000Z matches it, but month 13 doesn't parse and the search
        // moves on to the next match.
        for (std::sregex_iterator m(name.begin(), name.end(), stamp), end; m != end && !when; ++m) {
            const std::string s = m->str();
            // 20240101T000000.000Z -> 2024-01-01T00:00:00.000Z
            const std::string iso = s.substr(0, 4) + "-" + s.substr(4, 2) + "-" + s.substr(6, 2) + "T" +
                                    s.substr(9, 2) + ":" + s.substr(11, 2) + ":" + s.substr(13, 2) + s.substr(15);
            if (auto ts = domain::parse_rfc3339_timestamp(iso)) when = *ts;
        }
        // Age comes from the name, not from the file's modification time. A file without a
        // readable stamp is left in place, and so is one stamped exactly at the cutoff.
        if (!when || !(*when < cutoff)) continue;
        auto gone = base::remove_file_retrying(it->path(), base::RetryPolicy::standard());
        // An error_code of 0 would read as success, so a failure without a system code is reported
        // as EIO.
        if (!gone) return std::unexpected(std::error_code(gone.error().os_code ? gone.error().os_code : EIO,
                                                           std::generic_category()));
        ++removed;
    }
    return removed;
}

DbResult<RetentionReport> run_retention_purge(const DbHandle& db, domain::Timestamp now,
                                              const std::optional<std::filesystem::path>& quarantine) {
    const DbEnv& env = db.env();
    const auto cutoff = minus_seconds(now, kRetentionSeconds);
    const auto log = env.log.with_target("orvane_db::retention");
    auto conn = TRY(db.connection());
    RetentionReport report;
    report.counts = TRY(purge_old_rows(conn.get(), cutoff));
    // VACUUM rewrites the whole database file, so a run that removed nothing skips it.
    if (report.counts.any()) {
        if (auto v = vacuum_database(conn.get()); !v) {
            log.warn("VACUUM after the retention purge failed", {{"error", std::string(db_error_kind(v.error()))}});
        } else {
            report.vacuumed = true;
        }
        // Only speeds later reads up: a failure is no failed purge.
        if (auto o = optimize_after_bulk_change(conn.get()); !o)
            log.warn("planner statistics not updated", {{"error", std::string(db_error_kind(o.error()))}});
    }
    // The folder is swept whether or not rows were removed, with the same cutoff as the rows.
    if (quarantine) {
        auto swept = sweep_quarantine(*quarantine, cutoff, env);
        if (!swept) {
            log.warn("old quarantined files could not all be deleted",
                     {{"error", std::string(base::io_kind_name(swept.error()))}});
        } else {
            report.quarantine_files = *swept;
        }
    }
    // The log line leaves out the counts of tags, task_tags and import_batch_rows; those are found
    // in the returned report only.
    const auto& n = report.counts;
    log.info("retention ran", {{"tasks", n.tasks},
                               {"lists", n.lists},
                               {"list_groups", n.list_groups},
                               {"steps", n.steps},
                               {"completion_log", n.completion_log},
                               {"sweeps", n.sweeps},
                               {"outbox", n.outbox},
                               {"field_clocks", n.field_clocks},
                               {"import_batches", n.import_batches},
                               {"api_activity", n.api_activity},
                               {"api_confirmations", n.api_confirmations},
                               {"quarantine_files", report.quarantine_files},
                               {"vacuumed", report.vacuumed}});
    return report;
}

}  // namespace orvane::db
