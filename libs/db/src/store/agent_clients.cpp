/*
 * Maps rows of api_clients to ApiClient values and back, and runs the statements that read and
 * change that table. Reads take their column list from kClientColumns and decode by position in
 * read_api_client_row, and the insert binds in the same order, so these places have to change
 * together. Scopes and list ids are stored as JSON text and times as formatted text. The overloads
 * on DbHandle borrow a pooled connection for one call, except that a token hash lookup goes to the
 * handle's client lookups when it has them.
 */
#include "store/agent_clients.hpp"

#include <algorithm>

#include "core/transaction.hpp"
#include "store/client_lookups.hpp"
#include "json/json_columns.hpp"
#include "orvane/base/json/writer.hpp"
#include "orvane/domain/time/grammar.hpp"
#include "orvane/domain/time/time_format.hpp"

namespace orvane::db {

namespace json = base::json;

// The scope's number is the index into kAgentScopeNames, so the names must stand in enum order
// with one for each scope.
std::string_view scope_name(AgentScope scope) { return kAgentScopeNames[static_cast<std::size_t>(scope)]; }

std::optional<AgentScope> scope_from_name(std::string_view name) {
    // The index of the matching name is the scope's number, the reverse of scope_name. The match
    // is exact, case included.
    for (std::size_t i = 0; i < kAgentScopeNames.size(); ++i)
        if (kAgentScopeNames[i] == name) return static_cast<AgentScope>(i);
    return std::nullopt;
}

// A std::set iterates in sorted order, so equal sets give the same text whatever order they were
// filled in.
std::string scopes_to_json(const std::set<AgentScope>& scopes) {
    std::string out;
    json::Writer w(out);
    w.begin_array();
    for (const auto s : scopes) w.string(scope_name(s));
    w.end_array();
    return out;
}

DbResult<std::set<AgentScope>> scopes_from_json(std::string_view text) {
    auto value = parse_json_column(text);
    if (!value) return std::unexpected(DbError::json(value.error().text()));
    if (!value->is_array()) return std::unexpected(DbError::json("the permissions aren't a JSON array"));
    std::set<AgentScope> scopes;
    for (const auto& item : *value) {
        // One item of another type fails the whole text, and with it the row and any
        // list_api_clients call that reaches that row.
        if (!item.is_string()) return std::unexpected(DbError::json("a permission isn't a string"));
        // A name no scope has leaves no trace in the result, so writing this set back with
        // set_client_scopes removes the name from the row.
        if (const auto s = scope_from_name(item.get_ref<const std::string&>())) scopes.insert(*s);
    }
    return scopes;
}

// Joined by hand because the text of a UUID has no character that JSON must escape. No ids give
// "[]", two give ["a","b"] with the ids in place of a and b; the order and any repeats are kept.
std::string list_ids_to_json(std::span<const base::Uuid> ids) {
    std::string out = "[";
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (i) out += ',';
        out += '"';
        out += ids[i].to_string();
        out += '"';
    }
    out += ']';
    return out;
}

namespace {

DbResult<domain::Timestamp> time_column(std::string_view text) {
    const auto t = domain::parse_rfc3339_timestamp(text);
    if (!t) return std::unexpected(DbError::date_time("an agent store time doesn't read: " + std::string(text)));
    return *t;
}

DbResult<std::optional<domain::Timestamp>> optional_time_column(const Statement& st, int col) {
    const auto text = TRY(st.optional_text_view(col));
    // Only NULL means no time. A text that is there but doesn't parse is an error, so a damaged
    // value can't pass for a client never used or never suspended.
    if (!text) return std::optional<domain::Timestamp>{};
    return TRY(time_column(*text));
}

std::optional<std::string> optional_time_text(const std::optional<domain::Timestamp>& t) {
    if (!t) return std::nullopt;
    return domain::format_timestamp_millis_z(*t);
}

// `sql` selects kClientColumns; the first row only.
template <class... Args>
DbResult<std::optional<ApiClient>> one_client(Connection& conn, std::string_view sql, const Args&... args) {
    auto st = TRY(conn.prepare(sql));
    TRY(st.bind_all(args...));
    // No row is a success holding an empty optional, which lets callers tell an unknown client
    // from a failed query.
    if (!TRY(st.step())) return std::optional<ApiClient>{};
    return TRY(read_api_client_row(st));
}

// The rest is pasted into the SQL as it is, so it may hold only fixed text with placeholders;
// values are bound.
std::string select_clients(std::string_view rest) {
    return "SELECT " + std::string(kClientColumns) + " FROM api_clients " + std::string(rest);
}

}  // namespace

