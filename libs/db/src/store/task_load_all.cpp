#include "store/task_load_all.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <system_error>
#include <thread>

#include "core/transaction.hpp"
#include "feed/task_changes.hpp"
#include "store/task_children.hpp"
#include "store/task_digest.hpp"
#include "store/task_rows.hpp"

namespace orvane::db {

namespace {

// Each live row's place in the display order, by rowid: an array while the
// rowids are dense enough, else a sorted list searched by halves.
class Places {
public:
    explicit Places(std::vector<std::int64_t> in_order) : count_(in_order.size()) {
        std::int64_t low = std::numeric_limits<std::int64_t>::max(), high = std::numeric_limits<std::int64_t>::min();
        for (auto r : in_order) {
            low = std::min(low, r);
            high = std::max(high, r);
        }
        if (in_order.empty()) return;
        const auto span = static_cast<std::uint64_t>(high) - static_cast<std::uint64_t>(low);
        if (span < 4 * in_order.size() + 1024) {
            low_ = low;
            dense_.assign(span + 1, kNone);
            for (std::size_t i = 0; i < in_order.size(); ++i)
                dense_[static_cast<std::size_t>(in_order[i] - low)] = static_cast<std::uint32_t>(i);
            return;
        }
        sparse_.reserve(in_order.size());
        for (std::size_t i = 0; i < in_order.size(); ++i)
            sparse_.emplace_back(in_order[i], static_cast<std::uint32_t>(i));
        std::sort(sparse_.begin(), sparse_.end());
    }
    std::size_t size() const { return count_; }
    std::optional<std::size_t> find(std::int64_t rowid) const {
        if (!dense_.empty()) {
            if (rowid < low_ || static_cast<std::uint64_t>(rowid - low_) >= dense_.size()) return std::nullopt;
            const auto at = dense_[static_cast<std::size_t>(rowid - low_)];
            if (at == kNone) return std::nullopt;
            return at;
        }
        auto it = std::lower_bound(sparse_.begin(), sparse_.end(), std::pair(rowid, std::uint32_t{0}));
        if (it == sparse_.end() || it->first != rowid) return std::nullopt;
        return it->second;
    }

private:
    static constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
    std::size_t count_;
    std::int64_t low_ = 0;
    std::vector<std::uint32_t> dense_;
    std::vector<std::pair<std::int64_t, std::uint32_t>> sparse_;
};

constexpr std::uint32_t kNoArrival = std::numeric_limits<std::uint32_t>::max();

// Maps each row of `st` (TASK_COLUMNS then rowid) into its place, then drops
// the places no readable row filled, keeping the others' order.
DbResult<void> read_into_places(Statement& st, const Places& places, std::vector<domain::Task>& tasks,
                                const DbEnv& env) {
    tasks.assign(places.size(), domain::Task{});
    std::vector<bool> read(places.size(), false);
    const int rowid_col = 40;
    while (TRY(st.step())) {
        const auto at = places.find(TRY(st.int64(rowid_col)));
        if (!at || read[*at]) continue;
        auto done = map_task_row_into(st, tasks[*at], env);
        if (done) {
            read[*at] = true;
            continue;
        }
        tasks[*at] = domain::Task{};
        if (!is_skippable_row_error(done.error())) return std::unexpected(std::move(done.error()));
        warn_skipped_row(env, "task", done.error());
    }
    keep_read_tasks(tasks, read);
    return {};
}

DbResult<std::vector<domain::Task>> read_in_order(Connection& conn, std::string_view order_sql,
                                                  std::span<const SqlValue> params, const DbEnv& env) {
    static const std::string rows_sql =
        "SELECT " + std::string(TASK_COLUMNS) + ", rowid FROM tasks WHERE rowid IN (SELECT value FROM json_each(?1))";
    auto ids = TRY(rowids_in_order(conn, order_sql, params));
    std::vector<domain::Task> tasks;
    if (ids.rowids.empty()) return tasks;
    const Places places(std::move(ids.rowids));
    auto st = TRY(conn.prepare(rows_sql));
    TRY(st.bind(1, ids.json));
    TRY(read_into_places(st, places, tasks, env));
    TRY(attach_tags_and_steps(conn, tasks, env));
    return tasks;
}

constexpr std::string_view kLiveRowsSql = "FROM tasks NOT INDEXED WHERE is_deleted = 0";

// The live rows' order comes from its covering index alone; the rows are
// then read in the table's own order. Reading them in the index's order
// seeks the table once per task, on pages in no order, and costs four times
// the whole pass.
DbResult<Places> live_places(Connection& conn) {
    static const std::string order_sql =
        "SELECT rowid FROM tasks WHERE is_deleted = 0 " + std::string(kTaskDisplayOrder);
    std::vector<std::int64_t> in_order;
    auto st = TRY(conn.prepare(order_sql));
    while (TRY(st.step())) in_order.push_back(TRY(st.int64(0)));
    return Places(std::move(in_order));
}

// With the children digest each task is built in its place at once, and
// takes its tags and steps from the digest, read first and taken apart
// beside the read of the task rows.
DbResult<std::vector<domain::Task>> read_live_by_digest(Connection& conn, const DbEnv& env) {
    static const std::string rows_sql = "SELECT " + std::string(TASK_COLUMNS) + ", rowid " + std::string(kLiveRowsSql);
    const auto places = TRY(live_places(conn));
    // The array's pages are first touched on a thread of its own while the
    // digest is read here: faulting them in costs a tenth of the load.
    std::vector<domain::Task> tasks;
    auto children = [&] {
        std::jthread making;
        try {
            making = std::jthread([&tasks, n = places.size()] { tasks.resize(n); });
        } catch (const std::system_error&) {
            tasks.resize(places.size());
        }
        return DigestChildren::read(conn);
    }();
    if (!children) return std::unexpected(std::move(children.error()));
    std::vector<bool> read(places.size(), false);
    std::vector<std::uint32_t> arrival;  // places in the table's order, as the child tables' reader meets them
    std::vector<base::Uuid> ids;         // their ids, taken while each task is at hand
    arrival.reserve(places.size());
    ids.reserve(places.size());
    {
        auto st = TRY(conn.prepare(rows_sql));
        while (TRY(st.step())) {
            const auto at = places.find(TRY(st.int64(40)));
            if (!at || read[*at]) continue;
            // The place is cold: its lines are fetched while the row's
            // columns are read, instead of one miss after another.
            const auto* bytes = reinterpret_cast<const char*>(&tasks[*at]);
            for (std::size_t line = 0; line < sizeof(domain::Task); line += 64) __builtin_prefetch(bytes + line, 1);
            auto done = map_task_row_into(st, tasks[*at], env);
            if (done) {
                read[*at] = true;
                arrival.push_back(static_cast<std::uint32_t>(*at));
                ids.push_back(tasks[*at].id);
                continue;
            }
            tasks[*at] = domain::Task{};
            if (!is_skippable_row_error(done.error())) return std::unexpected(std::move(done.error()));
            warn_skipped_row(env, "task", done.error());
        }
    }
    TRY(children->attach(conn, tasks, arrival, ids, env));
    keep_read_tasks(tasks, read);
    return tasks;
}

DbResult<std::vector<domain::Task>> read_live_by_tables(Connection& conn, const DbEnv& env) {
    static const std::string rows_sql = "SELECT " + std::string(TASK_COLUMNS) + ", rowid " + std::string(kLiveRowsSql);
    const auto places = TRY(live_places(conn));
    // Tasks are built in the table's order and take their tags and steps
    // there, since child rows mostly come in the order their tasks were
    // made; each task is then moved once, into its place.
    std::vector<domain::Task> arrived;
    arrived.reserve(places.size());
    std::vector<std::uint32_t> arrival_at(places.size(), kNoArrival);
    {
        auto st = TRY(conn.prepare(rows_sql));
        while (TRY(st.step())) {
            const auto at = places.find(TRY(st.int64(40)));
            if (!at || arrival_at[*at] != kNoArrival) continue;
            auto& t = arrived.emplace_back();
            auto done = map_task_row_into(st, t, env);
            if (done) {
                arrival_at[*at] = static_cast<std::uint32_t>(arrived.size() - 1);
                continue;
            }
            arrived.pop_back();
            if (!is_skippable_row_error(done.error())) return std::unexpected(std::move(done.error()));
            warn_skipped_row(env, "task", done.error());
        }
    }
    TRY(attach_tags_and_steps(conn, arrived, env));
    // from[i] is the task that goes to place i; each cycle of the
    // permutation is followed with one task held aside, so no second array
    // of whole tasks is made.
    std::vector<std::uint32_t> from;
    from.reserve(arrived.size());
    for (const auto a : arrival_at)
        if (a != kNoArrival) from.push_back(a);
    for (std::size_t i = 0; i < from.size(); ++i) {
        if (from[i] == i || from[i] == kNoArrival) continue;
        domain::Task held = std::move(arrived[i]);
        std::size_t to = i;
        while (from[to] != i) {
            const auto next = from[to];
            arrived[to] = std::move(arrived[next]);
            from[to] = kNoArrival;
            to = next;
        }
        arrived[to] = std::move(held);
        from[to] = kNoArrival;
    }
    return arrived;
}

DbResult<std::vector<domain::Task>> read_live_tasks(Connection& conn, const DbEnv& env) {
    // A file without the whole digest is read as it was before the digest.
    if (TRY(task_digest_ready(conn))) return read_live_by_digest(conn, env);
    return read_live_by_tables(conn, env);
}

}  // namespace

DbResult<RowidsInOrder> rowids_in_order(Connection& conn, std::string_view order_sql,
                                        std::span<const SqlValue> params) {
    RowidsInOrder out;
    out.json = "[";
    auto st = TRY(conn.prepare(order_sql));
    TRY(st.bind_values(params));
    while (TRY(st.step())) {
        out.rowids.push_back(TRY(st.int64(0)));
        if (out.json.size() > 1) out.json += ',';
        out.json += std::to_string(out.rowids.back());
    }
    out.json += ']';
    return out;
}

void keep_read_tasks(std::vector<domain::Task>& tasks, const std::vector<bool>& read) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        if (!read[i]) continue;
        if (kept != i) tasks[kept] = std::move(tasks[i]);
        ++kept;
    }
    tasks.resize(kept);
}

DbResult<std::vector<domain::Task>> load_tasks_in_order(Connection& conn, std::string_view order_sql,
                                                        std::span<const SqlValue> params, const DbEnv& env) {
    if (!conn.is_autocommit()) return read_in_order(conn, order_sql, params, env);
    return detail::in_read_transaction(conn, [&] { return read_in_order(conn, order_sql, params, env); });
}

DbResult<std::vector<domain::Task>> load_live_tasks(Connection& conn, const DbEnv& env) {
    if (!conn.is_autocommit()) return read_live_tasks(conn, env);
    return detail::in_read_transaction(conn, [&] { return read_live_tasks(conn, env); });
}

}  // namespace orvane::db
