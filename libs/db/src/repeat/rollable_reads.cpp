/*
 * Finds what a move changed by comparing raw SQLite values from a read before it and a read after
 * it. The column list and SQL are built once from the live table; the rows are then held as plain
 * value vectors, where position i belongs to field i of that same read. One RollableRead therefore
 * has to serve both reads and the comparison, or values would be matched with the wrong fields.
 * JSON is made only for values whose stored forms differ.
 */
#include "repeat/rollable_reads.hpp"

#include <algorithm>
#include <cmath>

#include <sqlite3.h>

#include "capture/change_recorder.hpp"
#include "orvane/base/unicode.hpp"

namespace orvane::db::repeat_engine {
namespace {

StoredValue stored_value(const Statement& stmt, int col) {
    sqlite3_stmt* st = stmt.handle();
    StoredValue v;
    // The type is asked before any value is fetched, because SQLite's column accessors may convert
    // the value and leave its type undefined.
    v.type = sqlite3_column_type(st, col);
    switch (v.type) {
        case SQLITE_INTEGER: v.integer = sqlite3_column_int64(st, col); break;
        case SQLITE_FLOAT: v.real = sqlite3_column_double(st, col); break;
        case SQLITE_TEXT: {
            const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
            v.bytes.assign(p ? p : "", static_cast<std::size_t>(sqlite3_column_bytes(st, col)));
            break;
        }
        case SQLITE_BLOB: {
            const auto* p = static_cast<const char*>(sqlite3_column_blob(st, col));
            // SQLite returns a null pointer for a zero-length blob, so the empty literal stands in
            // with length 0.
            v.bytes.assign(p ? p : "", static_cast<std::size_t>(sqlite3_column_bytes(st, col)));
            break;
        }
        default: break;
    }
    return v;
}

// The JSON form a change carries, as the change records write every row.
nlohmann::json json_of(const StoredValue& v) {
    switch (v.type) {
        case SQLITE_INTEGER: return v.integer;
        // JSON has no infinity, so a non-finite real is carried as null.
        case SQLITE_FLOAT: return std::isfinite(v.real) ? nlohmann::json(v.real) : nlohmann::json(nullptr);
        case SQLITE_TEXT: return base::is_valid_utf8(v.bytes) ? v.bytes : base::to_valid_utf8(v.bytes);
        case SQLITE_BLOB: {
            auto arr = nlohmann::json::array();
            for (const unsigned char c : v.bytes) arr.push_back(static_cast<int>(c));
            return arr;
        }
        default: return nullptr;
    }
}

}  // namespace

DbResult<RollableRead> rollable_read(Connection& conn, Entity kind, std::string_view filter) {
    RollableRead out;
    out.kind = kind;
    auto st = TRY(conn.prepare("SELECT name FROM pragma_table_info(?1)"));
    TRY(st.bind_all(entity_table(kind)));
    // Column names come from the table's own schema and must also pass task_field_check, which is
    // why they can be joined into the SQL as text.
    while (TRY(st.step())) {
        const auto name = TRY(st.text_view(0));
        if (name != "id" && task_field_check(kind, name)) out.fields.emplace_back(name);
    }
    std::sort(out.fields.begin(), out.fields.end());
    out.sql = "SELECT id";
    for (const auto& f : out.fields) {
        out.sql += ", ";
        out.sql += f;
    }
    out.sql += " FROM ";
    out.sql += entity_table(kind);
    out.sql += " WHERE ";
    out.sql += filter;
    return out;
}

DbResult<StoredRows> read_rollable(Connection& conn, const RollableRead& read, std::string_view task_id) {
    auto st = TRY(conn.prepare(read.sql));
    TRY(st.bind_all(task_id));
    StoredRows out;
    while (TRY(st.step())) {
        // A row whose id is not text is kept under the empty key, the last such row winning.
        const auto id = stored_value(st, 0);
        std::string key = id.type == SQLITE_TEXT ? json_of(id).get<std::string>() : std::string();
        std::vector<StoredValue> values;
        values.reserve(read.fields.size());
        // Column 0 is the id, so field c sits in result column c + 1.
        for (std::size_t c = 0; c < read.fields.size(); ++c) values.push_back(stored_value(st, static_cast<int>(c) + 1));
        out.insert_or_assign(std::move(key), std::move(values));
    }
    return out;
}

void append_rolled_changes(const RollableRead& read, const StoredRows& before, const StoredRows& after,
                           std::vector<Change>& out) {
    for (const auto& [id, was] : before) {
        const auto other = after.find(id);
        // A row that was deleted in between has no counterpart and yields no change; a row only in
        // the second read is not visited at all.
        if (other == after.end()) continue;
        const auto& is = other->second;
        for (std::size_t f = 0; f < read.fields.size() && f < was.size() && f < is.size(); ++f) {
            // The same stored value has the same JSON form.
            if (was[f] == is[f]) continue;
            auto from = json_of(was[f]);
            auto to = json_of(is[f]);
            // Different stored values can still share a JSON form: a real infinity and a NULL both
            // become null.
            if (json_values_equal(from, to)) continue;
            out.push_back(Change{std::string(entity_name(read.kind)), id, read.fields[f], std::move(from), std::move(to)});
        }
    }
}

}  // namespace orvane::db::repeat_engine
