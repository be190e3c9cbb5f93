/*
 * Reads the alarm lines of an iCalendar import and prepares weekday and week-position lists for
 * recurrence rules. read_alarm_line takes one line at a time and collects what it knows into the
 * alarm, leaving the trigger as raw head and value. That pair is what parse_alarm_trigger takes,
 * together with a fallback zone, to produce either an offset in minutes or an instant. Lines and
 * values that cannot be understood are passed over or give an empty result, not an error.
 */
#include "orvane/archive/import/alarms.hpp"

#include <cassert>
#include <limits>

#include "orvane/archive/import/import_dates.hpp"
#include "orvane/archive/import/white_space.hpp"
#include "orvane/base/clock_zone.hpp"
#include "orvane/base/unicode.hpp"
#include "orvane/base/utf8.hpp"
#include "orvane/domain/time/patterns.hpp"
#include "orvane/domain/time/zones.hpp"

namespace orvane::archive {
namespace {

// Changes a to z and nothing else, so the bytes of multi-byte UTF-8 characters stay as they are.
char ascii_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

std::string ascii_upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = ascii_upper(c);
    return out;
}

bool equals_ignoring_ascii_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (ascii_upper(a[i]) != ascii_upper(b[i])) return false;
    return true;
}

std::string_view trim_quotes(std::string_view text) {
    while (!text.empty() && text.front() == '"') text.remove_prefix(1);
    while (!text.empty() && text.back() == '"') text.remove_suffix(1);
    return text;
}

// Seconds of "[+-]P[T]nU[T]nU..." with W, D, H, M and S units; none when the
// text is anything else or the count overflows.
std::optional<std::int64_t> duration_seconds(std::string_view v) {
    bool negative = false;
    if (!v.empty() && (v.front() == '-' || v.front() == '+')) {
        negative = v.front() == '-';
        v.remove_prefix(1);
    }
    if (v.empty() || v.front() != 'P') return std::nullopt;
    v.remove_prefix(1);
    // T is skipped as a mere separator, here and after each part, so M means minutes on either
    // side of it: "P1M" is 60 seconds. "P1DT2H" gives 86400 + 7200 = 93600.
    if (!v.empty() && v.front() == 'T') v.remove_prefix(1);
    // A bare "P" or "PT" has no parts and is refused instead of read as zero.
    if (v.empty()) return std::nullopt;
    std::int64_t total = 0;
    while (!v.empty()) {
        std::size_t digits = 0;
        while (digits < v.size() && v[digits] >= '0' && v[digits] <= '9') ++digits;
        // A part needs both digits and a unit, so "PTM" and "PT15" are refused. This also keeps
        // v[digits] below within the text.
        if (digits == 0 || digits == v.size()) return std::nullopt;
        std::int64_t n = 0;
        // The builtins return true on overflow, so a very long number ends as none and never as a
        // wrapped value.
        for (std::size_t i = 0; i < digits; ++i)
            if (__builtin_mul_overflow(n, 10, &n) || __builtin_add_overflow(n, v[i] - '0', &n)) return std::nullopt;
        std::int64_t unit = 0;
        switch (v[digits]) {
            case 'W': unit = 604800; break;
            case 'D': unit = 86400; break;
            case 'H': unit = 3600; break;
            case 'M': unit = 60; break;
            case 'S': unit = 1; break;
            default: return std::nullopt;
        }
        std::int64_t part = 0;
        if (__builtin_mul_overflow(n, unit, &part) || __builtin_add_overflow(total, part, &total)) return std::nullopt;
        v.remove_prefix(digits + 1);
        if (!v.empty() && v.front() == 'T') v.remove_prefix(1);
    }
    // The total is never negative before this point, so negating it cannot overflow. "-PT15M"
    // gives -900.
    return negative ? -total : total;
}

// The first TZID parameter of the head, when it names a known zone.
const date::time_zone* head_zone(std::string_view head, bool& named) {
    named = false;
    // The text before the first semicolon is the property name, so the search starts behind it.
    auto semicolon = head.find(';');
    while (semicolon != std::string_view::npos) {
        head.remove_prefix(semicolon + 1);
        // The next semicolon is found before the segment is tested, so each continue below moves
        // on to the next parameter. At the last one the position is npos, and substr takes all
        // that is left.
        semicolon = head.find(';');
        std::string_view segment = head.substr(0, semicolon);
        auto eq = segment.find('=');
        if (eq == std::string_view::npos) continue;
        if (!equals_ignoring_ascii_case(trim_text(segment.substr(0, eq)), "TZID")) continue;
        named = true;
        // The first TZID settles the result, even when its name is unknown and the lookup gives
        // null. Quotes are taken off first, so TZID="Europe/Paris" looks up Europe/Paris.
        return base::find_time_zone(trim_quotes(trim_text(segment.substr(eq + 1))));
    }
    return nullptr;
}

