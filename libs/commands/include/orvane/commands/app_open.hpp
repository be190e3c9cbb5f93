// The record of this opening of the app: how long the user was away, the
// reminders that fell due meanwhile and whether this is the first opening.
// Built once per process by the first start-up snapshot; blocking, call from
// a command's blocking body.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "orvane/base/clock.hpp"
#include "orvane/base/log.hpp"
#include "orvane/base/clock_zone.hpp"
#include "orvane/db/database.hpp"

namespace orvane::commands {

class ReminderWake;

struct MissedReminder {
    std::string id;
    std::string title;
    bool seen = false;  // always false when recorded

    friend bool operator==(const MissedReminder&, const MissedReminder&) = default;
};

struct AppOpenRecord {
    bool away = false;
    std::uint64_t away_days = 0;
    std::vector<MissedReminder> missed_reminders;
    bool first_run = false;

    friend bool operator==(const AppOpenRecord&, const AppOpenRecord&) = default;
};

// Absence from which the opening counts as a return.
inline constexpr std::int64_t kAwaySeconds = 259'200;

// Moves repeats whose day has passed on (waking the reminder worker when
// one moved), stamps reminders_last_seen_at and last_active_at with now, and
// answers from the values they held before. Failures are warnings only.
AppOpenRecord record_app_open(const db::Database& database, const base::Clock& clock, const base::Logger& log,
                              const ReminderWake& wake);

}  // namespace orvane::commands
