// Re-timing floating tasks: re-derives the due and reminder instants of the
// active timed tasks from their local times in their zone (or the system's
// current zone) and writes back what changed, without clocks or outbox rows.
// Blocks the caller; the memo may be shared by threads.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <variant>

#include "orvane/base/clock_zone.hpp"
#include "orvane/db/db_env.hpp"
#include "core/db_handle.hpp"
#include "orvane/domain/time/time_values.hpp"
#include "orvane/db/upkeep/upkeep_records.hpp"

namespace orvane::db {

// Conversions in the zone a task names (none: the system's current zone);
// none when the zone is unknown or the time does not resolve.
struct ZoneConversions {
    std::function<std::optional<domain::Timestamp>(const domain::CivilDateTime&, const std::optional<std::string>&)>
        to_instant;
    std::function<std::optional<domain::CivilDateTime>(domain::Timestamp, const std::optional<std::string>&)>
        to_local;
};
// Over the tz database, the system zone taken from `zones` on every call. A
// local time in a gap does not resolve; in a fold the earlier instant wins.
ZoneConversions tz_zone_conversions(const base::TimeZoneProvider& zones);

struct RetimeFingerprint {
    std::int64_t rows = 0;
    std::int64_t version_sum = 0;
    std::optional<std::string> last_updated;
    friend bool operator==(const RetimeFingerprint&, const RetimeFingerprint&) = default;
};

// The zone key and fingerprint of the last completed run.
class RetimeMemo {
public:
    bool matches(const std::string& key, const RetimeFingerprint& fp) const;
    void store(std::string key, RetimeFingerprint fp);

private:
    mutable std::mutex mutex_;
    std::optional<std::pair<std::string, RetimeFingerprint>> last_;
};

// Skips the run when the handle's memo holds this zone key and the timed
// tasks are as they were then.
DbResult<RetimeOutcome> retime_floating_tasks(const DbHandle& db, const std::optional<std::string>& zone_key,
                                              const ZoneConversions& zones);

}  // namespace orvane::db
