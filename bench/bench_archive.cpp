// Reading the largest archive an import takes: 50,000 tasks with a step each
// in under 20 MB (tasks and steps in the positional form, which keeps the
// file that small). Counters: "mb" the text's size, "tasks" the tasks read,
// "peak_x_file" the text and the most memory the reading added, over the
// text's size (target under 4). Target: under 400 ms.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "orvane/archive/lossless_archive.hpp"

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
        out += "[\"" + id + R"(",null,"Task )" + std::to_string(i) +
               R"(",null,"active","today","2026-12-28",null,null,25,0,null,false,false,false,null,false,)"
               R"(null,null,null,null,null,[null,null,0],null,null,[],"a)" +
               std::to_string(i) + R"(",[[")" + hex_id(i, 'b') + R"(",")" + id +
               R"(","Step",false,["manual"],0,"2026-12-28T09:00:00Z"]],null,null,null,)"
               R"("2026-12-28T09:00:00Z","2026-12-28T09:00:00Z",null,null,null,"h1","d",1,false])";
    }
    return out + R"(],"lists":[],"tags":[],"completion_log":[],"members":[],"list_groups":[]})";
}

// Resident and peak resident kilobytes of this process.
std::pair<long, long> resident_kb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    long rss = 0, hwm = 0;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) rss = std::stol(line.substr(6));
        if (line.rfind("VmHWM:", 0) == 0) hwm = std::stol(line.substr(6));
    }
    return {rss, hwm};
}

// The memory one reading adds, measured in a child so that the timed runs
// carry no counting: its peak is reset, the text is already resident.
double added_megabytes(const std::string& text) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        for (volatile char c : text) (void)c;  // the text's pages count as the child's own
        std::ofstream("/proc/self/clear_refs") << "5";
        const long before = resident_kb().first;
        auto archive = orvane::archive::parse_lossless_archive(text);
        const long added = resident_kb().second - before;
        [[maybe_unused]] auto n = write(fds[1], &added, sizeof added);
        _exit(archive ? 0 : 1);
    }
    close(fds[1]);
    long added = -1;
    if (read(fds[0], &added, sizeof added) != sizeof added) added = -1;
    close(fds[0]);
    waitpid(child, nullptr, 0);
    return static_cast<double>(added) * 1024 / 1e6;
}

void BM_ReadLargestArchive(benchmark::State& state) {
    const std::string text = archive_of(50'000);
    std::size_t read = 0;
    for (auto _ : state) {
        auto archive = orvane::archive::parse_lossless_archive(text);
        if (!archive) {
            state.SkipWithError(orvane::archive::fmt_import_error(archive.error()).c_str());
            return;
        }
        read = archive->tasks.size();
        benchmark::DoNotOptimize(archive);
    }
    const double mb = static_cast<double>(text.size()) / 1e6;
    state.counters["mb"] = mb;
    state.counters["tasks"] = static_cast<double>(read);
    state.counters["peak_x_file"] = (mb + added_megabytes(text)) / mb;
}
BENCHMARK(BM_ReadLargestArchive)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
