/*
 * Reads English repeat phrases such as "every other monday" into recurrence rules and passes RRULE
 * text on to a reader supplied by the caller. read_rrule lower-cases the text and matches fixed
 * phrases first, then prefixes: one group leads to rules that count from completion, the other to
 * fixed schedules through every and, as its fallback, by_unit. The anchor date fills in the
 * weekday, day or month that a phrase leaves open. Each rule made here carries the trimmed
 * original text as its display text, with its letter case intact.
 */
#include "orvane/archive/import/repeat_text.hpp"

#include <algorithm>
#include <array>
#include <limits>
#include <string>
#include <vector>

#include "orvane/archive/import/white_space.hpp"
#include "orvane/base/unicode.hpp"
#include "orvane/base/utf8.hpp"

namespace orvane::archive {
namespace {

using domain::SchedulePattern;

// Pieces between runs of Unicode white space (and, when asked, commas).
std::vector<std::string_view> words_of(std::string_view text, bool cut_at_commas = false) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    bool in_word = false;
    for (std::size_t i = 0; i <= text.size();) {
        bool cut = i == text.size();
        std::size_t len = 1;
        if (!cut) {
            auto d = base::decode_utf8_at(text, i);
            cut = is_text_white_space(d.scalar) || (cut_at_commas && d.scalar == U',');
            len = d.length;
        }
        if (cut && in_word) {
            out.push_back(text.substr(start, i - start));
            in_word = false;
        } else if (!cut && !in_word) {
            in_word = true;
            start = i;
        }
        i += len;
    }
    return out;
}

// A leading plus is allowed, so "+3" gives 3. A sign alone, a non-digit or a value above
// 4294967295 gives nothing, so a word like "3rd" is not taken for a number.
std::optional<std::uint32_t> number_of(std::string_view w) {
    if (w.starts_with('+')) w.remove_prefix(1);
    if (w.empty()) return std::nullopt;
    std::uint64_t v = 0;
    for (char c : w) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + static_cast<std::uint64_t>(c - '0');
        // Checking after each digit keeps v within 32 bits before the next multiplication, so the
        // 64-bit sum cannot overflow however long the input is.
        if (v > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
    }
    return static_cast<std::uint32_t>(v);
}

// Turns "every 0 days" into an interval of one, so that no rule is built with a zero step.
std::uint32_t at_least_one(std::uint32_t n) { return n == 0 ? 1 : n; }

// "week..." with at least four letters and so on.
bool is_week(std::string_view w) { return w.size() >= 4 && w.starts_with("week"); }
bool is_month(std::string_view w) { return w.size() >= 5 && w.starts_with("month"); }
bool is_year(std::string_view w) { return w.size() >= 4 && w.starts_with("year"); }

// Supplies the parts of a schedule that the phrase does not name. With no date the weekday list is
// empty, while day and month fall back to 1.
struct Anchor {
    std::optional<domain::CivilDate> date;
    std::vector<std::uint8_t> weekday() const {
        if (!date) return {};
        // The +1 moves weekday_of to the numbering used throughout this code, where Monday is 1
        // and Sunday is 7.
        return {static_cast<std::uint8_t>(domain::weekday_of(*date) + 1)};
    }
    std::uint8_t day() const { return date ? static_cast<std::uint8_t>(date->day()) : 1; }
    std::uint8_t month() const { return date ? static_cast<std::uint8_t>(date->month()) : 1; }
};

domain::RecurrenceRule fixed(SchedulePattern::Variant pattern, std::string_view display) {
    domain::RecurrenceRule rule;
    rule.mode.value = domain::FixedScheduleMode{SchedulePattern{std::move(pattern)}};
    rule.display_text = std::string(display);
    return rule;
}

// The rule holds a plain number of days, so larger units are converted at fixed lengths: "2 weeks"
// gives 2 * 7 = 14, and "month" alone gives 30.
std::optional<domain::RecurrenceRule> after_completion(std::string_view rest, std::string_view display) {
    auto words = words_of(rest);
    std::optional<std::uint64_t> interval;
    if (words.size() >= 2 && number_of(words[0])) {
        std::uint64_t n = at_least_one(*number_of(words[0]));
        std::string_view unit = words[1];
        std::uint64_t per = is_week(unit) || unit.starts_with("wk") ? 7
                            : is_month(unit)                       ? 30
                            : is_year(unit)                        ? 365
                                                                   : 1;
        // The product is formed in 64 bits and then capped, because a large count times 365 would
        // not fit the 32-bit field.
        interval = std::min<std::uint64_t>(n * per, std::numeric_limits<std::uint32_t>::max());
    } else if (!words.empty()) {
        std::string_view w = words[0];
        if (w.starts_with("day")) interval = 1;
        else if (is_week(w)) interval = 7;
        else if (is_month(w)) interval = 30;
        else if (is_year(w)) interval = 365;
    }
    if (!interval) return std::nullopt;
    domain::RecurrenceRule rule;
    rule.mode.value = domain::AfterCompletionMode{static_cast<std::uint32_t>(*interval)};
    rule.display_text = std::string(display);
    return rule;
}

// Works on the lower-cased text, and -1 stands for the last one in the month.
std::optional<std::int8_t> ordinal_of(std::string_view w) {
    static constexpr std::array<std::pair<std::string_view, std::int8_t>, 11> kOrdinals{{
        {"first", 1}, {"1st", 1}, {"second", 2}, {"2nd", 2}, {"third", 3}, {"3rd", 3},
        {"fourth", 4}, {"4th", 4}, {"fifth", 5}, {"5th", 5}, {"last", -1},
    }};
    for (auto [word, n] : kOrdinals)
        if (w == word) return n;
    return std::nullopt;
}

// Takes "other" or a number as the interval and the next word as the unit; with neither, the first
// word is the unit. "3 months" with an anchor on the 14th becomes every third month on day 14.
std::optional<domain::RecurrenceRule> by_unit(std::string_view rest, const Anchor& anchor, std::string_view display) {
    auto words = words_of(rest);
    if (words.empty()) return std::nullopt;
    std::uint32_t interval = 1;
    std::string_view unit = words[0];
    if (words.size() >= 2) {
        if (words[0] == "other") {
            interval = 2;
            unit = words[1];
        } else if (auto n = number_of(words[0])) {
            interval = at_least_one(*n);
            unit = words[1];
        }
    }
    // The bare letters and "mo" need an exact match, while the longer forms match by prefix so
    // that plurals pass.
    if (unit == "d" || unit.starts_with("day")) return fixed(domain::PatternDaily{interval}, display);
    if (unit == "w" || is_week(unit) || unit.starts_with("wk"))
        return fixed(domain::PatternWeekly{interval, anchor.weekday()}, display);
    if (unit == "mo" || unit == "mos" || is_month(unit))
        return fixed(domain::PatternMonthly{interval, anchor.day()}, display);
    if (is_year(unit) || unit.starts_with("yr"))
        return fixed(domain::PatternYearly{interval, anchor.month(), anchor.day()}, display);
    // A day of the month such as "15th": the suffix is cut off, 15 lies within 1 to 31, and the
    // result is monthly on day 15. "32nd" fails the range check and ends in no rule.
    if (unit.size() > 2) {
        std::string_view suffix = unit.substr(unit.size() - 2);
        if (suffix == "st" || suffix == "nd" || suffix == "rd" || suffix == "th")
            if (auto day = number_of(unit.substr(0, unit.size() - 2)); day && *day >= 1 && *day <= 31)
                return fixed(domain::PatternMonthly{1, static_cast<std::uint8_t>(*day)}, display);
    }
    return std::nullopt;
}

// Tries the narrow meanings first: working days, weekends, parts of the day, then named weekdays.
// What remains goes to by_unit.
std::optional<domain::RecurrenceRule> every(std::string_view rest, const Anchor& anchor, std::string_view display) {
    auto words = words_of(rest);
    std::string_view w = words.empty() ? std::string_view() : words[0];
    static constexpr std::array<std::string_view, 8> kWorkdays{"weekday",  "weekdays",  "workday",      "workdays",
                                                               "work-day", "work-days", "business-day", "business-days"};
    if (std::find(kWorkdays.begin(), kWorkdays.end(), w) != kWorkdays.end())
        return fixed(domain::PatternWeekly{1, {1, 2, 3, 4, 5}}, display);
    if (w == "weekend" || w == "weekends") return fixed(domain::PatternWeekly{1, {6, 7}}, display);
    // Plurals such as "mornings" lose their "s" here. These words give a plain daily rule, and the
    // part of the day survives only in the display text.
    std::string_view bare = w;
    while (bare.ends_with('s')) bare.remove_suffix(1);
    if (bare == "noon" || bare == "night" || bare == "morning" || bare == "evening" || bare == "afternoon")
        return fixed(domain::PatternDaily{1}, display);

    std::vector<std::uint8_t> days;
    // Commas cut words here, so "mon,wed" gives 1 and 3; words that are no weekday are passed
    // over, and a repeated day is kept once.
    for (auto piece : words_of(rest, true))
        if (auto d = english_weekday_number(piece); d && std::find(days.begin(), days.end(), *d) == days.end())
            days.push_back(*d);
    if (!days.empty()) {
        // An ordinal before a weekday means a position in the month: "second monday" is the 2nd
        // Monday, not a two-week interval, which is written "other monday". With several weekdays
        // the ordinal has no single meaning here and the phrase is refused.
        if (auto nth = ordinal_of(w)) {
            if (days.size() != 1) return std::nullopt;
            return fixed(domain::PatternMonthlyNth{1, *nth, days[0], {}}, display);
        }
        std::optional<std::uint32_t> interval;
        if (w == "other") interval = 2;
        else if (auto n = number_of(w)) interval = at_least_one(*n);
        // Puts the days in week order whatever order they were written in: "fri, mon" is stored as
        // 1, 5.
        std::ranges::sort(days);
        if (!interval) return fixed(domain::PatternWeekly{1, days}, display);
        std::string_view second = words.size() > 1 ? words[1] : std::string_view();
        // The interval counts weeks only when a week word or a weekday follows it, as in "2 weeks
        // on monday" or "other friday". Otherwise the number belongs to another unit: "2 days ..."
        // goes on to by_unit and becomes a two-day rule.
        if (is_week(second) || second.starts_with("wk") || english_weekday_number(second))
            return fixed(domain::PatternWeekly{*interval, days}, display);
    }
    return by_unit(rest, anchor, display);
}

}  // namespace

