/*
 * Converts an RRULE string into the domain's recurrence rule together with an English display
 * text. parse_rrule splits the text into key and value pairs, read_part gathers them in a
 * Collected, and build picks one schedule pattern from the whole set. Gathering comes first
 * because the parts may appear in any order and the pattern depends on their combination. An end
 * date comes from UNTIL or, failing that, from stepping through COUNT occurrences from the anchor.
 */
#include "orvane/archive/import/rrule.hpp"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "orvane/archive/import/alarms.hpp"
#include "orvane/archive/import/white_space.hpp"
#include "orvane/base/unicode.hpp"
#include "orvane/domain/schedule.hpp"
#include "orvane/domain/time/patterns.hpp"

namespace orvane::archive {
namespace {

using domain::CivilDate;
using domain::SchedulePattern;

// "+12", "12", and with `allow_minus` "-12"; nothing outside [lo, hi].
std::optional<std::int64_t> read_number(std::string_view s, std::int64_t lo, std::int64_t hi, bool allow_minus) {
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || (allow_minus && s.front() == '-'))) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return std::nullopt;
    std::int64_t v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        // v is at most 2^40 before this step, so the multiplication stays well inside 64 bits.
        v = v * 10 + (c - '0');
        // Every width read here is at most 32 bits.
        if (v > (std::int64_t{1} << 40)) return std::nullopt;
    }
    if (negative) v = -v;
    if (v < lo || v > hi) return std::nullopt;
    return v;
}

std::string_view first_item(std::string_view v) { return trim_text(v.substr(0, v.find(','))); }

// The index plus one is the weekday number, Monday 1 to Sunday 7; both arrays must keep the same
// order.
constexpr std::string_view kWeekdayCodes[] = {"MO", "TU", "WE", "TH", "FR", "SA", "SU"};
constexpr std::string_view kWeekdayNames[] = {"Monday", "Tuesday", "Wednesday", "Thursday",
                                              "Friday", "Saturday", "Sunday"};

std::string ordinal(std::int8_t nth) {
    switch (nth) {
        case 1: return "1st";
        case 2: return "2nd";
        case 3: return "3rd";
        case -1: return "last";
        default: return std::to_string(nth) + "th";
    }
}

std::string every(std::uint32_t interval, std::string_view one, std::string_view many) {
    if (interval == 1) return "Every " + std::string(one);
    return "Every " + std::to_string(interval) + " " + std::string(many);
}

// Holds the parts as read, before any of them is combined. A set refused flag makes parse_rrule
// drop the whole rule, whatever else was read.
struct Collected {
    std::string frequency;
    std::uint32_t interval = 1;
    std::vector<std::uint8_t> weekdays;
    std::vector<std::int8_t> positions;
    std::vector<std::int8_t> month_days;
    std::optional<std::int8_t> set_position;
    std::optional<std::uint8_t> month;
    std::optional<CivilDate> until;
    std::optional<std::uint32_t> count;
    bool refused = false;
};

