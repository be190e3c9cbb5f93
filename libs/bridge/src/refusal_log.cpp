#include "orvane/bridge/refusal_log.hpp"

namespace orvane::bridge {

RefusalLog::Decision RefusalLog::note(std::string_view kind, Clock::time_point now) {
    Decision d;
    std::lock_guard lock(mutex_);
    // Every kind's minute that is over is told here, not only this kind's:
    // a flood that stops still gets its count on the next refusal.
    for (auto it = windows_.begin(); it != windows_.end();) {
        if (now - it->second.start < kRefusalLogWindow) {
            ++it;
            continue;
        }
        if (it->second.seen > kRefusalLinesPerWindow)
            d.ended.push_back({it->first, it->second.seen - kRefusalLinesPerWindow});
        it = windows_.erase(it);
    }
    auto it = windows_.find(kind);
    if (it == windows_.end()) it = windows_.emplace(std::string(kind), Window{now, 0}).first;
    d.write = ++it->second.seen <= kRefusalLinesPerWindow;
    return d;
}

}  // namespace orvane::bridge
