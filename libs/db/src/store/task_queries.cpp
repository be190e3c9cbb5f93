#include "store/task_queries.hpp"

#include <algorithm>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "store/filter_clauses.hpp"
#include "store/task_children.hpp"
#include "store/task_load_all.hpp"
#include "store/task_rows.hpp"
#include "store/task_search.hpp"
#include "store/view_reads.hpp"
#include "orvane/domain/name_key.hpp"
#include "store/row_values.hpp"

namespace orvane::db {

using domain::Task;

namespace {

std::string select_tasks(std::string_view rest) {
    std::string sql = "SELECT ";
    sql += TASK_COLUMNS;
    sql += " FROM tasks WHERE ";
    sql += rest;
    return sql;
}

// The views choose their order over rowids alone; the whole rows follow.
std::string select_rowids(std::string_view rest) {
    std::string sql = "SELECT rowid FROM tasks WHERE ";
    sql += rest;
    return sql;
}

SqlValue allowed_param(const AllowedLists& allowed) {
    if (!allowed) return std::monostate{};
    return uuid_array_json(*allowed);
}

// Only a limited reader gets the clause: even with a null list it doubles
// what SQLite does per row, as the OR is weighed on every row it reads.
// A task without a list is an Inbox task to a limited reader too (the
// schema gives every row a list now; older copies may still hold none).
constexpr std::string_view kAllowed1 =
    "(?1 IS NULL OR COALESCE(list_id, '00000000-0000-4000-8000-000000000001') IN (SELECT value FROM json_each(?1)))";
constexpr std::string_view kAllowed2 =
    "(?2 IS NULL OR COALESCE(list_id, '00000000-0000-4000-8000-000000000001') IN (SELECT value FROM json_each(?2)))";

// name_key, with plain ASCII text handled here: for it the key is only the
// words lower-cased and joined by single blanks, and ICU's passes cost more
// than the search itself.
std::string search_key(std::string_view text) {
    for (unsigned char c : text)
        if (c >= 0x80) return domain::name_key(text);
    std::string out;
    out.reserve(text.size());
    bool gap = false;
    for (unsigned char c : text) {
        if (c == ' ' || (c >= '\t' && c <= '\r')) {
            gap = !out.empty();
            continue;
        }
        if (gap) out += ' ';
        gap = false;
        out += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    }
    return out;
}

// Past this many candidates a text search reads rows newest first and stops
// at a full page, which for a common word comes sooner than sorting them all.
constexpr std::int64_t kMostSearchCandidates = 2000;

}  // namespace

DbResult<std::vector<Task>> load_tasks(Connection& conn, std::string_view sql, std::span<const SqlValue> params,
                                       const DbEnv& env, std::size_t expected) {
    auto st = TRY(conn.prepare(sql));
    TRY(st.bind_values(params));
    auto tasks = TRY(read_task_rows(st, env, expected));
    TRY(attach_tags_and_steps(conn, tasks, env));
    return tasks;
}

DbResult<std::optional<Task>> query_single_task(Connection& conn, std::string_view sql, const base::Uuid& id,
                                                const DbEnv& env) {
    const SqlValue p[] = {id.to_string()};
    auto st = TRY(conn.prepare(sql));
    TRY(st.bind_values(p));
    // Only the first row counts; the rest are never mapped.
    std::vector<Task> tasks;
    while (TRY(st.step())) {
        auto t = map_task_row(st, env);
        if (t) {
            tasks.push_back(std::move(*t));
            break;
        }
        if (!is_skippable_row_error(t.error())) return std::unexpected(std::move(t.error()));
        warn_skipped_row(env, "task", t.error());
    }
    if (tasks.empty()) return std::optional<Task>{};
    TRY(attach_tags_and_steps(conn, tasks, env));
    return std::optional<Task>(std::move(tasks.front()));
}

DbResult<std::optional<Task>> query_task(Connection& conn, const base::Uuid& id, const DbEnv& env) {
    static const std::string sql = select_tasks("id = ?1 AND is_deleted = 0");
    return query_single_task(conn, sql, id, env);
}

DbResult<std::optional<Task>> query_task_any(Connection& conn, const base::Uuid& id, const DbEnv& env) {
    static const std::string sql = select_tasks("id = ?1");
    return query_single_task(conn, sql, id, env);
}

DbResult<std::optional<Task>> get_visible_task(Connection& conn, const base::Uuid& id, const AllowedLists& allowed,
                                               const DbEnv& env) {
    static const std::string sql =
        select_tasks("id = ?1 AND is_deleted = 0 AND is_locked = 0 AND " + std::string(kAllowed2));
    const SqlValue p[] = {id.to_string(), allowed_param(allowed)};
    auto tasks = TRY(load_tasks(conn, sql, p, env));
    if (tasks.empty()) return std::optional<Task>{};
    return std::optional<Task>(std::move(tasks.front()));
}

DbResult<std::vector<Task>> list_pinned_tasks(Connection& conn, const DbEnv& env) {
    static const std::string sql =
        select_tasks("is_pinned = 1 AND status = 'active' AND is_deleted = 0 ORDER BY created_at ASC, id ASC");
    auto st = TRY(conn.prepare(sql));
    return read_task_rows(st, env);
}

DbResult<std::vector<Task>> list_today_tasks(Connection& conn, domain::CivilDate today, const AllowedLists& allowed,
                                             const DbEnv& env) {
    // Two index searches, one per horizon, instead of a pass over both horizons' rows.
    const auto sql = [](std::string_view limit) {
        return select_rowids(
            "rowid IN (SELECT rowid FROM tasks WHERE status = 'active' AND is_deleted = 0 AND horizon = 'today' "
            "UNION ALL SELECT rowid FROM tasks WHERE status = 'active' AND is_deleted = 0 AND horizon = 'upcoming' AND "
            "do_date <= ?1) AND is_locked = 0" +
            std::string(limit) + " ORDER BY is_pinned DESC, order_key ASC, created_at ASC, id ASC");
    };
    static const std::string open_sql = sql("");
    static const std::string limited_sql = sql(std::string(" AND ") + std::string(kAllowed2));
    if (!allowed) {
        const SqlValue p[] = {domain::format_civil_date(today)};
        return load_view_tasks(conn, open_sql, p, env);
    }
    const SqlValue p[] = {domain::format_civil_date(today), allowed_param(allowed)};
    return load_view_tasks(conn, limited_sql, p, env);
}

DbResult<std::vector<Task>> list_upcoming_tasks(Connection& conn, const AllowedLists& allowed, const DbEnv& env) {
    // Three index searches: the upcoming horizon, and the inbox and later
    // tasks with a do date or with a due date. Most inbox and later tasks
    // carry neither, so a pass over those horizons reads rows it drops.
    const auto sql = [](std::string_view limit) {
        return select_rowids(
            "rowid IN (SELECT rowid FROM tasks WHERE status = 'active' AND is_deleted = 0 AND horizon = 'upcoming' "
            "UNION SELECT rowid FROM tasks WHERE status = 'active' AND is_deleted = 0 AND horizon IN ('inbox', "
            "'later') AND do_date IS NOT NULL "
            "UNION SELECT rowid FROM tasks WHERE is_deleted = 0 AND status = 'active' AND due_date IS NOT NULL AND "
            "horizon IN ('inbox', 'later')) AND is_locked = 0" +
            std::string(limit) + " ORDER BY order_key ASC, created_at ASC, id ASC");
    };
    static const std::string open_sql = sql("");
    static const std::string limited_sql = sql(std::string(" AND ") + std::string(kAllowed1));
    if (!allowed) return load_view_tasks(conn, open_sql, {}, env);
    const SqlValue p[] = {allowed_param(allowed)};
    return load_view_tasks(conn, limited_sql, p, env);
}

DbResult<TaskPage> find_tasks(Connection& conn, const TaskQuery& query, const DbEnv& env) {
    const std::uint32_t limit = std::max<std::uint32_t>(query.limit, 1);
    std::optional<std::string> key;
    if (query.text) key = search_key(*query.text);

    std::string sql = "SELECT rowid FROM tasks WHERE is_deleted = 0 AND is_locked = 0";
    std::vector<SqlValue> values;
    if (query.list_ids)
        add_filter_clause(sql, values, " AND list_id IN (SELECT value FROM json_each(?))", uuid_array_json(*query.list_ids));
    if (query.horizon) {
        if (*query.horizon == domain::Horizon::inbox)
            sql += " AND horizon NOT IN ('today', 'upcoming', 'later', 'someday')";
        else
            add_filter_clause(sql, values, " AND horizon = ?",
                              std::string(domain::EnumWords<domain::Horizon>::words[static_cast<int>(*query.horizon)]));
    }
    if (query.status) {
        if (*query.status == domain::TaskStatus::active)
            sql += " AND status NOT IN ('completed', 'let_go', 'archived')";
        else
            add_filter_clause(sql, values, " AND status = ?",
                              std::string(domain::EnumWords<domain::TaskStatus>::words[static_cast<int>(*query.status)]));
    }
    if (query.tag_ids)
        add_filter_clause(sql, values,
                          " AND EXISTS (SELECT 1 FROM task_tags tt WHERE tt.task_id = tasks.id AND tt.deleted_at IS NULL\n"
                          "                   AND tt.tag_id IN (SELECT value FROM json_each(?)))",
                          uuid_array_json(*query.tag_ids));
    if (query.due_before)
        add_filter_clause(sql, values, " AND due_date IS NOT NULL AND julianday(due_date) < julianday(?)",
                          instant_text(*query.due_before));
    if (query.do_date_from)
        add_filter_clause(sql, values, " AND do_date >= ?", domain::format_civil_date(*query.do_date_from));
    if (query.do_date_to)
        add_filter_clause(sql, values, " AND do_date <= ?", domain::format_civil_date(*query.do_date_to));
    if (query.updated_since)
        add_filter_clause(sql, values, " AND julianday(updated_at) >= julianday(?)", instant_text(*query.updated_since));

    // The index only narrows the rows: each one read is still matched on its key.
    if (key && !key->empty()) {
        if (auto narrowed = TRY(task_search_clause(conn, *key, kMostSearchCandidates)))
            add_filter_clause(sql, values, narrowed->clause, std::move(narrowed->value));
    }

    const std::size_t v = values.size();
    const std::string order = " ORDER BY created_at DESC, id DESC";
    std::int64_t page_size = static_cast<std::int64_t>(limit) + 1;
    if (key) page_size = std::max<std::int64_t>(page_size, 500);
    const std::string keyset = " AND (created_at, id) < (?" + std::to_string(v + 1) + ", ?" + std::to_string(v + 2) + ")";

    std::vector<Task> kept;
    std::vector<TaskCursor> kept_cursors;
    // Keeps a mapped row; true once the page is full.
    const auto keep = [&](DbResult<Task> t, TaskCursor here) -> DbResult<bool> {
        if (!t) {
            if (!is_skippable_row_error(t.error())) return std::unexpected(std::move(t.error()));
            warn_skipped_row(env, "task", t.error());
            return false;
        }
        if (key && !key->empty()) {
            bool match = contains_text(*key, search_key(t->title));
            if (!match && t->description) match = contains_text(*key, search_key(*t->description));
            if (!match) return false;
        }
        kept.push_back(std::move(*t));
        kept_cursors.push_back(std::move(here));
        return kept.size() > limit;
    };

    if (!key) {
        // Pages of limit + 1 rows, each chosen over narrow rows with only its
        // rows read whole: sorting all 40 columns costs far more. Another page
        // is read only when skipped rows left this one short.
        std::optional<TaskCursor> cursor = query.cursor;
        for (;;) {
            std::string inner = sql;
            std::vector<SqlValue> params = values;
            if (cursor) {
                inner += keyset;
                params.emplace_back(cursor->created_at);
                params.emplace_back(cursor->id);
            }
            inner += order + " LIMIT ?" + std::to_string(params.size() + 1);
            params.emplace_back(page_size);
            auto st = TRY(conn.prepare("SELECT " + std::string(TASK_COLUMNS) + " FROM tasks WHERE rowid IN (" + inner +
                                       ")" + order));
            TRY(st.bind_values(params));
            std::int64_t rows = 0;
            bool full = false;
            while (TRY(st.step())) {
                ++rows;
                TaskCursor here{TRY(st.text(kTaskCreatedAtColumn)), TRY(st.text(kTaskIdColumn))};
                cursor = here;
                if ((full = TRY(keep(map_task_row(st, env), std::move(here))))) break;
            }
            if (full || rows < page_size) break;
        }
    } else {
        // Text is matched after reading, so many rows may be read: the order is
        // taken once over narrow rows, and the rows are then read whole in
        // pages of page_size.
        std::string narrow = "SELECT rowid, created_at, id" + sql.substr(std::string_view("SELECT rowid").size());
        std::vector<SqlValue> params = values;
        if (query.cursor) {
            narrow += keyset;
            params.emplace_back(query.cursor->created_at);
            params.emplace_back(query.cursor->id);
        }
        narrow += order;
        auto order_st = TRY(conn.prepare(narrow));
        TRY(order_st.bind_values(params));
        auto page_st = TRY(conn.prepare("SELECT " + std::string(TASK_COLUMNS) +
                                        ", rowid FROM tasks WHERE rowid IN (SELECT value FROM json_each(?1))"));
        bool more = true;
        while (more && kept.size() <= limit) {
            std::vector<std::pair<std::int64_t, TaskCursor>> page;
            while (static_cast<std::int64_t>(page.size()) < page_size) {
                if (!TRY(order_st.step())) {
                    more = false;
                    break;
                }
                page.emplace_back(TRY(order_st.int64(0)), TaskCursor{TRY(order_st.text(1)), TRY(order_st.text(2))});
            }
            if (page.empty()) break;
            nlohmann::json rowids = nlohmann::json::array();
            for (const auto& [rowid, _] : page) rowids.push_back(rowid);
            page_st.reset();
            TRY(page_st.bind(1, rowids.dump()));
            std::unordered_map<std::int64_t, DbResult<Task>> rows;
            while (TRY(page_st.step())) {
                const auto rowid = TRY(page_st.int64(40));
                rows.emplace(rowid, map_task_row(page_st, env));
            }
            for (auto& [rowid, here] : page) {
                auto it = rows.find(rowid);
                if (it == rows.end()) continue;
                if (TRY(keep(std::move(it->second), std::move(here)))) break;
            }
        }
    }
    TaskPage page;
    if (kept.size() > limit) {
        kept.resize(limit);
        page.next_cursor = kept_cursors[limit - 1];
    }
    TRY(attach_tags_and_steps(conn, kept, env));
    page.tasks = std::move(kept);
    return page;
}

}  // namespace orvane::db
