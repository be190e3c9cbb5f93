/*
 * Works out the day a captured repeat first falls on, writes the English text that describes it,
 * and turns horizon and energy names into small codes. The first two work on the same recurrence
 * value: first_capture_repeat_date only reads the mode, while render_repeat changes the rule it is
 * given. A weekday list, day or month left empty or zero means "not given": the date search then
 * answers with its start day, and render_repeat fills the gap from its anchor before it writes the
 * text. Both dispatch on the schedule pattern with std::visit over a set of lambdas.
 */
#include "orvane/nlp/repeat_render.hpp"

#include <string>
#include <vector>

#include "capture/format.hpp"
#include "orvane/domain/schedule.hpp"
#include "orvane/nlp/capture/note.hpp"
#include "lexicon/word_keys.hpp"
#include "word_readers.hpp"

namespace orvane::nlp {

namespace {

using domain::CivilDate;
using domain::SchedulePattern;

// Inherits from every lambda it is given and pulls their call operators into one overload set, so
// std::visit can pick a handler by pattern type.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
// Deduction guide: lets Overloaded{...} take its template arguments from the lambdas, whose types
// cannot be written out.
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// Looks in the start's own month first, then only in the month after it. With start 20 January and
// a pattern falling on the 15th, January offers nothing on or after the 20th, so 15 February is
// returned. Taking the first hit relies on month_schedule_days listing days in ascending order.
std::optional<CivilDate> first_in_month_from(const SchedulePattern& p, CivilDate start) {
    for (CivilDate d : domain::month_schedule_days(p, start.year(), start.month()))
        if (d >= start) return d;
    // Steps from the 1st because that day exists in every month; a start such as the 31st might
    // have no counterpart in the next one.
    auto first = domain::new_civil_date(start.year(), static_cast<std::int32_t>(start.month()), 1);
    auto next = first ? domain::add_months(*first, 1) : std::nullopt;
    if (!next) return std::nullopt;
    auto days = domain::month_schedule_days(p, next->year(), next->month());
    if (days.empty()) return std::nullopt;
    return days.front();
}

// The two shorthands compare the whole list, order included: {6, 7} gives "weekend", while {7, 6}
// is spelled out by name.
std::string weekdays_text(const std::vector<std::uint8_t>& days) {
    if (days == std::vector<std::uint8_t>{6, 7}) return "weekend";
    if (days == std::vector<std::uint8_t>{1, 2, 3, 4, 5}) return "weekday";
    std::vector<std::string> names;
    // Numbers above 7 are dropped. If no name is left the answer is "week", so that the caller's
    // "Every " still reads as a phrase.
    for (std::uint8_t d : days)
        if (d <= 7) names.emplace_back(weekday_name(d));
    if (names.empty()) return "week";
    if (names.size() == 1) return names[0];
    // Only lists of two or more are shortened to three letters; a single day has already returned
    // with its full name.
    for (auto& n : names) n = n.substr(0, 3);
    return join_with_and(names);
}

// Narrows to eight bits, so n must fit in -128 to 127; days of a month and small negative
// positions such as -1 do.
std::string ordinal(std::int64_t n) { return ordinal_text(static_cast<std::int8_t>(n)); }

// The year only serves to build a date. 2000 is a leap year, so 29 February is accepted, while a
// month outside 1 to 12 or a day the month lacks gives an empty string.
std::string month_day_text(std::uint8_t month, std::uint8_t day) {
    if (month < 1 || month > 12) return {};
    auto d = domain::new_civil_date(2000, month, day);
    return d ? fmt::date_short(*d, false) : std::string();
}

std::string n_text(std::uint32_t n) { return std::to_string(n); }

}  // namespace

// The result is never before today. Modes other than a fixed schedule have no calendar pattern to
// search, so they begin on the start day itself.
domain::CivilDate first_capture_repeat_date(const domain::RecurrenceMode& mode, domain::CivilDateTime now,
                                            std::optional<domain::CivilTime> time) {
    CivilDate start = now.date;
    // A time equal to the present minute or second counts as gone: at 09:00 a repeat for 09:00
    // starts tomorrow. Without a time, today still qualifies.
    if (time && now.time >= *time) start = domain::add_days(now.date, 1).value_or(now.date);
    const auto* fixed = std::get_if<domain::RecurrenceMode::FixedSchedule>(&mode.value);
    if (!fixed) return start;
    const SchedulePattern& p = fixed->rule;
    // The last lambda is generic and takes the patterns not named here; overload resolution
    // prefers the named ones because they are not templates.
    return std::visit(
        Overloaded{
            [&](const SchedulePattern::Daily&) { return start; },
            [&](const SchedulePattern::Weekly& w) {
                // Seven steps meet each weekday once. From a Wednesday with days {1, 5}, k = 2
                // reaches Friday (5) before Monday comes round. The interval plays no part in the
                // first date.
                for (int k = 0; k < 7; ++k) {
                    auto d = domain::add_days(start, k);
                    if (!d) break;
                    for (std::uint8_t day : w.days_of_week)
                        if (day == iso_weekday(*d)) return *d;
                }
                return start;
            },
            [&](const SchedulePattern::Monthly& m) {
                if (m.day_of_month == 0) return start;
                // The helper clamps to the month's length: day 31 from 10 April gives 30 April.
                return next_day_of_month(start, m.day_of_month).value_or(start);
            },
            [&](const SchedulePattern::Yearly& y) {
                if (y.month == 0) return start;
                auto d = domain::new_civil_date(start.year(), y.month, y.day);
                if (!d) return start;
                // From a start of 10 May 2024, 3 March 2024 has passed, so the answer is 3 March
                // 2025. A date equal to the start is kept.
                if (*d < start) return domain::add_months(*d, 12).value_or(*d);
                return *d;
            },
            [&](const auto&) { return first_in_month_from(p, start).value_or(start); },
        },
        p.value);
}

// Besides display_text, this may change the pattern itself, which is why the lambdas take mutable
// references. They have no generic fallback, so a new pattern type will not compile until it gets
// its own wording.
void render_repeat(domain::RecurrenceRule& rule, domain::CivilDate anchor) {
    std::string text;
    if (auto* after = std::get_if<domain::RecurrenceMode::AfterCompletion>(&rule.mode.value)) {
        // Whole weeks are worded as weeks: 14 days gives "Every 2 weeks after completion", 10
        // stays "Every 10 days after completion".
        std::uint32_t n = after->interval_days;
        if (n == 1) text = "Every day after completion";
        else if (n == 7) text = "Every week after completion";
        else if (n % 7 == 0) text = "Every " + n_text(n / 7) + " weeks after completion";
        else text = "Every " + n_text(n) + " days after completion";
    } else {
        // std::get throws std::bad_variant_access for a mode that is neither of the two, so a
        // further mode needs its own branch above.
        auto& p = std::get<domain::RecurrenceMode::FixedSchedule>(rule.mode.value).rule;
        text = std::visit(
            Overloaded{
                [&](SchedulePattern::Daily& d) -> std::string {
                    return d.interval == 1 ? "Every day" : "Every " + n_text(d.interval) + " days";
                },
                [&](SchedulePattern::Weekly& w) -> std::string {
                    // Must come before weekdays_text, which would answer "week" for an empty list
                    // and leave the rule without a day.
                    if (w.days_of_week.empty()) w.days_of_week.push_back(iso_weekday(anchor));
                    std::string days = weekdays_text(w.days_of_week);
                    if (w.interval == 1) return "Every " + days;
                    if (w.interval == 2) return "Every other " + days;
                    return "Every " + n_text(w.interval) + " weeks on " + days;
                },
                [&](SchedulePattern::Monthly& m) -> std::string {
                    if (m.day_of_month == 0) m.day_of_month = static_cast<std::uint8_t>(anchor.day());
                    std::string day = ordinal(m.day_of_month);
                    if (m.interval == 1) return "Every month on the " + day;
                    return "Every " + n_text(m.interval) + " months on the " + day;
                },
                [&](SchedulePattern::MonthlyNth& m) -> std::string {
                    // The main position leads and the additional ones follow in their stored
                    // order.
                    std::vector<std::string> nths{ordinal(m.nth)};
                    for (auto a : m.also_nth) nths.push_back(ordinal(a));
                    std::string weekday = m.weekday > 7 ? "day" : std::string(weekday_name(m.weekday));
                    if (m.interval == 1) return "Every " + join_with_and(nths) + " " + weekday;
                    return "Every " + n_text(m.interval) + " months on the " + join_with_and(nths) + " " + weekday;
                },
                [&](SchedulePattern::MonthlyDays& m) -> std::string {
                    // The shortcut needs -1 as the sole entry; in a longer list each value of zero
                    // or below becomes "last day" among the ordinals.
                    if (m.interval == 1 && m.days == std::vector<std::int8_t>{-1}) return "Every last day of the month";
                    std::vector<std::string> days;
                    for (auto d : m.days) days.push_back(d <= 0 ? "last day" : ordinal(d));
                    if (m.interval == 1) return "Every month on the " + join_with_and(days);
                    return "Every " + n_text(m.interval) + " months on the " + join_with_and(days);
                },
                [&](SchedulePattern::MonthlyWorkday& m) -> std::string {
                    if (m.interval == 1) return "Every " + ordinal(m.nth) + " workday";
                    return "Every " + n_text(m.interval) + " months on the " + ordinal(m.nth) + " workday";
                },
                [&](SchedulePattern::Yearly& y) -> std::string {
                    // Month and day are replaced together so that they come from one date; a day
                    // stored beside a zero month is overwritten.
                    if (y.month == 0) {
                        y.month = static_cast<std::uint8_t>(anchor.month());
                        y.day = static_cast<std::uint8_t>(anchor.day());
                    }
                    std::string md = month_day_text(y.month, y.day);
                    if (y.interval == 1) return "Every year on " + md;
                    return "Every " + n_text(y.interval) + " years on " + md;
                },
            },
            p.value);
    }
    // Applies to both modes, after the pattern's own wording is complete.
    if (rule.until_date) text += " until " + fmt::date_short(*rule.until_date, false);
    rule.display_text = std::move(text);
}

// The returned code is the name's position, "upcoming" giving 2, so reordering the array changes
// the codes. Matching is exact, including case.
std::uint8_t parse_horizon(std::string_view t) {
    constexpr std::string_view names[] = {"inbox", "today", "upcoming", "later", "someday"};
    for (std::uint8_t i = 0; i < 5; ++i)
        if (names[i] == t) return i;
    return kNoValue;
}

// Long and short spellings share a code, and an unknown name gives kNoValue.
std::uint8_t parse_energy(std::string_view t) {
    if (t == "quick_win" || t == "quick") return 0;
    if (t == "low_energy" || t == "low") return 1;
    if (t == "medium_energy" || t == "medium") return 2;
    if (t == "high_energy" || t == "high") return 3;
    if (t == "heavy_admin" || t == "heavy" || t == "admin") return 4;
    return kNoValue;
}

}  // namespace orvane::nlp
