/*
 * Gives the current time as an instant with its local civil time, in the zone the provider
 * reports.
 */
#include "orvane/nlp/capture/zoned_time.hpp"

#include <date/tz.h>

#include <exception>


namespace orvane::nlp {

// The instant never changes; only the zone label and the local fields do. With no zone, an unknown
// zone or a failed lookup, the input comes back as it was.
ZonedDateTime zoned_in(const ZonedDateTime& at, std::optional<std::string_view> zone) {
    if (!zone) return at;
    const date::time_zone* tz = base::find_time_zone(*zone);
    if (!tz) return at;
    try {
        auto info = tz->get_info(date::sys_seconds{std::chrono::seconds(at.instant.unix_seconds())});
        ZonedDateTime out = at;
        out.zone = std::string(*zone);
        out.local = domain::civil_at_offset(at.instant, static_cast<std::int32_t>(info.offset.count()));
        return out;
    } catch (const std::exception&) {
        return at;
    }
}

ZonedDateTime now_text(const base::Clock& clock, const base::TimeZoneProvider& zones) {
    auto ts = domain::Timestamp::from_time_point(clock.now());
    ZonedDateTime utc{ts, "UTC", domain::civil_utc(ts)};
    // Starting from UTC means UTC is also the result when the zone cannot be used.
    ZonedDateTime local = zoned_in(utc, zones.effective_zone_name());
    return local;
}

}  // namespace orvane::nlp
