// Task store reads over a database of 50,000 tasks with 100,000 steps, 500
// tags and 200 lists: the Today, Upcoming and Inbox views, the search with
// and without text, and the load of every live task with tags and steps.
// Aim: each critical view read under 16 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "orvane/db/database.hpp"
#include "schema/migrator.hpp"
#include "store/task_queries.hpp"
#include "store/task_rows.hpp"

namespace {

using namespace orvane::db;

DataKey bench_key() {
    std::array<std::uint8_t, 32> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 31 + 5);
    return DataKey(bytes);
}

// Ids are n in the first and last groups: printf gives valid UUID texts.
constexpr const char* kFill = R"sql(
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200)
INSERT INTO lists (id, name, owner_id, order_key, created_at, updated_at, hlc_timestamp)
SELECT printf('%08x-0000-4000-8000-%012x', i, i), 'List ' || i, 'me', printf('l%05d', i),
       '2024-01-01T00:00:00+00:00', '2024-01-01T00:00:00+00:00', '' FROM n;

WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500)
INSERT INTO tags (id, name, created_at)
SELECT printf('%08x-0000-4000-9000-%012x', i, i), 'tag ' || i, '2024-01-01T00:00:00+00:00' FROM n;

WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50000)
INSERT INTO tasks (id, list_id, title, description, status, horizon, do_date, due_date, order_key, created_at,
                   updated_at, hlc_timestamp, device_id, is_pinned)
SELECT printf('%08x-0000-4000-a000-%012x', i, i),
       CASE WHEN i % 5 = 0 THEN '00000000-0000-4000-8000-000000000001'
            ELSE printf('%08x-0000-4000-8000-%012x', 1 + i % 200, 1 + i % 200) END,
       'Task number ' || i || CASE WHEN i = 31337 THEN ' zanzibar' ELSE '' END,
       CASE WHEN i % 3 = 0 THEN 'Some notes about task ' || i ELSE NULL END,
       CASE WHEN i % 4 = 0 THEN 'completed' WHEN i % 17 = 0 THEN 'let_go' ELSE 'active' END,
       CASE i % 50 WHEN 0 THEN 'today' WHEN 1 THEN 'today' WHEN 2 THEN 'upcoming' WHEN 3 THEN 'upcoming'
                   WHEN 4 THEN 'upcoming' WHEN 5 THEN 'upcoming'
                   ELSE CASE i % 7 WHEN 0 THEN 'inbox' WHEN 1 THEN 'someday' ELSE 'later' END END,
       CASE WHEN i % 50 BETWEEN 2 AND 5 THEN date('2025-03-01', '+' || (i % 40) || ' days') ELSE NULL END,
       CASE WHEN i % 97 = 0 THEN strftime('%Y-%m-%dT%H:%M:%S+00:00', '2025-03-01', '+' || (i % 60) || ' days') END,
       printf('t%06d', i),
       strftime('%Y-%m-%dT%H:%M:%S+00:00', '2023-01-01', '+' || i || ' minutes'),
       strftime('%Y-%m-%dT%H:%M:%S+00:00', '2023-01-01', '+' || i || ' minutes'),
       printf('%013d:0000000000:bench', i), 'bench', CASE WHEN i % 500 = 0 THEN 1 ELSE 0 END
FROM n;

WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000)
INSERT INTO subtasks (id, task_id, title, order_index, created_at, hlc_timestamp)
SELECT printf('%08x-0000-4000-b000-%012x', i, i), printf('%08x-0000-4000-a000-%012x', 1 + i % 50000, 1 + i % 50000),
       'Step ' || i, i / 50000, '2024-01-01T00:00:00+00:00', '' FROM n;

WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 75000)
INSERT OR IGNORE INTO task_tags (task_id, tag_id, assigned_at)
SELECT printf('%08x-0000-4000-a000-%012x', 1 + i % 50000, 1 + i % 50000),
       printf('%08x-0000-4000-9000-%012x', 1 + (i * 7) % 500, 1 + (i * 7) % 500), '2024-01-01T00:00:00+00:00' FROM n;
)sql";

