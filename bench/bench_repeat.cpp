// Repeat engine figures: one sweep pass that brings 10,000 overdue weekly
// repeats (two steps each) up to date in one unit of work, scan included,
// first with no clocks pinned and then a week after a first pass;
// the sweep's check on a day when nothing is due; and the pure occurrence
// computation for one task.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>

#include "core/uow.hpp"
#include "schema/migrator.hpp"
#include "schema/read_indexes.hpp"
#include "repeat/series_store.hpp"
#include "store/task_queries.hpp"
#include "store/task_rows.hpp"
#include "repeat/occurrence.hpp"
#include "repeat/sweep.hpp"
#include "orvane/domain/recurrence.hpp"

namespace {

using namespace orvane;
using namespace orvane::db;

constexpr int kTasks = 10'000;

DataKey bench_key() {
    std::array<std::uint8_t, 32> bytes{};
    // The cast keeps the low eight bits: i = 9 gives 264, stored as 8. Each call returns the same
    // key.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 29 + 3);
    return DataKey(bytes);
}

// The prefix keeps the id ranges of tasks (1) and steps (2) apart and must be one digit to keep
// the UUID layout: id_of(1, 42) is 10000000-0000-4000-8000-000000000042. That is 36 characters and
// a terminator, within the buffer.
std::string id_of(int prefix, int i) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%d0000000-0000-4000-8000-%012d", prefix, i);
    return buf;
}

// Weekdays count from Monday as 1. The rule therefore matches 2025-03-03, the Monday on which the
// seeded tasks stand.
domain::RecurrenceRule weekly_monday() {
    return domain::RecurrenceRule{
        domain::RecurrenceMode{domain::FixedScheduleMode{domain::SchedulePattern{domain::PatternWeekly{1, {1}}}}},
        std::nullopt, "every Monday"};
}

// A migrated, keyed database file of its own, in a transaction for seeding;
// removed with its folder at the end.
struct SeededFile {
    std::filesystem::path dir;
    Connection conn;
    // Set as the last act of a derived constructor. An early return leaves it false, and the
    // benchmarks check it before they touch the connection.
    bool ok = false;

