/*
 * Limits how many log lines each kind of refusal may cause. Within a window the first
 * kRefusalLinesPerWindow are to be written and the rest are only counted; once the window is over,
 * the number held back is handed to the caller to report.
 */
#include "orvane/bridge/refusal_log.hpp"

namespace orvane::bridge {

// The caller holds mutex_. Windows that stayed within the limit are dropped without a report.
std::vector<RefusalLog::HeldBack> RefusalLog::take_ended(Clock::time_point now) {
    std::vector<HeldBack> out;
    for (auto it = windows_.begin(); it != windows_.end();) {
        if (now - it->second.start < kRefusalLogWindow) {
            ++it;
            continue;
        }
        if (it->second.seen > kRefusalLinesPerWindow)
            out.push_back({it->first, it->second.seen - kRefusalLinesPerWindow});
        it = windows_.erase(it);
    }
    return out;
}

RefusalLog::Decision RefusalLog::note(std::string_view kind, Clock::time_point now) {
    Decision d;
    std::lock_guard lock(mutex_);
    // Every kind's minute that is over is told here, not only this kind's.
    d.ended = take_ended(now);
    auto it = windows_.find(kind);
    // A window starts at its kind's first refusal, not at a fixed clock minute.
    if (it == windows_.end()) it = windows_.emplace(std::string(kind), Window{now, 0}).first;
    const auto seen = ++it->second.seen;
    d.write = seen <= kRefusalLinesPerWindow;
    // Set just once per window, at the first line held back, and tells when ended will have that
    // count.
    if (seen == kRefusalLinesPerWindow + 1) d.count_due = it->second.start + kRefusalLogWindow;
    return d;
}

std::vector<RefusalLog::HeldBack> RefusalLog::ended(Clock::time_point now) {
    std::lock_guard lock(mutex_);
    return take_ended(now);
}

}  // namespace orvane::bridge
