// Repeat engine figures: one sweep pass that brings 10,000 overdue weekly
// repeats (two steps each) up to date in one unit of work, scan included;
// and the pure occurrence computation for one task.
#include <benchmark/benchmark.h>

#include <atomic>
#include <filesystem>
#include <string>

#include "core/uow.hpp"
#include "schema/migrator.hpp"
#include "repeat/occurrence.hpp"
#include "repeat/sweep.hpp"
#include "orvane/domain/recurrence.hpp"

namespace {

using namespace orvane;
using namespace orvane::db;

constexpr int kTasks = 10'000;

DataKey bench_key() {
    std::array<std::uint8_t, 32> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 29 + 3);
    return DataKey(bytes);
}

std::string id_of(int prefix, int i) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%d0000000-0000-4000-8000-%012d", prefix, i);
    return buf;
}

domain::RecurrenceRule weekly_monday() {
    return domain::RecurrenceRule{
        domain::RecurrenceMode{domain::FixedScheduleMode{domain::SchedulePattern{domain::PatternWeekly{1, {1}}}}},
        std::nullopt, "every Monday"};
}

struct RepeatDb {
    std::filesystem::path dir;
    Connection conn;
    bool ok = false;

    RepeatDb() {
        static std::atomic<int> n{0};
        dir = std::filesystem::temp_directory_path() /
              ("orvane-bench-repeat-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        std::filesystem::create_directories(dir);
        auto c = Connection::open(dir / "tasks.db");
        if (!c || !configure_connection(*c, bench_key()) || !run_migrations(*c)) return;
        conn = std::move(*c);
        if (!conn.execute_batch("BEGIN")) return;
        auto task = conn.prepare(
            "INSERT INTO tasks (id, title, created_at, updated_at, hlc_timestamp, device_id, order_key, "
            "recurrence_rule_json, due_local, due_date) VALUES (?1, 'water the plants', '2025-01-01T00:00:00+00:00', "
            "'2025-01-01T00:00:00+00:00', '1735689600000:0000:dev', 'dev', 'n0', ?2, '2025-03-03T17:00:00', "
            "'2025-03-03T17:00:00+00:00')");
        auto step = conn.prepare("INSERT INTO subtasks (id, task_id, title, created_at) "
                                 "VALUES (?1, ?2, 'step', '2025-01-01T00:00:00+00:00')");
        if (!task || !step) return;
        const auto rule = domain::recurrence_rule_to_json(weekly_monday());
        for (int i = 0; i < kTasks; ++i) {
            task->reset();
            if (!task->bind_all(id_of(1, i), rule) || !task->run()) return;
            for (int s = 0; s < 2; ++s) {
                step->reset();
                if (!step->bind_all(id_of(2, i * 2 + s), id_of(1, i)) || !step->run()) return;
            }
        }
        ok = static_cast<bool>(conn.execute_batch("COMMIT")) && reset();
    }
    ~RepeatDb() {
        conn.close();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // Every task overdue again on Monday 2025-03-03 with its steps done.
    bool reset() {
        return static_cast<bool>(conn.execute_batch(
            "BEGIN; DELETE FROM rolled_fields; DELETE FROM field_clocks; "
            "UPDATE tasks SET do_date = '2025-03-03', horizon = 'today', due_local = '2025-03-03T17:00:00', "
            "due_date = '2025-03-03T17:00:00+00:00', missed_occurrence_date = NULL, roll_forward_count = 0, "
            "series_mark = NULL, day_mark = NULL, hlc_timestamp = '1735689600000:0000:dev'; "
            "UPDATE subtasks SET is_completed = 1, completed_at = '2025-03-03T09:00:00+00:00'; COMMIT"));
    }
};

void BM_SweepTenThousandOverdueRepeats(benchmark::State& state) {
    static RepeatDb db;
    if (!db.ok) {
        state.SkipWithError("could not build the database");
        return;
    }
    const auto clock = repeat_engine::repeat_clock_at(*domain::Timestamp::from_unix(1'741'176'000), nullptr);
    std::size_t moved = 0;
    for (auto _ : state) {
        state.PauseTiming();
        db.reset();
        state.ResumeTiming();
        auto uow = begin_unit_of_work(db.conn, {});
        auto ids = repeat_engine::list_series_to_bring_up_to_date(uow->connection(), clock);
        moved = 0;
        for (const auto& id : *ids)
            if (repeat_engine::bring_series_up_to_date(uow->connection(), id, clock)) ++moved;
        (void)commit_unit_of_work(std::move(*uow));
    }
    if (moved != static_cast<std::size_t>(kTasks)) state.SkipWithError("not every task moved");
    state.counters["tasks"] = static_cast<double>(moved);
    state.counters["per_task_us"] = benchmark::Counter(static_cast<double>(moved) * state.iterations(),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SweepTenThousandOverdueRepeats)->Unit(benchmark::kMillisecond)->Iterations(3);

// The scan alone, over the same 10,000 overdue tasks.
void BM_ScanTenThousandOverdueRepeats(benchmark::State& state) {
    static RepeatDb db;
    if (!db.ok) {
        state.SkipWithError("could not build the database");
        return;
    }
    const auto clock = repeat_engine::repeat_clock_at(*domain::Timestamp::from_unix(1'741'176'000), nullptr);
    std::size_t found = 0;
    for (auto _ : state) found = repeat_engine::list_series_to_bring_up_to_date(db.conn, clock)->size();
    state.counters["tasks"] = static_cast<double>(found);
}
BENCHMARK(BM_ScanTenThousandOverdueRepeats)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_OccurrenceNowOneTask(benchmark::State& state) {
    domain::Task t;
    t.recurrence_rule = weekly_monday();
    t.do_date = *domain::new_civil_date(2025, 3, 3);
    t.due_local = domain::CivilDateTime{*t.do_date, *domain::new_civil_time(17, 0, 0)};
    t.horizon = domain::Horizon::today;
    t.subtasks.resize(2);
    const auto clock = repeat_engine::repeat_clock_at(*domain::Timestamp::from_unix(1'741'176'000), nullptr);
    const auto position = repeat_engine::series_position(t, std::nullopt);
    for (auto _ : state) benchmark::DoNotOptimize(repeat_engine::task_on_occurrence_now(t, position, clock));
}
BENCHMARK(BM_OccurrenceNowOneTask);

}  // namespace

BENCHMARK_MAIN();
