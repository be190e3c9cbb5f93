// Backups and the plaintext migration on a database of 50,000 tasks (with
// 100,000 steps): one verified daily backup (export, flush, both integrity
// checks, rename, retention; the day's first, so no same-named file to
// settle) beside a plain copy of the same file, and the
// whole migration of a plaintext legacy file into the encrypted one. The
// counters give the backup's time, the copy's, and their ratio.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "orvane/db/database.hpp"
#include "schema/migrator.hpp"
#include "upkeep/backup_writer.hpp"
#include "upkeep/encrypt_migrate.hpp"

namespace {

using namespace orvane::db;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A fixed key, so that a file filled under it can be opened again by a later call. Byte i is i *
// 17 + 3 cut to eight bits: byte 0 is 3, and byte 15 is 258 - 256 = 2.
DataKey bench_key() {
    std::array<std::uint8_t, 32> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 17 + 3);
    return DataKey(bytes);
}

// The tasks go in first because the steps name their ids. Step i belongs to task 1 + i % 50000,
// which gives two steps to each task: steps 1 and 50001 go to task 2, steps 50000 and 100000 to
// task 1. Every fourth task is completed and every third has a description. The ids are printed
// from the row number, so the content is the same on each fill.
constexpr const char* kFill = R"sql(
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50000)
INSERT INTO tasks (id, list_id, title, description, status, horizon, order_key, created_at, updated_at,
                   hlc_timestamp, device_id, is_pinned)
SELECT printf('%08x-0000-4000-a000-%012x', i, i), '00000000-0000-4000-8000-000000000001',
       'Task number ' || i, CASE WHEN i % 3 = 0 THEN 'Some notes about task ' || i ELSE NULL END,
       CASE WHEN i % 4 = 0 THEN 'completed' ELSE 'active' END, 'later', printf('t%06d', i),
       strftime('%Y-%m-%dT%H:%M:%S+00:00', '2023-01-01', '+' || i || ' minutes'),
       strftime('%Y-%m-%dT%H:%M:%S+00:00', '2023-01-01', '+' || i || ' minutes'),
       printf('%013d:0000000000:bench', i), 'bench', 0 FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000)
INSERT INTO subtasks (id, task_id, title, order_index, created_at, hlc_timestamp)
SELECT printf('%08x-0000-4000-b000-%012x', i, i), printf('%08x-0000-4000-a000-%012x', 1 + i % 50000, 1 + i % 50000),
       'Step ' || i, i / 50000, '2024-01-01T00:00:00+00:00', '' FROM n;
)sql";

// Clears whatever an earlier process with the same id left behind; the `what` part keeps the two
// benchmarks' folders apart.
fs::path bench_folder(const char* what) {
    auto dir = fs::temp_directory_path() / ("orvane-bench-backup-" + std::string(what) + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// A filled database at `path`, encrypted under `key` or plaintext.
void fill_database(const fs::path& path, const DataKey* key) {
    auto c = Connection::open(path);
    if (!c) std::abort();
    // The key has to be set before the migrations first touch the file; with a null key this step
    // is skipped and the file stays plaintext.
    if (key && !configure_connection(*c, *key)) std::abort();
    if (!run_migrations(*c)) std::abort();
    // The tables exist from the migrations by now, and one transaction holds both inserts. The
    // truncating checkpoint then moves the rows out of the write-ahead log into the main file;
    // without it, copying that one file could miss them.
    if (!c->execute_batch(std::string("BEGIN;") + kFill + "COMMIT; PRAGMA wal_checkpoint(TRUNCATE);")) std::abort();
}

void BM_DailyBackup50k(benchmark::State& state) {
    const auto dir = bench_folder("daily");
    const DataKey key = bench_key();
    fill_database(dir / "orvane.db", &key);
    auto conn = Connection::open(dir / "orvane.db");
    if (!conn || !configure_connection(*conn, key)) std::abort();
    // This day must match the file name removed in the loop below, or the second round would find
    // the first round's backup in place.
    const auto day = *orvane::domain::new_civil_date(2026, 3, 7);
    double backup_s = 0, copy_s = 0;
    std::int64_t rounds = 0;
    for (auto _ : state) {
        // The day's first backup: no earlier file of the same name to settle.
        fs::remove(dir / "backups" / "2026-03-07.db");
        auto t0 = Clock::now();
        auto written = write_database_backup(*conn, key, dir / "backups", DailyBackup{}, day);
        auto t1 = Clock::now();
        if (!written) {
            state.SkipWithError("backup failed");
            break;
        }
        // The plain copy of the same bytes, flushed like the backup.
        fs::copy_file(dir / "orvane.db", dir / "copy.db", fs::copy_options::overwrite_existing);
        // "r+" opens the copy for writing without emptying it, which "w" would do.
        if (FILE* f = std::fopen((dir / "copy.db").c_str(), "r+")) {
            ::fsync(fileno(f));
            std::fclose(f);
        }
        auto t2 = Clock::now();
        // t1 ends the backup and starts the copy, so the two spans meet without a gap.
        backup_s += std::chrono::duration<double>(t1 - t0).count();
        copy_s += std::chrono::duration<double>(t2 - t1).count();
        // Counted by hand because a failed backup leaves the loop early; the averages below then
        // cover finished rounds alone.
        ++rounds;
    }
    if (rounds > 0) {
        state.counters["backup_ms"] = backup_s * 1000 / static_cast<double>(rounds);
        state.counters["copy_ms"] = copy_s * 1000 / static_cast<double>(rounds);
        // Both sums cover the same rounds, so their count cancels out: 900 ms against 300 ms gives
        // 3.
        state.counters["ratio"] = backup_s / copy_s;
        state.counters["MiB"] = static_cast<double>(fs::file_size(dir / "orvane.db")) / (1024 * 1024);
    }
    conn->close();
    // Any value of the variable, even an empty one, keeps the folder for a look at the files.
    if (!std::getenv("ORVANE_BENCH_KEEP")) fs::remove_all(dir);
}
BENCHMARK(BM_DailyBackup50k)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PlaintextMigration50k(benchmark::State& state) {
    const auto dir = bench_folder("migration");
    const DataKey key = bench_key();
    // No key here: the seed is the plaintext database that the rounds copy and migrate.
    fill_database(dir / "seed.db", nullptr);
    for (auto _ : state) {
        // Each round starts from a new folder with a new copy of the seed, since the round before
        // left its encrypted result there. The pause keeps this copying out of the time.
        state.PauseTiming();
        fs::remove_all(dir / "run");
        fs::create_directories(dir / "run");
        fs::copy_file(dir / "seed.db", dir / "run" / "orvane_todo.db");
        state.ResumeTiming();
        NullProgressSink quiet;
        auto migrated = migrate_plaintext_database(dir / "run" / "orvane_todo.db", dir / "run" / "orvane.db", key,
                                                   dir / "run", MigrationOptions{}, quiet);
        // A call that returns without an error can still report another status, so the status is
        // checked too; otherwise a round that migrated nothing could count as a fast one.
        if (!migrated || migrated->status != MigrationStatus::Migrated) {
            state.SkipWithError("migration failed");
            break;
        }
    }
    if (!std::getenv("ORVANE_BENCH_KEEP")) fs::remove_all(dir);
}
BENCHMARK(BM_PlaintextMigration50k)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