    // Opens the file, sets its key and migrates it, in that order, and hands the connection over
    // only when all three worked. On success a transaction is left open, so the thousands of
    // inserts share one commit; the derived constructor has to issue that COMMIT.
    bool begin_seeding(const std::string& name) {
        dir = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        auto c = Connection::open(dir / "tasks.db");
        if (!c || !configure_connection(*c, bench_key()) || !run_migrations(*c)) return false;
        conn = std::move(*c);
        return static_cast<bool>(conn.execute_batch("BEGIN"));
    }
    ~SeededFile() {
        // The connection is closed before its file is deleted. The error_code form keeps a failed
        // removal from throwing out of the destructor.
        conn.close();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

struct RepeatDb : SeededFile {
    RepeatDb() {
        // Several benchmarks in this process each hold a RepeatDb, and the process id alone would
        // give them the same folder; the counter tells them apart.
        static std::atomic<int> n{0};
        if (!begin_seeding("orvane-bench-repeat-" + std::to_string(n++))) return;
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
            // A statement that has run must be reset before new values can be bound to it.
            task->reset();
            if (!task->bind_all(id_of(1, i), rule) || !task->run()) return;
            for (int s = 0; s < 2; ++s) {
                step->reset();
                // Two step numbers per task without overlap: task 3 gets steps 6 and 7, and the
                // last task gets 19,998 and 19,999.
                if (!step->bind_all(id_of(2, i * 2 + s), id_of(1, i)) || !step->run()) return;
            }
        }
        // The seeding transaction has to end first, because reset() begins its own and SQLite
        // doesn't nest BEGIN. reset() also completes the seeding: the inserts set neither do_date
        // nor the steps' completion.
        ok = static_cast<bool>(conn.execute_batch("COMMIT")) && reset();
    }
    // Every task overdue again on Monday 2025-03-03 with its steps done.
    bool reset() {
        // Puts back what a sweep may have changed, including the pinned clocks and the tasks' own
        // timestamps, so that each pass starts from the same rows. The updates have no WHERE
        // because every row in this database belongs to the set.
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
    // Noon UTC on Wednesday 2025-03-05, two days after the date every task carries.
    const auto clock = repeat_engine::repeat_clock_at(*domain::Timestamp::from_unix(1'741'176'000), nullptr);
    std::size_t moved = 0;
    for (auto _ : state) {
        // Restoring 10,000 tasks and 20,000 steps is kept out of the figure; without it the second
        // pass would find tasks already moved.
        state.PauseTiming();
        db.reset();
        state.ResumeTiming();
        // The timed part runs from opening the unit of work to its commit, and the scan reads
        // through the same connection as the writes.
        auto uow = begin_unit_of_work(db.conn, {});
        auto tasks = repeat_engine::list_tasks_to_bring_up_to_date(uow->connection(), clock);
        moved = repeat_engine::bring_tasks_up_to_date(uow->connection(), *tasks, clock);
        (void)commit_unit_of_work(std::move(*uow));
    }
    // Holds the count of the last pass, which must have moved the whole set for the time per task
    // to mean anything.
    if (moved != static_cast<std::size_t>(kTasks)) state.SkipWithError("not every task moved");
    state.counters["tasks"] = static_cast<double>(moved);
    // The rate is tasks per second and kInvert turns it into time per task: three passes of 10,000
    // in 1.5 s come to 50 µs each.
    state.counters["per_task_us"] = benchmark::Counter(static_cast<double>(moved) * state.iterations(),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// A fixed count bounds the run, since the paused reset before each pass isn't seen in the measured
// time.
BENCHMARK(BM_SweepTenThousandOverdueRepeats)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same tasks a week after a first sweep moved them: each puts its rolled
// values back, is read again and moves on, over clocks already pinned.
void BM_SweepTenThousandRepeatsMovedBefore(benchmark::State& state) {
    static RepeatDb db;
    if (!db.ok) {
        state.SkipWithError("could not build the database");
        return;
    }
    const auto first = repeat_engine::repeat_clock_at(*domain::Timestamp::from_unix(1'741'176'000), nullptr);
    // Exactly 604,800 seconds after the first clock: noon UTC on Wednesday 2025-03-12, so Monday
    // 10 March has passed in between.
    const auto week_on = repeat_engine::repeat_clock_at(*domain::Timestamp::from_unix(1'741'780'800), nullptr);
    // Commits before it returns, so the second sweep starts from the first one's stored result.
    const auto sweep = [&](const repeat_engine::RepeatClock& clock) {
        auto uow = begin_unit_of_work(db.conn, {});
        auto tasks = repeat_engine::list_tasks_to_bring_up_to_date(uow->connection(), clock);
        const auto n = repeat_engine::bring_tasks_up_to_date(uow->connection(), *tasks, clock);
        (void)commit_unit_of_work(std::move(*uow));
        return n;
    };
    std::size_t moved = 0;
    for (auto _ : state) {
        state.PauseTiming();
        db.reset();
        // The first sweep is preparation and isn't timed. If it moves fewer than all tasks, moved
        // becomes 0 and the check after the loop reports an error.
        const bool ready = sweep(first) == static_cast<std::size_t>(kTasks);
        state.ResumeTiming();
        moved = ready ? sweep(week_on) : 0;
    }
    if (moved != static_cast<std::size_t>(kTasks)) state.SkipWithError("not every task moved");
    state.counters["per_task_us"] = benchmark::Counter(static_cast<double>(moved) * state.iterations(),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SweepTenThousandRepeatsMovedBefore)->Unit(benchmark::kMillisecond)->Iterations(3);

// The scan alone, over the same 10,000 overdue tasks.
void BM_ScanTenThousandOverdueRepeats(benchmark::State& state) {
    static RepeatDb db;
    if (!db.ok) {
        state.SkipWithError("could not build the database");
        return;
    }
    const auto clock = repeat_engine::repeat_clock_at(*domain::Timestamp::from_unix(1'741'176'000), nullptr);
    std::size_t found = 0;
    // Nothing is swept here, so the tasks stay overdue as the constructor left them and no reset
    // is needed between iterations.
    for (auto _ : state) found = repeat_engine::list_series_to_bring_up_to_date(db.conn, clock)->size();
    state.counters["tasks"] = static_cast<double>(found);
}
BENCHMARK(BM_ScanTenThousandOverdueRepeats)->Unit(benchmark::kMillisecond)->Iterations(3);

// 5,000 weekly repeats spread over the week, each on its next day, beside
// 20,000 finished tasks: the sweep's look before it opens a unit of work.
// Timed beside the scan that reads every candidate whole (before_ms).
struct QuietRepeatDb : SeededFile {
    QuietRepeatDb() {
        if (!begin_seeding("orvane-bench-repeat-quiet")) return;
        // The day offset ?3 feeds do_date, due_local and due_date alike, so the three agree:
        // offset 2 puts all of them on 2025-03-07, due at 17:00.
        auto task = conn.prepare(
            "INSERT INTO tasks (id, title, created_at, updated_at, hlc_timestamp, device_id, order_key, "
            "recurrence_rule_json, do_date, horizon, due_local, due_date) VALUES (?1, 'water the plants', "
            "'2025-01-01T00:00:00+00:00', '2025-01-01T00:00:00+00:00', '1735689600000:0000:dev', 'dev', 'n0', ?2, "
            "date('2025-03-05', '+' || ?3 || ' days'), 'upcoming', date('2025-03-05', '+' || ?3 || ' days') || "
            "'T17:00:00', date('2025-03-05', '+' || ?3 || ' days') || 'T17:00:00+00:00')");
        auto step = conn.prepare("INSERT INTO subtasks (id, task_id, title, created_at) "
                                 "VALUES (?1, ?2, 'step', '2025-01-01T00:00:00+00:00')");
        if (!task || !step) return;
        for (int i = 0; i < kQuiet; ++i) {
            // Wednesday 2025-03-05 is weekday 3; each task sits on its weekday's next day.
            const int weekday = 1 + i % 7;
            const auto rule = domain::recurrence_rule_to_json(domain::RecurrenceRule{
                domain::RecurrenceMode{domain::FixedScheduleMode{
                    domain::SchedulePattern{domain::PatternWeekly{1, {static_cast<std::uint8_t>(weekday)}}}}},
                std::nullopt, "weekly"});
            task->reset();
            // Days from Wednesday to the task's weekday, with 7 added to keep Monday and Tuesday
            // from going negative: Monday gives 5 (2025-03-10), Wednesday 0 (the clock's own day)
            // and Sunday 4 (2025-03-09). No task lies in the past.
            if (!task->bind_all(id_of(1, i), rule, static_cast<std::int64_t>((weekday - 3 + 7) % 7)) || !task->run())
                return;
            step->reset();
            if (!step->bind_all(id_of(2, i), id_of(1, i)) || !step->run()) return;
        }
        // The finished tasks' dates run from 2024-01-01 to 2025-02-03, all before the clock's day,
        // so only their status keeps them from looking overdue. The closing COMMIT ends the
        // transaction from begin_seeding.
        if (!conn.execute_batch(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
                "INSERT INTO tasks (id, title, status, horizon, do_date, created_at, updated_at, completed_at, "
                "hlc_timestamp, device_id, order_key) SELECT printf('30000000-0000-4000-8000-%012d', i), 'done', "
                "'completed', 'today', date('2024-01-01', '+' || (i % 400) || ' days'), '2024-01-01T00:00:00+00:00', "
                "'2024-01-01T00:00:00+00:00', '2024-01-02T00:00:00+00:00', '', 'dev', 'n' || i FROM n;"
                "COMMIT;"))
            return;
        // As the database's open leaves it: its read indexes, no statistics.
        ok = static_cast<bool>(ensure_read_indexes(conn));
    }
    static constexpr int kQuiet = 5'000;
};

void BM_SweepNothingDueFiveThousandRepeats(benchmark::State& state) {
    static QuietRepeatDb db;
    if (!db.ok) {
        state.SkipWithError("could not build the database");
        return;
    }
    const auto clock = repeat_engine::repeat_clock_at(*domain::Timestamp::from_unix(1'741'176'000), nullptr);
    static const std::string whole_sql =
        "SELECT " + std::string(TASK_COLUMNS) +
        " FROM tasks WHERE status = 'active' AND is_deleted = 0 AND recurrence_rule_json IS NOT NULL AND "
        "(do_date < ?1 OR series_mark IS NOT NULL OR (missed_occurrence_date IS NOT NULL AND EXISTS "
        "(SELECT 1 FROM subtasks s WHERE s.task_id = tasks.id AND s.is_completed <> 0)))";
    // Two days past the clock's date, so the filter lets through the tasks of 5 and 6 March, 1,428
    // of them. series_is_due then has to turn each one down.
    const SqlValue whole_params[] = {std::string("2025-03-07")};
    double sweep_s = 0, before_s = 0;
    std::size_t due = 0, before_due = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        auto ids = repeat_engine::list_series_to_bring_up_to_date(db.conn, clock);
        auto owned = repeat_engine::list_owned_share_repeats(db.conn, clock);
        // Timed by hand as well, so that both scans can be reported as averages side by side.
        sweep_s += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (!ids || !owned) {
            state.SkipWithError("the scan failed");
            return;
        }
        due = ids->size() + owned->size();
        // The comparison scan is left out of the benchmark's own time and counted in before_s
        // alone.
        state.PauseTiming();
        const auto b0 = std::chrono::steady_clock::now();
        auto tasks = load_tasks(db.conn, whole_sql, whole_params);
        before_due = 0;
        for (const auto& t : *tasks)
            if (*repeat_engine::series_is_due(db.conn, t, clock)) ++before_due;
        before_s += std::chrono::duration<double>(std::chrono::steady_clock::now() - b0).count();
        state.ResumeTiming();
    }
    // Both ways of looking must find nothing, or the figures would include a day with work to do.
    if (due != 0 || before_due != 0) state.SkipWithError("something was due");
    const auto iters = static_cast<double>(state.iterations());
    state.counters["sweep_ms"] = sweep_s * 1000 / iters;
    state.counters["before_ms"] = before_s * 1000 / iters;
}
BENCHMARK(BM_SweepNothingDueFiveThousandRepeats)->Unit(benchmark::kMillisecond);

void BM_OccurrenceNowOneTask(benchmark::State& state) {
    domain::Task t;
    t.recurrence_rule = weekly_monday();
    // Monday 3 March at 17:00 against a clock of Wednesday 5 March, so the task is overdue as in
    // the sweep benchmarks.
    t.do_date = *domain::new_civil_date(2025, 3, 3);
    t.due_local = domain::CivilDateTime{*t.do_date, *domain::new_civil_time(17, 0, 0)};
    t.horizon = domain::Horizon::today;
    t.subtasks.resize(2);
    const auto clock = repeat_engine::repeat_clock_at(*domain::Timestamp::from_unix(1'741'176'000), nullptr);
    // Worked out once before the loop, so only the occurrence computation is timed.
    const auto position = repeat_engine::series_position(t, std::nullopt);
    for (auto _ : state) benchmark::DoNotOptimize(repeat_engine::task_on_occurrence_now(t, position, clock, orvane::base::Logger::null()));
}
BENCHMARK(BM_OccurrenceNowOneTask);

}  // namespace

BENCHMARK_MAIN();
