// "Now" as the stored instant text and as Unix milliseconds, from the
// injected clock (the system clock when none is given).
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "orvane/base/clock.hpp"
#include "orvane/domain/time/time_format.hpp"
#include "orvane/domain/time/time_values.hpp"

namespace orvane::db::detail {

inline std::chrono::system_clock::time_point now_of(const base::Clock* clock) {
    return clock ? clock->now() : std::chrono::system_clock::now();
}

inline domain::Timestamp timestamp_of(std::chrono::system_clock::time_point tp) {
    return domain::Timestamp::from_time_point(tp);
}

inline std::string stored_now_text(const base::Clock* clock) {
    return domain::format_timestamp_rfc3339(timestamp_of(now_of(clock)));
}

inline std::int64_t now_millis(const base::Clock* clock) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(now_of(clock).time_since_epoch()).count();
}

}  // namespace orvane::db::detail
