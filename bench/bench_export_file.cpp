// An export of 50,000 tasks end to end as the export command makes it:
// gathering the archive from the store, writing the document, sealing it at
// a fixed work factor (2^14, so the figure is the program's and not the
// passphrase's one second) and writing the file; then opening it again and
// building the page's preview. Peak memory is the process's high-water mark.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>

#include "export/export_gather.hpp"
#include "export/plain_export.hpp"
#include "orvane/archive/export_file.hpp"
#include "orvane/archive/export_io.hpp"
#include "orvane/archive/import/import_preview.hpp"
#include "orvane/base/clock_zone.hpp"
#include "support/task_bench_database.hpp"

using namespace orvane;

namespace {

constexpr int kWorkFactor = 14;
constexpr const char* kPhrase = "correct horse battery staple";

// The recursive query stops at i = 50000 and fills the table in one transaction. Every third task
// has notes (16,666) and every fourth is completed (12,500). Order keys are padded to six digits
// so that they sort as text in number order, from t000001 to t050000. Creation times are a minute
// apart, the last being 2023-02-04T17:20:00.
constexpr const char* kFill = R"sql(
BEGIN;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50000)
INSERT INTO tasks (id, list_id, title, description, status, horizon, order_key, created_at, updated_at,
                   hlc_timestamp, device_id)
SELECT printf('%08x-0000-4000-a000-%012x', i, i), '00000000-0000-4000-8000-000000000001',
       'Task number ' || i, CASE WHEN i % 3 = 0 THEN 'Some notes about task ' || i ELSE NULL END,
       CASE WHEN i % 4 = 0 THEN 'completed' ELSE 'active' END, 'later', printf('t%06d', i),
       strftime('%Y-%m-%dT%H:%M:%S+00:00', '2023-01-01', '+' || i || ' minutes'),
       strftime('%Y-%m-%dT%H:%M:%S+00:00', '2023-01-01', '+' || i || ' minutes'),
       printf('%013d:0000000000:bench', i), 'bench'
FROM n;
COMMIT;
)sql";

// Created and filled on the first call, then shared by both benchmarks. Each calls it before its
// loop, so the fill is never timed.
bench::TaskBenchDatabase& data() {
    static bench::TaskBenchDatabase d("export-file", kFill);
    return d;
}

// The process id keeps two runs at the same time apart, while each call within one process names
// the same file, so the write, the reads and the final removal agree.
std::filesystem::path target() {
    return std::filesystem::temp_directory_path() / ("orvane-bench-export-" + std::to_string(::getpid()) + ".orvane");
}

archive::ExportRecipient phrase() { return archive::PassphraseProtection{base::SecretString::copy_of(kPhrase)}; }

// Linux gives ru_maxrss in KiB, so dividing by 1024 yields MiB. The mark never falls during the
// life of the process, so a benchmark that runs second also reports the peak of the one before it.
void peak_memory(benchmark::State& state) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_Export50kTasks(benchmark::State& state) {
    auto& d = data();
    base::SystemClock clock;
    const auto path = target();
    std::size_t bytes = 0;
    double gather_ms = 0, seal_ms = 0, write_ms = 0;
    for (auto _ : state) {
        // The four time points share their boundaries: t1 ends gathering and starts sealing, t2
        // ends sealing and starts writing. Adding up the sums happens after t3 and is in none of
        // the three figures, though it is within the benchmark's own time.
        const auto t0 = std::chrono::steady_clock::now();
        auto gathered = commands::exports::gather_export_archive(d.db(), "bench", clock);
        const auto t1 = std::chrono::steady_clock::now();
        if (!gathered) {
            state.SkipWithError("gathering failed");
            // Returning here leaves before the counters are set, so a failed run reports an error
            // and no averages.
            return;
        }
        auto sealed = archive::seal_export(*gathered, gathered->exported_at, phrase(), base::Logger::null(), kWorkFactor);
        const auto t2 = std::chrono::steady_clock::now();
        if (!sealed) {
            state.SkipWithError("sealing failed");
            return;
        }
        if (!archive::write_export_file(base::Logger::null(), path, *sealed, "the file")) {
            state.SkipWithError("writing failed");
            return;
        }
        const auto t3 = std::chrono::steady_clock::now();
        bytes = sealed->size();
        gather_ms += std::chrono::duration<double, std::milli>(t1 - t0).count();
        seal_ms += std::chrono::duration<double, std::milli>(t2 - t1).count();
        write_ms += std::chrono::duration<double, std::milli>(t3 - t2).count();
    }
    // The sums cover all iterations, so dividing gives the mean per export: three exports that
    // gather in 90 ms altogether are reported as 30 ms.
    const auto n = static_cast<double>(state.iterations());
    state.counters["gather_ms"] = gather_ms / n;
    state.counters["serialise_seal_ms"] = seal_ms / n;
    state.counters["write_ms"] = write_ms / n;
    state.counters["file_MiB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
    peak_memory(state);
}
BENCHMARK(BM_Export50kTasks)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_OpenAndPreview50kTasks(benchmark::State& state) {
    auto& d = data();
    base::SystemClock clock;
    // Gathering, sealing and the first write happen once before the loop, so only reading, opening
    // and previewing are timed.
    auto gathered = commands::exports::gather_export_archive(d.db(), "bench", clock);
    if (!gathered) {
        state.SkipWithError("gathering failed");
        return;
    }
    auto sealed = archive::seal_export(*gathered, gathered->exported_at, phrase(), base::Logger::null(), kWorkFactor);
    // The order of the test matters: the file is written only when sealing gave a result, since
    // the write dereferences it.
    if (!sealed || !archive::write_export_file(base::Logger::null(), target(), *sealed, "the file")) {
        state.SkipWithError("sealing failed");
        return;
    }
    // Must hold the same words the file was sealed with, so both copy kPhrase. It is passed by
    // pointer and so has to outlive the loop.
    const auto passphrase = base::SecretString::copy_of(kPhrase);
    // The preview the page is shown, with the texts and day an import reads.
    i18n::FixedEnvironment env;
    i18n::FixedLocaleSource source;
    i18n::Localisation texts{env, source};
    const auto* zone = base::find_time_zone("Europe/Berlin");
    const auto today = *domain::new_civil_date(2024, 6, 1);
    // 1,717,200,000 is midnight UTC on 1 June 2024, which is 02:00 in Berlin, so the moment and
    // the day above agree in the chosen zone. Fixed values keep the preview the same on any date.
    const auto now = *domain::Timestamp::from_unix(1'717'200'000);
    for (auto _ : state) {
        auto bytes = archive::read_export_file(base::Logger::null(), target(), "the file");
        if (!bytes) {
            state.SkipWithError("reading failed");
            return;
        }
        auto opened = archive::decrypt_export_file(*bytes, {}, &passphrase);
        if (!opened) {
            state.SkipWithError("opening failed");
            return;
        }
        // The preview is built from a view of the opened archive, so opened stays in scope until
        // the preview has been written out.
        auto preview = archive::build_import_preview(texts, "orvane", opened->archive.view(), today, now, zone);
        if (!preview) {
            state.SkipWithError("previewing failed");
            return;
        }
        auto shown = archive::write_import_preview(*preview);
        benchmark::DoNotOptimize(shown);
    }
    // Removed only after the loop, because every pass reads the file again.
    std::filesystem::remove(target());
    peak_memory(state);
}
BENCHMARK(BM_OpenAndPreview50kTasks)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
