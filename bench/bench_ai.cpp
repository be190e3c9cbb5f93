// The offline assistant engines and the model client: an offline brain dump
// of 5 KB (target under 5 ms), categorising 1,000 shopping entries offline
// (target under 10 ms), and one chat round trip to
// a fake local model server on 127.0.0.1, whose time is almost all the
// client's own work (target under 1 ms of client overhead).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "fake_provider.hpp"
#include "orvane/ai.hpp"
#include "orvane/ai/offline/brain_dump.hpp"
#include "orvane/ai/offline/list_categoriser.hpp"
#include "run_async.hpp"

using namespace orvane::ai;

namespace {

// Cycles through the twenty base entries and adds a count unless the index divides by 3: index 0
// gives "bananas", index 20 gives "bananas x20", and index 60 gives plain "bananas" again. The
// list so mixes exact repeats with entries that differ by their number.
std::vector<std::string> shopping_list(std::size_t n) {
    const std::vector<std::string> base{"bananas",        "whole milk",  "dish soap",     "2 cans of beans",
                                        "ice cream",      "AA batteries", "peanut butter", "chocolate milk",
                                        "coffee beans",   "green peppers", "sourdough bread", "chicken thighs",
                                        "toilet paper",   "shampoo",     "frozen peas",   "apple juice",
                                        "walnuts",        "birthday card", "olive oil",   "strawberries"};
    std::vector<std::string> out;
    for (std::size_t i = 0; i < n; ++i) out.push_back(base[i % base.size()] + (i % 3 == 0 ? "" : " x" + std::to_string(i)));
    return out;
}

void BM_CategoriseOffline(benchmark::State& state) {
    const auto items = shopping_list(static_cast<std::size_t>(state.range(0)));
    // The second benchmark argument picks the language, 0 for "en" and anything else for "de"; the
    // entries themselves stay the same English ones.
    const char* language = state.range(1) == 0 ? "en" : "de";
    for (auto _ : state) benchmark::DoNotOptimize(offline::categorize_offline(items, language));
    state.SetLabel(std::string(language) + ", target < 10 ms per 1,000 entries");
}
// Two runs of 1,000 entries, the first in English and the second in German.
BENCHMARK(BM_CategoriseOffline)->Args({1000, 0})->Args({1000, 1})->Unit(benchmark::kMillisecond);

// About 5 KB of run-on sentences, bullets and dates, as a brain dump reads.
std::string brain_dump_text() {
    const std::vector<std::string> lines{
        "- call mom tomorrow at 6pm and add buy milk",
        "2) pay rent on the 1st of every month ~10m",
        "Dentist tomorrow, gym on friday. Finish the report by friday eod!",
        "When you get home, water the plants. Book flights to Rome next week",
        "ugh so many things. email Sam about the invoice, then renew the passport ~30m",
        "3. clean the garage someday",
        "Meet Dr. Smith on Jan. 5 at 10:30. Prepare slides ~2h"};
    std::string text;
    // Whole lines are added until the size reaches 5,000, so the text ends with a complete line
    // and goes past 5,000 by less than one line's length. The real size is put in the label.
    for (std::size_t i = 0; text.size() < 5000; ++i) text += lines[i % lines.size()] + "\n";
    return text;
}

void BM_BrainDumpOffline(benchmark::State& state) {
    const auto text = brain_dump_text();
    orvane::nlp::CaptureContext context;
    context.languages = {orvane::nlp::kLanguageEn};
    context.reference.zone = "UTC";
    // A fixed date, time and zone instead of the system clock, so that relative words in the text
    // have the same reference in every run: with 18 December 2026, "tomorrow" is the 19th.
    context.reference.date = *orvane::domain::new_civil_date(2026, 12, 18);
    context.reference.time = *orvane::domain::new_civil_time(9, 0, 0);
    const orvane::i18n::MessageFormatter messages;
    // The context and the formatter are made once before the loop, so the figure holds the brain
    // dump alone.
    for (auto _ : state) benchmark::DoNotOptimize(offline::brain_dump_offline(text, context, messages, "en-US"));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.SetLabel(std::to_string(text.size()) + " bytes, target < 5 ms");
}
BENCHMARK(BM_BrainDumpOffline)->Unit(benchmark::kMillisecond);

void BM_ChatRoundTripToLocalFake(benchmark::State& state) {
    // Server, io context and client are made before the loop, so their start is not timed. The
    // order of declaration matters too: the client is built on the executor and the clock, and as
    // the last of them it is destroyed first.
    testing::FakeProvider server;
    boost::asio::io_context io;
    orvane::base::SystemClock clock;
    ModelClient client(io.get_executor(), clock);
    const AiProviderConfig config{"local", server.base() + "/v1", "llama3.2", std::nullopt, std::nullopt};
    for (auto _ : state) {
        // Runs the chat call to its end on this thread's io context before the next round starts,
        // so one iteration is one finished request and answer. An error marks the run as skipped
        // with its text, so a failed call is not reported as a fast one.
        auto out = testing::run_async(io, client.complete_chat(config, "be brief", "say hi", 20));
        if (!out) state.SkipWithError(out.error().c_str());
    }
    state.SetLabel("target: client overhead < 1 ms");
}
BENCHMARK(BM_ChatRoundTripToLocalFake)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
