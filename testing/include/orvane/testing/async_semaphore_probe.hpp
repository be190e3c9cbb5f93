// A semaphore's counts as its tests read them: the permits free and the
// coroutines queued for one. Any thread, as the semaphore itself.
#pragma once

#include <cstddef>
#include <mutex>

#include "orvane/ipc/async_semaphore.hpp"

namespace orvane::ipc {

struct AsyncSemaphoreProbe {
    static std::size_t available(const AsyncSemaphore& s) {
        std::lock_guard lock(s.mutex_);
        return s.free_;
    }
    static std::size_t waiting(const AsyncSemaphore& s) {
        std::lock_guard lock(s.mutex_);
        return s.waiters_.size();
    }
};

}  // namespace orvane::ipc
