// The export writers over 50,000 tasks with tags, steps, notes and dates:
// the CSV export and the Markdown backup, each targeted under 100 ms.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "orvane/archive/export/csv_export.hpp"
#include "orvane/archive/export/markdown_backup.hpp"
#include "orvane/base/clock_zone.hpp"

using namespace orvane;

namespace {

// Writes n with its highest byte first into bytes 12 to 15, clear of the version and variant
// bytes: 1,000,000 is 0x000F4240 and ends the id in 000f4240. Tasks count from 0, lists from
// 1,000,000 and tags from 2,000,000, so no two records share an id.
base::Uuid numbered(std::uint32_t n) {
    base::Uuid::Bytes b{};
    for (int i = 0; i < 4; ++i) b[15 - i] = static_cast<std::uint8_t>(n >> (8 * i));
    b[6] = 0x40;
    b[8] = 0x80;
    return base::Uuid(b);
}

struct Records {
    std::vector<domain::Task> tasks;
    std::vector<domain::List> lists;
    std::vector<domain::Tag> tags;
};

// Built on the first call and then shared read-only by both benchmarks, which fetch it before
// their loops so that filling it is not timed. Everything follows from the index, so each run sees
// the same records.
const Records& records() {
    static const Records r = [] {
        Records out;
        for (std::uint32_t i = 0; i < 20; ++i) {
            domain::List l;
            l.id = numbered(1'000'000 + i);
            l.name = "List " + std::to_string(i);
            out.lists.push_back(l);
        }
        for (std::uint32_t i = 0; i < 10; ++i) {
            domain::Tag t;
            t.id = numbered(2'000'000 + i);
            t.name = i % 2 ? "deep work" : "home";
            out.tags.push_back(t);
        }
        const domain::TaskStatus statuses[] = {domain::TaskStatus::active, domain::TaskStatus::active,
                                               domain::TaskStatus::completed, domain::TaskStatus::let_go};
        for (std::uint32_t i = 0; i < 50'000; ++i) {
            domain::Task t;
            t.id = numbered(i);
            // Every fifth task has no list. The other 40,000 use i % 20, which is then never a
            // multiple of five, so lists 0, 5, 10 and 15 stay empty.
            if (i % 5) t.list_id = out.lists[i % 20].id;
            t.title = "Task number " + std::to_string(i) + (i % 7 == 0 ? ", with a comma" : "");
            if (i % 3 == 0) t.description = "First line of the note\nsecond line";
            // Half of the tasks are active, a quarter completed and a quarter let go.
            t.status = statuses[i % 4];
            t.horizon = static_cast<domain::Horizon>(i % 5);
            // Days stop at 28, which every month has, so the date is always a real one: i = 1
            // gives 2024-02-02.
            if (i % 2) t.do_date = domain::new_civil_date(2024, 1 + i % 12, 1 + i % 28);
            if (i % 4 == 1) {
                // The sum is unsigned 32-bit arithmetic and fits: the largest i here is 49,997,
                // which gives 1,879,989,200.
                t.due_date = domain::Timestamp::from_unix(1'700'000'000 + i * 3600);
                t.time_zone = "Europe/Berlin";
            }
            if (i % 6 == 0) t.estimated_minutes = 15 + i % 60;
            t.emotional_weight = static_cast<domain::EmotionalWeight>(i % 5);
            // The two indices differ by three, so one is even and one odd, and each task gets one
            // tag of each name: i = 4 takes tag 4, "home", and tag 7, "deep work".
            t.tag_ids = {out.tags[i % 10].id, out.tags[(i + 3) % 10].id};
            for (int s = 0; s < 3; ++s) {
                domain::Subtask step;
                step.title = "Step " + std::to_string(s);
                step.is_completed = s == 0;
                t.subtasks.push_back(step);
            }
            if (t.status == domain::TaskStatus::completed) t.completed_at = domain::Timestamp::from_unix(1'710'000'000);
            out.tasks.push_back(std::move(t));
        }
        return out;
    }();
    return r;
}

// Members are initialised in the order they are declared, so env and source must stand before
// texts, which is built from them.
struct Texts {
    i18n::FixedEnvironment env;
    i18n::FixedLocaleSource source;
    i18n::Localisation texts{env, source};
};

void BM_CsvExport50kTasks(benchmark::State& state) {
    const auto& r = records();
    Texts t;
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto out = archive::write_csv_export(t.texts, "de", r.tasks, r.lists, r.tags);
        // A failed export counts as 0 bytes, which shows in the counter.
        bytes = out ? out->size() : 0;
        benchmark::DoNotOptimize(out);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(r.tasks.size()));
}
BENCHMARK(BM_CsvExport50kTasks)->Unit(benchmark::kMillisecond);

void BM_MarkdownBackup50kTasks(benchmark::State& state) {
    const auto& r = records();
    Texts t;
    base::SystemClock clock;
    // The zone is looked up once before the loop, so the lookup is not part of the figure.
    const auto* zone = base::find_time_zone("America/New_York");
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto out = archive::write_markdown_backup(t.texts, "fr", r.tasks, r.lists, r.tags, zone, clock);
        bytes = out.size();
        benchmark::DoNotOptimize(out);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(r.tasks.size()));
}
BENCHMARK(BM_MarkdownBackup50kTasks)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
