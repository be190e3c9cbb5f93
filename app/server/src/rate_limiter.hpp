// Requests counted per key (an address, an account) in windows of a minute.
// Windows past their minute are forgotten oldest first, so the table stays
// bounded without ever resetting a key that is still being counted.
// Thread-safe.
#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>

namespace orvane::server {

class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;

    // `max_keys` bounds the table: while it holds that many live windows, a
    // key it does not know yet is refused rather than another one dropped.
    explicit RateLimiter(int per_minute, std::size_t max_keys = 200000)
        : per_minute_(per_minute), max_keys_(max_keys) {}
    // Counts `cost` against the key's window; false, counting nothing, when it does not fit.
    bool allow(const std::string& key, int cost = 1) { return allow_at(key, cost, Clock::now()); }
    // Whole seconds until the key's window starts again, at least 1.
    int retry_after(const std::string& key);
    std::size_t size();

    // The same, at a given time (tests).
    bool allow_at(const std::string& key, int cost, Clock::time_point now);

private:
    struct Window {
        Clock::time_point start;
        long count = 0;
    };
    void forget_expired(Clock::time_point now);

    int per_minute_;
    std::size_t max_keys_;
    std::mutex mutex_;
    std::unordered_map<std::string, Window> windows_;
    std::deque<std::pair<Clock::time_point, std::string>> starts_;  // oldest first; stale ones skipped
};

}  // namespace orvane::server
