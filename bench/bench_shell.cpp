// The desktop host's background work: a reminder pass over 5,000 future
// reminders whose schedule is already in place (target under 20 ms, and no
// write to the schedule), and the log sink under 10,000 lines a second from
// several threads, rotating, with every line whole.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "orvane/base/clock_zone.hpp"
#include "orvane/i18n/environment.hpp"
#include "orvane/shell/log/program_log.hpp"
#include "orvane/shell/reminders/reminder_schedule.hpp"
#include "orvane/testing/test_toast_schedule.hpp"

namespace {

using namespace orvane;

// Noon UTC on 2024-01-10. A fixed instant keeps every pass looking at the same future.
constexpr std::int64_t kNow = 1704888000;

struct Reminders {
    i18n::FixedEnvironment env;
    i18n::FixedLocaleSource source;
    // Members are initialised in the order they are declared, so env and source have to stay above
    // this one.
    i18n::Localisation l10n{env, source};
    shell::CountingToastSchedule schedule;
    std::vector<domain::Task> tasks;
    db::AppSettings settings;
    const date::time_zone* zone = base::find_time_zone("Europe/Berlin");

    explicit Reminders(int count) {
        settings.quiet_hours_enabled = true;
        settings.checkins_enabled = true;
        for (int i = 0; i < count; ++i) {
            domain::Task t;
            // Name-based ids come out the same for the same index, in every run.
            t.id = base::Uuid::new_v5(base::Uuid{}, "task " + std::to_string(i)).value();
            t.title = "Reminder number " + std::to_string(i);
            // Starts ten minutes after kNow and goes on in steps of 37 seconds. With 5,000 tasks
            // the last is 185,563 seconds ahead, about 51.5 hours, so none is due yet.
            t.reminder_at = *domain::Timestamp::from_unix(kNow + 600 + 37 * i);
            t.is_urgent_alarm = i % 10 == 0;
            tasks.push_back(std::move(t));
        }
    }
    // Time, tasks and settings are the same in each call; the schedule is what carries over from
    // one pass to the next.
    shell::ToastResult pass() {
        return shell::sync_reminder_toasts({schedule, l10n, zone, {}}, tasks, settings,
                                           *domain::Timestamp::from_unix(kNow), false, false);
    }
};

void BM_ReminderPassUnchangedSchedule(benchmark::State& state) {
    Reminders r(int(state.range(0)));
    // Fills the empty schedule outside the loop. The write count is read after it, so the counter
    // shows only what the repeated passes wrote.
    if (!r.pass()) state.SkipWithError("the first pass failed");
    const auto writes = r.schedule.persisted;
    for (auto _ : state) {
        auto done = r.pass();
        benchmark::DoNotOptimize(done);
    }
    state.counters["writes"] = double(r.schedule.persisted - writes);
    state.counters["queued"] = double(r.schedule.list_scheduled().value().size());
}
BENCHMARK(BM_ReminderPassUnchangedSchedule)->Arg(5000)->Unit(benchmark::kMillisecond);

// Threads log as fast as they can through the program's sink into a real
// folder; the figure is lines a second (target at least 10,000), and every
// file is checked afterwards for lines that are cut or mixed.
void BM_LogLinesFromThreads(benchmark::State& state) {
    const int threads = int(state.range(0));
    const int per_thread = 5000;
    auto folder = std::filesystem::temp_directory_path() / ("orvane-bench-log-" + std::to_string(::getpid()));
    std::uint64_t broken = 0, lines = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Clears the previous iteration's files, which would otherwise be checked and counted
        // again.
        std::filesystem::remove_all(folder);
        // The lookup finds no environment variable set, so the machine's own can't change the
        // result. The home folder matches the start of the logged path, which the check below
        // expects shortened to ~.
        auto log = shell::make_program_log({.env = [](std::string_view) { return std::optional<std::string>(); },
                                            .home = "/home/bench"});
        log.file->set_folder(folder);
        state.ResumeTiming();
        std::vector<std::thread> pool;
        for (int t = 0; t < threads; ++t)
            pool.emplace_back([&, t] {
                auto target = log.logger.with_target("orvane_app_lib::bench");
                for (int i = 0; i < per_thread; ++i)
                    target.info("a line of the benchmark with some length to it",
                                {{"thread", t}, {"n", i}, {"path", "/home/bench/notes.txt"}});
            });
        // Joined before the clock is paused, so the time covers every thread's last line.
        for (auto& t : pool) t.join();
        state.PauseTiming();
        for (const char* name : {"orvane.log", "orvane.log.1", "orvane.log.2"}) {
            // A file that rotation hasn't made fails to open and simply yields no lines.
            std::ifstream in(folder / name);
            for (std::string line; std::getline(in, line);) {
                ++lines;
                // A whole line ends with the path field and has its level and target right after
                // 26 characters, the length of a time like 2024-01-10T12:00:00.000000. A missing
                // marker gives npos, which also counts as broken.
                if (!line.ends_with("path=\"~/notes.txt\"") || line.find("Z  INFO orvane_app_lib::bench: ") != 26)
                    ++broken;
            }
        }
        state.ResumeTiming();
    }
    std::filesystem::remove_all(folder);
    state.SetItemsProcessed(state.iterations() * threads * per_thread);
    state.counters["lines_per_s"] = benchmark::Counter(double(state.iterations()) * threads * per_thread,
                                                       benchmark::Counter::kIsRate);
    state.counters["broken_lines"] = double(broken);
    // An average per iteration over the three files read, to compare with the 20,000 lines that
    // four threads write.
    state.counters["lines_kept"] = double(lines) / double(state.iterations());
}
// The main thread mostly waits in join, so a rate based on its CPU time would come out far too
// high.
BENCHMARK(BM_LogLinesFromThreads)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
