// The threads a blocking pool has alive, busy or idle, as its tests count
// them to see it grow to its limit and let go. Any thread, as the pool.
// Reaches the pool's shared state, so only the ipc library's tests use it.
#pragma once

#include <cstddef>
#include <mutex>

#include "blocking_pool_state.hpp"
#include "orvane/ipc/blocking_pool.hpp"

namespace orvane::ipc {

struct BlockingPoolProbe {
    static std::size_t thread_count(const BlockingPool& pool) {
        std::lock_guard lock(pool.state_->mutex);
        return pool.state_->threads;
    }
};

}  // namespace orvane::ipc
