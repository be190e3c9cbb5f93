// Work that meets a store another connection keeps busy past SQLite's own
// wait (five seconds a statement) is tried again after short pauses: the
// engine's turn and an invite's share cycle each write beside the other's
// long writes.
#pragma once

#include <chrono>
#include <functional>
#include <span>

#include "orvane/sync/sync_error.hpp"

namespace orvane::sync {

// Waits out one pause before the next try; false when trying should stop
// (the program halts or erases).
using BusyPause = std::function<bool(std::chrono::milliseconds)>;

// `attempt` returns std::expected<T, SyncError>; it runs once, then again
// after each pause while it fails on a busy store.
template <class Attempt>
auto through_busy_store(std::span<const std::chrono::milliseconds> pauses, const BusyPause& pause,
                        Attempt&& attempt) -> decltype(attempt()) {
    auto result = attempt();
    for (const auto p : pauses) {
        if (result || !result.error().store_busy() || !pause(p)) break;
        result = attempt();
    }
    return result;
}

}  // namespace orvane::sync