// Decodes by column position, so the statement must select kClientColumns in that order. The first
// column that fails ends the read with its error, and no partly filled client is returned.
DbResult<ApiClient> read_api_client_row(const Statement& st) {
    ApiClient c;
    c.id = TRY(st.text(0));
    c.name = TRY(st.text(1));
    const auto hash = TRY(st.blob(2));
    // Checked before the copy because token_hash has a fixed size: a longer blob would be written
    // past its end, and a shorter one would leave the tail unset by the row.
    if (hash.size() != c.token_hash.size())
        return std::unexpected(DbError::internal("a client's token hash isn't 32 bytes"));
    std::copy(hash.begin(), hash.end(), c.token_hash.begin());
    c.permissions = TRY(scopes_from_json(TRY(st.text_view(3))));
    // NULL leaves list_allow_list unset, which differs from a stored list with no ids in it.
    if (const auto lists = TRY(st.optional_text_view(4))) {
        auto ids = id_list_from_json(*lists);
        if (!ids) return std::unexpected(DbError::json(ids.error().text()));
        c.list_allow_list = std::move(*ids);
    }
    c.created_at = TRY(time_column(TRY(st.text_view(5))));
    c.last_used_at = TRY(optional_time_column(st, 6));
    c.suspended_reason = TRY(st.optional_text(7));
    c.suspended_at = TRY(optional_time_column(st, 8));
    return c;
}

DbResult<std::optional<ApiClient>> get_api_client(Connection& conn, std::string_view id) {
    return one_client(conn, select_clients("WHERE id = ?1"), std::string(id));
}

DbResult<std::optional<ApiClient>> get_api_client(const DbHandle& db, std::string_view id) {
    auto conn = TRY(db.pool->get());
    return get_api_client(*conn, id);
}

// The static text is set up once even when several threads arrive together, and is only read
// afterwards.
DbResult<std::optional<ApiClient>> find_api_client_by_token_hash(Connection& conn, const TokenHash& hash) {
    // Built once: this runs for every agent request.
    static const std::string sql = select_clients("WHERE token_hash = ?1");
    auto st = TRY(conn.prepare(sql));
    TRY(st.check_parameter_count(1));
    TRY(st.bind_blob(1, hash));
    if (!TRY(st.step())) return std::optional<ApiClient>{};
    return TRY(read_api_client_row(st));
}

DbResult<std::optional<ApiClient>> find_api_client_by_token_hash(const DbHandle& db, const TokenHash& hash) {
    // No pooled connection is taken on this path. ClientLookups::find calls the Connection
    // overload on a connection of its own, so the two don't call each other in a circle.
    if (db.client_lookups) return db.client_lookups->find(hash);
    auto conn = TRY(db.pool->get());
    return find_api_client_by_token_hash(*conn, hash);
}

DbResult<std::vector<ApiClient>> list_api_clients(const DbHandle& db) {
    auto conn = TRY(db.pool->get());
    // created_at is compared as text, which follows time only while all rows hold the same time
    // format. The id settles ties, so the order stays the same between calls.
    auto st = TRY(conn->prepare(select_clients("ORDER BY created_at, id")));
    std::vector<ApiClient> out;
    while (TRY(st.step())) out.push_back(TRY(read_api_client_row(st)));
    return out;
}

DbResult<void> insert_api_client(const DbHandle& db, const ApiClient& c) {
    auto conn = TRY(db.pool->get());
    // The column names come from kClientColumns but the nine placeholders are written out, so a
    // new column needs a placeholder, a new count and a bind here. Parameters count from 1 and
    // result columns from 0: token_hash is bound as 3 and read as 2.
    auto st = TRY(conn->prepare(
        "INSERT INTO api_clients (" + std::string(kClientColumns) + ") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)"));
    TRY(st.check_parameter_count(9));
    // An unset list stays unset and an empty one becomes "[]", so the difference survives in the
    // row.
    std::optional<std::string> lists;
    if (c.list_allow_list) lists = list_ids_to_json(*c.list_allow_list);
    TRY(st.bind(1, c.id));
    TRY(st.bind(2, c.name));
    TRY(st.bind_blob(3, c.token_hash));
    TRY(st.bind(4, scopes_to_json(c.permissions)));
    TRY(st.bind(5, lists));
    TRY(st.bind(6, domain::format_timestamp_millis_z(c.created_at)));
    TRY(st.bind(7, optional_time_text(c.last_used_at)));
    TRY(st.bind(8, c.suspended_reason));
    TRY(st.bind(9, optional_time_text(c.suspended_at)));
    auto ran = st.run();
    // Whichever constraint refuses the row, the caller gets this validation error; other failures
    // pass through unchanged.
    if (!ran && ran.error().is_constraint()) return std::unexpected(DbError::validation("that client already exists"));
    if (!ran) return std::unexpected(std::move(ran).error());
    return {};
}

