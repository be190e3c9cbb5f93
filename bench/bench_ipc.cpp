// Figures for the command plumbing: one offload round trip of a no-op, from
// a coroutine on the runtime to a blocking-pool thread and back. Each
// iteration's wall time also holds starting the coroutine and waiting for
// it; the p50 and p99 counters are the round trip alone, in microseconds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <vector>

#include "orvane/ipc/invoke_error.hpp"
#include "orvane/ipc/offload.hpp"

namespace {

using namespace orvane;
using Clock = std::chrono::steady_clock;

double percentile(std::vector<double>& values, double p) {
    if (values.empty()) return 0;
    auto at = values.begin() + static_cast<std::ptrdiff_t>(p * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

void BM_OffloadRoundTrip(benchmark::State& state) {
    ipc::Runtime runtime({.async_threads = 2, .blocking = {}});
    std::vector<double> micros;
    micros.reserve(1 << 16);
    for (auto _ : state) {
        std::promise<double> done;
        ipc::asio::co_spawn(
            runtime.io(),
            [&]() -> ipc::asio::awaitable<void> {
                auto t0 = Clock::now();
                co_await ipc::offload(runtime, [] { benchmark::ClobberMemory(); });
                done.set_value(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
            },
            ipc::asio::detached);
        micros.push_back(done.get_future().get());
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["p50_us"] = percentile(micros, 0.50);
    state.counters["p99_us"] = percentile(micros, 0.99);
}
BENCHMARK(BM_OffloadRoundTrip)->UseRealTime();

void BM_InvokeErrorText(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(ipc::invoke_error_into_string(ipc::InvokeError("PASSCODE_WRONG")
                                                                   .with_count("left", 3)
                                                                   .with_arg("show_left", "yes")
                                                                   .with_count("wait", 30)
                                                                   .with_arg("show_wait", "yes")));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InvokeErrorText);

}  // namespace

BENCHMARK_MAIN();
