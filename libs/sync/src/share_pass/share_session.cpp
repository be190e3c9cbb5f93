#include "orvane/sync/share_pass/share_session.hpp"

#include <chrono>

#include "orvane/domain/time/time_format.hpp"

namespace orvane::sync {

std::string share_now_text() {
    return domain::format_timestamp_rfc3339(domain::Timestamp::from_time_point(std::chrono::system_clock::now()));
}

std::int64_t share_now_ms(const ShareSession& s) {
    const auto now = s.clock ? s.clock->now() : std::chrono::system_clock::now();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
}

}  // namespace orvane::sync
