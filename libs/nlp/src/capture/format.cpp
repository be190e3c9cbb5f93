/*
 * Turns domain dates and times into short English text and reads the fixed data forms back. The
 * two readers check length and separators first, pass the fields to one strict digit reader, and
 * leave range checks to the domain constructors; text of the wrong shape gives none.
 */
#include "capture/format.hpp"

#include <charconv>

#include "orvane/domain/time/patterns.hpp"

namespace orvane::nlp::fmt {

namespace {

// Needs exactly n ASCII digits, so a sign or a space fails. Callers ask for at most four, which
// keeps the int from overflowing.
std::optional<int> digits(std::string_view s, std::size_t n) {
    if (s.size() != n) return std::nullopt;
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

}  // namespace

std::string two(unsigned v) {
    std::string s = std::to_string(v);
    if (v < 10) s.insert(s.begin(), '0');
    return s;
}

std::string time_12h(domain::CivilTime t, bool with_minutes) {
    return domain::format_time_of_day(t, with_minutes ? "%-I:%M %p" : "%-I %p");
}

std::string date_short(domain::CivilDate d, bool with_weekday) {
    return domain::format_date(d, with_weekday ? "%a, %b %-d" : "%b %-d");
}

std::optional<domain::CivilTime> read_hhmm(std::string_view s) {
    if (s.size() != 5 || s[2] != ':') return std::nullopt;
    auto h = digits(s.substr(0, 2), 2), m = digits(s.substr(3), 2);
    if (!h || !m) return std::nullopt;
    return domain::new_civil_time(static_cast<unsigned>(*h), static_cast<unsigned>(*m), 0);
}

std::optional<domain::CivilDate> read_ymd(std::string_view s) {
    // A leading minus belongs to the year and is set aside so that the fixed offsets below hold:
    // "-0044-03-15" gives year -44.
    bool neg = !s.empty() && s[0] == '-';
    std::string_view r = neg ? s.substr(1) : s;
    if (r.size() != 10 || r[4] != '-' || r[7] != '-') return std::nullopt;
    auto y = digits(r.substr(0, 4), 4), m = digits(r.substr(5, 2), 2), d = digits(r.substr(8, 2), 2);
    if (!y || !m || !d) return std::nullopt;
    return domain::new_civil_date(neg ? -*y : *y, *m, *d);
}

}  // namespace orvane::nlp::fmt
