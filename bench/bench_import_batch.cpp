// An import of another app's file end to end, through the entry point the
// import command calls: a 10,000-row CSV read, built into a batch and
// written with a savepoint per row (sync capture off and on), then undone.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "database_access.hpp"
#include "orvane/base/clock.hpp"
#include "orvane/commands/import_run.hpp"
#include "orvane/db/database_files.hpp"
#include "settings/meta_store.hpp"

using namespace orvane;

namespace {

using Clock = std::chrono::steady_clock;

// The text is a function static, built once on the first call and shared by both sync settings and
// all their rounds.
const std::string& csv_10k() {
    static const std::string text = [] {
        std::string s = "Title,List,Status,DoDate,Tags,Notes\n";
        for (int i = 0; i < 10'000; ++i) {
            s += "Task " + std::to_string(i);
            s += ",List " + std::to_string(i % 20);
            s += i % 4 == 0 ? ",done" : ",todo";
            // Month runs 1 to 9 and day 10 to 19, so the fixed "0" and "1" give a valid two-digit
            // date for every row: row 13 gets 2030-05-13.
            s += ",2030-0" + std::to_string(1 + i % 9) + "-1" + std::to_string(i % 10);
            // The quotes keep the comma inside one Tags cell; without them the row would have a
            // column more than the header.
            s += ",\"home, errands\"";
            s += ",a note\n";
        }
        return s;
    }();
    return text;
}

void BM_ImportCsv10kAndUndo(benchmark::State& state) {
    const bool sync_on = state.range(0) != 0;
    // The process id keeps runs at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("orvane-bench-import-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::array<std::uint8_t, 32> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + 1);
    db::NullProgressSink progress;
    auto database = db::open_database(dir / "orvane.db", db::DataKey(bytes), progress);
    if (!database) return state.SkipWithError("database not opened");
    {
        auto conn = db::DatabaseAccess::handle(*database).connection();
        // The setting is stored before the loop, so every round of this run imports under it.
        if (!conn || !db::set_meta(conn->get(), "sync_enabled", sync_on ? "1" : "0")) return state.SkipWithError("meta");
    }
    i18n::FixedEnvironment env;
    i18n::FixedLocaleSource source;
    i18n::Localisation texts{env, source};
    base::SystemClock clock;
    double import_ms = 0, undo_ms = 0;
    std::int64_t rounds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        auto reply = commands::run_import_batch(texts, *database, "csv", csv_10k(), false,
                                                commands::import_now(clock), "en");
        const auto t1 = Clock::now();
        // A short import would look fast, so any count but 10,000 ends the run instead of giving a
        // figure.
        if (!reply || reply->imported_count != 10'000) return state.SkipWithError("the import did not write");
        // Taking the batch out again lets the next round import without the last round's 10,000
        // tasks in the way.
        auto undone = database->undo_import_batch(reply->batch_id);
        const auto t2 = Clock::now();
        if (!undone || *undone != 10'000) return state.SkipWithError("the undo did not remove");
        import_ms += std::chrono::duration<double, std::milli>(t1 - t0).count();
        undo_ms += std::chrono::duration<double, std::milli>(t2 - t1).count();
        // Only the import counts as the benchmark's own time; the undo shows up in its counter
        // alone.
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        ++rounds;
    }
    state.counters["import_ms"] = import_ms / static_cast<double>(rounds);
    state.counters["undo_ms"] = undo_ms / static_cast<double>(rounds);
    // The targets are printed beside the results for comparison; nothing here fails when a time
    // goes over them.
    state.counters["import_target_ms"] = sync_on ? 3000 : 1500;
    state.counters["undo_target_ms"] = 1500;
    std::filesystem::remove_all(dir);
}
// Manual time makes the library use the value given to SetIterationTime, and the fixed three
// iterations keep rounds above zero for the divisions.
BENCHMARK(BM_ImportCsv10kAndUndo)
    ->ArgName("sync_on")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
