// The task commands on an encrypted database of 10,000 and 50,000 tasks with
// three tags each: the start-up snapshot end to end (with its reply size;
// aim under 300 ms at 10,000), the change feed after ten changed tasks, whose
// reply lists every live id (aim under 3 ms at 10,000 and 15 ms at 50,000),
// and the save of an edit (aim: p50 under 2 ms). The start-up snapshot and
// the feed are timed again on the same tasks written as the program writes
// them (one unit of work per task, in random order, no ANALYZE): the second
// argument is 1. The snapshot in two parts is timed to its first part.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "orvane/testing/task_command_call.hpp"
#include "support/task_bench_database.hpp"

using namespace orvane;
namespace tasks = orvane::commands::tasks;

namespace {

// Tasks, 30 tags, and three tag links per task; a quarter of the tasks
// completed, or nine in ten as in a file of years of use.
std::string fill_sql(int count, bool mostly_completed = false) {
    const std::string n = std::to_string(count);
    return R"sql(
BEGIN;
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 29)
INSERT INTO tags (id, name, color_hex, created_at, hlc_timestamp)
SELECT printf('%08x-0000-4000-b000-000000000000', i), 'tag ' || i, '#7c8c74', '2023-01-01T00:00:00+00:00',
       printf('%013d:0000000000:bench', i) FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < )sql" +
           n + R"sql()
INSERT INTO tasks (id, list_id, title, description, status, horizon, order_key, created_at, updated_at,
                   hlc_timestamp, device_id)
SELECT printf('%08x-0000-4000-a000-%012x', i, i), '00000000-0000-4000-8000-000000000001',
       'Task number ' || i, CASE WHEN i % 3 = 0 THEN 'Some notes about task ' || i ELSE NULL END,
       CASE WHEN )sql" + std::string(mostly_completed ? "i % 10 <> 0" : "i % 4 = 0") +
           R"sql( THEN 'completed' ELSE 'active' END, 'later', printf('t%06d', i),
       strftime('%Y-%m-%dT%H:%M:%S+00:00', '2023-01-01', '+' || i || ' minutes'),
       strftime('%Y-%m-%dT%H:%M:%S+00:00', '2023-01-01', '+' || i || ' minutes'),
       printf('%013d:0000000000:bench', i), 'bench'
FROM n;
INSERT INTO task_tags (task_id, tag_id, assigned_at, hlc_timestamp)
SELECT t.id, printf('%08x-0000-4000-b000-000000000000', (t.rowid + k.k) % 30), t.created_at, t.hlc_timestamp
FROM tasks t, (SELECT 0 AS k UNION ALL SELECT 1 UNION ALL SELECT 2) k;
COMMIT;
)sql";
}

std::string task_id(int i) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%08x-0000-4000-a000-%012x", i, i);
    return buf;
}

// One database for each size and way of writing, made when a benchmark first asks for it.
orvane::bench::TaskBenchDatabase& bench_data(int count, bool task_by_task = false, bool mostly_completed = false) {
    static std::map<std::tuple<int, bool, bool>, std::unique_ptr<orvane::bench::TaskBenchDatabase>> all;
    auto& slot = all[{count, task_by_task, mostly_completed}];
    if (!slot)
        slot = std::make_unique<orvane::bench::TaskBenchDatabase>(
            "tasks-" + std::to_string(count) + (task_by_task ? "-written" : "") + (mostly_completed ? "-done" : ""),
            fill_sql(count, mostly_completed), task_by_task);
    return *slot;
}

// The third argument, when 1: nine tasks in ten completed.
void BM_GetBootstrapState(benchmark::State& state) {
    auto& data = bench_data(static_cast<int>(state.range(0)), state.range(1) != 0, state.range(2) != 0);
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto reply = ::orvane::testing::call_task_command(data.ctx(), "get_bootstrap_state", "{}");
        if (!reply) {
            state.SkipWithError(orvane::ipc::failure_text(reply.error()).c_str());
            return;
        }
        bytes = reply->size();
        benchmark::DoNotOptimize(reply);
    }
    state.counters["reply_bytes"] = static_cast<double>(bytes);
}

