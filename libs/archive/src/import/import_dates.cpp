/*
 * Reads the dates and times found in imported text, from strict forms with an offset down to
 * loosely written dates. parse_import_date is the base: it tries eight packed digits, then three
 * numeric groups, then a month name, and reports any time that follows the date.
 * parse_import_datetime builds on it to give an instant, while the split and time-of-day functions
 * give local date and clock text. Text with its own offset is recognised by parse_zoned_datetime,
 * and only such text is converted into the caller's zone; other text is taken as local already.
 */
#include "orvane/archive/import/import_dates.hpp"

#include <cstdio>
#include <cstdlib>

#include "orvane/archive/import/white_space.hpp"
#include "orvane/base/unicode.hpp"
#include "orvane/base/utf8.hpp"
#include "orvane/domain/time/grammar.hpp"
#include "orvane/domain/time/patterns.hpp"
#include "orvane/domain/time/zones.hpp"

namespace orvane::archive {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The remainders keep each part to two digits, so the text fits the buffer whatever is passed in.
std::string hh_mm(std::uint32_t hour, std::uint32_t minute) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02u:%02u", hour % 100, minute % 100);
    return buf;
}

// Expects digits only and doesn't check. Callers pass at most four, so the value stays within
// 9999.
std::int32_t number(std::string_view digits) {
    std::int32_t n = 0;
    for (char c : digits) n = n * 10 + (c - '0');
    return n;
}

// White space at `pos`, as its length in bytes (0 when none).
std::size_t white_space_at(std::string_view text, std::size_t pos) {
    // Returning 0 at the end of the text is what stops the loop in split_numeric_date that skips
    // white space.
    if (pos >= text.size()) return 0;
    auto d = base::decode_utf8_at(text, pos);
    return is_text_white_space(d.scalar) ? d.length : 0;
}

std::optional<DateReading> numeric_reading(std::string_view text, const NumericDateSplit& split,
                                           const ImportLocaleHints& hints) {
    const auto& g = split.groups.groups;
    std::optional<domain::CivilDate> date;
    // A four-digit first group settles the order as year, month, day, whatever the hints say.
    if (g[0].size() == 4) {
        if (g[1].size() > 2 || g[2].size() > 2) return std::nullopt;
        date = domain::new_civil_date(number(g[0]), number(g[1]), number(g[2]));
    } else {
        if (g[0].size() > 2 || g[1].size() > 2) return std::nullopt;
        std::int32_t year;
        // Two-digit years all fall in the 2000s: 24 becomes 2024 and 99 becomes 2099.
        if (g[2].size() == 2) year = 2000 + number(g[2]);
        else if (g[2].size() == 4) year = number(g[2]);
        else return std::nullopt;
        auto day_month = date_from_day_month(split.groups, year, hints.day_first);
        // Each separator has its own year-first hint; groups separated by spaces use the one for
        // dashes.
        bool year_first = split.groups.separator == U'/'   ? hints.year_first_slash
                          : split.groups.separator == U'.' ? hints.year_first_dot
                                                           : hints.year_first_dash;
        auto year_first_date = year_first ? date_from_year_first(split.groups) : std::nullopt;
        const std::int32_t ref = hints.reference_date.year();
        auto near = [&](const domain::CivilDate& d) { return std::abs(d.year() - ref) <= 10; };
        // Year first wins unless it lands more than ten years from the reference date while the
        // day-and-month reading lands within ten. With a reference in 2024, if "05/03/24" read
        // year first falls in 2005, the 2024 reading is taken instead.
        if (year_first_date && !(day_month && !near(*year_first_date) && near(*day_month))) date = year_first_date;
        else date = day_month;
    }
    if (!date) return std::nullopt;
    return with_trailing_time(text, *date, split.rest);
}

