// Quick capture through the command layer on an encrypted database holding
// 50,000 capture-signal rows: the page's parse of a 12-word line (aim: p50
// under 1 ms) and the same line made into a task (list, tags, learning).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "orvane/testing/task_command_call.hpp"
#include "support/task_bench_database.hpp"
#include "orvane/testing/make_list.hpp"

using namespace orvane;
namespace tasks = orvane::commands::tasks;

namespace {

constexpr int kSignals = 50'000;
// The argument object for both commands, so their figures compare the same input. Its `@house` has
// a matching list, made in `bench_data`.
const std::string kLine =
    R"({"rawText":"call the plumber about the leaking kitchen tap and broken shower door friday at 5pm #home @house"})";

// Words of the line among 5,000 other words, ten rows each.
std::string fill_sql() {
    // The first 100 rows go to the five words, 20 each, and the numbers 3 and 5 share no factor,
    // so every word meets all three fields. From row 100 on, ten rows in a sequence share a word:
    // rows 100 to 109 are `word10`.
    return R"sql(
BEGIN;
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < )sql" +
           std::to_string(kSignals - 1) + R"sql(),
words(k, w) AS (VALUES (0, 'plumber'), (1, 'leaking'), (2, 'kitchen'), (3, 'shower'), (4, 'door'))
INSERT INTO capture_signals (feature, field, value, accepted, rejected, updated_at)
SELECT CASE WHEN i < 100 THEN (SELECT w FROM words WHERE k = i % 5) ELSE 'word' || (i / 10) END,
       CASE i % 3 WHEN 0 THEN 'list' WHEN 1 THEN 'estimate_minutes' ELSE 'emotional_weight' END,
       'value ' || i, 1 + i % 4, i % 2, '2026-01-01T00:00:00+00:00'
FROM n;
COMMIT;
)sql";
}

// Both benchmarks share this database. The two statics are initialised in order, so the list is
// added once and only after the fill.
orvane::bench::TaskBenchDatabase& bench_data() {
    static orvane::bench::TaskBenchDatabase data("capture", fill_sql());
    static const bool listed = orvane::testing::make_list(data.db(), "House", "#b38865").has_value();
    if (!listed) std::abort();
    return data;
}

// Fetches the database before the loop, so the fill is never timed. Each call's own time is kept
// as well, because the library reports only a mean.
void timed(benchmark::State& state, std::string_view command) {
    auto& data = bench_data();
    std::vector<double> millis;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        auto reply = ::orvane::testing::call_task_command(data.ctx(), command, kLine);
        millis.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        if (!reply) {
            state.SkipWithError(orvane::ipc::failure_text(reply.error()).c_str());
            // Leaves before the percentiles, which would otherwise be read from an incomplete set
            // of times.
            return;
        }
        benchmark::DoNotOptimize(reply);
    }
    std::sort(millis.begin(), millis.end());
    state.counters["p50_ms"] = millis[millis.size() / 2];
    state.counters["p99_ms"] = millis[millis.size() * 99 / 100];
}

void BM_ParseCapture(benchmark::State& state) { timed(state, "parse_capture"); }
BENCHMARK(BM_ParseCapture)->Unit(benchmark::kMicrosecond);

// Every iteration writes to the shared database, so it grows as this runs. It is registered after
// the parse benchmark, which therefore runs first, before these tasks exist.
void BM_CreateTaskFromCapture(benchmark::State& state) { timed(state, "create_task_from_capture"); }
BENCHMARK(BM_CreateTaskFromCapture)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
