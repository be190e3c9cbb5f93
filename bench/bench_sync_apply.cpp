// Sync figures on a database of 50,000 tasks: one pulled batch of 2,000
// field operations merged in its write transaction (target < 100 ms), on rows
// from before field clocks (each row's clocks are made on its first pulled
// field) and on rows whose fields carry their clocks already, and
// one push batch of 200 read from an outbox of 20,000 rows (target < 5 ms),
// each with the time per operation. The batch is rolled back after each run
// so that every run meets the same rows.
//
// A rollback also drops from SQLite's cache every page the batch wrote, so
// each later run reads and decrypts those pages again, which the first run
// did not. The WarmCache runs read every page back after the rollback, as the
// running app keeps them once its pulled batch commits; the others keep the
// cost of pages read from the file.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>

#include "schema/migrator.hpp"
#include "schema/read_indexes.hpp"
#include "sync/pull_batch.hpp"
#include "sync/push_batch.hpp"

namespace {

using namespace orvane::db;

constexpr int kTasks = 50'000;
constexpr int kPulled = 2'000;
constexpr int kOutbox = 20'000;

DataKey bench_key() {
    std::array<std::uint8_t, 32> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 29 + 3);
    return DataKey(bytes);
}

std::string task_id(int i) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "10000000-0000-4000-8000-%012d", i);
    return buf;
}

// The task the batch's i-th operation changes.
std::string touched_task(int i) { return task_id((i * 37) % kTasks); }

std::int64_t now_ms() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

struct BenchDb {
    std::filesystem::path dir;
    Connection conn;
    bool ok = false;

    // `clocked`: the tasks the batch touches carry a clock on every field.
    explicit BenchDb(bool clocked) {
        static std::atomic<int> n{0};
        dir = std::filesystem::temp_directory_path() /
              ("orvane-bench-sync-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        std::filesystem::create_directories(dir);
        auto c = Connection::open(dir / "tasks.db");
        if (!c || !configure_connection(*c, bench_key()) || !run_migrations(*c) || !ensure_read_indexes(*c)) return;
        conn = std::move(*c);
        if (!conn.execute_batch("BEGIN")) return;
        auto task = conn.prepare(
            "INSERT INTO tasks (id, title, created_at, updated_at, hlc_timestamp, device_id, order_key) "
            "VALUES (?1, ?2, '2026-01-01T00:00:00+00:00', '2026-01-01T00:00:00+00:00', '1000:0000:dev', 'dev', ?3)");
        auto out = conn.prepare("INSERT INTO outbox (op_id, entity, entity_id, field, value_json, hlc) "
                                "VALUES (?1, 'task', ?2, 'title', '\"t\"', ?3)");
        if (!task || !out) return;
        for (int i = 0; i < kTasks; ++i) {
            task->reset();
            if (!task->bind_all(task_id(i), "Task " + std::to_string(i), "n" + std::to_string(100000 + i)) ||
                !task->run())
                return;
        }
        for (int i = 0; i < kOutbox; ++i) {
            out->reset();
            if (!out->bind_all("op" + std::to_string(i), task_id(i % kTasks), std::to_string(2000 + i) + ":0000:dev") ||
                !out->run())
                return;
        }
        if (clocked) {
            auto clocks = conn.prepare(
                "INSERT INTO field_clocks (entity, entity_id, field, hlc, base_hlc) SELECT 'task', ?1, name, "
                "'1000:0000:dev', '1000:0000:dev' FROM pragma_table_info('tasks') WHERE name NOT IN ('id', 'version', "
                "'owner_id', 'device_id', 'updated_at', 'deleted_at', 'hlc_timestamp')");
            if (!clocks) return;
            for (int i = 0; i < kPulled; ++i) {
                clocks->reset();
                if (!clocks->bind_all(touched_task(i)) || !clocks->run()) return;
            }
        }
        ok = conn.execute_batch("COMMIT").has_value();
    }
    ~BenchDb() {
        conn.close();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

BenchDb& bench_db(bool clocked = false) {
    static BenchDb plain(false);
    if (!clocked) return plain;
    static BenchDb with_clocks(true);
    return with_clocks;
}

void pull_batch_of_2000(benchmark::State& state, bool clocked, bool warm) {
    auto& db = bench_db(clocked);
    if (!db.ok) return state.SkipWithError("database not built");
    const std::int64_t now = now_ms();
    std::vector<RemoteOp> ops;
    ops.reserve(kPulled);
    const char* fields[] = {"title", "horizon", "description", "is_pinned"};
    const nlohmann::json values[] = {"pulled", "today", "notes", 1};
    for (int i = 0; i < kPulled; ++i) {
        RemoteOp op;
        op.e = "task";
        op.id = touched_task(i);
        op.f = fields[i % 4];
        op.val = values[i % 4];
        op.hlc = std::to_string(now - 10'000 + i) + ":0000:peer";
        op.device_id = "peer";
        op.op_id = "p" + std::to_string(i);
        op.seq = i + 1;
        ops.push_back(std::move(op));
    }
    const sync::BatchSetting setting{.now_ms = now};
    for (auto _ : state) {
        if (!db.conn.execute_batch("BEGIN IMMEDIATE")) return state.SkipWithError("begin failed");
        auto report = sync::apply_pulled_batch(db.conn, ops, setting);
        state.PauseTiming();
        (void)db.conn.execute_batch("ROLLBACK");
        if (!report || report->applied == 0) return state.SkipWithError("the batch applied nothing");
        // The quick check visits every page of the file.
        if (warm && !db.conn.query_optional_text("PRAGMA quick_check"))
            return state.SkipWithError("the pages could not be read back");
        state.ResumeTiming();
    }
    state.counters["per_op"] =
        benchmark::Counter(static_cast<double>(kPulled), benchmark::Counter::kIsIterationInvariantRate |
                                                             benchmark::Counter::kInvert);
}
void BM_PullBatchOf2000(benchmark::State& state) { pull_batch_of_2000(state, false, false); }
BENCHMARK(BM_PullBatchOf2000)->Unit(benchmark::kMillisecond);
void BM_PullBatchOf2000OnClockedRows(benchmark::State& state) { pull_batch_of_2000(state, true, false); }
BENCHMARK(BM_PullBatchOf2000OnClockedRows)->Unit(benchmark::kMillisecond);
void BM_PullBatchOf2000WarmCache(benchmark::State& state) { pull_batch_of_2000(state, false, true); }
BENCHMARK(BM_PullBatchOf2000WarmCache)->Unit(benchmark::kMillisecond);
void BM_PullBatchOf2000OnClockedRowsWarmCache(benchmark::State& state) { pull_batch_of_2000(state, true, true); }
BENCHMARK(BM_PullBatchOf2000OnClockedRowsWarmCache)->Unit(benchmark::kMillisecond);

void BM_PushBatchOf200(benchmark::State& state) {
    auto& db = bench_db();
    if (!db.ok) return state.SkipWithError("database not built");
    for (auto _ : state) {
        auto batch = sync::outbox_batch_in(db.conn, std::nullopt, 200);
        if (!batch || batch->size() != 200) return state.SkipWithError("no batch of 200");
        benchmark::DoNotOptimize(batch);
    }
    state.counters["per_op"] = benchmark::Counter(
        200.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PushBatchOf200)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
