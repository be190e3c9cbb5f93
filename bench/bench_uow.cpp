// Write-path figures on a database of 50,000 tasks with 100,000 steps: a
// one-field edit through a unit of work (capture, stamp, row write, change
// recording, commit) with sync capture off and on, as a ratio to the bare
// UPDATE of that field in its own transaction (target <= 4); and the task
// change feed after 10 changes.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "capture/change_recorder.hpp"
#include "core/db_handle.hpp"
#include "core/pool.hpp"
#include "core/uow.hpp"
#include "feed/task_changes.hpp"
#include "schema/migrator.hpp"
#include "settings/meta_store.hpp"

namespace {

using namespace orvane::db;
using Clock = std::chrono::steady_clock;

// Fills a temporary database through one connection, closes it, and then serves both benchmarks
// from a pool on the same file. The first benchmark runs a bare transaction and a unit of work on
// the same task in each round and reports their mean times and ratio. The second notes the latest
// change number, edits ten tasks and times the reading of what changed since. The database lives
// until the program exits, so the edits of one run are still there in the next. Failures travel up
// as results or false, and the benchmarks turn them into SkipWithError.
constexpr int kTasks = 50'000;
constexpr int kStepsPerTask = 2;

DataKey bench_key() {
    std::array<std::uint8_t, 32> bytes{};
    // The key is the same on each call, which the filling connection and the pooled ones need to
    // open the same file. Values wrap at 256: byte 9 is 284, stored as 28.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 31 + 5);
    return DataKey(bytes);
}

std::string task_id(int i) {
    char buf[40];
    // Twelve padded digits bring the id to 36 characters, which fits the buffer with its
    // terminator.
    std::snprintf(buf, sizeof buf, "10000000-0000-4000-8000-%012d", i);
    return buf;
}

DbResult<Connection> open_bench(const std::filesystem::path& path) {
    // TRY hands an error straight back to the caller, so a connection leaves here only after it
    // has been configured with the key.
    auto c = TRY(Connection::open(path));
    TRY(configure_connection(c, bench_key()));
    return c;
}

// One database for the whole program, filled once.
struct BenchDb {
    std::filesystem::path dir;
    DbHandle handle;
    // Stays false on each early return of the constructor, when the pool is still unset, so
    // benchmarks must test it before using handle.
    bool ok = false;

