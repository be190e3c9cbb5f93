// Reading other apps' files: a 10,000-row CSV through the generic importer
// (the reading half of the 1.5 s import figure; the batch write is timed
// with the batch store), a 20 MiB CSV through the whole preview (the size
// the agent's import tool accepts; target under 1 s), and decoding a
// windows-1252 file of the same size.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <string>

#include "orvane/archive/import/generic_csv.hpp"
#include "orvane/archive/import/import_preview.hpp"
#include "orvane/archive/import/text_decoding.hpp"
#include "orvane/base/clock_zone.hpp"

using namespace orvane;

namespace {

// Built once and shared, so later calls cost only a reference. The note in each row contains a
// line break, so 10,000 records take 20,000 lines after the header, and a reader that split at
// line ends would miscount them.
const std::string& csv_10k() {
    static const std::string text = [] {
        std::string s = "Title,List,Status,DoDate,DueDate,Priority,Estimate,Tags,Subtasks,Notes\n";
        for (int i = 0; i < 10'000; ++i) {
            s += "Task " + std::to_string(i) + (i % 7 == 0 ? " \"quoted, with comma\"" : "");
            s += ",List " + std::to_string(i % 20);
            s += i % 4 == 0 ? ",done" : ",todo";
            // The fixed zero and one are part of the numbers: months run from 01 to 09 and days
            // from 10 to 19, so every date is real. Row 9 gives 2024-01-19.
            s += ",2024-0" + std::to_string(1 + i % 9) + "-1" + std::to_string(i % 10);
            // Both leading parts stay below 13, as in 05/04/2024, so no row shows by itself
            // whether the day or the month comes first. Rows without a due date still write the
            // comma, which keeps later columns in place.
            s += i % 3 == 0 ? ",05/0" + std::to_string(1 + i % 9) + "/2024 16:00" : ",";
            s += i % 2 ? ",High" : ",P1";
            s += ",1h30";
            s += ",\"home, errands\"";
            s += ",[x] one | [ ] two";
            s += ",\"a note\nacross lines\"\n";
        }
        return s;
    }();
    return text;
}

void BM_ReadGenericCsv10k(benchmark::State& state) {
    i18n::FixedEnvironment env;
    i18n::FixedLocaleSource source;
    i18n::Localisation texts{env, source};
    // The zone, day and moment are fixed, so the result does not depend on when or where the
    // benchmark runs.
    archive::ImportOptions options{base::find_time_zone("Europe/Berlin"), *domain::new_civil_date(2024, 6, 1),
                                   *domain::Timestamp::from_unix(1'717'200'000)};
    for (auto _ : state) {
        auto out = archive::read_generic_csv(texts, csv_10k(), options);
        // The count is checked as well as the result, so a reader that dropped or split records
        // could not pass as a fast one.
        if (!out || out->tasks.size() != 10'000) state.SkipWithError("the CSV did not read");
        benchmark::DoNotOptimize(out);
    }
    state.counters["rows"] = 10'000;
    // Printed beside the measured time for comparison; nothing here enforces it.
    state.counters["target_ms"] = 1500;
}
BENCHMARK(BM_ReadGenericCsv10k)->Unit(benchmark::kMillisecond);

// The 10,000-row shape repeated up to the agent's 20,971,520-byte bound.
const std::string& csv_20mib() {
    static const std::string text = [] {
        const std::string& ten = csv_10k();
        // Drops the header line, which would otherwise return as a data row in each repeated
        // block.
        const std::string rows = ten.substr(ten.find('\n') + 1);
        // Starts with the one header and adds whole blocks while the total stays within the bound,
        // so no row is cut and the text ends less than one block below 20 MiB.
        std::string s = ten;
        while (s.size() + rows.size() <= 20'971'520) s += rows;
        return s;
    }();
    return text;
}

void BM_PreviewCsv20MiB(benchmark::State& state) {
    i18n::FixedEnvironment env;
    i18n::FixedLocaleSource source;
    i18n::Localisation texts{env, source};
    const auto* zone = base::find_time_zone("Europe/Berlin");
    const auto today = *domain::new_civil_date(2024, 6, 1);
    const auto now = *domain::Timestamp::from_unix(1'717'200'000);
    const std::string& text = csv_20mib();
    for (auto _ : state) {
        auto preview = archive::build_import_preview(texts, "tasks.csv", text, today, now, zone);
        if (!preview || preview->total_tasks == 0) state.SkipWithError("the CSV did not preview");
        benchmark::DoNotOptimize(preview);
    }
    // Read after the loop, so the mark includes the input text as well as the previews.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["MiB"] = static_cast<double>(text.size()) / (1 << 20);
    state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024;
    state.counters["target_ms"] = 1000;
}
BENCHMARK(BM_PreviewCsv20MiB)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DecodeWindows1252(benchmark::State& state) {
    std::string bytes = csv_10k();
    // In windows-1252 this byte is a left curly quote. In UTF-8 it cannot start a character, so
    // among ASCII text it makes the input invalid UTF-8. It may overwrite commas or line ends,
    // which does no harm since the text is only decoded and the shared original was copied.
    for (std::size_t i = 0; i < bytes.size(); i += 37) bytes[i] = '\x93';
    for (auto _ : state) benchmark::DoNotOptimize(archive::decode_import_bytes(bytes));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DecodeWindows1252)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