// The reply in two parts as the page takes it, in the program's pieces:
// the time is the first part's, to the piece that ends it (the open tasks
// alone read); whole_ms is the whole reply's.
void BM_BootstrapOpenFirst(benchmark::State& state) {
    auto& data = bench_data(static_cast<int>(state.range(0)), state.range(1) != 0, state.range(2) != 0);
    double whole_ms = 0;
    std::size_t first_bytes = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::optional<std::chrono::steady_clock::time_point> first;
        std::size_t bytes = 0;
        auto written = tasks::write_bootstrap_state(data.ctx(), [&](std::string_view piece) {
            const auto newline = piece.find('\n');
            if (!first && newline != std::string_view::npos) {
                first = std::chrono::steady_clock::now();
                first_bytes = bytes + newline;
            }
            bytes += piece.size();
            benchmark::DoNotOptimize(bytes);
            return true;
        }, 64 * 1024, tasks::BootstrapParts::open_first);
        const auto end = std::chrono::steady_clock::now();
        if (!written || !first) {
            state.SkipWithError(written ? "no first part" : orvane::ipc::failure_text(written.error()).c_str());
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(*first - start).count());
        whole_ms = std::chrono::duration<double, std::milli>(end - start).count();
    }
    state.counters["whole_ms"] = whole_ms;
    state.counters["first_bytes"] = static_cast<double>(first_bytes);
}

void BM_GetTasksSinceTenChanged(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    auto& data = bench_data(count, state.range(1) != 0);
    auto seq = data.db().latest_task_change_seq();
    if (!seq) {
        state.SkipWithError("no sequence number");
        return;
    }
    for (int i = 1; i <= 10; ++i) {
        const auto r = ::orvane::testing::call_task_command(
            data.ctx(), "save_task",
            R"({"payload":{"id":")" + task_id(i * 97) + R"(","horizon":"today"}})");
        if (!r) {
            state.SkipWithError(orvane::ipc::failure_text(r.error()).c_str());
            return;
        }
    }
    const std::string message = R"({"since":)" + std::to_string(*seq) + "}";
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto reply = ::orvane::testing::call_task_command(data.ctx(), "get_tasks_since", message);
        if (!reply) {
            state.SkipWithError(orvane::ipc::failure_text(reply.error()).c_str());
            return;
        }
        bytes = reply->size();
        benchmark::DoNotOptimize(reply);
    }
    state.counters["reply_bytes"] = static_cast<double>(bytes);
}

void BM_SaveTaskEdit(benchmark::State& state) {
    auto& data = bench_data(static_cast<int>(state.range(0)));
    std::vector<double> millis;
    int n = 0;
    for (auto _ : state) {
        const std::string message = R"({"payload":{"id":")" + task_id(5 + (n % 50) * 13) +
                                    R"(","title":"Edited )" + std::to_string(n) + R"(","tag_names":["tag 1","tag 2","tag 3"]}})";
        ++n;
        const auto start = std::chrono::steady_clock::now();
        auto reply = ::orvane::testing::call_task_command(data.ctx(), "save_task", message);
        millis.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        if (!reply) {
            state.SkipWithError(orvane::ipc::failure_text(reply.error()).c_str());
            return;
        }
    }
    std::sort(millis.begin(), millis.end());
    if (!millis.empty()) {
        state.counters["p50_ms"] = millis[millis.size() / 2];
        state.counters["p99_ms"] = millis[std::min(millis.size() - 1, millis.size() * 99 / 100)];
    }
}


}  // namespace

BENCHMARK(BM_GetBootstrapState)
    ->Args({10000, 0, 0})
    ->Args({50000, 0, 0})
    ->Args({50000, 1, 0})
    ->Args({50000, 1, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BootstrapOpenFirst)
    ->Args({50000, 0, 0})
    ->Args({50000, 1, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetTasksSinceTenChanged)->Args({10000, 0})->Args({50000, 0})->Args({50000, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveTaskEdit)->Arg(10000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
