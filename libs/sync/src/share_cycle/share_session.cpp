/*
 * Gives the sharing code the current system time as RFC 3339 text.
 */
#include "orvane/sync/share_cycle/share_session.hpp"

#include <chrono>

#include "orvane/domain/time/time_format.hpp"

namespace orvane::sync {

std::string share_now_text() {
    return domain::format_timestamp_rfc3339(domain::Timestamp::from_time_point(std::chrono::system_clock::now()));
}

}  // namespace orvane::sync
