#include "store/view_reads.hpp"

#include <algorithm>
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

// The digest is keyed by the stored id text, the child tables' reader by
// the id's canonical text: the two agree only when the stored text is it.
bool is_canonical_id(std::string_view text) {
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-') return false;
        } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

constexpr int kRowidColumn = 40;
constexpr int kHasDigestColumn = 41;
constexpr int kTagsColumn = 42;
constexpr int kStepsColumn = 43;

// Whether the row's digest gave the task all its children.
bool read_digest(const Statement& st, Task& t) {
    const auto id = st.text_view(0);
    if (!id || !is_canonical_id(*id)) return false;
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
    static const std::string rows_sql =
        "SELECT " + std::string(TASK_COLUMNS) +
        ", tasks.rowid, d.task_id IS NOT NULL, d.tags, d.steps FROM tasks LEFT JOIN task_children_digest d ON "
        "d.task_id = tasks.id WHERE tasks.rowid IN (SELECT value FROM json_each(?1))";
    // Each rowid with its place in the order, sorted by rowid.
    const auto ids = TRY(rowids_in_order(conn, order_sql, params));
    std::vector<Task> tasks;
    if (ids.rowids.empty()) return tasks;
    std::vector<std::pair<std::int64_t, std::uint32_t>> places;
    places.reserve(ids.rowids.size());
    for (const auto rowid : ids.rowids) places.emplace_back(rowid, static_cast<std::uint32_t>(places.size()));
    std::sort(places.begin(), places.end());
    tasks.resize(places.size());
    std::vector<bool> read(places.size(), false);
    std::vector<std::uint32_t> from_tables;  // places whose children the digest did not give
    {
        auto st = TRY(conn.prepare(rows_sql));
        TRY(st.bind(1, ids.json));
        while (TRY(st.step())) {
            const auto rowid = TRY(st.int64(kRowidColumn));
            const auto it = std::lower_bound(places.begin(), places.end(), std::pair(rowid, std::uint32_t{0}));
            if (it == places.end() || it->first != rowid || read[it->second]) continue;
            auto& t = tasks[it->second];
            auto done = map_task_row_into(st, t, env);
            if (!done) {
                t = Task{};
                if (!is_skippable_row_error(done.error())) return std::unexpected(std::move(done.error()));
                warn_skipped_row(env, "task", done.error());
                continue;
            }
            read[it->second] = true;
            if (!read_digest(st, t)) from_tables.push_back(it->second);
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
    keep_read_tasks(tasks, read);
    return tasks;
}

}  // namespace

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
