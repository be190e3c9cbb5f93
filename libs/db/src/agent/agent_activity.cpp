/*
 * Writes and reads the api_activity rows. The row queries share one column list, which one reader
 * decodes by position. A request key ties a retried call to its first row: find_replayed_activity
 * looks for a row less than a day old, while record_agent_activity frees an older key before it
 * inserts and reports a key still held as a validation error. Nothing here begins or commits, so a
 * write of several statements is whole only inside the caller's unit of work.
 */
#include "agent/agent_activity.hpp"

#include <sqlite3.h>

#include <limits>

#include "store/task_writes.hpp"

namespace orvane::db {

namespace {

// read_row takes these columns by position, so a change in their order or number must be made
// there too. The trailing space lets a WHERE clause be appended.
constexpr std::string_view kColumns =
    "SELECT id, client_id, batch_id, request_key, action, entity, entity_id, "
    "result_code, undo_json, undone_at, at "
    "FROM api_activity ";

DbResult<ApiActivity> read_row(const Statement& st) {
    ApiActivity a;
    a.id = TRY(st.int64(0));
    a.client_id = TRY(st.text(1));
    a.batch_id = TRY(st.optional_text(2));
    a.request_key = TRY(st.optional_text(3));
    a.action = TRY(st.text(4));
    a.entity = TRY(st.optional_text(5));
    a.entity_id = TRY(st.optional_text(6));
    a.result_code = TRY(st.text(7));
    a.undo_json = TRY(st.optional_text(8));
    a.undone_at = TRY(st.optional_text(9));
    a.at = TRY(st.text(10));
    return a;
}

DbResult<std::vector<ApiActivity>> read_rows(Statement& st) {
    std::vector<ApiActivity> out;
    while (TRY(st.step())) out.push_back(TRY(read_row(st)));
    return out;
}

// Looks at the extended code because the plain constraint code also covers NOT NULL, CHECK and
// foreign key failures, which say nothing about a taken key.
bool is_unique_violation(const DbError& e) {
    return e.kind == DbError::Kind::sqlite &&
           (e.extended_code == SQLITE_CONSTRAINT_UNIQUE || e.extended_code == SQLITE_CONSTRAINT_PRIMARYKEY);
}

}  // namespace

std::string activity_instant_text(domain::Timestamp at) { return stored_instant_text(at); }

// Frees an outdated key first, since the insert could otherwise collide with it. A key stored at
// 12:00 UTC is still held at 11:00 the next day and free from 12:00 on.
DbResult<std::int64_t> record_agent_activity(Connection& conn, const NewApiActivity& row) {
    const std::string at = activity_instant_text(row.at);
    if (row.request_key) {
        // A key is held for a day; after that the same text starts afresh.
        TRY(
            conn.execute("UPDATE api_activity SET request_key = NULL WHERE "
                         "client_id = ?1 AND request_key = ?2 "
                         "AND julianday(at) <= julianday(?3) - 1.0",
                         row.client_id, *row.request_key, at));
    }
    auto st =
        TRY(conn.prepare("INSERT INTO api_activity (client_id, batch_id, "
                         "request_key, action, entity, entity_id, result_code, "
                         "undo_json, at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, "
                         "?9) RETURNING id"));
    TRY(st.bind_all(row.client_id, row.batch_id, row.request_key, row.action, row.entity, row.entity_id,
                    row.result_code, row.undo_json, at));
    // Not wrapped in TRY, because the error has to be looked at before it is passed on.
    auto stepped = st.step();
    if (!stepped) {
        if (row.request_key && is_unique_violation(stepped.error()))
            return std::unexpected(DbError::validation(std::string(kRequestKeyTaken)));
        return std::unexpected(std::move(stepped).error());
    }
    if (!*stepped) return std::unexpected(DbError::internal("the activity row gave no id"));
    const auto id = TRY(st.int64(0));
    // Runs the INSERT to its end and passes on an error raised there. The id must be read before
    // this step, which leaves the returned row behind.
    TRY(st.step());
    return id;
}

// The strict > is the exact counterpart of the <= in record_agent_activity: at one given instant a
// key is either replayed from here or released there, never both.
DbResult<std::optional<ApiActivity>> find_replayed_activity(Connection& conn, std::string_view client_id,
                                                            std::string_view key, domain::Timestamp now) {
    auto st = TRY(conn.prepare(std::string(kColumns) + "WHERE client_id = ?1 AND request_key = ?2 AND "
                                                       "julianday(at) > julianday(?3) - 1.0 "
                                                       "ORDER BY id LIMIT 1"));
    TRY(st.bind_all(client_id, key, activity_instant_text(now)));
    if (!TRY(st.step())) return std::optional<ApiActivity>{};
    return std::optional<ApiActivity>(TRY(read_row(st)));
}

// Clears the key whatever its age and keeps the row itself. A key that matches nothing is a
// success too.
DbResult<void> forget_request_key(Connection& conn, std::string_view client_id, std::string_view key) {
    TRY(
        conn.execute("UPDATE api_activity SET request_key = NULL WHERE client_id "
                     "= ?1 AND request_key = ?2",
                     client_id, key));
    return {};
}

DbResult<std::vector<ApiActivity>> list_batch_activity(Connection& conn, std::string_view batch_id) {
    auto st = TRY(conn.prepare(std::string(kColumns) + "WHERE batch_id = ?1 ORDER BY id"));
    TRY(st.bind_all(batch_id));
    return read_rows(st);
}

// The ids travel as one JSON text, so a single parameter serves a list of whatever length. Ids 7,
// 3, 7 become "[7,3,7]" and give rows 3 and 7 once each, in id order rather than the order asked.
// Unknown ids are skipped, and an empty span gives "[]" and no rows.
DbResult<std::vector<ApiActivity>> list_activity_rows(Connection& conn, std::span<const std::int64_t> ids) {
    std::string list = "[";
    for (std::size_t i = 0; i < ids.size(); ++i) list += (i ? "," : "") + std::to_string(ids[i]);
    list += "]";
    auto st = TRY(conn.prepare(std::string(kColumns) + "WHERE id IN (SELECT value FROM json_each(?1)) ORDER BY id"));
    TRY(st.bind_all(list));
    return read_rows(st);
}

// The bound is exclusive: a row stored exactly at `since` is not counted.
DbResult<std::int64_t> count_recent_agent_actions(Connection& conn, std::string_view client_id, std::string_view action,
                                                  std::string_view result_code, domain::Timestamp since) {
    return conn.query_int64(
        "SELECT count(*) FROM api_activity WHERE client_id = "
        "?1 AND action = ?2 AND result_code = ?3 "
        "AND julianday(at) > julianday(?4)",
        client_id, action, result_code, activity_instant_text(since));
}

// Without `before` the bound is the largest int64. To page on, pass the last id received: with ids
// 9, 8, 7 and limit 2 the first page is 9, 8, and `before` 8 then gives 7.
DbResult<std::vector<ApiActivity>> list_activity_page(Connection& conn, const std::optional<std::string>& client_id,
                                                     std::optional<std::int64_t> before, std::int64_t limit) {
    // One statement per shape, so a quiet client's page is read through the
    // client index instead of every newer row of the others.
    const std::int64_t below = before.value_or(std::numeric_limits<std::int64_t>::max());
    if (client_id) {
        auto st = TRY(conn.prepare(std::string(kColumns) +
                                   "WHERE client_id = ?1 AND id < ?2 ORDER BY id DESC LIMIT ?3"));
        TRY(st.bind_all(*client_id, below, limit));
        return read_rows(st);
    }
    auto st = TRY(conn.prepare(std::string(kColumns) + "WHERE id < ?1 ORDER BY id DESC LIMIT ?2"));
    TRY(st.bind_all(below, limit));
    return read_rows(st);
}

// The inner query picks one id per client, with the higher id winning between equal times. A
// client with no fitting row yields NULL, which matches no id, so it is absent from the result.
DbResult<std::vector<ApiActivity>> list_last_connections(Connection& conn) {
    auto st = TRY(conn.prepare(std::string(kColumns) +
                               "WHERE id IN (SELECT (SELECT a.id FROM api_activity a WHERE a.client_id = c.id AND "
                               "a.action = 'connect' AND julianday(a.at) >= julianday(c.created_at) "
                               "ORDER BY a.at DESC, a.id DESC LIMIT 1) FROM api_clients c) "
                               "ORDER BY client_id"));
    return read_rows(st);
}

// The undone_at IS NULL condition lets the first undo win: a second call changes no row, returns
// false and leaves the first time in place.
DbResult<bool> mark_activity_undone(Connection& conn, std::int64_t id, domain::Timestamp now) {
    const auto changed = TRY(conn.execute("UPDATE api_activity SET undone_at = ?2 WHERE id = ?1 AND undone_at IS NULL",
                                          id, activity_instant_text(now)));
    return changed == 1;
}

}  // namespace orvane::db
