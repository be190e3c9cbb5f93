// Reading the largest archive an import takes: 50,000 tasks with their steps
// in about 20 MB (tasks and steps in the positional form, which keeps the
// file that small). Counters: "mb" the text's size, "tasks" the tasks read,
// "peak_x_file" the text and the most heap the reading held at once, over
// the text's size (target under 4). Target: under 400 ms.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "orvane/archive/lossless_archive.hpp"

namespace {

std::atomic<std::size_t> live_bytes{0};
std::atomic<std::size_t> peak_bytes{0};

void note_alloc(std::size_t n) {
    const std::size_t now = live_bytes.fetch_add(n) + n;
    std::size_t peak = peak_bytes.load();
    while (now > peak && !peak_bytes.compare_exchange_weak(peak, now)) {
    }
}

}  // namespace

// Every allocation carries its size in front, so that the count stays exact.
void* operator new(std::size_t n) {
    auto* p = static_cast<std::size_t*>(std::malloc(n + sizeof(std::max_align_t)));
    if (!p) throw std::bad_alloc();
    *p = n;
    note_alloc(n);
    return reinterpret_cast<char*>(p) + sizeof(std::max_align_t);
}
void operator delete(void* p) noexcept {
    if (!p) return;
    auto* base = reinterpret_cast<std::size_t*>(static_cast<char*>(p) - sizeof(std::max_align_t));
    live_bytes.fetch_sub(*base);
    std::free(base);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace {

std::string hex_id(std::size_t n, char kind) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%08zx%c%023zx", n, kind, n);
    return buf;
}

std::string archive_of(std::size_t tasks) {
    std::string out =
        R"({"schema_version":"1.0","exported_at":"2026-12-28T10:00:00Z","app_version":"0.9.0","tasks":[)";
    for (std::size_t i = 0; i < tasks; ++i) {
        const std::string id = hex_id(i, 'a');
        if (i) out += ',';
        out += "[\"" + id + R"(",null,"Task number )" + std::to_string(i) +
               R"(",null,"active","today","2026-12-28",null,null,25,0,"quick_win",false,false,false,null,false,)"
               R"(null,null,null,null,null,[null,null,0],null,null,[],"a)" +
               std::to_string(i) + R"(",[[")" + hex_id(i, 'b') + R"(",")" + id +
               R"(","First step",false,["manual"],0,"2026-12-28T09:00:00Z"]],null,null,null,)"
               R"("2026-12-28T09:00:00Z","2026-12-28T09:00:00Z",null,null,null,"1735376400000-0000-d","d",1,false])";
    }
    return out + R"(],"lists":[],"tags":[],"completion_log":[],"members":[],"list_groups":[]})";
}

void BM_ReadLargestArchive(benchmark::State& state) {
    const std::string text = archive_of(50'000);
    std::size_t read = 0;
    std::size_t peak_over_start = 0;
    for (auto _ : state) {
        const std::size_t start = live_bytes.load();
        peak_bytes.store(start);
        auto archive = orvane::archive::parse_lossless_archive(text);
        if (!archive) {
            state.SkipWithError(orvane::archive::fmt_import_error(archive.error()).c_str());
            return;
        }
        read = archive->tasks.size();
        peak_over_start = std::max(peak_over_start, peak_bytes.load() - start);
        benchmark::DoNotOptimize(archive);
    }
    state.counters["mb"] = static_cast<double>(text.size()) / 1e6;
    state.counters["tasks"] = static_cast<double>(read);
    // The text counts once, with all the reader holds beside it.
    state.counters["peak_x_file"] =
        static_cast<double>(peak_over_start + text.size()) / static_cast<double>(text.size());
}
BENCHMARK(BM_ReadLargestArchive)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
