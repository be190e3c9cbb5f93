// The current time (through the injectable clock and zone provider of the
// base library) and the civil date-times of instants in a time zone of the
// tz database. Any thread may call these; zone pointers come from
// base::find_time_zone or a TimeZoneProvider and live as long as the program.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include "orvane/base/clock.hpp"
#include "orvane/base/clock_zone.hpp"
#include "orvane/domain/time/time_values.hpp"

namespace orvane::domain {

// The instant of a system-clock reading; none outside the supported range.
std::optional<Timestamp> timestamp_from_time_point(std::chrono::system_clock::time_point t);

// The clock's current instant (clamped into the supported range).
Timestamp timestamp_now(const base::Clock& clock);

// The current civil date-time in the provider's zone (UTC when it has none),
// the clock read with 100-nanosecond precision.
CivilDateTime local_now(const base::Clock& clock, const base::TimeZoneProvider& zones);

// Seconds east of UTC in `zone` at `ts`; 0 for a null zone.
std::int32_t zone_offset_at(const date::time_zone* zone, Timestamp ts);
// The civil date-time of `ts` in `zone` (at UTC for a null zone).
CivilDateTime civil_in_zone(Timestamp ts, const date::time_zone* zone);

// What a floating local date-time means in a zone. In a fold both instants
// are given (earlier first); in a gap none, only the offsets on either side.
struct LocalResolution {
    enum class Kind : std::uint8_t { unique, ambiguous, nonexistent };
    Kind kind = Kind::unique;
    std::optional<Timestamp> first;   // unique: the instant; ambiguous: the earlier one
    std::optional<Timestamp> second;  // ambiguous: the later one
    std::int32_t offset_before = 0;   // the zone's offset before and after the change
    std::int32_t offset_after = 0;
};
// A null zone reads the date-time at UTC.
LocalResolution resolve_local(CivilDateTime local, const date::time_zone* zone);

}  // namespace orvane::domain
