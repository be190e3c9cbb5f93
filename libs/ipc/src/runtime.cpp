#include "orvane/ipc/runtime.hpp"

namespace orvane::ipc {

Runtime::Runtime() : Runtime(Options{}) {}

Runtime::Runtime(Options options) : pool_(options.blocking), keep_running_(asio::make_work_guard(io_)) {
    const std::size_t count = options.async_threads == 0 ? 1 : options.async_threads;
    threads_.reserve(count);
    for (std::size_t i = 0; i < count; ++i) threads_.emplace_back([this] { io_.run(); });
}

Runtime::~Runtime() { shutdown(); }

void Runtime::shutdown() {
    if (stopped_) return;
    stopped_ = true;
    pool_.shutdown();
    keep_running_.reset();
    io_.stop();
    for (auto& t : threads_) t.join();
    threads_.clear();
}

}  // namespace orvane::ipc
