// The offline assistant engines and the model client: categorising 1,000
// shopping entries offline (target under 10 ms), and one chat round trip to
// a fake local model server on 127.0.0.1, whose time is almost all the
// client's own work (target under 1 ms of client overhead).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "fake_provider.hpp"
#include "orvane/ai.hpp"
#include "orvane/ai/offline/list_categoriser.hpp"
#include "run_async.hpp"

using namespace orvane::ai;

namespace {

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
    const char* language = state.range(1) == 0 ? "en" : "de";
    for (auto _ : state) benchmark::DoNotOptimize(offline::categorize_offline(items, language));
    state.SetLabel(std::string(language) + ", target < 10 ms per 1,000 entries");
}
BENCHMARK(BM_CategoriseOffline)->Args({1000, 0})->Args({1000, 1})->Unit(benchmark::kMillisecond);

void BM_ChatRoundTripToLocalFake(benchmark::State& state) {
    testing::FakeProvider server;
    boost::asio::io_context io;
    orvane::base::SystemClock clock;
    ModelClient client(io.get_executor(), clock);
    const AiProviderConfig config{"local", server.base() + "/v1", "llama3.2", std::nullopt, std::nullopt};
    for (auto _ : state) {
        auto out = testing::run_async(io, client.complete_chat(config, "be brief", "say hi", 20));
        if (!out) state.SkipWithError(out.error().c_str());
    }
    state.SetLabel("target: client overhead < 1 ms");
}
BENCHMARK(BM_ChatRoundTripToLocalFake)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
