// The agent bridge's argument frame and result writers at their largest
// everyday sizes: a create_tasks call of 100 items, each item read as the
// operation reads it (target under 2 ms), and 200 task views written and
// serialised as a search page carries them (target under 2 ms).
#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "orvane/bridge/tools/task_args.hpp"
#include "orvane/bridge/tools/views.hpp"

namespace tools = orvane::bridge::tools;
using nlohmann::json;

namespace {

// Fills nearly every field of an item with a value, so that decoding has text, numbers, a flag, an
// array, dates and a time to read. `recurrence` is present but null, which is a different input
// from a missing key.
json hundred_items() {
    json items = json::array();
    for (int i = 0; i < 100; ++i)
        items.push_back({{"title", "Pack item " + std::to_string(i) + " for the trip to Lisbon"},
                         {"notes", "Bring the blue one.\nAnd the charger."},
                         {"horizon", "upcoming"},
                         {"list_name", "Trip"},
                         {"create_list_if_missing", true},
                         {"tags", {"travel", "packing"}},
                         {"emotional_weight", "quick_win"},
                         {"estimated_minutes", 15},
                         {"scheduled_time", "09:30"},
                         {"do_date", "2026-11-16"},
                         {"due_date", "2026-11-20T18:00:00+01:00"},
                         {"time_zone", "Europe/Lisbon"},
                         {"recurrence", nullptr}});
    return {{"items", std::move(items)}, {"client_request_id", "trip-2026-11"}};
}

void BM_DecodeCreateTasks100(benchmark::State& state) {
    // Built once before the loop, so only the decoding is timed and not the making of the JSON.
    const json arguments = hundred_items();
    for (auto _ : state) {
        auto args = tools::parse_create_tasks_args(arguments);
        std::size_t read = 0;
        // Decoding has two stages: the call's frame first, then each item by itself. Adding
        // `has_value()` counts the items that parsed, and that count gives the optimiser a result
        // it must keep.
        for (const auto& item : args->items) read += tools::parse_new_task_args(item).has_value();
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(BM_DecodeCreateTasks100)->Unit(benchmark::kMicrosecond);

void BM_WriteTaskViews200(benchmark::State& state) {
    std::vector<tools::AgentTaskView> views(200);
    for (std::size_t i = 0; i < views.size(); ++i) {
        auto& v = views[i];
        // Adding i to a twelve-digit number keeps the last group at twelve digits without padding:
        // i = 199 gives 100000000199.
        v.id = "0b4e7c1a-9f3d-4c2b-8a6e-" + std::to_string(100000000000 + i);
        v.title = "Task number " + std::to_string(i);
        v.list_id = "5d1f2e3c-4b5a-4c2b-8a6e-0b4e7c1a9f3d";
        v.list_name = "Trip";
        v.status = "active";
        v.horizon = "today";
        v.estimated_minutes = 30;
        v.tags = {"travel", "packing"};
        v.created_at = *orvane::domain::Timestamp::from_unix(1'794'819'903, 250'000'000);
        v.updated_at = v.created_at;
        v.due_date = v.created_at;
        v.revision = "r" + std::to_string(i);
    }
    for (auto _ : state) {
        // Each iteration starts from an empty array, because the finished one is moved into the
        // envelope. Both the conversion of the 200 views and the dump to text are inside the
        // timing.
        json tasks = json::array();
        for (const auto& v : views) tasks.push_back(tools::task_view_to_json(v));
        std::string text = json{{"tasks", std::move(tasks)}}.dump();
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_WriteTaskViews200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
