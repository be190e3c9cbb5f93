// The reference time of a capture: an instant with its zone and local
// date-time, moved to a named zone, and now in the system zone. Pure apart
// from now_text, which reads the given clock and zone. Any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "orvane/base/clock.hpp"
#include "orvane/base/clock_zone.hpp"
#include "orvane/domain/time/time_values.hpp"

namespace orvane::nlp {

struct ZonedDateTime {
    domain::Timestamp instant;
    std::string zone;  // IANA name
    domain::CivilDateTime local;
};
// The same instant in the named zone; unchanged without a name or for a
// name the tz database does not know.
ZonedDateTime zoned_in(const ZonedDateTime& at, std::optional<std::string_view> zone);
// Now in the system zone (UTC when the zone cannot be read).
ZonedDateTime now_text(const base::Clock& clock, const base::TimeZoneProvider& zones);

}  // namespace orvane::nlp
