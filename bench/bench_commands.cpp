// Figures for a command's path: a no-op body through the shell's headless
// dispatcher (access check, lock gate, worker, the body, the reply).
// Calls per second are the items rate; p50 and p99 are one call's
// dispatch-to-reply time in microseconds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <vector>

#include "orvane/commands/command_table.hpp"
#include "orvane/commands/context.hpp"
#include "orvane/shell/commands/dispatcher.hpp"
#include "orvane/shell/commands/worker_pool.hpp"

namespace {

using namespace orvane;
using Clock = std::chrono::steady_clock;

// Takes the value at position p * (n - 1), rounded down: for 1,000 values p99 is position 989. It
// puts just that one in its place instead of sorting, and so reorders the caller's vector, which
// does no harm to a second call. An empty vector gives 0.
double percentile(std::vector<double>& values, double p) {
    if (values.empty()) return 0;
    auto at = values.begin() + static_cast<std::ptrdiff_t>(p * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

commands::Reply noop_body(commands::Context&, commands::Invocation) {
    benchmark::ClobberMemory();
    return "null";
}

// The body and the callback hold references to locals here, so `ctx` is declared before the
// dispatcher and outlives it.
void run(benchmark::State& state, commands::CommandBody body) {
    ipc::Runtime runtime;
    commands::ContextOptions options;
    options.runtime = &runtime;
    commands::Context ctx(std::move(options));
    shell::WorkerPool workers(4);
    shell::CommandBodies bodies;
    // The name is the key the dispatcher looks up and must equal the one sent in the loop.
    bodies["flush_done"] = [&ctx, body](shell::CommandCall& call) -> shell::Reply {
        return body(ctx, {call.request.args, call.request.window});
    };
    shell::Dispatcher dispatcher(std::move(bodies), workers, [] { return nullptr; }, nullptr, base::Logger::null());
    std::vector<double> micros;
    micros.reserve(1 << 16);
    for (auto _ : state) {
        // A new promise for each call, as one can be fulfilled only once. Waiting on it keeps a
        // single call in flight and keeps `done` alive until the reply arrives.
        std::promise<void> done;
        auto t0 = Clock::now();
        dispatcher.dispatch({"flush_done", "main", {}, {}}, [&](shell::Reply r) {
            benchmark::DoNotOptimize(r);
            done.set_value();
        });
        done.get_future().wait();
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["p50_us"] = percentile(micros, 0.50);
    state.counters["p99_us"] = percentile(micros, 0.99);
}

void BM_NoopCommand(benchmark::State& state) { run(state, &noop_body); }

}  // namespace

// The body runs on a worker while this thread waits, so this thread's CPU time would leave most of
// the path out; wall time covers it.
BENCHMARK(BM_NoopCommand)->UseRealTime();
BENCHMARK_MAIN();
