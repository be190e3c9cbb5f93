/*
 * Goes through the tables of the schema and answers true at the first one that holds a row, apart
 * from those passed_over names. Of these, lists and meta get checks of their own at the end, which
 * look past one built-in list and the listed bookkeeping keys.
 */
#include "upkeep/user_data.hpp"

#include <algorithm>
#include <array>

namespace orvane::db {
namespace {

bool passed_over(std::string_view name) {
    static constexpr std::array<std::string_view, 4> kFixed = {"schema_migrations", "app_settings", "lists", "meta"};
    // The search index and its text-index tables, and the children digest,
    // only mirror tasks, and keep rows of their own even when no task is left.
    return name.starts_with("sqlite_") || name.starts_with("task_search") || name == "task_children_digest" ||
           std::find(kFixed.begin(), kFixed.end(), name) != kFixed.end();
}

// Doubles each quote inside, so the name a"b becomes "a""b" and can't end the identifier early.
std::string quoted_identifier(std::string_view name) {
    std::string out = "\"";
    for (char c : name) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

}  // namespace

DbResult<bool> database_holds_user_data(Connection& conn) {
    std::vector<std::string> tables;
    {
        auto st = TRY(conn.prepare("SELECT name FROM sqlite_master WHERE type = 'table'"));
        while (TRY(st.step())) tables.push_back(TRY(st.text(0)));
    }
    for (const auto& name : tables) {
        // A table added to the schema counts as user data as soon as it has a row, unless
        // passed_over names it.
        if (passed_over(name)) continue;
        auto st = TRY(conn.prepare("SELECT EXISTS (SELECT 1 FROM " + quoted_identifier(name) + ")"));
        if (!TRY(st.step())) continue;
        if (TRY(st.boolean(0))) return true;
    }
    const bool lists = TRY(conn.query_int64("SELECT EXISTS (SELECT 1 FROM lists WHERE id <> ?1)",
                                            "00000000-0000-4000-8000-000000000001")) != 0;
    // A key outside this list counts as user data unless its value is empty or '0'.
    const bool meta = TRY(conn.query_int64(
                          "SELECT EXISTS (SELECT 1 FROM meta WHERE value NOT IN ('', '0') AND key NOT IN "
                          "(?1, ?2, ?3, ?4, ?5, ?6, ?7))",
                          "device_id", "hlc_last", "put_in_place", "sync_last_error", "sync_user_id",
                          "sync_off_by_user", "sync_notice_dismissed")) != 0;
    return lists || meta;
}

}  // namespace orvane::db
