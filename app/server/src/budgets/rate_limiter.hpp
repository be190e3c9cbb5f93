// Requests counted per key (an address, an account) in windows of a minute.
// The table is bounded and never refuses a newcomer for want of room: when
// full, it forgets a window still below its limit first (the oldest), and a
// window that has refused a request only when none is left below. Thread-safe.
#pragma once

#include <chrono>
#include <cstddef>
#include <list>
#include <mutex>
#include <string>
#include <unordered_map>

namespace orvane::server {

// The address a caller is counted under: an IPv4 address itself, an IPv6 one by its /64,
// which one party holds whole.
std::string rate_key_address(const std::string& address);

class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;

    explicit RateLimiter(int per_minute, std::size_t max_keys = 200000)
        : per_minute_(per_minute), max_keys_(max_keys) {}
    // Counts `cost` against the key's window; false, counting nothing, when it does not fit.
    bool allow(const std::string& key, int cost = 1) { return allow_at(key, cost, Clock::now()); }
    // Whole seconds until the key's window starts again, at least 1.
    int retry_after(const std::string& key);

    // The same, at a given time (tests).
    bool allow_at(const std::string& key, int cost, Clock::time_point now);

private:
    struct Window {
        Clock::time_point start;
        long count = 0;
        bool spent = false;  // it refused a request: kept in spent_ rather than below_
        std::list<const std::string*>::iterator place;
    };
    using Windows = std::unordered_map<std::string, Window>;
    void forget_expired(Clock::time_point now);
    void forget(std::list<const std::string*>& order);

    int per_minute_;
    std::size_t max_keys_;
    std::mutex mutex_;
    Windows windows_;
    // Keys of live windows, oldest start first; the spent ones by when they first refused.
    std::list<const std::string*> below_;
    std::list<const std::string*> spent_;
};

}  // namespace orvane::server
