// Figures for the base services on hot paths: name comparison keys, UUID
// reading and writing, log filtering and line formatting, atomic writes.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "orvane/base/files.hpp"
#include "orvane/base/log.hpp"
#include "orvane/base/log_sinks.hpp"
#include "orvane/base/unicode.hpp"
#include "orvane/base/uuid.hpp"

namespace {

using namespace orvane::base;

// The name has outer and repeated spaces, an umlaut, capitals and a no-break space, to give the
// steps something to do. They run from the inside out: white space, composition, case folding,
// then composition again, because folding can leave text that is no longer composed.
void BM_NameKey(benchmark::State& state) {
    const std::string name = "  Einkäufe   für die STRASSENBAHN \u00a0Woche ";
    for (auto _ : state)
        benchmark::DoNotOptimize(to_nfc(fold_case(to_nfc(collapse_white_space(name)))));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NameKey);

void BM_UuidParse(benchmark::State& state) {
    const std::string text = "2ed6657d-e927-568b-95e1-2665a8aea6a2";
    for (auto _ : state) benchmark::DoNotOptimize(Uuid::parse(text));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UuidParse);

// Times the making of a random id and its writing as text together.
void BM_UuidNewV4ToString(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Uuid::new_v4().value().to_string());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UuidNewV4ToString);

// The names are prefixes of logger targets: the loggers below sit under orvane_db, which is set to
// info, so their debug lines are dropped and their info lines pass.
const char* const default_filter =
    "warn,orvane_app_lib=info,orvane_db=info,orvane_ai=info,orvane_import=info,orvane_nlp=info,orvane_domain=info";

// A debug line that the default filter drops: the cost every disabled call pays.
void BM_LogFilteredOut(benchmark::State& state) {
    auto router = std::make_shared<LogRouter>(LogFilter::parse(default_filter).value());
    router->add_sink(std::make_shared<LogLineSink>([](std::string_view) {}));
    const Logger log(router, "orvane_db::repositories::task_repo");
    // The field list is an argument, so it is built before the level is looked at, and its cost is
    // part of this figure.
    for (auto _ : state) log.debug("row read", {{"id", 42}});
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LogFilteredOut);

// A line that passes and is formatted into memory.
void BM_LogFormatted(benchmark::State& state) {
    auto router = std::make_shared<LogRouter>(LogFilter::parse(default_filter).value());
    std::size_t bytes = 0;
    // Adding up the lengths takes the place of real output and gives the byte rate reported below.
    router->add_sink(std::make_shared<LogLineSink>([&](std::string_view line) { bytes += line.size(); }));
    const Logger log(router, "orvane_db::repositories::task_repo");
    for (auto _ : state)
        log.info("skipping unreadable row", {{"entity", "task"}, {"error", "invalid UTF-8 in title"}});
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_LogFormatted);

void BM_AtomicWrite(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "orvane_bench_atomic";
    std::filesystem::create_directories(dir);
    const std::string data(static_cast<std::size_t>(state.range(0)), 'x');
    // The first round creates the file and the later ones replace it, so the figure is mostly that
    // of a replacement.
    for (auto _ : state) benchmark::DoNotOptimize(write_file_atomically(dir / "vault.json", data));
    std::filesystem::remove_all(dir);
    state.SetItemsProcessed(state.iterations());
}
// Runs with 4 KiB and with 1 MiB. Real time is used because waiting for the disk is not CPU time.
BENCHMARK(BM_AtomicWrite)->Arg(4096)->Arg(1 << 20)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
