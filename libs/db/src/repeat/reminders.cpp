/*
 * Works out a relative reminder in two stages: the task's day and time of day, less the lead, give
 * a wall-clock time, and a zone resolver turns that into an instant. derive runs both and writes
 * the pair back into the task. The one state kept outside the task is a process-wide flag that
 * limits the warning about unreadable times.
 */
#include "repeat/reminders.hpp"

#include <atomic>

#include "orvane/base/clock_zone.hpp"
#include "orvane/base/unicode.hpp"
#include "orvane/domain/time/patterns.hpp"
#include "orvane/domain/time/zones.hpp"

namespace orvane::db {
namespace {

using domain::CivilDateTime;
using domain::CivilTime;
using domain::Timestamp;

// Set by the first unreadable scheduled time of the process, with or without
// a logger to tell it to, so the warning is written at most once however
// many tasks carry such a time.
std::atomic<bool> g_warned_unreadable_time{false};

std::optional<CivilTime> read_time_of_day(std::string_view text, std::string_view pattern) {
    auto fields = domain::parse_with_pattern(text, pattern);
    if (!fields) return std::nullopt;
    const auto& f = *fields;
    if (!f.hour_in_half || !f.minute) return std::nullopt;
    // The hour comes in half-day parts, so half 1 with hour 1 is 13; a missing half counts as the
    // first.
    const int hour = f.half_of_day.value_or(0) * 12 + *f.hour_in_half;
    if (hour < 0 || hour > 23 || *f.minute < 0 || *f.minute > 59) return std::nullopt;
    int second = 0;
    int nanos = 0;
    if (f.second) {
        if (*f.second < 0 || *f.second > 60) return std::nullopt;
        // Second 60, a leap second, becomes 59 with its fraction kept.
        second = *f.second == 60 ? 59 : *f.second;
        nanos = f.nanosecond.value_or(0);
    } else if (f.nanosecond) {
        return std::nullopt;
    }
    return domain::new_civil_time_nano(static_cast<std::uint32_t>(hour), static_cast<std::uint32_t>(*f.minute),
                                       static_cast<std::uint32_t>(second), static_cast<std::uint32_t>(nanos));
}

// Wall-clock arithmetic: the civil date-time `seconds` later (or earlier).
std::optional<CivilDateTime> shift_civil(CivilDateTime dt, std::int64_t seconds) {
    // Offset 0 goes in and UTC comes out, so no daylight-saving change can bend the arithmetic:
    // 00:10 less 30 minutes is 23:40 the day before.
    auto ts = domain::timestamp_from_civil(dt, 0);
    if (!ts) return std::nullopt;
    auto moved = domain::add_seconds(*ts, seconds);
    if (!moved) return std::nullopt;
    return domain::civil_utc(*moved);
}

}  // namespace

std::optional<Timestamp> resolve_in_zone(CivilDateTime local, const date::time_zone* zone) {
    const auto r = domain::resolve_local(local, zone);
    switch (r.kind) {
        case domain::LocalResolution::Kind::unique:
        case domain::LocalResolution::Kind::ambiguous:
            return r.first;
        case domain::LocalResolution::Kind::nonexistent:
            // Say clocks jump from 02:00 at +1 to 03:00 at +2: 02:30 read at the old +1 is 01:30
            // UTC, which the clock shows as 03:30.
            return domain::timestamp_from_civil(local, r.offset_before);
    }
    return std::nullopt;
}

std::optional<Timestamp> StoreZoneResolver::resolve(const std::optional<std::string>& zone_id,
                                                    CivilDateTime local) const {
    const date::time_zone* zone = default_zone_;
    if (zone_id) {
        zone = base::find_time_zone(*zone_id);
        // Stop here: a null zone passed on would be read as UTC and give a wrong instant instead
        // of none.
        if (zone == nullptr) return std::nullopt;
    }
    return resolve_in_zone(local, zone);
}

std::optional<CivilDateTime> reminder_base_time(const std::optional<domain::CivilDate>& do_date,
                                                const std::optional<std::string>& scheduled_time,
                                                const base::Logger& log) {
    if (!do_date) return std::nullopt;
    CivilTime time = *domain::new_civil_time(9, 0, 0);
    if (scheduled_time) {
        const auto text = base::trim_ascii_space(*scheduled_time);
        if (!text.empty()) {
            auto read = read_time_of_day(text, "%H:%M");
            if (!read) read = read_time_of_day(text, "%H:%M:%S");
            if (read) {
                time = *read;
            } else if (!g_warned_unreadable_time.exchange(true) && !log.is_null()) {
                log.with_target(std::string(reminders::kLogTarget))
                    .warn("a task's scheduled time doesn't read as HH:MM; its reminder counts from 09:00");
            }
        }
    }
    return CivilDateTime{*do_date, time};
}

namespace reminders {

bool derive(domain::Task& task, const ZoneResolver& resolver, const base::Logger& log) {
    if (!task.reminder_lead_minutes) return false;
    // The old pair is kept because it is needed after the new values are known: to shift the
    // instant when the zone is unknown, and to tell whether anything changed.
    const auto old_local = task.reminder_local;
    const auto old_at = task.reminder_at;

    const auto base = reminder_base_time(task.do_date, task.scheduled_time, log);
    std::optional<CivilDateTime> local;
    if (base) local = shift_civil(*base, -static_cast<std::int64_t>(*task.reminder_lead_minutes) * 60);
    // With no day, or a shift out of range, the reminder can't be placed, so both fields go; that
    // counts as a change only if one was set.
    if (!local) {
        task.reminder_local.reset();
        task.reminder_at.reset();
        return old_local ? true : old_at.has_value();
    }

    auto at = resolver.resolve(task.time_zone, *local);
    if (!at) {
        // Unknown zone: keep the old moment in step with the wall-clock move.
        if (old_local && old_at) {
            // Both wall-clock times are read at offset 0 just to measure the distance: a move from
            // 09:00 to 10:30 pushes the old instant on by 90 minutes.
            const auto from = domain::timestamp_from_civil(*old_local, 0);
            const auto to = domain::timestamp_from_civil(*local, 0);
            if (from && to) at = domain::add_nanos(*old_at, domain::nanos_between(*from, *to));
        }
    }
    task.reminder_local = local;
    // This may still be none, leaving the task with a wall-clock time but no instant.
    task.reminder_at = at;

    if (!old_local || *old_local != *local) return true;
    if (old_at && at) return *old_at != *at;
    return old_at.has_value() != at.has_value();
}

}  // namespace reminders
}  // namespace orvane::db