// A compact date-time ("%Y%m%dT%H%M%S" or without seconds, "Z" for UTC) as
// an instant: under its TZID when that names a zone, else in `zone`.
std::optional<domain::Timestamp> compact_instant(std::string_view head, std::string_view value,
                                                 const date::time_zone* zone) {
    bool utc = !value.empty() && (value.back() == 'Z' || value.back() == 'z');
    if (utc) value.remove_suffix(1);
    auto civil = domain::parse_datetime_with_pattern(value, "%Y%m%dT%H%M%S");
    if (!civil) civil = domain::parse_datetime_with_pattern(value, "%Y%m%dT%H%M");
    if (!civil) return std::nullopt;
    // A trailing Z is decided before the head is looked at, so it wins over a TZID.
    if (utc) return domain::timestamp_from_civil(*civil, 0);
    bool named = false;
    // An unknown TZID gives null and leaves the caller's zone in force.
    if (auto* own = head_zone(head, named)) zone = own;
    return instant_from_local(*civil, zone);
}

// Brings a position into the set -1, 1 to 5: every negative one becomes -1, zero becomes 1, and 7
// becomes 5. So -2, the second from the end, turns into the last.
std::int8_t clamp_position(std::int8_t p) {
    if (p < 0) return -1;
    if (p == 0) return 1;
    return p > 5 ? 5 : p;
}

}  // namespace

void read_alarm_line(AlarmBeingRead& alarm, std::string_view line) {
    auto colon = line.find(':');
    if (colon == std::string_view::npos) return;
    std::string_view head = line.substr(0, colon);
    // A copy is made because line is a view that may be gone when the alarm is used.
    std::string value(trim_text(line.substr(colon + 1)));
    std::string_view name = trim_text(head.substr(0, head.find(';')));
    if (equals_ignoring_ascii_case(name, "TRIGGER")) {
        // The whole head is kept, as parse_alarm_trigger still needs its parameters. A later
        // TRIGGER line replaces an earlier one.
        alarm.trigger = std::pair{std::string(head), std::move(value)};
    } else if (equals_ignoring_ascii_case(name, "X-APPLE-PROXIMITY")) {
        alarm.proximity = std::move(value);
    } else if (equals_ignoring_ascii_case(name, "X-APPLE-STRUCTURED-LOCATION")) {
        std::string_view rest = head;
        while (!rest.empty()) {
            auto cut = rest.find(';');
            std::string_view piece = rest.substr(0, cut);
            // rest moves on before the piece is examined, so continue cannot loop on the same
            // piece. The first piece is the property name, which has no equals sign and is skipped
            // that way.
            rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
            auto eq = piece.find('=');
            if (eq == std::string_view::npos || !equals_ignoring_ascii_case(piece.substr(0, eq), "X-TITLE")) continue;
            alarm.location_title = unescape_ical_text(trim_quotes(trim_text(piece.substr(eq + 1))));
            break;
        }
    }
}

AlarmTrigger parse_alarm_trigger(std::string_view name_and_parameters, std::string_view value,
                                 const date::time_zone* zone) {
    std::string upper = ascii_upper(trim_text(value));
    // A duration has to begin with P after its sign, so a date-time falls through to the code
    // below.
    if (auto seconds = duration_seconds(upper)) {
        bool from_end = ascii_upper(name_and_parameters).find("RELATED=END") != std::string::npos;
        // Whole minutes are kept and the division truncates toward zero: -90 seconds becomes -1
        // and -30 becomes 0.
        return {AlarmTrigger::Relative{*seconds / 60, from_end}};
    }
    std::string head = ascii_upper(name_and_parameters);
    // VALUE=DATE is also the beginning of VALUE=DATE-TIME, so the second search is needed to tell
    // a plain date from a date-time.
    bool date_only = head.find("VALUE=DATE") != std::string::npos && head.find("VALUE=DATE-TIME") == std::string::npos;
    // The head is passed on as it came, not in upper case, so the zone name reaches the lookup
    // with its own letter case.
    if (!date_only)
        if (auto at = compact_instant(name_and_parameters, upper, zone)) return {AlarmTrigger::Absolute{*at}};
    // A plain date or an unreadable value ends as a default-constructed trigger.
    return {};
}

std::string unescape_ical_text(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        char c = value[i];
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (c != '\\' || i + 1 == value.size()) {
            out.push_back(c);
            continue;
        }
        char next = value[i + 1];
        switch (next) {
            case ',':
            case ';':
            case '\\': out.push_back(next); ++i; break;
            case 'n':
            case 'N': out.push_back('\n'); ++i; break;
            // An unknown escape keeps its backslash and does not advance i, so the next round
            // copies the following character: \x stays \x.
            default: out.push_back('\\');
        }
    }
    return out;
}

std::vector<std::uint8_t> single_weekday_list(std::uint8_t weekday) {
    // The caller has to pass 1 to 7; the assert checks this only in builds that keep asserts.
    assert(weekday >= 1 && weekday <= 7);
    return {weekday};
}

std::vector<std::int8_t> clamp_week_position(std::optional<std::int8_t> position) {
    if (!position) return {};
    return {clamp_position(*position)};
}

// Order and length are kept and duplicates are not merged: -3 and -1 give -1 twice.
std::vector<std::int8_t> clamp_week_positions(const std::vector<std::int8_t>& positions) {
    std::vector<std::int8_t> out;
    out.reserve(positions.size());
    for (auto p : positions) out.push_back(clamp_position(p));
    return out;
}

}  // namespace orvane::archive
