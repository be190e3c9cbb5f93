/*
 * Places imported alarms on a task and resolves time zone names. Relative alarms count from the
 * task's start or end, absolute ones are converted to local time, and the first that can be placed
 * becomes the reminder. Later ones, and relative ones that cannot be placed, become note lines.
 * The do date, scheduled time, due date and repeat rule must be set before apply_alarm_reminders
 * runs, since it reads all of them and may rewrite the do date and scheduled time.
 */
#include "orvane/archive/import/reminders.hpp"

#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include "orvane/archive/import/import_dates.hpp"
#include "orvane/archive/import/labels.hpp"
#include "orvane/archive/import/white_space.hpp"
#include "orvane/base/clock_zone.hpp"
#include "orvane/base/unicode.hpp"
#include "orvane/domain/time/patterns.hpp"
#include "orvane/domain/time/zones.hpp"

namespace orvane::archive {
namespace {

struct WindowsZone {
    std::string_view windows, iana;
};
constexpr WindowsZone kWindowsZones[] = {
    {"Eastern Standard Time", "America/New_York"},
    {"Central Standard Time", "America/Chicago"},
    {"Mountain Standard Time", "America/Denver"},
    {"US Mountain Standard Time", "America/Phoenix"},
    {"Pacific Standard Time", "America/Los_Angeles"},
    {"Alaskan Standard Time", "America/Anchorage"},
    {"Hawaiian Standard Time", "Pacific/Honolulu"},
    {"Atlantic Standard Time", "America/Halifax"},
    {"SA Pacific Standard Time", "America/Bogota"},
    {"E. South America Standard Time", "America/Sao_Paulo"},
    {"GMT Standard Time", "Europe/London"},
    {"Greenwich Standard Time", "Atlantic/Reykjavik"},
    {"W. Europe Standard Time", "Europe/Berlin"},
    {"Romance Standard Time", "Europe/Paris"},
    {"Central Europe Standard Time", "Europe/Budapest"},
    {"Central European Standard Time", "Europe/Warsaw"},
    {"GTB Standard Time", "Europe/Bucharest"},
    {"FLE Standard Time", "Europe/Helsinki"},
    {"Russian Standard Time", "Europe/Moscow"},
    {"India Standard Time", "Asia/Kolkata"},
    {"China Standard Time", "Asia/Shanghai"},
    {"Tokyo Standard Time", "Asia/Tokyo"},
    {"AUS Eastern Standard Time", "Australia/Sydney"},
    {"UTC", "UTC"},
};

bool same_ignoring_ascii_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// A point that relative alarms count from; no `time` means only the day is known. Equality is used
// later to tell whether an alarm counted from the start.
struct Anchor {
    domain::CivilDate date;
    std::optional<domain::CivilTime> time;
    friend bool operator==(const Anchor&, const Anchor&) = default;
};

// The result is dereferenced unchecked, so pass only a valid hour and minute.
domain::CivilTime at(std::uint32_t h, std::uint32_t m) { return *domain::new_civil_time(h, m, 0); }

// Civil seconds: the date-time read as if at UTC, for arithmetic with no zone.
std::optional<std::int64_t> civil_seconds(domain::CivilDateTime local) {
    auto ts = domain::timestamp_from_civil(local, 0);
    if (!ts) return std::nullopt;
    return ts->unix_seconds();
}

// Works on clock time without a zone, so a clock change in between does not shift the result:
// 00:00 on 1 March 2024 less 10 minutes is 23:50 on 29 February.
std::optional<domain::CivilDateTime> plus_minutes(domain::CivilDateTime local, std::int64_t minutes) {
    // Seconds that do not fit 64 bits cannot be placed (and llabs of the
    // lowest value would overflow).
    constexpr std::int64_t kLimit = std::numeric_limits<std::int64_t>::max() / 60;
    if (minutes > kLimit || minutes < -kLimit) return std::nullopt;
    auto base_ts = domain::timestamp_from_civil(local, 0);
    if (!base_ts) return std::nullopt;
    auto moved = domain::add_seconds(*base_ts, minutes * 60);
    if (!moved) return std::nullopt;
    return domain::civil_in_zone(*moved, nullptr);
}

std::string hh_mm(domain::CivilTime t) { return domain::format_time_of_day(t, "%H:%M"); }

struct Placed {
    domain::CivilDateTime local;
    std::optional<Anchor> anchor;  // the anchor a relative alarm counted from
};

}  // namespace

// Tries the whole name, then what follows each slash, so "/x/Europe/Berlin" is found at its third
// try as "Europe/Berlin". Null means nothing matched.
const date::time_zone* resolve_time_zone(std::string_view text) {
    std::string_view name = trim_text(trim_quotes(trim_text(text)));
    if (name.empty()) return nullptr;
    for (std::string_view rest = name;;) {
        if (const auto* zone = base::find_time_zone(rest)) return zone;
        auto slash = rest.find('/');
        if (slash == std::string_view::npos) break;
        rest.remove_prefix(slash + 1);
    }
    // Only reached when no direct lookup succeeded, and compared with the whole name, not the
    // shortened rest.
    for (const auto& row : kWindowsZones)
        if (same_ignoring_ascii_case(name, row.windows)) return base::find_time_zone(row.iana);
    return nullptr;
}

// A floating date-time is already local and passes through unchanged; only a timestamp is
// converted with the zone.
domain::CivilDateTime to_local_datetime(const std::variant<domain::CivilDateTime, domain::Timestamp>& value,
                                        const date::time_zone* zone) {
    if (const auto* floating = std::get_if<domain::CivilDateTime>(&value)) return *floating;
    return domain::civil_in_zone(std::get<domain::Timestamp>(value), zone);
}

void apply_alarm_reminders(domain::Task& task, std::span<const AlarmTrigger> alarms, std::string_view label,
                           const date::time_zone* zone, NoteLines& lines) {
    if (alarms.empty()) return;
    std::optional<Anchor> do_anchor, due_anchor;
    if (task.do_date) {
        do_anchor = Anchor{*task.do_date, std::nullopt};
        // A scheduled time that does not parse leaves the anchor with a date only.
        if (task.scheduled_time)
            if (auto t = domain::parse_time_with_pattern(*task.scheduled_time, "%H:%M")) do_anchor->time = *t;
    }
    if (task.due_date) {
        auto local = domain::civil_in_zone(*task.due_date, zone);
        due_anchor = Anchor{local.date, local.time};
        // Readers write a date without a time as 23:59:59 local.
        if (local.time == *domain::new_civil_time(23, 59, 59)) due_anchor->time.reset();
    }
    // Each side falls back to the other, so a task with a single date can place both kinds of
    // relative alarm. With neither date both stay empty.
    const std::optional<Anchor> start = do_anchor ? do_anchor : due_anchor;
    const std::optional<Anchor> end = due_anchor ? due_anchor : do_anchor;

    std::vector<Placed> placed;
    for (const auto& alarm : alarms) {
        std::optional<Placed> p;
        if (const auto* rel = std::get_if<AlarmTrigger::Relative>(&alarm.value)) {
            const auto& anchor = rel->from_end ? end : start;
            if (anchor) {
                // With no time of day, an offset of zero or of whole days back counts from 09:00,
                // any other from midnight: -1440 gives 09:00 the day before, -30 gives 23:30 the
                // day before, and 540 gives 09:00 on the day itself.
                domain::CivilTime base_time = anchor->time ? *anchor->time
                                              : (rel->minutes % 1440 == 0 && rel->minutes <= 0) ? at(9, 0)
                                                                                                : at(0, 0);
                if (auto local = plus_minutes({anchor->date, base_time}, rel->minutes)) p = Placed{*local, anchor};
            }
            // No date to count from, or a result out of range: the offset is kept as text, such as
            // "-15 min".
            if (!p) {
                push_note_line(lines, label, std::to_string(rel->minutes) + " min");
                continue;
            }
        } else if (const auto* abs = std::get_if<AlarmTrigger::Absolute>(&alarm.value)) {
            auto local = domain::civil_in_zone(abs->at, zone);
            // Absolute alarms in 1979 or earlier are passed over and leave no note either.
            if (local.date.year() <= 1979) continue;
            p = Placed{local, std::nullopt};
        } else {
            continue;
        }
        // Alarms that land on the same local time are kept once; the first keeps its anchor, which
        // matters below.
        bool repeated = false;
        for (const auto& earlier : placed) repeated = repeated || earlier.local == p->local;
        if (!repeated) placed.push_back(*p);
    }
    if (placed.empty()) return;

    // First in the order given, not the earliest in time.
    const Placed& first = placed.front();
    task.reminder_local = first.local;
    task.reminder_at = instant_from_local(first.local, zone);

    // The moment the lead is measured from: the start, at 09:00 if it has no time, or the reminder
    // itself when the task has no dates, which makes the lead zero.
    domain::CivilDateTime reference =
        start ? domain::CivilDateTime{start->date, start->time ? *start->time : at(9, 0)} : first.local;
    auto ref_s = civil_seconds(reference), rem_s = civil_seconds(first.local);
    if (ref_s && rem_s) {
        // Positive when the reminder comes before the reference: 10:00 against 09:45 gives 900
        // seconds, stored as 15 minutes.
        std::int64_t lead = *ref_s - *rem_s;
        // Up to 59 seconds after the reference is allowed, as the division by 60 below turns that
        // into a lead of 0.
        bool in_range = lead >= -59 && lead <= std::int64_t{527'040} * 60;
        // The lead is stored only if the reminder is within a minute of the reference, counted
        // from the start, or belongs to a repeating task. Otherwise the task keeps its dates and
        // just the reminder fields above are set.
        bool keeps = std::llabs(lead) <= 59 || (first.anchor && start && *first.anchor == *start) ||
                     task.recurrence_rule.has_value();
        if (in_range && keeps) {
            task.do_date = reference.date;
            // A start without a time leaves the task without one, so the assumed 09:00 is never
            // written as a scheduled time.
            if (!start || start->time) task.scheduled_time = hh_mm(reference.time);
            else task.scheduled_time.reset();
            task.reminder_lead_minutes = static_cast<std::int32_t>(lead / 60);
        }
    }
    for (std::size_t i = 1; i < placed.size(); ++i) {
        // Offset 0 here matches the UTC formatting below, so the note shows the local clock time
        // unchanged.
        auto ts = domain::timestamp_from_civil(placed[i].local, 0);
        if (ts) push_note_line(lines, label, domain::format_timestamp_utc(*ts, "%Y-%m-%d %H:%M"));
    }
}

}  // namespace orvane::archive