// True when one row changed. SQLite counts a matched row even if its new value equals the old, so
// false means that no client has the id.
DbResult<bool> touch_api_client(const DbHandle& db, std::string_view id, domain::Timestamp at) {
    auto conn = TRY(db.pool->get());
    return TRY(conn->execute("UPDATE api_clients SET last_used_at = ?2 WHERE id = ?1", std::string(id),
                             domain::format_timestamp_millis_z(at))) == 1;
}

// Replaces the whole set and merges nothing; an empty set is stored as "[]".
DbResult<bool> set_client_scopes(const DbHandle& db, std::string_view id, const std::set<AgentScope>& scopes) {
    auto conn = TRY(db.pool->get());
    return TRY(conn->execute("UPDATE api_clients SET permissions = ?2 WHERE id = ?1", std::string(id),
                             scopes_to_json(scopes))) == 1;
}

DbResult<bool> set_client_lists(const DbHandle& db, std::string_view id,
                                const std::optional<std::vector<base::Uuid>>& lists) {
    auto conn = TRY(db.pool->get());
    // Left unset when there are no lists, which clears the column; an empty vector stores "[]"
    // instead.
    std::optional<std::string> text;
    if (lists) text = list_ids_to_json(*lists);
    return TRY(conn->execute("UPDATE api_clients SET list_allow_list = ?2 WHERE id = ?1", std::string(id), text)) ==
           1;
}

DbResult<bool> resume_api_client(const DbHandle& db, std::string_view id) {
    auto conn = TRY(db.pool->get());
    // Reason and time are cleared together. The condition on the reason makes a second call change
    // no row and return false.
    return TRY(conn->execute("UPDATE api_clients SET suspended_reason = NULL, suspended_at = NULL "
                             "WHERE id = ?1 AND suspended_reason IS NOT NULL",
                             std::string(id))) == 1;
}

DbResult<std::int64_t> suspend_all_api_clients(const DbHandle& db, std::string_view reason, domain::Timestamp at) {
    auto conn = TRY(db.pool->get());
    // Clients suspended already keep their first reason and time, and the result counts only the
    // newly suspended: 3 when 2 of 5 were suspended before.
    return TRY(conn->execute("UPDATE api_clients SET suspended_reason = ?1, suspended_at = ?2 WHERE suspended_reason IS NULL",
                             std::string(reason), domain::format_timestamp_millis_z(at)));
}

DbResult<bool> delete_api_client(const DbHandle& db, std::string_view id) {
    auto conn = TRY(db.pool->get());
    return TRY(conn->execute("DELETE FROM api_clients WHERE id = ?1", std::string(id))) == 1;
}

DbResult<ClearedAgentStore> clear_agent_store(const DbHandle& db) {
    auto conn = TRY(db.pool->get());
    // Immediate mode takes SQLite's write lock at the start, so no other connection can add a
    // client between reading the ids and deleting the rows. The ids returned are therefore those
    // of the deleted clients.
    return detail::in_transaction(*conn, detail::TxMode::immediate, [&]() -> DbResult<ClearedAgentStore> {
        ClearedAgentStore out;
        auto st = TRY(conn->prepare("SELECT id FROM api_clients ORDER BY id"));
        while (TRY(st.step())) out.client_ids.push_back(TRY(st.text(0)));
        // Ends the read of api_clients before rows are deleted from it on the same connection.
        st.reset();
        out.confirmations = TRY(conn->execute("DELETE FROM api_confirmations"));
        out.activity_rows = TRY(conn->execute("DELETE FROM api_activity"));
        TRY(conn->execute("DELETE FROM api_clients"));
        return out;
    });
}

}  // namespace orvane::db