    BenchDb() {
        // The process id separates concurrent runs, and the counter separates instances within one
        // process.
        static std::atomic<int> n{0};
        dir = std::filesystem::temp_directory_path() /
              ("orvane-bench-uow-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        std::filesystem::create_directories(dir);
        const auto path = dir / "tasks.db";
        auto conn = open_bench(path);
        if (!conn || !run_migrations(*conn)) return;
        // One transaction covers all 150,000 rows, which spares a commit for each insert.
        if (!conn->execute_batch("BEGIN")) return;
        auto task = conn->prepare(
            "INSERT INTO tasks (id, title, created_at, updated_at, hlc_timestamp, device_id, order_key) "
            "VALUES (?1, ?2, '2026-01-01T00:00:00+00:00', '2026-01-01T00:00:00+00:00', '1000:0000:dev', 'dev', ?3)");
        auto step = conn->prepare(
            "INSERT INTO subtasks (id, task_id, title, created_at, order_index) "
            "VALUES (?1, ?2, 'step', '2026-01-01T00:00:00+00:00', ?3)");
        if (!task || !step) return;
        for (int i = 0; i < kTasks; ++i) {
            const auto id = task_id(i);
            // The prepared statement is reused, and SQLite requires a reset before new values can
            // be bound to a statement that has run.
            task->reset();
            // Adding 100000 keeps the order key at six digits, n100000 to n149999, so text order
            // matches numeric order.
            if (!task->bind_all(id, "Task " + std::to_string(i), "n" + std::to_string(100000 + i)) || !task->run())
                return;
            for (int s = 0; s < kStepsPerTask; ++s) {
                step->reset();
                auto sid = id;
                // Only the first character changes: the steps of a task whose id starts with 1 get
                // ids starting with 2 and 3. This gives distinct digits for up to eight steps per
                // task.
                sid[0] = static_cast<char>('2' + s);
                if (!step->bind_all(sid, id, s) || !step->run()) return;
            }
        }
        if (!conn->execute_batch("COMMIT")) return;
        conn->close();
        // The path is captured by value because the pool keeps the function after this
        // constructor's local variable is gone.
        handle.pool = std::make_shared<ConnectionPool>([path] { return open_bench(path); });
        ok = true;
    }
    ~BenchDb() {
        // The pool is let go before its files are removed. The error_code overload keeps a failed
        // removal from throwing out of the destructor.
        handle.pool.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

BenchDb& bench_db() {
    static BenchDb db;
    return db;
}

std::int64_t now_ms() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

bool bare_update(Connection& c, const std::string& id, const std::string& title) {
    // BEGIN IMMEDIATE takes the write lock at the start, and the chain stops at the first
    // statement that fails.
    return c.execute_batch("BEGIN IMMEDIATE") && c.execute("UPDATE tasks SET title = ?1 WHERE id = ?2", title, id) &&
           c.execute_batch("COMMIT");
}

// The order matters: the state is captured while the row still holds its old title, the stamp must
// exist before the UPDATE that stores it, and the changes are emitted with that same stamp before
// the commit.
bool uow_update(Connection& c, const UowContext& ctx, const std::string& id, const std::string& title) {
    auto uow = begin_unit_of_work(c, ctx);
    if (!uow) return false;
    auto state = capture_task_state(*uow, id);
    if (!state) return false;
    std::vector<EntityChange> changes{std::move((*state)[0]), std::move((*state)[1])};
    auto stamp = stamp_changes(*uow, changes, now_ms());
    if (!stamp) return false;
    if (!c.execute("UPDATE tasks SET title = ?1, hlc_timestamp = ?2, version = version + 1 WHERE id = ?3", title,
                   *stamp, id))
        return false;
    if (!emit_changes(*uow, std::move(changes), *stamp)) return false;
    return commit_unit_of_work(std::move(*uow)).has_value();
}

// Alternates the bare update and the unit of work on the same rows so that
// both see the same cache and file state.
void BM_OneFieldEditRatio(benchmark::State& state) {
    auto& db = bench_db();
    if (!db.ok) return state.SkipWithError("database not built");
    const bool sync_on = state.range(0) != 0;
    auto conn = db.handle.connection();
    // The setting is stored in the shared database, so each run writes it afresh instead of
    // inheriting the value of the run before.
    if (!conn || !set_meta(conn->get(), "sync_enabled", sync_on ? "1" : "0")) return state.SkipWithError("meta");
    UowContext ctx;
    int hooks = 0;
    ctx.hook = std::make_shared<CommitHookSlot>();
    // Counts hook calls for the hooks counter; one call per commit would give 300 for the 300
    // iterations.
    ctx.hook->set([&] { ++hooks; });
    double bare_us = 0, uow_us = 0;
    std::int64_t rounds = 0;
    for (auto _ : state) {
        // 7919 shares no factor with 50,000, so no task repeats within a run and the rows are
        // scattered: 0, 7919, 15838, and after 47514 it wraps to 5433.
        const auto id = task_id(static_cast<int>((rounds * 7919) % kTasks));
        const auto title = "Edited " + std::to_string(rounds);
        auto t0 = Clock::now();
        // The suffix makes the two titles differ. Without it the unit of work would write the
        // title already in the row and have no change to record.
        if (!bare_update(conn->get(), id, title + "b")) return state.SkipWithError("bare update");
        auto t1 = Clock::now();
        if (!uow_update(conn->get(), ctx, id, title)) return state.SkipWithError("unit of work");
        auto t2 = Clock::now();
        bare_us += std::chrono::duration<double, std::micro>(t1 - t0).count();
        uow_us += std::chrono::duration<double, std::micro>(t2 - t1).count();
        ++rounds;
    }
    state.counters["bare_us"] = bare_us / static_cast<double>(rounds);
    state.counters["uow_us"] = uow_us / static_cast<double>(rounds);
    state.counters["ratio"] = uow_us / bare_us;
    state.counters["hooks"] = hooks;
    (void)conn->get().execute("DELETE FROM outbox");
}
// The fixed count gives both settings the same 300 rows and titles.
BENCHMARK(BM_OneFieldEditRatio)->ArgName("sync_on")->Arg(0)->Arg(1)->Iterations(300)->Unit(benchmark::kMicrosecond);

void BM_TaskChangesSince10(benchmark::State& state) {
    auto& db = bench_db();
    if (!db.ok) return state.SkipWithError("database not built");
    std::int64_t since = 0;
    {
        // The inner block ends the use of this connection before the timed loop, where the feed
        // works from the handle.
        auto conn = db.handle.connection();
        if (!conn) return state.SkipWithError("pool");
        // Read before the edits, so that all ten fall after it.
        since = latest_task_change_seq(conn->get()).value_or(0);
        for (int i = 0; i < 10; ++i)
            if (!conn->get().execute("UPDATE tasks SET title = title || '.' WHERE id = ?1", task_id(i * 101)))
                return state.SkipWithError("change");
    }
    std::size_t changed = 0, live = 0;
    for (auto _ : state) {
        auto r = task_changes::since(db.handle, since);
        // The result is a variant, and any alternative other than the list of changes ends the run
        // as an error.
        if (!r || !std::holds_alternative<TaskChangesSince>(*r)) return state.SkipWithError("since");
        const auto& a = std::get<TaskChangesSince>(*r);
        changed = a.tasks.size();
        live = a.ids.size();
        benchmark::DoNotOptimize(a);
    }
    state.counters["changed"] = static_cast<double>(changed);
    state.counters["live_ids"] = static_cast<double>(live);
}
BENCHMARK(BM_TaskChangesSince10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
