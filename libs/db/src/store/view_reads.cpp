#include "store/view_reads.hpp"

#include <cstdint>
#include <string>
#include <utility>

#include "core/transaction.hpp"
#include "store/task_children.hpp"
#include "store/task_digest.hpp"
#include "store/task_load_all.hpp"
#include "store/task_rows.hpp"

namespace orvane::db {
namespace {

using domain::Task;

constexpr int kHasDigestColumn = 40;
constexpr int kTagsColumn = 41;
constexpr int kStepsColumn = 42;

// Whether the row's digest gave the task all its children.
bool read_digest(const Statement& st, Task& t) {
    const auto id = st.text_view(0);
    if (!id || !is_digest_key(*id)) return false;
    if (st.int64(kHasDigestColumn).value_or(0) == 0) return true;  // no children
    const auto tags = st.text_view(kTagsColumn);
    const auto steps = st.text_view(kStepsColumn);
    if (!tags || !steps) return false;  // null, or a text that is no UTF-8
    if (!read_tag_digest(*tags, t)) return false;
    if (!read_step_digest(*steps, t)) {
        t.tag_ids.clear();
        return false;
    }
    return true;
}

DbResult<std::vector<Task>> read_view(Connection& conn, std::string_view order_sql, std::span<const SqlValue> params,
                                      const DbEnv& env) {
    std::vector<Task> tasks;
    std::vector<std::uint32_t> from_tables;  // tasks whose children the digest did not give
    {
        auto st = TRY(conn.prepare(view_rows_sql(order_sql)));
        TRY(st.bind_values(params));
        while (TRY(st.step())) {
            auto& t = tasks.emplace_back();
            auto done = map_task_row_into(st, t, env);
            if (!done) {
                tasks.pop_back();
                if (!is_skippable_row_error(done.error())) return std::unexpected(std::move(done.error()));
                warn_skipped_row(env, "task", done.error());
                continue;
            }
            if (!read_digest(st, t)) from_tables.push_back(static_cast<std::uint32_t>(tasks.size() - 1));
        }
    }
    if (!from_tables.empty()) {
        std::vector<Task> rest;
        rest.reserve(from_tables.size());
        for (const auto at : from_tables) rest.push_back(std::move(tasks[at]));
        auto attached = attach_tags_and_steps(conn, rest, env);
        for (std::size_t i = 0; i < from_tables.size(); ++i) tasks[from_tables[i]] = std::move(rest[i]);
        TRY(attached);
    }
    return tasks;
}

}  // namespace

// The order is chosen over narrow rows in a co-routine that its LIMIT keeps
// ordered and apart, and each of its rowids then reads the whole row and its
// digest. CROSS JOIN keeps the co-routine the outer loop, so rows come in its
// order; sorting the whole rows instead costs more than the read, and a
// second pass over a list of rowids costs as much again.
std::string view_rows_sql(std::string_view order_sql) {
    std::string sql = "WITH o(r) AS (";
    sql += order_sql;
    sql += " LIMIT -1) SELECT ";
    sql += TASK_COLUMNS;
    sql += ", d.task_id IS NOT NULL, d.tags, d.steps FROM o CROSS JOIN tasks ON tasks.rowid = o.r LEFT JOIN "
           "task_children_digest d ON d.task_id = tasks.id";
    return sql;
}

DbResult<std::vector<Task>> load_view_tasks(Connection& conn, std::string_view order_sql,
                                            std::span<const SqlValue> params, const DbEnv& env) {
    const auto read = [&] {
        if (!conn.is_autocommit()) return read_view(conn, order_sql, params, env);
        return detail::in_read_transaction(conn, [&] { return read_view(conn, order_sql, params, env); });
    };
    // Its pieces are checked at open, not here: the check costs a tenth of
    // a short view. A read that fails on a file without the digest makes it.
    auto tasks = read();
    if (tasks || TRY(task_digest_ready(conn))) return tasks;
    // Nothing to read yet: an empty file keeps no tables of ours.
    if (TRY(conn.query_int64("SELECT EXISTS (SELECT 1 FROM tasks)")) && TRY(ensure_task_digest(conn))) return read();
    return load_tasks_in_order(conn, order_sql, params, env);
}

}  // namespace orvane::db
