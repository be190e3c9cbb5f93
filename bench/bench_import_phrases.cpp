// A Todoist CSV whose 5,000 date cells are written phrases in several
// languages (repeats, dated days, and phrases no language reads, which cost
// every language's parse), through the import dispatch. Target: under 2 s.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "orvane/archive/import/parse_import.hpp"
#include "orvane/base/clock_zone.hpp"

using namespace orvane;

namespace {

// Eight cells are dealt out in turn over 5,000 rows, so each one appears 625 times. The text is
// built once and kept for later calls.
const std::string& todoist_phrases_5k() {
    static const std::string text = [] {
        static constexpr std::array<std::pair<const char*, const char*>, 8> kCells{{
            {"every monday at 9am", "en"},
            {"jeden Montag", "de"},
            {"5 März", "de"},
            {"todos los días a las 9", "es"},
            {"chaque lundi", "fr"},
            {"toda segunda-feira", "pt"},
            {"tomorrow at five", "en"},
            {"when the snow melts", ""},
        }};
        std::string s = "TYPE,CONTENT,PRIORITY,INDENT,DATE,DATE_LANG\n";
        for (int i = 0; i < 5'000; ++i) {
            const auto& [cell, lang] = kCells[static_cast<std::size_t>(i) % kCells.size()];
            // Row 9 takes cell 1 and priority 1 + 9 % 4 = 2, which gives: task,Task 9,2,1,"jeden
            // Montag",de.
            s += "task,Task " + std::to_string(i) + "," + std::to_string(1 + i % 4) + ",1,\"" + cell + "\"," + lang +
                 "\n";
        }
        return s;
    }();
    return text;
}

void BM_TodoistCsvPhraseDates5k(benchmark::State& state) {
    i18n::FixedEnvironment env;
    i18n::FixedLocaleSource source;
    i18n::Localisation texts{env, source};
    // The reference day and instant are constants that agree (1741176000 is noon UTC on 5 March
    // 2025), so a phrase such as "tomorrow at five" is not tied to the day the benchmark runs.
    // Change both together.
    archive::ImportOptions options{base::find_time_zone("Europe/Berlin"), *domain::new_civil_date(2025, 3, 5),
                                   *domain::Timestamp::from_unix(1'741'176'000)};
    for (auto _ : state) {
        auto parsed = archive::parse_import(texts, "todoist", todoist_phrases_5k(), options);
        // All 5,000 tasks must come back, so a row whose phrase no language reads still has to
        // yield its task.
        if (!parsed || parsed->tasks.size() != 5'000) state.SkipWithError("the Todoist CSV did not read");
        benchmark::DoNotOptimize(parsed);
    }
    state.counters["rows"] = 5'000;
    state.counters["target_ms"] = 2000;
}
BENCHMARK(BM_TodoistCsvPhraseDates5k)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
