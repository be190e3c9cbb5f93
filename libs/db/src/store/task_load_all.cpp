#include "store/task_load_all.hpp"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <thread>

#include "core/column_reader.hpp"
#include "core/transaction.hpp"
#include "orvane/base/log.hpp"
#include "feed/task_changes.hpp"
#include "store/task_children.hpp"
#include "store/task_digest.hpp"
#include "store/task_rows.hpp"

namespace orvane::db {

namespace {

// The rowids `order_sql` gives, in its order, and the same list as a JSON
// array for json_each.
struct RowidsInOrder {
    std::vector<std::int64_t> rowids;
    std::string json;
};

// Rowids as a JSON array, for json_each.
std::string rowids_json(std::span<const std::int64_t> rowids) {
    std::string json = "[";
    for (const auto r : rowids) {
        if (json.size() > 1) json += ',';
        json += std::to_string(r);
    }
    json += ']';
    return json;
}

DbResult<RowidsInOrder> rowids_in_order(Connection& conn, std::string_view order_sql,
                                        std::span<const SqlValue> params) {
    RowidsInOrder out;
    auto st = TRY(conn.prepare(order_sql));
    TRY(st.bind_values(params));
    while (TRY(st.step())) out.rowids.push_back(TRY(st.int64(0)));
    out.json = rowids_json(out.rowids);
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

constexpr int kTaskColumnCount = 40;

// A log line a worker's mapping gave, held to be logged on the connection's
// thread in the order of the rows.
struct HeldLine {
    std::uint32_t row;
    base::LogLevel level;
    std::string target, message;
    std::vector<base::LogField> fields;
};

// Takes the lines of one worker's mappings, each marked with its row; used
// by that worker alone.
class HoldingSink final : public base::LogSink {
public:
    std::vector<HeldLine>* into = nullptr;
    std::uint32_t row = 0;
    void write(const base::LogRecord& r) noexcept override {
        try {
            into->push_back({row, r.level, std::string(r.target), std::string(r.message),
                             std::vector<base::LogField>(r.fields.begin(), r.fields.end())});
        } catch (...) {
        }
    }
};

enum class Mapped : std::uint8_t { ok, skipped, failed };

// Rows copied on the connection's thread, then what their mapping gave.
struct RowBatch {
    std::vector<Statement::Cell> cells;
    std::string bytes;
    std::vector<std::uint32_t> places;
    std::vector<Mapped> mapped;
    std::vector<base::Uuid> ids;
    std::vector<DbError> errors;  // one per row not mapped, in row order
    std::vector<HeldLine> lines;
};

// The workers that map copied rows into their places: each task has a place
// of its own, so workers write disjoint tasks. They never touch the connection.
class RowMappers {
public:
    RowMappers(std::vector<domain::Task>& tasks, const std::vector<std::string>& names, const DbEnv& env,
               const detail::RowSharing& sharing)
        : tasks_(tasks), names_(names), env_(env) {
        for (int i = 0; i < sharing.workers; ++i) {
            try {
                workers_.push_back(sharing.start([this] { work(); }));
            } catch (const std::system_error&) {
                break;
            }
        }
        if (workers_.empty()) inline_ = std::make_unique<Mapper>(env_);
    }
    RowMappers(const RowMappers&) = delete;
    RowMappers& operator=(const RowMappers&) = delete;
    ~RowMappers() { stop(); }

    // Room for the next batch, reusing a mapped batch's buffers.
    RowBatch fresh() {
        RowBatch b;
        std::lock_guard lock(mutex_);
        if (!spare_.empty()) {
            b.cells = std::move(spare_.back().first);
            b.bytes = std::move(spare_.back().second);
            spare_.pop_back();
        }
        return b;
    }
    void hand_over(RowBatch b) {
        if (b.places.empty()) return;
        if (inline_) {
            batches_.push_back(std::move(b));
            inline_->map(batches_.back(), *this);
            return;
        }
        {
            std::lock_guard lock(mutex_);
            batches_.push_back(std::move(b));
        }
        ready_.notify_one();
    }
    // Every batch, mapped, in the order handed over.
    std::deque<RowBatch>& finish() {
        stop();
        return batches_;
    }

private:
    // One thread's mapping: its own log for the lines it holds.
    struct Mapper {
        explicit Mapper(const DbEnv& outer) : env(outer) {
            if (outer.log.is_null()) return;
            auto router = std::make_shared<base::LogRouter>(base::LogFilter::everything(), outer.clock);
            router->add_sink(sink);
            env.log = base::Logger(std::move(router), outer.log.target());
        }
        void map(RowBatch& b, RowMappers& owner) {
            const auto rows = b.places.size();
            b.mapped.assign(rows, Mapped::failed);
            b.ids.resize(rows);
            sink->into = &b.lines;
            for (std::size_t i = 0; i < rows; ++i) {
                sink->row = static_cast<std::uint32_t>(i);
                auto& t = owner.tasks_[b.places[i]];
                // The place is cold: its lines are fetched while the row's
                // columns are read, instead of one miss after another.
                const auto* bytes = reinterpret_cast<const char*>(&t);
                for (std::size_t line = 0; line < sizeof(domain::Task); line += 64) __builtin_prefetch(bytes + line, 1);
                const CopiedRow row(b.cells.data() + i * kTaskColumnCount, kTaskColumnCount, b.bytes.data(),
                                    owner.names_);
                auto done = map_task_row_into(row, t, env);
                if (done) {
                    b.mapped[i] = Mapped::ok;
                    b.ids[i] = t.id;
                    continue;
                }
                t = domain::Task{};
                const bool skipped = is_skippable_row_error(done.error());
                b.errors.push_back(std::move(done.error()));
                if (!skipped) break;  // the load ends at this row
                b.mapped[i] = Mapped::skipped;
            }
            sink->into = nullptr;
            b.cells.clear();
            b.bytes.clear();
            std::lock_guard lock(owner.mutex_);
            owner.spare_.emplace_back(std::move(b.cells), std::move(b.bytes));
        }
        std::shared_ptr<HoldingSink> sink = std::make_shared<HoldingSink>();
        DbEnv env;
    };

    void work() {
        Mapper mapper(env_);
        std::unique_lock lock(mutex_);
        for (;;) {
            ready_.wait(lock, [&] { return next_ < batches_.size() || done_; });
            if (next_ == batches_.size()) return;
            RowBatch& b = batches_[next_++];  // a deque's elements stay put as it grows
            lock.unlock();
            mapper.map(b, *this);
            lock.lock();
        }
    }
    void stop() {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        ready_.notify_all();
        workers_.clear();
    }

    std::vector<domain::Task>& tasks_;
    const std::vector<std::string>& names_;
    const DbEnv& env_;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<RowBatch> batches_;
    std::size_t next_ = 0;
    bool done_ = false;
    std::vector<std::pair<std::vector<Statement::Cell>, std::string>> spare_;
    std::unique_ptr<Mapper> inline_;
    std::vector<std::jthread> workers_;
};

// Which live rows a read takes, and how: `places` holds their rowids in
// their display order; with `rowids` (those rowids as a JSON array) they
// are looked up one by one, else the whole table is read and the others
// passed over.
struct LiveRows {
    const Places& places;
    const std::string* rowids = nullptr;
};

// The rows' tasks in their order, and which places a readable row filled.
struct PartRead {
    std::vector<domain::Task> tasks;
    std::vector<bool> read;
};

DbResult<Statement> prepare_rows(Connection& conn, const LiveRows& rows) {
    static const std::string scan_sql = "SELECT " + std::string(TASK_COLUMNS) + ", rowid " + std::string(kLiveRowsSql);
    static const std::string by_rowid_sql = "SELECT " + std::string(TASK_COLUMNS) +
                                            ", rowid FROM tasks WHERE rowid IN (SELECT value FROM json_each(?1))";
    auto st = TRY(conn.prepare(rows.rowids ? by_rowid_sql : scan_sql));
    if (rows.rowids) TRY(st.bind(1, *rows.rowids));
    return st;
}

// With the children digest each task is built in its place at once, and
// takes its tags and steps from the digest: read whole first and taken
// apart beside the read of the task rows, or, for rows looked up by rowid,
// read afterwards for those tasks alone. The connection's thread only steps
// and copies the rows; their mapping's lines and skips are then logged here
// in the order of the rows, as one thread mapping them would log them.
DbResult<PartRead> read_part_by_digest(Connection& conn, const LiveRows& rows, const DbEnv& env,
                                       const detail::RowSharing& sharing) {
    const auto& places = rows.places;
    // The array's pages are first touched on a thread of its own while the
    // digest is read here: faulting them in costs a tenth of the load.
    PartRead out;
    auto& tasks = out.tasks;
    std::optional<DbResult<DigestChildren>> children;
    {
        std::jthread making;
        try {
            making = std::jthread([&tasks, n = places.size()] { tasks.resize(n); });
        } catch (const std::system_error&) {
            tasks.resize(places.size());
        }
        if (!rows.rowids) children = DigestChildren::read(conn);
    }
    if (children && !*children) return std::unexpected(std::move(children->error()));
    auto& read = out.read;
    read.assign(places.size(), false);
    std::vector<std::uint32_t> arrival;  // places in the table's order, as the child tables' reader meets them
    std::vector<base::Uuid> ids;         // their ids, taken while each task is at hand
    arrival.reserve(places.size());
    ids.reserve(places.size());
    {
        auto st = TRY(prepare_rows(conn, rows));
        std::vector<std::string> names;
        for (int col = 0; col < kTaskColumnCount; ++col) names.emplace_back(st.column_name(col));
        const std::size_t per_batch = std::max<std::size_t>(sharing.rows, 1);
        std::optional<DbError> stopped;  // a failed step ends the rows after those before it are mapped
        RowMappers mappers(tasks, names, env, sharing);
        {
            std::vector<bool> taken(places.size(), false);
            RowBatch batch = mappers.fresh();
            for (;;) {
                auto more = st.step();
                if (!more || !*more) {
                    if (!more) stopped = std::move(more.error());
                    break;
                }
                auto rowid = st.int64(40);
                if (!rowid) {
                    stopped = std::move(rowid.error());
                    break;
                }
                const auto at = places.find(*rowid);
                if (!at || taken[*at]) continue;
                taken[*at] = true;
                if (batch.places.empty()) batch.cells.reserve(per_batch * kTaskColumnCount);
                st.copy_row(kTaskColumnCount, batch.cells, batch.bytes);
                batch.places.push_back(static_cast<std::uint32_t>(*at));
                if (batch.places.size() < per_batch) continue;
                mappers.hand_over(std::move(batch));
                batch = mappers.fresh();
            }
            mappers.hand_over(std::move(batch));
        }
        for (auto& b : mappers.finish()) {
            auto line = b.lines.begin();
            auto error = b.errors.begin();
            for (std::size_t i = 0; i < b.places.size(); ++i) {
                for (; line != b.lines.end() && line->row == i; ++line)
                    env.log.with_target(line->target).log(line->level, line->message, line->fields);
                switch (b.mapped[i]) {
                    case Mapped::ok:
                        read[b.places[i]] = true;
                        arrival.push_back(b.places[i]);
                        ids.push_back(b.ids[i]);
                        break;
                    case Mapped::skipped:
                        warn_skipped_row(env, "task", *error++);
                        break;
                    case Mapped::failed:
                        return std::unexpected(std::move(*error));
                }
            }
        }
        if (stopped) return std::unexpected(std::move(*stopped));
    }
    if (!children) children = DigestChildren::read(conn, &ids);
    if (!*children) return std::unexpected(std::move(children->error()));
    TRY((*children)->attach(conn, tasks, arrival, ids, env));
    keep_read_tasks(tasks, read);
    return out;
}

DbResult<PartRead> read_part_by_tables(Connection& conn, const LiveRows& rows, const DbEnv& env) {
    const auto& places = rows.places;
    // Tasks are built in the table's order and take their tags and steps
    // there, since child rows mostly come in the order their tasks were
    // made; each task is then moved once, into its place.
    std::vector<domain::Task> arrived;
    arrived.reserve(places.size());
    std::vector<std::uint32_t> arrival_at(places.size(), kNoArrival);
    {
        auto st = TRY(prepare_rows(conn, rows));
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
    PartRead out;
    out.read.assign(places.size(), false);
    std::vector<std::uint32_t> from;
    from.reserve(arrived.size());
    for (std::size_t at = 0; at < arrival_at.size(); ++at) {
        if (arrival_at[at] == kNoArrival) continue;
        from.push_back(arrival_at[at]);
        out.read[at] = true;
    }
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
    out.tasks = std::move(arrived);
    return out;
}

// A file without the whole digest is read as it was before the digest.
DbResult<PartRead> read_part(Connection& conn, const LiveRows& rows, bool by_digest, const DbEnv& env,
                             const detail::RowSharing& sharing) {
    if (by_digest) return read_part_by_digest(conn, rows, env, sharing);
    return read_part_by_tables(conn, rows, env);
}

DbResult<std::vector<domain::Task>> read_live_tasks(Connection& conn, const DbEnv& env,
                                                    const detail::RowSharing& sharing) {
    const bool by_digest = TRY(task_digest_ready(conn));
    const auto places = TRY(live_places(conn));
    auto part = TRY(read_part(conn, LiveRows{places}, by_digest, env, sharing));
    return std::move(part.tasks);
}

// The open tasks' rows are a tenth of a long-used file's: they are looked
// up by rowid, so the pass over the whole table, most of it completed
// rows, is left to the second part.
DbResult<CompletedInPlace> read_live_tasks_open_first(Connection& conn, const DbEnv& env,
                                                      const detail::RowSharing& sharing, const OpenTasksTaker& open) {
    static const std::string order_sql = "SELECT rowid, status IS 'completed' FROM tasks WHERE is_deleted = 0 " +
                                         std::string(kTaskDisplayOrder);
    const bool by_digest = TRY(task_digest_ready(conn));
    std::vector<std::int64_t> open_rowids, completed_rowids;
    std::vector<bool> completed_at;  // by place in the whole order
    {
        auto st = TRY(conn.prepare(order_sql));
        while (TRY(st.step())) {
            const bool completed = TRY(st.int64(1)) != 0;
            (completed ? completed_rowids : open_rowids).push_back(TRY(st.int64(0)));
            completed_at.push_back(completed);
        }
    }
    // Whether each place in the whole order was read, by part.
    std::vector<bool> open_read;
    {
        std::vector<std::int64_t> sorted = open_rowids;
        std::sort(sorted.begin(), sorted.end());
        const std::string json = rowids_json(sorted);
        const Places places(std::move(open_rowids));
        auto part = TRY(read_part(conn, LiveRows{places, &json}, by_digest, env, sharing));
        open_read = std::move(part.read);
        if (!open(std::move(part.tasks))) return CompletedInPlace{};
    }
    const Places places(std::move(completed_rowids));
    auto part = TRY(read_part(conn, LiveRows{places}, by_digest, env, sharing));
    // Each completed task's place is the number of tasks read before it.
    CompletedInPlace out;
    out.tasks = std::move(part.tasks);
    out.places.reserve(out.tasks.size());
    std::uint32_t before = 0;
    std::size_t next_open = 0, next_completed = 0;
    for (const bool completed : completed_at) {
        const bool read = completed ? part.read[next_completed++] : open_read[next_open++];
        if (read && completed) out.places.push_back(before);
        if (read) ++before;
    }
    return out;
}

}  // namespace

DbResult<std::vector<domain::Task>> load_tasks_in_order(Connection& conn, std::string_view order_sql,
                                                        std::span<const SqlValue> params, const DbEnv& env) {
    if (!conn.is_autocommit()) return read_in_order(conn, order_sql, params, env);
    return detail::in_read_transaction(conn, [&] { return read_in_order(conn, order_sql, params, env); });
}

DbResult<std::vector<domain::Task>> load_live_tasks(Connection& conn, const DbEnv& env) {
    return detail::load_live_tasks(conn, env, {});
}

DbResult<std::vector<domain::Task>> detail::load_live_tasks(Connection& conn, const DbEnv& env,
                                                            const RowSharing& sharing) {
    if (!conn.is_autocommit()) return read_live_tasks(conn, env, sharing);
    return in_read_transaction(conn, [&] { return read_live_tasks(conn, env, sharing); });
}

DbResult<CompletedInPlace> load_live_tasks_open_first(Connection& conn, const DbEnv& env, const OpenTasksTaker& open) {
    return detail::load_live_tasks_open_first(conn, env, {}, open);
}

DbResult<CompletedInPlace> detail::load_live_tasks_open_first(Connection& conn, const DbEnv& env,
                                                              const RowSharing& sharing, const OpenTasksTaker& open) {
    if (!conn.is_autocommit()) return read_live_tasks_open_first(conn, env, sharing, open);
    return in_read_transaction(conn, [&] { return read_live_tasks_open_first(conn, env, sharing, open); });
}

}  // namespace orvane::db
