/*
 * Holds one session-lock handler, installed at most once, and calls it ahead of the default
 * procedure when the lock message arrives.
 */
#include "orvane/platform/session_lock.hpp"

namespace orvane::platform {

bool SessionLockSlot::install(Handler handler) {
    if (taken_.exchange(true)) return false;
    handler_ = std::make_unique<Handler>(std::move(handler));
    // Publishing the pointer last, with release order, means dispatch() sees either no handler or
    // a complete one, without a lock.
    ready_.store(handler_.get(), std::memory_order_release);
    return true;
}

std::int64_t SessionLockSlot::dispatch(std::uint32_t message, std::uint64_t wparam, std::int64_t lparam,
                                       const DefaultProcedure& default_procedure) const {
    if (message == kSessionChangeMessage && wparam == kSessionLockCode) {
        if (const Handler* h = ready_.load(std::memory_order_acquire); h && *h) (*h)(message, wparam, lparam);
    }
    return default_procedure ? default_procedure(message, wparam, lparam) : 0;
}

}  // namespace orvane::platform
