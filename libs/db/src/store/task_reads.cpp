/*
 * Reads open-task counts and titles, and turns completion-log rows into entries. One shared
 * condition decides which tasks are open, so the counts and the titles rest on the same status and
 * lock rules. The count query groups in SQL and then merges groups in memory, because several
 * stored list ids can end under one key. The log mapper is strict: apart from status and weight, a
 * value that does not convert fails the whole row.
 */
#include "store/task_reads.hpp"

#include <limits>

#include "store/task_rows.hpp"
#include "store/row_values.hpp"

namespace orvane::db {

namespace {

// A status text outside these three counts as open, in line with parse_task_status, which reads
// unknown text as active. A new closed status has to be added in both places.
constexpr std::string_view kOpen =
    "is_deleted = 0 AND is_locked = 0 AND status NOT IN ('completed', 'let_go', 'archived')";

std::uint32_t clamp_count(std::int64_t v) {
    if (v < 0) return 0;
    if (v > std::numeric_limits<std::uint32_t>::max()) return std::numeric_limits<std::uint32_t>::max();
    return static_cast<std::uint32_t>(v);
}

// NULL means no value, while a number outside 32 bits is an error. The task mapper differs here:
// it leaves such an estimate empty.
DbResult<std::optional<std::uint32_t>> minutes(const Statement& st, int col) {
    auto v = TRY(st.optional_int64(col));
    if (!v) return std::optional<std::uint32_t>{};
    if (*v < 0 || *v > std::numeric_limits<std::uint32_t>::max())
        return std::unexpected(DbError::sql_layer(SqlDetail::out_of_range, "minutes out of range", col));
    return std::optional<std::uint32_t>(static_cast<std::uint32_t>(*v));
}

DbResult<base::Uuid> uuid_column(const std::string& text, int col, const char* what) {
    auto u = base::Uuid::parse(text);
    if (!u) return std::unexpected(DbError::sql_layer(SqlDetail::conversion, std::string(what) + " is not a UUID", col));
    return *u;
}

}  // namespace

DbResult<std::unordered_map<base::Uuid, std::uint32_t>> count_open_tasks_by_list(Connection& conn) {
    auto st = TRY(conn.prepare("SELECT list_id, COUNT(*) FROM tasks WHERE " + std::string(kOpen) + " GROUP BY list_id"));
    std::unordered_map<base::Uuid, std::uint32_t> out;
    while (TRY(st.step())) {
        auto list = TRY(st.optional_text(0));
        auto n = TRY(st.int64(1));
        base::Uuid id = inbox_list_id();
        if (list) {
            if (auto u = base::Uuid::parse(*list)) id = *u;
        }
        // The NULL group, each unreadable id and the Inbox's own group share one slot, so counts
        // are added, not assigned: NULL with 2 and the Inbox with 3 give 5.
        auto& slot = out[id];
        // The sum is made in 64 bits and then clamped, so it stops at the 32-bit maximum instead
        // of wrapping to a small number.
        slot = clamp_count(static_cast<std::int64_t>(slot) + static_cast<std::int64_t>(clamp_count(n)));
    }
    return out;
}

DbResult<std::vector<std::pair<base::Uuid, std::string>>> list_open_task_titles(Connection& conn,
                                                                                const base::Uuid& list_id) {
    auto st = TRY(conn.prepare("SELECT id, title FROM tasks WHERE list_id = ?1 AND " + std::string(kOpen) +
                               " ORDER BY created_at ASC, id ASC"));
    TRY(st.bind(1, list_id.to_string()));
    std::vector<std::pair<base::Uuid, std::string>> out;
    while (TRY(st.step())) {
        auto id = TRY(st.text(0));
        auto title = TRY(st.text(1));
        // An id that is not a UUID drops its row without a log line, whereas a failed column read
        // above ends the whole list with an error.
        if (auto u = base::Uuid::parse(id)) out.emplace_back(*u, std::move(title));
    }
    return out;
}

DbResult<domain::CompletionLogEntry> read_completion_log_row(const Statement& st) {
    const std::string id = TRY(st.text(0));
    const std::string task_id = TRY(st.text(1));
    const auto list_id = TRY(st.optional_text(2));
    domain::CompletionLogEntry e;
    e.title = TRY(st.text(3));
    e.status = parse_task_status(TRY(st.text(4)));
    const std::string completed = TRY(st.text(5));
    e.estimated_minutes = TRY(minutes(st, 6));
    e.actual_minutes = TRY(minutes(st, 7));
    if (auto w = TRY(st.optional_text(8))) e.emotional_weight = parse_emotional_weight(*w);
    e.reflection_note = TRY(st.optional_text(9));
    e.id = TRY(uuid_column(id, 0, "entry id"));
    e.task_id = TRY(uuid_column(task_id, 1, "entry task_id"));
    if (list_id) e.list_id = TRY(uuid_column(*list_id, 2, "entry list_id"));
    auto at = parse_stored_instant(completed);
    if (!at)
        return std::unexpected(DbError::sql_layer(SqlDetail::conversion, "completed_at is not an instant", 5));
    e.completed_at = *at;
    return e;
}

}  // namespace orvane::db
