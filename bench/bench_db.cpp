// Database core figures: opening and migrating a fresh encrypted database,
// and the cost of encryption: the same write-heavy and read-heavy workloads
// on a keyed and an unkeyed database of the same SQLCipher build, reported
// as keyed / unkeyed ratios (target <= 1.15).
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "core/pool.hpp"
#include "open/engine.hpp"
#include "schema/migrator.hpp"

namespace {

using namespace orvane::db;
using Clock = std::chrono::steady_clock;

// CPU time of this thread, user and system: steadier than wall time on a
// busy machine, and encryption is CPU work.
double thread_cpu_ms() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

struct Span {
    double wall_ms = 0;
    double cpu_ms = 0;
    Span& operator+=(const Span& o) {
        wall_ms += o.wall_ms;
        cpu_ms += o.cpu_ms;
        return *this;
    }
};

template <class F>
Span measure(F&& work) {
    const auto w0 = Clock::now();
    const double c0 = thread_cpu_ms();
    work();
    return {std::chrono::duration<double, std::milli>(Clock::now() - w0).count(), thread_cpu_ms() - c0};
}

void report(benchmark::State& state, const Span& keyed, const Span& plain, int rounds) {
    state.counters["keyed_cpu_ms"] = keyed.cpu_ms / rounds;
    state.counters["unkeyed_cpu_ms"] = plain.cpu_ms / rounds;
    state.counters["cpu_ratio"] = keyed.cpu_ms / plain.cpu_ms;
    state.counters["wall_ratio"] = keyed.wall_ms / plain.wall_ms;
}

DataKey bench_key() {
    std::array<std::uint8_t, 32> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 29 + 3);
    return DataKey(bytes);
}

