#include "budgets/rate_limiter.hpp"

#include <algorithm>
#include <cstdint>

#include "budgets/admission.hpp"

namespace orvane::server {
namespace {

constexpr auto kWindow = std::chrono::minutes(1);

}  // namespace

std::string rate_key_address(const std::string& address) { return address_key(address); }

void RateLimiter::forget(std::list<const std::string*>& order) {
    windows_.erase(*order.front());
    order.pop_front();
}

void RateLimiter::forget_expired(Clock::time_point now) {
    for (auto* order : {&below_, &spent_})
        while (!order->empty() && now - windows_.at(*order->front()).start >= kWindow) forget(*order);
}

bool RateLimiter::allow_at(const std::string& key, int cost, Clock::time_point now) {
    std::lock_guard lock(mutex_);
    forget_expired(now);
    auto found = windows_.find(key);
    if (found == windows_.end()) {
        // A window below its limit forgotten costs at most its key a fresh start; one that has
        // refused is kept as long as any other can go.
        if (windows_.size() >= max_keys_ && max_keys_ > 0) forget(below_.empty() ? spent_ : below_);
        found = windows_.emplace(key, Window{now}).first;
        found->second.place = below_.insert(below_.end(), &found->first);
    } else if (now - found->second.start >= kWindow) {
        Window& window = found->second;
        (window.spent ? spent_ : below_).erase(window.place);
        window = Window{now};
        window.place = below_.insert(below_.end(), &found->first);
    }
    // A request that does not fit is refused without being counted.
    cost = std::max(cost, 0);
    Window& window = found->second;
    if (cost > per_minute_ - window.count) {
        if (!window.spent) {
            spent_.splice(spent_.end(), below_, window.place);
            window.spent = true;
        }
        return false;
    }
    window.count += cost;
    return true;
}

int RateLimiter::retry_after(const std::string& key) {
    auto now = Clock::now();
    std::lock_guard lock(mutex_);
    auto found = windows_.find(key);
    if (found == windows_.end()) return 1;
    auto left = std::chrono::duration_cast<std::chrono::seconds>(found->second.start + kWindow - now).count();
    return static_cast<int>(std::clamp<std::int64_t>(left + 1, 1, 60));
}

}  // namespace orvane::server
