/*
 * Keeps two structures in step under one mutex: the map holds each key's running count, the queue
 * the order in which windows began. forget_expired expects its caller to hold the mutex and works
 * from the front of the queue, so its cost follows what has expired and not the size of the table.
 */
#include "rate_limiter.hpp"

#include <algorithm>
#include <cstdint>

namespace orvane::server {
namespace {

constexpr auto kWindow = std::chrono::minutes(1);

}  // namespace

void RateLimiter::forget_expired(Clock::time_point now) {
    while (!starts_.empty() && now - starts_.front().first >= kWindow) {
        auto found = windows_.find(starts_.front().second);
        // A window started again later has a newer entry of its own further on.
        if (found != windows_.end() && found->second.start == starts_.front().first) windows_.erase(found);
        starts_.pop_front();
    }
}

bool RateLimiter::allow_at(const std::string& key, int cost, Clock::time_point now) {
    std::lock_guard lock(mutex_);
    forget_expired(now);
    auto found = windows_.find(key);
    if (found == windows_.end()) {
        if (windows_.size() >= max_keys_) return false;
        found = windows_.emplace(key, Window{now, 0}).first;
        starts_.emplace_back(now, key);
    } else if (now - found->second.start >= kWindow) {
        found->second = Window{now, 0};
        starts_.emplace_back(now, key);
    }
    // A request that does not fit is refused without being counted.
    cost = std::max(cost, 0);
    // Subtracting avoids a sum that could overflow on a huge cost. With 60 a minute and 58
    // counted, 2 fits and 3 is refused.
    if (cost > per_minute_ - found->second.count) return false;
    found->second.count += cost;
    return true;
}

int RateLimiter::retry_after(const std::string& key) {
    auto now = Clock::now();
    std::lock_guard lock(mutex_);
    auto found = windows_.find(key);
    if (found == windows_.end()) return 1;
    auto left = std::chrono::duration_cast<std::chrono::seconds>(found->second.start + kWindow - now).count();
    // The cast drops the fraction, so 1 is added: 12.4 seconds left gives 13. A full minute would
    // give 61 and is held to 60.
    return static_cast<int>(std::clamp<std::int64_t>(left + 1, 1, 60));
}

std::size_t RateLimiter::size() {
    std::lock_guard lock(mutex_);
    forget_expired(Clock::now());
    return windows_.size();
}

}  // namespace orvane::server
