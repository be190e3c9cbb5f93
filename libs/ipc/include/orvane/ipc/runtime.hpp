// The async runtime: one io_context run by a few threads for coroutines
// (command futures, the sync engine, the bridge's loops) and the blocking
// pool beside it. The program's one context object owns it. Any thread may
// spawn onto it; shutdown is called once, from a thread of neither.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "orvane/base/asio.hpp"
#include "orvane/ipc/blocking_pool.hpp"

namespace orvane::ipc {

namespace asio = base::asio;

class Runtime {
public:
    struct Options {
        std::size_t async_threads = 2;
        BlockingPool::Options blocking;
    };

    Runtime();
    explicit Runtime(Options options);
    // Shuts down.
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    asio::io_context& io() { return io_; }
    asio::io_context::executor_type executor() { return io_.get_executor(); }
    BlockingPool& blocking_pool() { return pool_; }

    // The blocking pool first (queued jobs are cancelled, running ones
    // finish), then the async threads stop; coroutines still suspended are
    // destroyed with the io_context.
    void shutdown();
    // The same with the pool waited for at most `bound`: what its jobs still
    // running were doing, none when all ended. With any left, nothing else
    // is stopped, and the caller ends the process rather than destroy what
    // those jobs use.
    std::vector<std::string> shutdown_within(std::chrono::milliseconds bound);

private:
    BlockingPool pool_;
    asio::io_context io_;
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> keep_running_;
    std::vector<std::thread> threads_;
    bool stopped_ = false;
};

}  // namespace orvane::ipc
