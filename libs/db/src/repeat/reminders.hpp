// Relative reminders: the moment a reminder counts from and the recompute of
// reminder_local / reminder_at after a task's day or time changed, with the
// store's zone resolver (gaps skip forward, folds take the earlier instant).
// Pure over the task value the caller owns; any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "orvane/base/log.hpp"
#include "orvane/domain/task.hpp"
#include "orvane/domain/time/time_values.hpp"

namespace date { class time_zone; }

namespace orvane::db {

// Turns a task's wall-clock time into an instant; none when it can't.
class ZoneResolver {
public:
    virtual ~ZoneResolver() = default;
    virtual std::optional<domain::Timestamp> resolve(const std::optional<std::string>& zone_id,
                                                     domain::CivilDateTime local) const = 0;
};

// The task store's resolver: a zone id is looked up in the tz database
// (unknown gives none); no id uses `default_zone` (UTC when null).
class StoreZoneResolver final : public ZoneResolver {
public:
    explicit StoreZoneResolver(const date::time_zone* default_zone) : default_zone_(default_zone) {}
    std::optional<domain::Timestamp> resolve(const std::optional<std::string>& zone_id,
                                             domain::CivilDateTime local) const override;

private:
    const date::time_zone* default_zone_;
};

// The instant of a wall-clock time in a zone: in a gap the offset before the
// change, in a fold the earlier instant. A null zone reads it at UTC.
std::optional<domain::Timestamp> resolve_in_zone(domain::CivilDateTime local, const date::time_zone* zone);

// do_date at the scheduled time of day (09:00 when absent, blank or
// unreadable). The first unreadable time of the process that comes with a
// logger (not the null one) is logged, once.
std::optional<domain::CivilDateTime> reminder_base_time(const std::optional<domain::CivilDate>& do_date,
                                                        const std::optional<std::string>& scheduled_time,
                                                        const base::Logger& log = base::Logger::null());

namespace reminders {

inline constexpr std::string_view kLogTarget = "orvane_db::reminders";

// Recomputes a relative reminder; answers whether reminder_local or
// reminder_at changed. An absolute reminder (no lead) is left alone.
bool derive(domain::Task& task, const ZoneResolver& resolver, const base::Logger& log = base::Logger::null());

}  // namespace reminders
}  // namespace orvane::db