// Expects lower-case input and gives 1 for Monday up to 7 for Sunday. Trailing commas are dropped
// because callers may pass words that were cut at white space alone.
std::optional<std::uint8_t> english_weekday_number(std::string_view word) {
    while (word.ends_with(',')) word.remove_suffix(1);
    static constexpr std::array<std::pair<std::string_view, std::uint8_t>, 27> kNames{{
        {"mon", 1},      {"monday", 1},    {"mondays", 1},   {"tue", 2},        {"tues", 2},      {"tuesday", 2},
        {"tuesdays", 2}, {"wed", 3},       {"wednesday", 3}, {"wednesdays", 3}, {"thu", 4},       {"thur", 4},
        {"thurs", 4},    {"thursday", 4},  {"thursdays", 4}, {"fri", 5},        {"friday", 5},    {"fridays", 5},
        {"sat", 6},      {"saturday", 6},  {"saturdays", 6}, {"sun", 7},        {"sunday", 7},    {"sundays", 7},
    }};
    for (auto [name, n] : kNames)
        if (word == name) return n;
    return std::nullopt;
}

std::optional<domain::RecurrenceRule> read_rrule(std::string_view raw, std::optional<domain::CivilDate> anchor_date,
                                                 const RruleReader& rrule) {
    std::string_view display = trim_text(raw);
    if (display.empty()) return std::nullopt;
    std::string upper = base::to_upper(display);
    // "FREQ=" may stand anywhere, so a rule without the leading "RRULE:" is recognised too. The
    // reader gets the trimmed text in its original case; if the caller gave none, the result is
    // empty.
    if (upper.starts_with("RRULE:") || upper.find("FREQ=") != std::string::npos)
        return rrule ? rrule(display, anchor_date) : std::nullopt;

    const Anchor anchor{anchor_date};
    const std::string lower = base::to_lower(display);
    // A view into lower, which must stay alive until the last use below.
    const std::string_view text = lower;
    // Each number is the byte length of its prefix and must change with it, or the rest would
    // start in the wrong place.
    for (auto [prefix, skip] : {std::pair<std::string_view, std::size_t>{"every!", 6}, {"ev!", 3}, {"after ", 6}})
        if (text.starts_with(prefix)) return after_completion(text.substr(skip), display);

    if (text == "daily" || text == "everyday") return fixed(domain::PatternDaily{1}, display);
    if (text == "weekly") return fixed(domain::PatternWeekly{1, anchor.weekday()}, display);
    if (text == "biweekly" || text == "fortnightly") return fixed(domain::PatternWeekly{2, anchor.weekday()}, display);
    if (text == "weekdays" || text == "every weekday" || text == "every workday")
        return fixed(domain::PatternWeekly{1, {1, 2, 3, 4, 5}}, display);
    if (text == "monthly") return fixed(domain::PatternMonthly{1, anchor.day()}, display);
    if (text == "yearly" || text == "annually")
        return fixed(domain::PatternYearly{1, anchor.month(), anchor.day()}, display);

    for (auto [prefix, skip] : {std::pair<std::string_view, std::size_t>{"every ", 6}, {"ev ", 3}, {"each ", 5}})
        if (text.starts_with(prefix)) return every(text.substr(skip), anchor, display);
    return std::nullopt;
}

}  // namespace orvane::archive
