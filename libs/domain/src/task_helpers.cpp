/*
 * Computes values derived from tasks and related input: change stamps, effective days, day load,
 * pace, comparable names and checked dates. touch_task alone changes its argument; the other
 * functions return a result. The horizon test builds on task_effective_date, and the day load
 * falls back to default_task_minutes for a task without an estimate. Missing or extreme input
 * leads to a default, a limit or an empty result, except in date_from_parsed_fields, which reports
 * an error.
 */
#include "orvane/domain/task_helpers.hpp"

#include <algorithm>
#include <chrono>
#include <limits>
#include <vector>

#include "orvane/base/clock_zone.hpp"
#include "orvane/base/unicode.hpp"
#include "orvane/domain/hlc.hpp"
#include "orvane/domain/time/zones.hpp"

namespace orvane::domain {
namespace {

constexpr std::int64_t kNearSeconds = 48 * 3600;

std::int64_t saturating_millis(std::int64_t seconds, std::int64_t nanos) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    // Rounds towards negative infinity for either sign: 1,999,999 ns gives 1 ms, and -1 ns gives
    // -(1,000,000 / 1,000,000) = -1 ms, where plain division would give 0.
    const std::int64_t extra = nanos >= 0 ? nanos / 1'000'000 : -((-nanos + 999'999) / 1'000'000);
    // Comparing with the limit divided by 1000 keeps the multiplication from overflowing, and the
    // checks after it do the same for the addition; signed overflow would be undefined behaviour.
    if (seconds > kMax / 1000) return kMax;
    if (seconds < kMin / 1000) return kMin;
    const std::int64_t base = seconds * 1000;
    if (extra > 0 && base > kMax - extra) return kMax;
    if (extra < 0 && base < kMin - extra) return kMin;
    return base + extra;
}

}  // namespace

void touch_task(Task& task, const base::Clock& clock) {
    const Timestamp now = Timestamp::from_time_point(clock.now());
    const std::int64_t seconds = now.unix_seconds();
    std::int64_t nanos = now.subsec_nanos();
    task.updated_at = now;
    // The version stops at its maximum, as a wrap to 0 would give a later change a lower version.
    if (task.version < std::numeric_limits<std::uint64_t>::max()) ++task.version;
    task.hlc_timestamp = next_hlc_text(std::string_view(task.hlc_timestamp), saturating_millis(seconds, nanos));
}

std::optional<CivilDate> task_effective_date(const Task& task, const date::time_zone* default_zone) {
    if (task.horizon == Horizon::someday) return std::nullopt;
    if (task.do_date) return task.do_date;
    if (!task.due_date) return std::nullopt;
    const date::time_zone* zone = default_zone;
    if (task.time_zone)
        if (const auto* own = base::find_time_zone(*task.time_zone)) zone = own;
    // The zone can shift the day: 03:00 UTC on 2 March is still 1 March in a zone five hours
    // behind UTC.
    return civil_in_zone(*task.due_date, zone).date;
}

bool task_horizon_date_test(const Task& task, CivilDate date, const date::time_zone* default_zone) {
    switch (task.horizon) {
        case Horizon::inbox:
        case Horizon::later: {
            auto effective = task_effective_date(task, default_zone);
            return effective && *effective > date;
        }
        case Horizon::upcoming:
            // Only do_date counts for upcoming: a task with just a due date passes, whatever that
            // date is.
            return !task.do_date || *task.do_date > date;
        case Horizon::today:
        case Horizon::someday:
            return false;
    }
    return false;
}

bool task_is_near(const Task& task, Timestamp instant) {
    if (task.is_urgent_alarm) return true;
    if (!task.due_date) return false;
    auto bound = add_seconds(instant, kNearSeconds);
    return !bound || *task.due_date <= *bound;
}

std::uint32_t default_task_minutes(std::optional<EmotionalWeight> weight) {
    if (!weight) return 30;
    switch (*weight) {
        case EmotionalWeight::quick_win: return 10;
        case EmotionalWeight::low_energy: return 20;
        case EmotionalWeight::medium_energy: return 45;
        case EmotionalWeight::high_energy: return 90;
        case EmotionalWeight::heavy_admin: return 30;
    }
    return 30;
}

DayLoad estimate_day_load(std::span<const Task> tasks, std::uint32_t daily_capacity_minutes,
                          std::uint32_t busy_minutes) {
    // The sum is 64-bit so that it does not wrap at 32 bits before it is cut to the 32-bit
    // maximum. An estimate of 0 is present and so counts as 0, not as the default.
    std::uint64_t total = 0;
    for (const Task& t : tasks) {
        if (t.status != TaskStatus::active || t.is_deleted) continue;
        total += t.estimated_minutes ? *t.estimated_minutes : default_task_minutes(t.emotional_weight);
    }
    DayLoad load;
    load.total_minutes = static_cast<std::uint32_t>(std::min<std::uint64_t>(total, std::numeric_limits<std::uint32_t>::max()));
    load.capacity_minutes = daily_capacity_minutes == 0 ? 330 : daily_capacity_minutes;
    load.busy_minutes = busy_minutes;
    // The comparison prevents an unsigned wrap when busy time exceeds capacity. With capacity 330
    // and busy 300, left is 30 and the available time becomes the floor of 60.
    const std::uint32_t left = load.capacity_minutes > busy_minutes ? load.capacity_minutes - busy_minutes : 0;
    load.available_minutes = std::max<std::uint32_t>(60, left);
    return load;
}

std::string name_key(std::string_view text) {
    // Case folding can leave text that is no longer in normal form, so it is normalized both
    // before and after.
    return base::to_nfc(base::fold_case(base::to_nfc(base::collapse_white_space(text))));
}

bool names_equal(std::string_view a, std::string_view b) { return name_key(a) == name_key(b); }

std::optional<float> estimate_pace_ratio(std::span<const CompletionLogEntry> newest_first) {
    std::vector<float> ratios;
    for (const auto& e : newest_first) {
        if (ratios.size() == 60) break;
        if (!e.estimated_minutes || !e.actual_minutes) continue;
        const std::uint64_t est = *e.estimated_minutes;
        const std::uint64_t act = *e.actual_minutes;
        // With an estimate of 30, 120 actual minutes are kept and 121 are skipped. Skipped entries
        // do not use up any of the 60 places.
        if (est == 0 || act == 0 || act > 480 || act > 4 * est) continue;
        ratios.push_back(static_cast<float>(act) / static_cast<float>(est));
    }
    if (ratios.size() < 5) return std::nullopt;
    std::sort(ratios.begin(), ratios.end());
    const std::size_t n = ratios.size();
    float median = n % 2 ? ratios[n / 2]
                         : static_cast<float>((static_cast<double>(ratios[n / 2 - 1]) + ratios[n / 2]) / 2.0);
    // A kept ratio can be as high as 4, so the upper limit does take effect: ratios 1, 2, 4, 4, 4
    // have the median 4 and return 3.
    return std::clamp(median, 0.5f, 3.0f);
}

std::string normalize_provider(std::string_view name) {
    std::string lowered = base::to_lower(base::trim_white_space(name));
    if (lowered.empty() || lowered == "offline") return "heuristic";
    return lowered;
}

TimeResult<CivilDate> date_from_parsed_fields(const ParsedFields& fields) {
    if (!fields.year || !fields.month || !fields.day) return std::unexpected(TimeParseError::not_enough());
    const std::int32_t year = *fields.year;
    if (year < -262'143 || year > 262'142) return std::unexpected(TimeParseError::out_of_range());
    const std::int32_t month = *fields.month;
    const std::int32_t day = *fields.day;
    // The month is tested before days_in_month is called with it, and a day below 1 before the
    // cast to unsigned. 29 February 2023 is refused here.
    if (month < 1 || month > 12 || day < 1 ||
        static_cast<std::uint32_t>(day) > days_in_month(year, static_cast<std::uint32_t>(month)))
        return std::unexpected(TimeParseError::out_of_range());
    // The years the proleptic calendar knows but our dates do not are out of range too.
    auto date = new_civil_date(year, month, day);
    if (!date) return std::unexpected(TimeParseError::out_of_range());
    // A negative weekday turns into a large unsigned number in the cast, matches no day and is
    // reported as impossible.
    if (fields.weekday && static_cast<std::uint32_t>(*fields.weekday) != weekday_of(*date))
        return std::unexpected(TimeParseError::impossible());
    return *date;
}

}  // namespace orvane::domain
