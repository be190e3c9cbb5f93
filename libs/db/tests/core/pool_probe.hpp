// The pool's counts as its tests wait on them, read under the pool's own
// lock. Any thread.
#pragma once

#include <cstddef>
#include <mutex>

#include "core/pool.hpp"
#include "core/pool_shared.hpp"

namespace orvane::db {

struct ConnectionPoolProbe {
    struct State {
        std::size_t connections = 0;  // open or being opened
        std::size_t idle = 0;
        std::size_t caches_shed = 0;  // idle connections' large caches let go
        std::size_t waiters = 0;      // takers waiting in get()
    };
    static State state(const ConnectionPool& pool) {
        std::lock_guard lock(pool.shared_->mu);
        return {pool.shared_->connections, pool.shared_->idle.size(), pool.shared_->caches_shed,
                pool.shared_->waiters};
    }
};

}  // namespace orvane::db
