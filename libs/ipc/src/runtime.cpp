/*
 * Owns the threads that run an asio io_context and a pool for blocking work, and stops them in
 * order: the pool first, then the io threads.
 */
#include "orvane/ipc/runtime.hpp"

namespace orvane::ipc {

Runtime::Runtime() : Runtime(Options{}) {}

Runtime::Runtime(Options options) : pool_(options.blocking), keep_running_(asio::make_work_guard(io_)) {
    // Zero asks for no threads, but then nothing would run the io_context, so one is started.
    const std::size_t count = options.async_threads == 0 ? 1 : options.async_threads;
    threads_.reserve(count);
    // The work guard made in the initializer list keeps run() from returning while there is
    // nothing to do yet.
    for (std::size_t i = 0; i < count; ++i) threads_.emplace_back([this] { io_.run(); });
}

Runtime::~Runtime() { shutdown(); }

void Runtime::shutdown() { (void)shutdown_within(std::chrono::milliseconds::max()); }

std::vector<std::string> Runtime::shutdown_within(std::chrono::milliseconds bound) {
    if (stopped_) return {};
    auto still = pool_.shutdown_within(bound);
    // Jobs still running when the bound is over leave the runtime up: stopped_ stays false, the io
    // threads go on, and a later call can try again.
    if (!still.empty()) return still;
    stopped_ = true;
    keep_running_.reset();
    // Must come before the joins, since run() has to return for a thread to end. A join from one
    // of these threads would wait for itself.
    io_.stop();
    for (auto& t : threads_) t.join();
    threads_.clear();
    return {};
}

}  // namespace orvane::ipc