// Tries the text up to each white space and then the whole text as the date part, and keeps the
// best result. The length limit bounds the number of parses.
std::optional<DateReading> month_name_reading(std::string_view text) {
    if (text.size() > 80) return std::nullopt;
    std::optional<DateReading> best;
    auto consider = [&](std::size_t prefix) {
        auto r = parse_date_with_month_name(text, prefix);
        if (!r) return;
        // Read fully beats not, a time beats none; later (longer) wins ties.
        auto rank = [](const DateReading& d) { return std::pair(d.nothing_after, d.time.has_value()); };
        if (!best || rank(*r) >= rank(*best)) best = r;
    };
    // Steps by whole characters, so a prefix can't end inside a multi-byte one.
    for (std::size_t i = 0; i < text.size();) {
        auto d = base::decode_utf8_at(text, i);
        if (is_text_white_space(d.scalar)) consider(i);
        i += d.length;
    }
    consider(text.size());
    return best;
}

// Tells a span of hours from a time with a UTC offset. "2024-03-05 09:00-10:30" is a range because
// 09:00 is before 10:30, while "2024-03-05 09:00-05:00" is not and can be read with offset -05:00.
bool is_time_range(std::string_view text) {
    auto dash = text.rfind('-');
    if (dash == std::string_view::npos) return false;
    auto short_time = [](std::string_view s) {
        return (s.size() == 4 && is_digit(s[0]) && s[1] == ':' && is_digit(s[2]) && is_digit(s[3])) ||
               (s.size() == 5 && is_digit(s[0]) && is_digit(s[1]) && s[2] == ':' && is_digit(s[3]) &&
                is_digit(s[4]));
    };
    std::string_view second = text.substr(dash + 1);
    std::string_view before = text.substr(0, dash);
    // Only the last word before the dash is checked, so a date in front of the first time doesn't
    // matter.
    std::size_t word = before.find_last_of(" \t\r\n\f\v");
    std::string_view first = word == std::string_view::npos ? before : before.substr(word + 1);
    if (!short_time(second) || !short_time(first)) return false;
    auto a = parse_time_of_day(first), b = parse_time_of_day(second);
    return a && b && *a < *b;
}

}  // namespace

ImportLocaleHints default_locale_hints(i18n::Localisation& texts, domain::CivilDate today) {
    auto order = texts.effective_capture_date_order();
    ImportLocaleHints hints;
    hints.reference_date = today;
    hints.day_first = order.month_first == 0;
    hints.year_first_slash = hints.year_first_dash = order.year_first != 0;
    // Dotted dates can opt out of year first on their own, while slashes and dashes follow
    // year_first alone.
    hints.year_first_dot = order.year_first != 0 && order.dotted_order != 2;
    return hints;
}

// Takes three groups of one to four digits joined by one kind of separator. "5. 3. 2024 14:00"
// gives the groups 5, 3 and 2024, a dot as separator, and " 14:00" as the rest.
std::optional<NumericDateSplit> split_numeric_date(std::string_view text) {
    NumericDateSplit split;
    std::optional<char32_t> kind;
    std::size_t pos = 0;
    for (int g = 0; g < 3; ++g) {
        std::size_t start = pos;
        while (pos < text.size() && is_digit(text[pos])) ++pos;
        if (pos == start || pos - start > 4) return std::nullopt;
        split.groups.groups[g] = std::string(text.substr(start, pos - start));
        if (g == 2) break;
        if (pos >= text.size()) return std::nullopt;
        char32_t found;
        if (text[pos] == '-' || text[pos] == '.' || text[pos] == '/') {
            found = static_cast<unsigned char>(text[pos]);
            ++pos;
        } else if (std::size_t w = white_space_at(text, pos)) {
            found = U' ';
            pos += w;
        } else {
            return std::nullopt;
        }
        // Mixed separators, as in "5/3-2024", are refused.
        if (kind && *kind != found) return std::nullopt;
        kind = found;
        // White space may follow a dot or another space, but not a slash or dash: in "5/ 3/2024"
        // the second group would start without a digit and fail.
        if (found == U'.' || found == U' ')
            while (std::size_t w = white_space_at(text, pos)) pos += w;
    }
    // Allows a closing dot, as in "5.3.2024.", so that it isn't left at the start of the rest.
    if (*kind == U'.' && pos < text.size() && text[pos] == '.') ++pos;
    if (*kind == U' ') {
        const auto& g = split.groups.groups;
        // Numbers separated by spaces count as a date only with a four-digit group first or last,
        // so "10 20 30" is refused.
        if (!((g[0].size() != 4 && g[2].size() == 4) || g[0].size() == 4)) return std::nullopt;
    }
    split.groups.separator = *kind;
    // A view into the caller's text, unlike the groups, which are copies.
    split.rest = text.substr(pos);
    return split;
}

