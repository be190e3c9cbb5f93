/*
 * Loads rows of one kind as JSON objects, so that the state before a write can be compared with
 * the state after it. load_entity_json joins the kind's base query with the caller's filter, and
 * snapshot_column turns a column into a JSON value by its stored type. The small readers at the
 * end take a flag or a text out of such a row and treat a missing member like one of the wrong
 * type.
 */
#include "capture/entity_snapshot.hpp"

#include <cmath>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "orvane/base/unicode.hpp"
#include "json/json_columns.hpp"

namespace orvane::db {
namespace {

std::string_view base_query(Entity kind) {
    switch (kind) {
        case Entity::task:
            // The names are sorted before they are grouped, so the same set of tags gives the same
            // array whatever order they were linked in. A task without tags has [] and not null.
            return "SELECT x.*, x.list_id AS sync_list_id, COALESCE((SELECT json_group_array(name) FROM "
                   "(SELECT g.name AS name FROM task_tags tt JOIN tags g ON g.id = tt.tag_id "
                   "WHERE tt.task_id = x.id ORDER BY g.name)), '[]') AS tags FROM tasks x";
        case Entity::list: return "SELECT x.*, x.id AS sync_list_id FROM lists x";
        case Entity::subtask:
            return "SELECT x.*, (SELECT t.list_id FROM tasks t WHERE t.id = x.task_id) AS sync_list_id "
                   "FROM subtasks x";
        case Entity::tag: return "SELECT x.*, NULL AS sync_list_id FROM tags x";
        case Entity::list_group: return "SELECT x.*, NULL AS sync_list_id FROM list_groups x";
    }
    return {};
}

}  // namespace

Snapshot snapshot_column(const Statement& stmt, int col) {
    sqlite3_stmt* st = stmt.handle();
    switch (sqlite3_column_type(st, col)) {
        case SQLITE_INTEGER: return static_cast<std::int64_t>(sqlite3_column_int64(st, col));
        case SQLITE_FLOAT: {
            const double v = sqlite3_column_double(st, col);
            // JSON has no infinity or NaN, so these become null.
            return std::isfinite(v) ? nlohmann::json(v) : nlohmann::json(nullptr);
        }
        case SQLITE_TEXT: {
            const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
            // The length is asked for after the text, since reading the text may make SQLite
            // convert the value. Taking the bytes by count also keeps embedded zeros.
            const std::string_view text(p ? p : "", static_cast<std::size_t>(sqlite3_column_bytes(st, col)));
            return base::is_valid_utf8(text) ? std::string(text) : base::to_valid_utf8(text);
        }
        case SQLITE_BLOB: {
            const auto* p = static_cast<const std::uint8_t*>(sqlite3_column_blob(st, col));
            const int n = sqlite3_column_bytes(st, col);
            auto arr = nlohmann::json::array();
            // Bytes become numbers, so the blob x'01FF' gives [1,255].
            for (int i = 0; i < n; ++i) arr.push_back(static_cast<int>(p[i]));
            return arr;
        }
        default: return nullptr;
    }
}

DbResult<SnapshotMap> load_entity_json(Connection& conn, Entity kind, std::string_view filter,
                                       std::string_view param) {
    std::string sql(base_query(kind));
    sql += " WHERE ";
    // The filter becomes SQL text as it stands, so a row value belongs in `param`, which is bound.
    sql += filter;
    auto st = TRY(conn.prepare(sql));
    const int params = st.parameter_count();
    if (params > 1) TRY(st.check_parameter_count(1));
    if (params == 1) TRY(st.bind(1, param));
    SnapshotMap out;
    // Columns are read after the first step: a cached statement re-prepares
    // there when the schema changed, and "x.*" may then name more columns.
    std::vector<std::string> names;
    while (TRY(st.step())) {
        if (names.empty()) {
            const int cols = st.column_count();
            names.reserve(static_cast<std::size_t>(cols));
            for (int c = 0; c < cols; ++c) names.emplace_back(st.column_name(c));
        }
        Snapshot row = nlohmann::json::object();
        for (int c = 0; c < static_cast<int>(names.size()); ++c) {
            const std::string& name = names[static_cast<std::size_t>(c)];
            // The task query yields tags as JSON text; parsed here, they are later compared as an
            // array and not as a string.
            if (name == "tags" && sqlite3_column_type(st.handle(), c) == SQLITE_TEXT) {
                auto text = TRY(st.text(c));
                auto parsed = parse_json_column(text);
                if (!parsed) return std::unexpected(DbError::json("tags of a snapshot row are not JSON"));
                row[name] = std::move(*parsed);
            } else {
                row[name] = snapshot_column(st, c);
            }
        }
        auto id = row.find("id");
        std::string key = (id != row.end() && id->is_string()) ? id->get<std::string>() : std::string();
        // Rows whose id isn't text share the empty key, and the last one read replaces the others.
        out.insert_or_assign(std::move(key), std::move(row));
    }
    return out;
}

bool snapshot_flag(const Snapshot& row, std::string_view key) {
    if (!row.is_object()) return false;
    auto it = row.find(key);
    return it != row.end() && it->is_number_integer() && it->get<std::int64_t>() != 0;
}

std::optional<std::string> snapshot_text(const Snapshot& row, std::string_view key) {
    if (!row.is_object()) return std::nullopt;
    auto it = row.find(key);
    if (it == row.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

}  // namespace orvane::db