// Unknown keys are ignored. A repeated BYDAY or BYMONTHDAY adds to the lists already gathered
// instead of replacing them.
void read_part(Collected& c, std::string_view key, std::string_view value, const ImportLocaleHints& hints) {
    if (key == "FREQ") {
        c.frequency = value;
    } else if (key == "INTERVAL") {
        // Zero becomes 1, and an unreadable value leaves the interval as it was.
        if (auto n = read_number(value, 0, UINT32_MAX, false)) c.interval = *n == 0 ? 1 : static_cast<std::uint32_t>(*n);
    } else if (key == "COUNT") {
        auto n = read_number(value, 0, UINT32_MAX, false);
        if (!n || *n == 0) c.count.reset();
        else c.count = static_cast<std::uint32_t>(std::min<std::int64_t>(*n, 1000));
    } else if (key == "UNTIL") {
        if (value.size() < 8) return;
        // The first eight bytes are enough for the usual form: "20250131T235959Z" gives 31 January
        // 2025, and the time and zone are dropped. Other spellings go to the general date reader
        // with the locale hints.
        if (auto d = domain::parse_date_with_pattern(value.substr(0, 8), "%Y%m%d")) c.until = *d;
        else if (auto r = parse_import_date(value, hints)) c.until = r->date;
        else c.until.reset();
    } else if (key == "BYSETPOS") {
        auto n = read_number(first_item(value), INT8_MIN, INT8_MAX, true);
        if (n) c.set_position = static_cast<std::int8_t>(*n);
        else c.set_position.reset();
    } else if (key == "BYMONTH") {
        auto n = read_number(first_item(value), 0, UINT8_MAX, false);
        if (n && *n >= 1 && *n <= 12) c.month = static_cast<std::uint8_t>(*n);
    } else if (key == "BYDAY") {
        for (std::size_t start = 0; start <= value.size();) {
            std::size_t comma = value.find(',', start);
            // With no comma left, the count is huge and substr stops at the end of the value;
            // start then moves past the end and finishes the loop.
            std::string_view item = trim_text(value.substr(start, comma - start));
            start = comma == std::string_view::npos ? value.size() + 1 : comma + 1;
            if (item.size() < 2) continue;
            // The weekday is in the last two characters and the position before them: "+1MO,-1FR"
            // gives weekdays 1 and 5 and positions 1 and -1. The two lists do not record which
            // position belonged to which day; build uses positions only when there is a single
            // weekday.
            auto code = std::ranges::find(kWeekdayCodes, item.substr(item.size() - 2));
            if (code == std::end(kWeekdayCodes)) continue;
            auto weekday = static_cast<std::uint8_t>(code - std::begin(kWeekdayCodes) + 1);
            if (std::ranges::find(c.weekdays, weekday) == c.weekdays.end()) c.weekdays.push_back(weekday);
            std::string_view pos = item.substr(0, item.size() - 2);
            while (pos.starts_with('+')) pos.remove_prefix(1);
            if (pos.empty()) continue;
            if (auto n = read_number(pos, INT8_MIN, INT8_MAX, true)) {
                auto p = static_cast<std::int8_t>(*n);
                if (std::ranges::find(c.positions, p) == c.positions.end()) c.positions.push_back(p);
            }
        }
    } else if (key == "BYMONTHDAY") {
        for (std::size_t start = 0; start <= value.size();) {
            std::size_t comma = value.find(',', start);
            std::string_view item = trim_text(value.substr(start, comma - start));
            start = comma == std::string_view::npos ? value.size() + 1 : comma + 1;
            auto n = read_number(item, INT8_MIN, INT8_MAX, true);
            // Unlike a bad BYDAY item, which is skipped, a day outside 1 to 31 other than -1
            // refuses the rule. So does an empty item, as after a trailing comma.
            if (n && ((*n >= 1 && *n <= 31) || *n == -1)) c.month_days.push_back(static_cast<std::int8_t>(*n));
            else c.refused = true;
        }
    }
}

// Skips -1, the marker for the last day of the month, which cannot serve as a plain day number.
std::optional<std::int8_t> first_positive(const std::vector<std::int8_t>& days) {
    for (auto d : days)
        if (d > 0) return d;
    return std::nullopt;
}

struct Built {
    SchedulePattern pattern;
    std::string text;
};

// Expects the weekdays sorted. For MONTHLY the order of the tests decides which part wins: workday
// position, several month days, last day, weekday position, then a plain day of the month.
std::optional<Built> build(const Collected& c, std::optional<CivilDate> anchor) {
    const std::uint32_t i = c.interval;
    // The first of the month where no anchor gives the day.
    const std::uint8_t anchor_day = anchor ? static_cast<std::uint8_t>(anchor->day()) : 1;
    if (c.frequency == "DAILY") return Built{{domain::PatternDaily{i}}, every(i, "day", "days")};
    if (c.frequency == "WEEKLY") {
        std::vector<std::uint8_t> days = c.weekdays;
        // A weekly rule without BYDAY repeats on the anchor's weekday; without an anchor the list
        // stays empty.
        if (days.empty() && anchor) days = single_weekday_list(static_cast<std::uint8_t>(domain::weekday_of(*anchor) + 1));
        return Built{{domain::PatternWeekly{i, std::move(days)}}, every(i, "week", "weeks")};
    }
    if (c.frequency == "YEARLY") {
        std::uint8_t month = c.month ? *c.month : anchor ? static_cast<std::uint8_t>(anchor->month()) : 1;
        auto positive = first_positive(c.month_days);
        std::uint8_t day = positive ? static_cast<std::uint8_t>(*positive) : anchor_day;
        return Built{{domain::PatternYearly{i, month, day}}, every(i, "year", "years")};
    }
    if (c.frequency != "MONTHLY") return std::nullopt;
    if (c.weekdays == std::vector<std::uint8_t>{1, 2, 3, 4, 5} && c.set_position) {
        // Any negative position becomes -1, zero becomes 1 and values above 5 become 5, so
        // BYSETPOS=7 is stored as 5.
        std::int8_t nth = *c.set_position < 0 ? -1 : *c.set_position == 0 ? 1 : std::min<std::int8_t>(*c.set_position, 5);
        std::string text = nth == -1 ? "Every last workday" : "Every workday no. " + std::to_string(nth) + " of the month";
        return Built{{domain::PatternMonthlyWorkday{i, nth}}, std::move(text)};
    }
    if (c.month_days.size() > 1) return Built{{domain::PatternMonthlyDays{i, c.month_days}}, "Every month on several days"};
    if (c.month_days.size() == 1 && c.month_days.front() == -1)
        return Built{{domain::PatternMonthlyDays{i, {-1}}}, "Every last day of the month"};
    if (c.weekdays.size() == 1 && (!c.positions.empty() || c.set_position)) {
        // Positions written in BYDAY take precedence over BYSETPOS. The first entry becomes the
        // main position and the others go along as extras, so the clamped list must not be empty.
        auto list = c.positions.empty() ? clamp_week_position(c.set_position) : clamp_week_positions(c.positions);
        domain::PatternMonthlyNth p{i, list.front(), c.weekdays.front(), {list.begin() + 1, list.end()}};
        std::string day_name(kWeekdayNames[p.weekday - 1]);
        // The text names only the first position, even when the pattern holds more.
        std::string text = i == 1 ? "Every " + ordinal(p.nth) + " " + day_name
                                  : "Every " + std::to_string(i) + " months on the " + ordinal(p.nth) + " " + day_name;
        return Built{{std::move(p)}, std::move(text)};
    }
    auto positive = first_positive(c.month_days);
    std::uint8_t day = positive ? static_cast<std::uint8_t>(*positive) : anchor_day;
    return Built{{domain::PatternMonthly{i, day}}, every(i, "month", "months")};
}

}  // namespace

