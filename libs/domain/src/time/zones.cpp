/*
 * Converts between the system clock, timestamps and civil times in a zone. local_now reads the
 * clock through timestamp_now, cuts the result to whole 100 ns ticks and passes it to
 * civil_in_zone, which gets its offset from zone_offset_at. resolve_local goes the other way and
 * reports whether a civil time names one instant, two or none. A null zone, or an exception from
 * the zone lookup, is treated as offset zero.
 */
#include "orvane/domain/time/zones.hpp"

#include <date/tz.h>

#include <exception>
#include <limits>

namespace orvane::domain {

namespace {

using std::chrono::duration_cast;
using std::chrono::nanoseconds;
using std::chrono::seconds;

constexpr std::int64_t kNanos = 1'000'000'000;

std::int64_t local_seconds_of(CivilDateTime local) {
    return day_number(local.date) * 86'400 + local.time.hour() * 3600 + local.time.minute() * 60 +
           local.time.second();
}

}  // namespace

std::optional<Timestamp> timestamp_from_time_point(std::chrono::system_clock::time_point t) {
    const std::int64_t ns = duration_cast<nanoseconds>(t.time_since_epoch()).count();
    std::int64_t s = ns / kNanos;
    std::int64_t rem = ns % kNanos;
    // Division truncates toward zero, so -1 ns gives s = 0 and rem = -1; borrowing a second turns
    // that into s = -1 and rem = 999'999'999, which fits the unsigned argument.
    if (rem < 0) {
        s -= 1;
        rem += kNanos;
    }
    return Timestamp::from_unix(s, static_cast<std::uint32_t>(rem));
}

Timestamp timestamp_now(const base::Clock& clock) {
    const auto t = clock.now();
    if (auto ts = timestamp_from_time_point(t)) return *ts;
    // A clock reading outside the Timestamp range saturates at the end it overran.
    return t.time_since_epoch().count() < 0 ? Timestamp::min() : Timestamp::max();
}

CivilDateTime local_now(const base::Clock& clock, const base::TimeZoneProvider& zones) {
    const Timestamp now = timestamp_now(clock);
    const std::int32_t ns = now.subsec_nanos();
    // Ticks of 100 ns, counted forward as the civil time is.
    const std::int32_t floor_ns = ns < 0 ? ns + static_cast<std::int32_t>(kNanos) : ns;
    // Before the epoch, -250 ns becomes 999'999'750, so drop is 50 and the result is -300, an
    // earlier tick; a remainder taken from -250 itself would move time forward.
    const std::int32_t drop = floor_ns % 100;
    const Timestamp ticked = add_nanos(now, -drop).value_or(now);
    return civil_in_zone(ticked, zones.zone());
}

std::int32_t zone_offset_at(const date::time_zone* zone, Timestamp ts) {
    if (zone == nullptr) return 0;
    try {
        // A negative fraction means the instant lies in the second before unix_seconds, so half a
        // second before the epoch looks up second -1.
        const date::sys_seconds at{seconds(ts.unix_seconds() - (ts.subsec_nanos() < 0 ? 1 : 0))};
        return static_cast<std::int32_t>(zone->get_info(at).offset.count());
    } catch (const std::exception&) {
        return 0;
    }
}

CivilDateTime civil_in_zone(Timestamp ts, const date::time_zone* zone) {
    return civil_at_offset(ts, zone_offset_at(zone, ts));
}

LocalResolution resolve_local(CivilDateTime local, const date::time_zone* zone) {
    LocalResolution out;
    if (zone == nullptr) {
        out.first = timestamp_from_civil(local, 0);
        return out;
    }
    try {
        const date::local_seconds at{seconds(local_seconds_of(local))};
        const date::local_info info = zone->get_info(at);
        const auto first_offset = static_cast<std::int32_t>(info.first.offset.count());
        const auto second_offset = static_cast<std::int32_t>(info.second.offset.count());
        switch (info.result) {
            case date::local_info::unique:
                out.kind = LocalResolution::Kind::unique;
                out.first = timestamp_from_civil(local, first_offset);
                out.offset_before = out.offset_after = first_offset;
                break;
            // The clock was set back: with offsets of +2 h and then +1 h, 02:30 is first 00:30 UTC
            // and second 01:30 UTC.
            case date::local_info::ambiguous:
                out.kind = LocalResolution::Kind::ambiguous;
                out.first = timestamp_from_civil(local, first_offset);
                out.second = timestamp_from_civil(local, second_offset);
                out.offset_before = first_offset;
                out.offset_after = second_offset;
                break;
            // The time falls in a gap, so no instant is set, just the offsets on either side.
            case date::local_info::nonexistent:
                out.kind = LocalResolution::Kind::nonexistent;
                out.offset_before = first_offset;
                out.offset_after = second_offset;
                break;
        }
    } catch (const std::exception&) {
        out = LocalResolution{};
        out.first = timestamp_from_civil(local, 0);
    }
    return out;
}

}  // namespace orvane::domain
