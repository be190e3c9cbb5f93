// The offline breakdown's figures: building the five recipe books on first
// use (target under 50 ms), ranking the recipes for a 4,000-character title
// (target under 50 µs), and ai_breakdown_task answered offline through the
// shell's dispatcher on an open database (p50 target under 2 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <unistd.h>
#include <vector>

#include "orvane/ai/recipes/recipe_choice.hpp"
#include "orvane/commands/command_table.hpp"
#include "orvane/commands/context.hpp"
#include "orvane/db/database.hpp"
#include "orvane/db/database_files.hpp"
#include "orvane/shell/commands/dispatcher.hpp"
#include "orvane/shell/commands/worker_pool.hpp"

namespace {

namespace fs = std::filesystem;
using namespace orvane;
using Clock = std::chrono::steady_clock;

// Picks a value by rank, rounding the position down and not interpolating: with 10 values, p =
// 0.50 gives index 4 (4.5 cut) and p = 0.99 gives index 8 (8.91 cut). It reorders the caller's
// vector in place, which leaves a second call on the same values correct. An empty vector gives 0.
double percentile(std::vector<double>& values, double p) {
    if (values.empty()) return 0;
    auto at = values.begin() + static_cast<std::ptrdiff_t>(p * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

void BM_BuildRecipeBooks(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ai::recipes::build_recipe_books());
    state.SetLabel("five books read, overlaid and indexed; target < 50 ms");
}
BENCHMARK(BM_BuildRecipeBooks)->Unit(benchmark::kMillisecond);

void BM_RankLongTitle(benchmark::State& state) {
    const char* tag = state.range(0) == 0 ? "en" : "de";
    // The English phrase is 61 bytes long and the German one 60 in UTF-8, so 66 or 67 repeats pass
    // the 4,000 mark.
    const std::string words = state.range(0) == 0 ? "remember to call the plumbing company about overdue invoices "
                                                   : "noch schnell die Steuererklärung für das Finanzamt machen ";
    std::string title;
    while (title.size() < 4000) title += words;
    // The cut counts bytes. In the German title it falls after the "d" of "das"; other words could
    // put it inside a two-byte letter.
    title.resize(4000);
    // Looked up ahead of the loop, so that any building at first use stays out of the ranking's
    // time.
    const auto& book = ai::recipes::recipe_book_for(tag);
    for (auto _ : state) benchmark::DoNotOptimize(ai::recipes::rank_recipes(book, title));
    state.SetLabel(std::string(tag) + ", 4,000 characters; target < 50 us");
}
BENCHMARK(BM_RankLongTitle)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The share of the ranking that splits the title into the book's words.
void BM_TitleWords(benchmark::State& state) {
    // The same title as the ranking's English case, so the two figures can be set against each
    // other.
    std::string title;
    while (title.size() < 4000) title += "remember to call the plumbing company about overdue invoices ";
    title.resize(4000);
    for (auto _ : state) benchmark::DoNotOptimize(ai::recipes::book_words("en", title));
}
BENCHMARK(BM_TitleWords)->Unit(benchmark::kMicrosecond);

db::Database open_database(const fs::path& dir) {
    std::array<std::uint8_t, 32> bytes{};
    // A fixed formula gives the same key in every run; the largest byte is 31 * 7 + 3 = 220, so
    // nothing wraps.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
    db::NullProgressSink progress;
    auto opened = db::open_database(dir / "orvane.db", db::DataKey(bytes), progress);
    if (!opened) throw std::runtime_error(db::to_string(opened.error()));
    return *opened;
}

void BM_BreakdownOffline(benchmark::State& state) {
    const auto dir = fs::temp_directory_path() / ("orvane-bench-recipes-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    {
        // Everything that uses the folder lives in this block and is destroyed before the folder
        // is removed. Destruction runs in reverse order, so the dispatcher goes before the pool
        // and the context it refers to.
        ipc::Runtime runtime;
        commands::ContextOptions options;
        options.runtime = &runtime;
        options.data_folder = dir;
        commands::Context ctx(std::move(options));
        ctx.install_database(open_database(dir));
        const auto* entry = [] {
            for (const auto& e : commands::ai_command_bodies())
                if (e.name == "ai_breakdown_task") return &e;
            return static_cast<const commands::CommandEntry*>(nullptr);
        }();
        shell::WorkerPool workers(4);
        shell::CommandBodies bodies;
        bodies["ai_breakdown_task"] = [&ctx, entry](shell::CommandCall& call) -> shell::Reply {
            return entry->body(ctx, {call.args, call.request.window});
        };
        shell::Dispatcher dispatcher(std::move(bodies), workers, [] { return nullptr; }, nullptr, base::Logger::null());
        // Serialised once here, so building the JSON isn't part of a call's time.
        const std::string args = nlohmann::json{{"title", "Call the bank about my overdraft tomorrow"},
                                                {"spicinessLevel", 3}, {"listName", "Money"},
                                                {"notes", "ask about the fee"}}
                                     .dump();
        std::vector<double> micros;
        for (auto _ : state) {
            // A promise can be fulfilled once, so each call gets a new one. The wait below also
            // keeps it in scope until the callback, which holds it by reference, has run.
            std::promise<void> done;
            auto t0 = Clock::now();
            dispatcher.dispatch({"ai_breakdown_task", "main", {}, args}, [&](shell::Reply r) {
                benchmark::DoNotOptimize(r);
                done.set_value();
            });
            done.get_future().wait();
            micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
        }
        state.counters["p50_us"] = percentile(micros, 0.50);
        state.counters["p99_us"] = percentile(micros, 0.99);
        state.SetLabel("offline, through the dispatcher; p50 target < 2 ms");
    }
    fs::remove_all(dir);
}
// This thread sleeps while it waits for the reply, so its CPU time would leave out work done on
// the pool.
BENCHMARK(BM_BreakdownOffline)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