std::optional<DateReading> parse_import_date(std::string_view text, const ImportLocaleHints& hints) {
    text = trim_text(text);
    if (text.size() >= 8) {
        bool digits = true;
        for (std::size_t i = 0; i < 8; ++i) digits = digits && is_digit(text[i]);
        bool ends = text.size() == 8;
        if (digits && !ends) {
            // The eight digits must not run on into a letter or digit: "20240305 09:00" passes,
            // while "20240305T0900" and "202403051" do not.
            auto ninth = base::decode_utf8_at(text, 8).scalar;
            ends = !base::is_alphabetic(ninth) && !base::is_numeric(ninth);
        }
        if (digits && ends)
            if (auto date = domain::parse_date_with_pattern(text.substr(0, 8), "%Y%m%d"))
                return with_trailing_time(text, *date, text.substr(8));
    }
    // Once the text splits into three numeric groups, that reading is final, even when it yields
    // no date; month names are not tried.
    if (auto split = split_numeric_date(text)) return numeric_reading(text, *split, hints);
    return month_name_reading(text);
}

// Prefers the first instant that resolve_local offers. Without one, as for a clock time that a
// change of offset skips, the earlier offset is used: 02:30 skipped at +01:00 becomes 01:30 UTC,
// which shows as 03:30 once the offset is +02:00.
std::optional<domain::Timestamp> instant_from_local(domain::CivilDateTime local, const date::time_zone* zone) {
    auto resolved = domain::resolve_local(local, zone);
    if (resolved.first) return resolved.first;
    return domain::timestamp_from_civil(local, resolved.offset_before);
}

// Returns an instant only for text that carries its own offset, so no zone is needed. Ranges are
// turned away first, since their second time could pass for an offset.
std::optional<domain::Timestamp> parse_zoned_datetime(std::string_view text) {
    text = trim_text(text);
    if (text.empty() || is_time_range(text)) return std::nullopt;
    // Every form read here has a date with '-' and a time with ':'; a cell
    // without them is most cells and need not try each pattern.
    if (text.find(':') == std::string_view::npos || text.find('-') == std::string_view::npos) return std::nullopt;
    if (auto parsed = domain::parse_rfc3339(text))
        if (auto ts = domain::parsed_to_timestamp(*parsed)) return *ts;
    // Looser forms than RFC 3339, such as "2024-03-05 09:00+01:00" without seconds. A pattern that
    // matches but gives no valid instant moves on to the next.
    for (std::string_view pattern :
         {"%Y-%m-%dT%H:%M:%S%z", "%Y-%m-%dT%H:%M:%S%.f%z", "%Y-%m-%d %H:%M:%S%z", "%Y-%m-%d %H:%M%z"}) {
        auto fields = domain::parse_with_pattern(text, pattern);
        if (!fields) continue;
        auto parsed = domain::datetime_from_parsed_fields(*fields);
        if (!parsed) continue;
        if (auto ts = domain::parsed_to_timestamp(*parsed)) return *ts;
    }
    return std::nullopt;
}