std::optional<domain::RecurrenceRule> parse_rrule(std::string_view text, std::optional<CivilDate> anchor,
                                                  const ImportLocaleHints& hints) {
    text = trim_text(text);
    if (text.empty()) return std::nullopt;
    if (text.size() >= 6) {
        std::string head(text.substr(0, 6));
        for (char& ch : head) ch = static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
        // The prefix is removed in any letter case, since it would otherwise become part of the
        // first key.
        if (head == "rrule:") text.remove_prefix(6);
    }
    Collected c;
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t semi = text.find(';', start);
        std::string_view part = text.substr(start, semi - start);
        start = semi == std::string_view::npos ? text.size() + 1 : semi + 1;
        std::size_t eq = part.find('=');
        // A part without "=" is skipped, which also covers the empty part after a closing
        // semicolon.
        if (eq == std::string_view::npos) continue;
        std::string key = base::to_upper(trim_text(part.substr(0, eq)));
        // Upper-casing both sides lets read_part and build compare with plain upper-case literals,
        // so "freq=daily" works.
        std::string value = base::to_upper(trim_text(part.substr(eq + 1)));
        read_part(c, key, value, hints);
    }
    // Needed before build, whose workday test compares with 1 to 5 in order; "FR,MO,TU,WE,TH"
    // would not match unsorted.
    std::ranges::sort(c.weekdays);
    if (c.frequency.empty() || c.refused) return std::nullopt;
    auto built = build(c, anchor);
    if (!built) return std::nullopt;

    // The end date stays empty at first, so the stepping below runs on a rule without an end.
    domain::RecurrenceRule rule{{domain::FixedScheduleMode{std::move(built->pattern)}}, std::nullopt,
                                std::move(built->text)};
    if (c.until) {
        // UNTIL wins when both limits are given, and a COUNT without an anchor has no starting
        // point and is dropped.
        rule.until_date = c.until;
    } else if (c.count && anchor) {
        CivilDate current = *anchor;
        // The anchor counts as the first occurrence, so the loop takes COUNT - 1 steps. A daily
        // rule with COUNT=3 from 1 January moves twice and ends on 3 January; COUNT=1 ends on the
        // anchor itself.
        for (std::uint32_t n = 1; n < *c.count; ++n) {
            auto step = domain::next_occurrence(rule, std::nullopt, current);
            std::optional<CivilDate> next;
            if (const auto* s = std::get_if<domain::ScheduleStep::Next>(&step.value)) next = s->date;
            if (const auto* s = std::get_if<domain::ScheduleStep::Rolled>(&step.value)) next = s->date;
            // Stops when there is no next date or the date fails to advance, and the last date
            // reached becomes the end.
            if (!next || *next <= current) break;
            current = *next;
        }
        rule.until_date = current;
    }
    return rule;
}

}  // namespace orvane::archive
