// The instant a count of Unix milliseconds names, for tests that state their
// times that way: -1 is 1969-12-31T23:59:59.999Z.
#pragma once

#include <cstdint>
#include <optional>

#include "orvane/domain/time/time_values.hpp"

namespace orvane::testing {

// None outside the instants the domain supports.
inline std::optional<domain::Timestamp> timestamp_from_millis(std::int64_t millis) {
    std::int64_t seconds = millis / 1000;
    std::int64_t rest = millis % 1000;
    if (rest < 0) {
        seconds -= 1;
        rest += 1000;
    }
    return domain::Timestamp::from_unix(seconds, static_cast<std::uint32_t>(rest) * 1'000'000u);
}

}  // namespace orvane::testing