// An offset in the text takes priority and leaves zone unused. After that come the fixed local
// patterns, then any date that parse_import_date can read.
std::optional<domain::Timestamp> parse_import_datetime(std::string_view text, const ImportLocaleHints& hints,
                                                       const date::time_zone* zone) {
    text = trim_text(text);
    if (text.empty()) return std::nullopt;
    if (auto instant = parse_zoned_datetime(text)) return instant;
    // Each of these patterns has a ':' and its date separator (the third
    // character) as literals, which a matching text must hold too.
    if (text.find(':') != std::string_view::npos)
        for (std::string_view pattern : {"%Y-%m-%dT%H:%M:%S%.f", "%Y-%m-%dT%H:%M:%S", "%Y-%m-%dT%H:%M",
                                         "%Y-%m-%d %H:%M:%S", "%Y-%m-%d %H:%M", "%Y/%m/%d %H:%M:%S", "%Y/%m/%d %H:%M"})
            if (text.find(pattern[2]) != std::string_view::npos)
                if (auto local = domain::parse_datetime_with_pattern(text, pattern))
                    return instant_from_local(*local, zone);
    auto reading = parse_import_date(text, hints);
    if (!reading) return std::nullopt;
    // A date without a time stands for the end of that day in the zone, so it isn't past until the
    // day is over.
    domain::CivilTime time = reading->time ? *reading->time : *domain::new_civil_time(23, 59, 59);
    return instant_from_local({reading->date, time}, zone);
}

// Text with an offset is moved into the zone, which can change the date: "2024-03-05T23:30:00Z" at
// +01:00 gives 6 March and "00:30". Other text keeps its date and time as written.
std::optional<LocalDateAndTime> split_local_date_time(std::string_view text, const ImportLocaleHints& hints,
                                                      const date::time_zone* zone) {
    if (auto instant = parse_zoned_datetime(text)) {
        auto local = domain::civil_in_zone(*instant, zone);
        return LocalDateAndTime{local.date, hh_mm(local.time.hour(), local.time.minute())};
    }
    auto reading = parse_import_date(text, hints);
    if (!reading) return std::nullopt;
    return LocalDateAndTime{reading->date, time_of_day_text(text, hints)};
}

// Gives the clock time as written, with no zone conversion; local_time_of_day_text adds that.
std::optional<std::string> time_of_day_text(std::string_view text, const ImportLocaleHints& hints) {
    text = trim_text(text);
    auto reading = parse_import_date(text, hints);
    if (reading && reading->time) return hh_mm(reading->time->hour(), reading->time->minute());
    // The whole text was read as a date, so there is no time left to look for.
    if (reading && reading->nothing_after) return std::nullopt;
    std::size_t cut = text.find('T');
    if (cut == std::string_view::npos) cut = text.find(' ');
    if (cut == std::string_view::npos) return std::nullopt;
    std::string_view rest = trim_text(text.substr(cut + 1));
    // Checks only the first five characters after the cut, so seconds or an offset may follow:
    // "09:15:00Z" gives "09:15".
    if (rest.size() < 5 || !is_digit(rest[0]) || !is_digit(rest[1]) || rest[2] != ':' || !is_digit(rest[3]) ||
        !is_digit(rest[4]))
        return std::nullopt;
    std::uint32_t hour = number(rest.substr(0, 2)), minute = number(rest.substr(3, 2));
    if (hour >= 24 || minute >= 60) return std::nullopt;
    return hh_mm(hour, minute);
}

// The written time is checked first so that text without one gives nullopt. It is then replaced by
// the time in the zone if the text has an offset: 23:30Z becomes "00:30" at +01:00.
std::optional<std::string> local_time_of_day_text(std::string_view text, const ImportLocaleHints& hints,
                                                  const date::time_zone* zone) {
    auto written = time_of_day_text(text, hints);
    if (!written) return std::nullopt;
    if (auto instant = parse_zoned_datetime(text)) {
        auto local = domain::civil_in_zone(*instant, zone);
        return hh_mm(local.time.hour(), local.time.minute());
    }
    return written;
}

// Blank text counts as plain too. Otherwise the text must carry an offset or be read as a date to
// its end, so a date followed by other words gives false.
bool is_plain_date_text(std::string_view text, const ImportLocaleHints& hints) {
    if (trim_text(text).empty() || parse_zoned_datetime(text)) return true;
    auto reading = parse_import_date(text, hints);
    return reading && reading->nothing_after;
}

}  // namespace orvane::archive
