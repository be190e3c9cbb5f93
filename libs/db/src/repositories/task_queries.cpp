#include "orvane/db/repositories/task_queries.hpp"

#include <algorithm>

#include "orvane/db/query_helpers.hpp"
#include "orvane/db/repositories/task_children.hpp"
#include "orvane/db/repositories/task_rows.hpp"
#include "orvane/domain/task_helpers.hpp"
#include "repositories/row_values.hpp"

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

SqlValue allowed_param(const AllowedLists& allowed) {
    if (!allowed) return std::monostate{};
    return uuid_array_json(*allowed);
}

constexpr std::string_view kAllowed1 = "(?1 IS NULL OR list_id IN (SELECT value FROM json_each(?1)))";
constexpr std::string_view kAllowed2 = "(?2 IS NULL OR list_id IN (SELECT value FROM json_each(?2)))";

}  // namespace

DbResult<std::vector<Task>> load_tasks(Connection& conn, std::string_view sql, std::span<const SqlValue> params,
                                       const DbEnv& env) {
    auto st = TRY(conn.prepare(sql));
    TRY(st.bind_values(params));
    auto tasks = TRY(read_task_rows(st, env));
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
    static const std::string sql = select_tasks(
        "status = 'active' AND is_deleted = 0 AND is_locked = 0 AND "
        // The IN adds nothing to the filter; it lets the view's index narrow the rows.
        "horizon IN ('today', 'upcoming') AND "
        "(horizon = 'today' OR (horizon = 'upcoming' AND do_date <= ?1)) AND " +
        std::string(kAllowed2) + " ORDER BY is_pinned DESC, order_key ASC, created_at ASC, id ASC");
    const SqlValue p[] = {domain::format_civil_date(today), allowed_param(allowed)};
    return load_tasks(conn, sql, p, env);
}

DbResult<std::vector<Task>> list_upcoming_tasks(Connection& conn, const AllowedLists& allowed, const DbEnv& env) {
    static const std::string sql = select_tasks(
        "status = 'active' AND is_deleted = 0 AND is_locked = 0 AND horizon IN ('upcoming', 'inbox', 'later') AND "
        "(horizon = 'upcoming' OR (horizon IN ('inbox', 'later') AND (do_date IS NOT NULL OR due_date IS NOT NULL))) "
        "AND " +
        std::string(kAllowed1) + " ORDER BY order_key ASC, created_at ASC, id ASC");
    const SqlValue p[] = {allowed_param(allowed)};
    return load_tasks(conn, sql, p, env);
}

DbResult<std::vector<Task>> list_inbox_tasks(Connection& conn, const AllowedLists& allowed, const DbEnv& env) {
    static const std::string sql =
        select_tasks("is_deleted = 0 AND status = 'active' AND horizon = 'inbox' AND is_locked = 0 AND " +
                     std::string(kAllowed1) + " ORDER BY order_key ASC, created_at ASC, id ASC");
    const SqlValue p[] = {allowed_param(allowed)};
    return load_tasks(conn, sql, p, env);
}

DbResult<TaskPage> find_tasks(Connection& conn, const TaskQuery& query, const DbEnv& env) {
    const std::uint32_t limit = std::max<std::uint32_t>(query.limit, 1);
    std::optional<std::string> key;
    if (query.text) key = domain::name_key(*query.text);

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

    const std::size_t v = values.size();
    const std::string order = " ORDER BY created_at DESC, id DESC";
    // The page is chosen over narrow rows and only its rows are read whole:
    // sorting every candidate's 40 columns costs far more.
    const std::string outer = "SELECT " + std::string(TASK_COLUMNS) + " FROM tasks WHERE rowid IN (";
    const std::string first_sql = outer + sql + order + " LIMIT ?" + std::to_string(v + 1) + ")" + order;
    const std::string next_sql = outer + sql + " AND (created_at, id) < (?" + std::to_string(v + 1) + ", ?" +
                                 std::to_string(v + 2) + ")" + order + " LIMIT ?" + std::to_string(v + 3) + ")" + order;
    std::int64_t page_size = static_cast<std::int64_t>(limit) + 1;
    if (key) page_size = std::max<std::int64_t>(page_size, 500);

    std::vector<Task> kept;
    std::vector<TaskCursor> kept_cursors;
    std::optional<TaskCursor> cursor = query.cursor;
    bool first = true;
    for (;;) {
        std::vector<SqlValue> params = values;
        Statement st;
        if (first && !cursor) {
            params.emplace_back(page_size);
            st = TRY(conn.prepare(first_sql));
        } else {
            params.emplace_back(cursor->created_at);
            params.emplace_back(cursor->id);
            params.emplace_back(page_size);
            st = TRY(conn.prepare(next_sql));
        }
        first = false;
        TRY(st.bind_values(params));
        std::int64_t rows = 0;
        while (TRY(st.step())) {
            ++rows;
            TaskCursor here{TRY(st.text(kTaskCreatedAtColumn)), TRY(st.text(kTaskIdColumn))};
            cursor = here;
            auto t = map_task_row(st, env);
            if (!t) {
                if (!is_skippable_row_error(t.error())) return std::unexpected(std::move(t.error()));
                warn_skipped_row(env, "task", t.error());
                continue;
            }
            if (key && !key->empty()) {
                bool match = contains_text(*key, domain::name_key(t->title));
                if (!match && t->description) match = contains_text(*key, domain::name_key(*t->description));
                if (!match) continue;
            }
            kept.push_back(std::move(*t));
            kept_cursors.push_back(std::move(here));
            if (kept.size() > limit) break;
        }
        if (kept.size() > limit || rows < page_size) break;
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