class StoreData {
public:
    static StoreData& get() {
        static StoreData data;
        return data;
    }
    Connection& conn() { return conn_; }

private:
    StoreData() {
        dir_ = std::filesystem::temp_directory_path() / ("orvane-bench-store-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        auto c = Connection::open(dir_ / "store.db");
        if (!c) std::abort();
        conn_ = std::move(*c);
        if (!configure_connection(conn_, bench_key())) std::abort();
        if (!run_migrations(conn_)) std::abort();
        if (!conn_.execute_batch(std::string("BEGIN;") + kFill + "COMMIT; ANALYZE;")) std::abort();
    }
    ~StoreData() {
        conn_.close();
        std::error_code ec;
        if (!std::getenv("ORVANE_BENCH_KEEP")) std::filesystem::remove_all(dir_, ec);
    }
    std::filesystem::path dir_;
    Connection conn_;
};

template <class F>
void run_read(benchmark::State& state, F read) {
    auto& conn = StoreData::get().conn();
    std::size_t n = 0;
    for (auto _ : state) {
        auto r = read(conn);
        if (!r) {
            state.SkipWithError(to_string(r.error()).c_str());
            return;
        }
        n = r->size();
        benchmark::DoNotOptimize(r);
    }
    state.counters["tasks"] = static_cast<double>(n);
}

const orvane::domain::CivilDate kToday = *orvane::domain::new_civil_date(2025, 3, 20);

void BM_TodayView(benchmark::State& state) {
    run_read(state, [](Connection& c) { return list_today_tasks(c, kToday, std::nullopt); });
}
void BM_UpcomingView(benchmark::State& state) {
    run_read(state, [](Connection& c) { return list_upcoming_tasks(c, std::nullopt); });
}
void BM_InboxView(benchmark::State& state) {
    run_read(state, [](Connection& c) { return list_inbox_tasks(c, std::nullopt); });
}

void find(benchmark::State& state, std::optional<std::string> text) {
    run_read(state, [&](Connection& c) -> DbResult<std::vector<orvane::domain::Task>> {
        TaskQuery q;
        q.limit = 50;
        q.text = text;
        auto page = TRY(find_tasks(c, q));
        return page.tasks;
    });
}
void BM_FindTasks(benchmark::State& state) { find(state, std::nullopt); }
void BM_FindTasksRareText(benchmark::State& state) { find(state, std::string("Zanzibar")); }
void BM_FindTasksCommonText(benchmark::State& state) { find(state, std::string("notes")); }

void BM_LoadAllLiveTasks(benchmark::State& state) {
    static const std::string sql =
        "SELECT " + std::string(TASK_COLUMNS) +
        " FROM tasks WHERE is_deleted = 0 ORDER BY CASE status WHEN 'active' THEN 0 WHEN 'completed' THEN 1 "
        "WHEN 'let_go' THEN 2 ELSE 3 END ASC, is_pinned DESC, order_key ASC, created_at ASC";
    run_read(state, [](Connection& c) { return load_tasks(c, sql, {}); });
}

// The Today view's rows alone (no tags or steps), and its SQL stepped with no mapping.
void BM_TodayRowsOnly(benchmark::State& state) {
    static const std::string sql = "SELECT " + std::string(TASK_COLUMNS) +
                                   " FROM tasks WHERE status = 'active' AND is_deleted = 0 AND is_locked = 0 AND "
                                   "(horizon = 'today' OR (horizon = 'upcoming' AND do_date <= '2025-03-20')) "
                                   "ORDER BY is_pinned DESC, order_key ASC, created_at ASC, id ASC";
    run_read(state, [](Connection& c) -> DbResult<std::vector<orvane::domain::Task>> {
        auto st = TRY(c.prepare(sql));
        return read_task_rows(st);
    });
}
void BM_TodaySqlOnly(benchmark::State& state) {
    static const std::string sql = "SELECT " + std::string(TASK_COLUMNS) +
                                   " FROM tasks WHERE status = 'active' AND is_deleted = 0 AND is_locked = 0 AND "
                                   "(horizon = 'today' OR (horizon = 'upcoming' AND do_date <= '2025-03-20')) "
                                   "ORDER BY is_pinned DESC, order_key ASC, created_at ASC, id ASC";
    run_read(state, [](Connection& c) -> DbResult<std::vector<int>> {
        auto st = TRY(c.prepare(sql));
        std::vector<int> rows;
        while (TRY(st.step())) rows.push_back(0);
        return rows;
    });
}

BENCHMARK(BM_TodayView)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TodayRowsOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TodaySqlOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpcomingView)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InboxView)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindTasks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindTasksRareText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindTasksCommonText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAllLiveTasks)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
