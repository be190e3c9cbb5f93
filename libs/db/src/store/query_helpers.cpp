/*
 * Runs small fixed queries through one shared step that prepares, binds and fetches a single row,
 * then reads that row's columns by position. A failed prepare, bind, step or column read ends the
 * call with its error. The remaining helpers work on values in memory, except the comparison,
 * which runs one reader against two connections.
 */
#include "store/query_helpers.hpp"

#include "orvane/domain/time/grammar.hpp"

namespace orvane::db {

namespace {

// Binds the arguments in order to ?1, ?2 and so on, and hands back the statement still standing on
// its first row, so the caller can read columns without another step. Later rows are never
// fetched.
template <class... Args>
DbResult<Statement> first_row(Connection& conn, std::string_view sql, const Args&... args) {
    auto st = TRY(conn.prepare(sql));
    TRY(st.bind_all(args...));
    if (!TRY(st.step())) return std::unexpected(DbError::no_rows());
    return st;
}

}  // namespace

// Deleted lists count too, as the query has no is_deleted filter. An empty array or unknown ids
// give the no-rows error, while an empty optional means the first row's key is NULL, which SQLite
// sorts first.
DbResult<std::optional<std::string>> first_list_order_key(Connection& conn, std::string_view list_ids_json) {
    auto st = TRY(first_row(conn,
                            "SELECT order_key FROM lists WHERE id IN (SELECT value FROM json_each(?1)) "
                            "ORDER BY order_key ASC, created_at ASC LIMIT 1",
                            list_ids_json));
    return st.optional_text(0);
}

// EXISTS always yields one row, so an unknown group reads as false and not as the no-rows error.
DbResult<bool> group_has_live_lists(Connection& conn, std::string_view group_id) {
    auto st = TRY(first_row(conn, "SELECT EXISTS (SELECT 1 FROM lists WHERE group_id = ?1 AND is_deleted = 0)", group_id));
    return st.boolean(0);
}

DbResult<std::int64_t> count_live_tasks_in_list(Connection& conn, std::string_view list_id) {
    auto st = TRY(first_row(conn, "SELECT COUNT(*) FROM tasks WHERE list_id = ?1 AND is_deleted = 0", list_id));
    return st.int64(0);
}

DbResult<TitleAndNotes> task_title_and_notes(Connection& conn, std::string_view task_id) {
    auto st = TRY(first_row(conn, "SELECT title, description FROM tasks WHERE id = ?1", task_id));
    return TitleAndNotes{TRY(st.text(0)), TRY(st.optional_text(1))};
}

// The inner join needs the task row as well: a step whose task row is gone gives the no-rows
// error, like an unknown step. Deleted tasks still answer.
DbResult<std::string> list_of_step(Connection& conn, std::string_view step_id) {
    auto st = TRY(first_row(conn, "SELECT t.list_id FROM subtasks s JOIN tasks t ON t.id = s.task_id WHERE s.id = ?1",
                            step_id));
    return st.text(0);
}

DbResult<bool> tag_has_live_assignments(Connection& conn, std::string_view tag_id) {
    auto st = TRY(first_row(conn, "SELECT EXISTS (SELECT 1 FROM task_tags WHERE tag_id = ?1 AND deleted_at IS NULL)",
                            tag_id));
    return st.boolean(0);
}

DbResult<std::string> task_field_clock(Connection& conn, std::string_view task_id, std::string_view field) {
    auto st = TRY(first_row(
        conn, "SELECT hlc FROM field_clocks WHERE entity = 'task' AND entity_id = ?1 AND field = ?2", task_id, field));
    return st.text(0);
}

DbResult<void> row_exists(Connection& conn, std::string_view sql, const SqlValue& value) {
    TRY(first_row(conn, sql, value));
    return {};
}

DbResult<std::int64_t> count_schema_objects(Connection& conn) {
    auto st = TRY(first_row(conn, "SELECT count(*) FROM sqlite_master"));
    return st.int64(0);
}

// SQLite gives the single row "ok" for a sound database and one row per problem otherwise; only
// the first is returned.
DbResult<std::string> read_integrity_check(Connection& conn) {
    auto st = TRY(first_row(conn, "PRAGMA integrity_check"));
    return st.text(0);
}

DbResult<WalCheckpoint> checkpoint_wal_truncate(Connection& conn) {
    auto st = TRY(first_row(conn, "PRAGMA wal_checkpoint(TRUNCATE)"));
    return WalCheckpoint{TRY(st.int64(0)), TRY(st.int64(1)), TRY(st.int64(2))};
}

void add_filter_clause(std::string& sql, std::vector<SqlValue>& values, std::string_view clause, SqlValue value) {
    // Pushed before numbering because SQL parameters count from 1: with two values already held,
    // "a = ? OR b = ?" becomes "a = ?3 OR b = ?3", both bound to the new value. Every '?' is
    // numbered, even one inside a quoted text.
    values.push_back(std::move(value));
    const std::string number = std::to_string(values.size());
    for (char c : clause) {
        sql += c;
        if (c == '?') sql += number;
    }
}

bool list_made_by_import(bool recorded, domain::Timestamp imported_at, std::string_view created_at) {
    if (recorded) return true;
    const auto created = domain::parse_rfc3339_timestamp(created_at);
    // A list created in the same instant as the batch counts as imported.
    return created && *created >= imported_at;
}

base::Result<std::vector<std::string>, std::string> compare_in_both_databases(Connection& plaintext,
                                                                             Connection& encrypted,
                                                                             std::string_view label,
                                                                             const TextListReader& read) {
    auto plain = read(plaintext);
    if (!plain)
        return std::unexpected("reading " + std::string(label) + " from the plaintext database: " + to_string(plain.error()));
    auto copy = read(encrypted);
    if (!copy)
        return std::unexpected("reading " + std::string(label) + " from the encrypted copy: " + to_string(copy.error()));
    // Order counts: the same texts in another sequence differ, so the reader needs a fixed ORDER
    // BY.
    if (*plain != *copy) return std::unexpected(std::string(label) + " differs");
    return std::move(*plain);
}

ShareRole parse_share_role(std::string_view text) {
    if (text == "owner") return ShareRole::owner;
    if (text == "collaborator") return ShareRole::collaborator;
    return ShareRole::viewer;
}

std::optional<std::string> parse_stream_id(std::string_view text) {
    if (text == "global") return std::nullopt;
    return std::string(text);
}

}  // namespace orvane::db
