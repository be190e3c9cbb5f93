// Quick capture through the command layer on an encrypted database holding
// 50,000 capture-signal rows: the page's parse of a 12-word line (aim: p50
// under 1 ms) and the same line made into a task (list, tags, learning).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "core/connection.hpp"
#include "orvane/base/clock.hpp"
#include "orvane/base/clock_zone.hpp"
#include "orvane/commands/tasks.hpp"
#include "orvane/i18n/environment.hpp"

using namespace orvane;
namespace tasks = orvane::commands::tasks;

namespace {

constexpr int kSignals = 50'000;
const std::string kLine =
    R"({"rawText":"call the plumber about the leaking kitchen tap and broken shower door friday at 5pm #home @house"})";

// Words of the line among 5,000 other words, ten rows each.
std::string fill_sql() {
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

class BenchData {
public:
    static BenchData& get() {
        static BenchData data;
        return data;
    }
    tasks::LocalTaskContext& ctx() { return *ctx_; }
    ~BenchData() {
        ctx_.reset();
        db_.reset();
        std::error_code ec;
        if (!std::getenv("ORVANE_BENCH_KEEP")) std::filesystem::remove_all(dir_, ec);
    }

private:
    BenchData() : l10n_(env_, source_) {
        dir_ = std::filesystem::temp_directory_path() / ("orvane-bench-capture-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::array<std::uint8_t, 32> key{};
        for (std::size_t i = 0; i < key.size(); ++i) key[i] = static_cast<std::uint8_t>(i + 13);
        db::NullProgressSink progress;
        {
            auto made = db::Database::open_encrypted(dir_ / "orvane.db", db::DataKey(key), progress);
            if (!made) std::abort();
        }
        auto conn = db::Connection::open(dir_ / "orvane.db");
        if (!conn || !db::configure_connection(*conn, db::DataKey(key))) std::abort();
        if (auto filled = conn->execute_batch(fill_sql()); !filled) {
            std::fprintf(stderr, "seeding failed: %s\n", db::to_string(filled.error()).c_str());
            std::abort();
        }
        conn->close();
        auto opened = db::Database::open_encrypted(dir_ / "orvane.db", db::DataKey(key), progress);
        if (!opened) std::abort();
        db_.emplace(std::move(*opened));
        if (!db_->create_list("House", "#b38865")) std::abort();
        source_.ui_languages = {"en-US"};
        ctx_.emplace(clock_, zones_, l10n_);
        ctx_->install_database(*db_);
    }

    std::filesystem::path dir_;
    base::SystemClock clock_;
    base::FixedTimeZoneProvider zones_{std::string("Europe/Berlin")};
    i18n::FixedEnvironment env_;
    i18n::FixedLocaleSource source_;
    i18n::Localisation l10n_;
    std::optional<db::Database> db_;
    std::optional<tasks::LocalTaskContext> ctx_;
};

void timed(benchmark::State& state, std::string_view command) {
    auto& data = BenchData::get();
    std::vector<double> millis;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        auto reply = tasks::call_task_command(data.ctx(), command, kLine);
        millis.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        if (!reply) {
            state.SkipWithError(reply.error().c_str());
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

void BM_CreateTaskFromCapture(benchmark::State& state) { timed(state, "create_task_from_capture"); }
BENCHMARK(BM_CreateTaskFromCapture)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