class Scratch {
public:
    Scratch() {
        static std::atomic<int> n{0};
        path_ = std::filesystem::temp_directory_path() /
                ("orvane-bench-db-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        std::filesystem::create_directories(path_);
    }
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::filesystem::path file(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

void must(bool ok, benchmark::State& state, const char* what) {
    if (!ok) state.SkipWithError(what);
}

// Prepared like the program's connections; `keyed` false leaves the file plain.
Connection open_db(const std::filesystem::path& path, bool keyed) {
    auto conn = Connection::open(path).value();
    if (keyed) {
        (void)configure_connection(conn, bench_key());
    } else {
        (void)conn.execute_batch(
            "PRAGMA busy_timeout = 5000; PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
            "PRAGMA foreign_keys = ON; PRAGMA cache_size = -64000; PRAGMA temp_store = MEMORY;"
            "PRAGMA secure_delete = ON;");
    }
    return conn;
}

constexpr int kTasks = 4000;
constexpr int kBatch = 100;
constexpr const char* kInsert =
    "INSERT INTO tasks (id, list_id, title, description, status, horizon, do_date, order_key, created_at, "
    "updated_at, hlc_timestamp, device_id) VALUES (?1, '00000000-0000-4000-8000-000000000001', ?2, ?3, 'active', "
    "'today', '2024-03-01', ?4, '2024-03-01T08:00:00+00:00', '2024-03-01T08:00:00+00:00', ?5, 'dev')";

// Inserts kTasks tasks in transactions of kBatch, then edits each once.
void write_heavy(Connection& conn, int round, int tasks = kTasks) {
    auto insert = conn.prepare(kInsert).value();
    auto update = conn.prepare("UPDATE tasks SET title = ?2, version = version + 1 WHERE id = ?1").value();
    const std::string body(160, 'x');
    for (int start = 0; start < tasks; start += kBatch) {
        (void)conn.execute_batch("BEGIN IMMEDIATE");
        for (int i = start; i < start + kBatch; ++i) {
            const std::string id = "r" + std::to_string(round) + "-" + std::to_string(i);
            insert.reset();
            (void)insert.bind_all(id, "Task number " + std::to_string(i), body, "n" + std::to_string(i),
                                  std::to_string(1700000000000 + i) + ":0000:node");
            (void)insert.run();
        }
        (void)conn.execute_batch("COMMIT");
    }
    (void)conn.execute_batch("BEGIN IMMEDIATE");
    for (int i = 0; i < tasks; ++i) {
        update.reset();
        (void)update.bind_all("r" + std::to_string(round) + "-" + std::to_string(i), "edited");
        (void)update.run();
    }
    (void)conn.execute_batch("COMMIT");
}

constexpr int kReadTasks = 20000;

// On a fresh connection (cold page cache, so every page read is decrypted):
// a full ordered scan, indexed range counts and point look-ups.
void read_queries(Connection& conn) {
    std::int64_t sink = 0;
    auto scan = conn.prepare("SELECT id, title, description, order_key FROM tasks WHERE is_deleted = 0 ORDER BY order_key").value();
    while (scan.step().value_or(false)) sink += scan.text(1).value().size();
    auto today = conn.prepare(
        "SELECT count(*) FROM tasks WHERE is_deleted = 0 AND status = 'active' AND horizon = 'today' AND do_date <= ?1").value();
    auto point = conn.prepare("SELECT title FROM tasks WHERE id = ?1").value();
    for (int i = 0; i < 20; ++i) {
        today.reset();
        (void)today.bind_all("2024-03-01");
        if (today.step().value_or(false)) sink += today.int64(0).value();
    }
    for (int i = 0; i < 5000; ++i) {
        point.reset();
        (void)point.bind_all("r0-" + std::to_string((i * 7919) % kReadTasks));
        if (point.step().value_or(false)) sink += 1;
    }
    benchmark::DoNotOptimize(sink);
}

void read_cold(const std::filesystem::path& path, bool keyed) {
    Connection conn = open_db(path, keyed);
    read_queries(conn);
}

void BM_OpenAndMigrateFresh(benchmark::State& state) {
    Scratch dir;
    int n = 0;
    NullProgressSink quiet;
    for (auto _ : state) {
        auto engine = open_encrypted(dir.file("fresh-" + std::to_string(n++) + ".db"), bench_key(), quiet);
        must(engine.has_value(), state, "open failed");
    }
}
BENCHMARK(BM_OpenAndMigrateFresh)->Unit(benchmark::kMillisecond);

void BM_EncryptionOverheadWriteHeavy(benchmark::State& state) {
    Scratch dir;
    Span keyed_t, plain_t;
    int round = 0;
    for (auto _ : state) {
        Connection keyed = open_db(dir.file("k" + std::to_string(round) + ".db"), true);
        Connection plain = open_db(dir.file("p" + std::to_string(round) + ".db"), false);
        must(run_migrations(keyed).has_value() && run_migrations(plain).has_value(), state, "migrate failed");
        // Alternate the order so neither side always runs on a warmer machine.
        const auto on_keyed = [&] { keyed_t += measure([&] { write_heavy(keyed, round); }); };
        const auto on_plain = [&] { plain_t += measure([&] { write_heavy(plain, round); }); };
        if (round % 2 == 0) {
            on_keyed();
            on_plain();
        } else {
            on_plain();
            on_keyed();
        }
        ++round;
    }
    report(state, keyed_t, plain_t, round);
}
BENCHMARK(BM_EncryptionOverheadWriteHeavy)->Unit(benchmark::kMillisecond)->Iterations(10);

// Both files filled alike, checkpointed, and left on disk.
struct ReadFiles {
    Scratch dir;
    std::filesystem::path keyed = dir.file("k.db"), plain = dir.file("p.db");
    explicit ReadFiles(benchmark::State& state) {
        Connection k = open_db(keyed, true);
        Connection p = open_db(plain, false);
        must(run_migrations(k).has_value() && run_migrations(p).has_value(), state, "migrate failed");
        write_heavy(k, 0, kReadTasks);
        write_heavy(p, 0, kReadTasks);
        (void)k.execute_batch("PRAGMA wal_checkpoint(TRUNCATE)");
        (void)p.execute_batch("PRAGMA wal_checkpoint(TRUNCATE)");
    }
};

template <class KeyedRun, class PlainRun>
void alternate(benchmark::State& state, KeyedRun&& keyed_run, PlainRun&& plain_run) {
    Span keyed_t, plain_t;
    int round = 0;
    for (auto _ : state) {
        const auto on_keyed = [&] { keyed_t += measure(keyed_run); };
        const auto on_plain = [&] { plain_t += measure(plain_run); };
        if (round % 2 == 0) {
            on_keyed();
            on_plain();
        } else {
            on_plain();
            on_keyed();
        }
        ++round;
    }
    report(state, keyed_t, plain_t, round);
}

// As the program reads: on long-lived pooled connections whose page cache
// holds the pages already decrypted.
void BM_EncryptionOverheadReadHeavyWarm(benchmark::State& state) {
    ReadFiles files(state);
    Connection keyed = open_db(files.keyed, true);
    Connection plain = open_db(files.plain, false);
    read_queries(keyed);
    read_queries(plain);
    alternate(state, [&] { read_queries(keyed); }, [&] { read_queries(plain); });
}
BENCHMARK(BM_EncryptionOverheadReadHeavyWarm)->Unit(benchmark::kMillisecond)->Iterations(20);

// The first reads of a new connection: every page read is verified and
// decrypted (the worst case, once per pooled connection).
void BM_EncryptionOverheadReadHeavyColdOpen(benchmark::State& state) {
    ReadFiles files(state);
    alternate(state, [&] { read_cold(files.keyed, true); }, [&] { read_cold(files.plain, false); });
}
BENCHMARK(BM_EncryptionOverheadReadHeavyColdOpen)->Unit(benchmark::kMillisecond)->Iterations(20);

// Checkout and give-back through the pool (each checkout runs its test
// statement), with more takers than connections. One pool for all runs,
// its four connections opened before timing starts.
struct SharedPool {
    Scratch dir;
    ConnectionPool pool{[path = dir.file("pool.db")]() -> DbResult<Connection> {
        auto conn = TRY(Connection::open(path));
        TRY(configure_connection(conn, bench_key()));
        return conn;
    }};
    SharedPool() {
        std::vector<PooledConnection> warm;
        for (int i = 0; i < 4; ++i)
            if (auto c = pool.get()) warm.push_back(std::move(*c));
    }
};

void BM_PoolCheckout(benchmark::State& state) {
    static SharedPool shared;  // made once, before any thread's loop starts
    for (auto _ : state) {
        auto conn = shared.pool.get();
        if (!conn) {
            state.SkipWithError("checkout failed");
            break;
        }
        benchmark::DoNotOptimize(conn->get().handle());
    }
}
BENCHMARK(BM_PoolCheckout)->Threads(1)->Threads(8)->UseRealTime()->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
