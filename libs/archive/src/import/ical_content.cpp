/*
 * Unfolds calendar text into logical lines, splits each into head, name and value, and reads date
 * values into a plain date or an instant with its local date and time. Date values are tried in
 * the compact digit form first and go to the general import date readers only when that fails. A
 * compact reading keeps the written clock time together with the kind of zone it was written in,
 * and becomes an instant only in compact_instant, where the caller supplies the zone for floating
 * times.
 */
#include "orvane/archive/import/ical_content.hpp"

#include "orvane/archive/import/reminders.hpp"
#include "orvane/archive/import/white_space.hpp"
#include "orvane/base/unicode.hpp"
#include "orvane/domain/time/patterns.hpp"
#include "orvane/domain/time/zones.hpp"

namespace orvane::archive {
namespace {

char ascii_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string hh_mm(domain::CivilTime t) { return domain::format_time_of_day(t, "%H:%M"); }

bool all_digits(std::string_view s) {
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return !s.empty();
}

// A time read along with the date is dropped here, and text that can't be read becomes monostate
// rather than an error.
IcalDateValue as_date(std::string_view value, const ImportLocaleHints& hints) {
    if (auto reading = parse_import_date(value, hints)) return reading->date;
    return std::monostate{};
}

}  // namespace

bool equals_ascii_nocase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (ascii_upper(a[i]) != ascii_upper(b[i])) return false;
    return true;
}

// A line starting with a space or tab continues the one before, and just that one character is
// removed: "SUMMARY:Ab" followed by " cd" gives "SUMMARY:Abcd".
std::vector<std::string> unfold_ical_lines(std::string_view text) {
    std::vector<std::string> lines;
    // The bound is inclusive, so empty text gives one empty line and text ending in a newline
    // gives a final empty line.
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find('\n', start);
        const bool last = end == std::string_view::npos;
        std::string_view piece = text.substr(start, last ? std::string_view::npos : end - start);
        while (piece.ends_with('\r')) piece.remove_suffix(1);
        // A first line that starts with white space has nothing to continue, so it is kept as a
        // line of its own.
        if (!lines.empty() && (piece.starts_with(' ') || piece.starts_with('\t'))) {
            lines.back().append(piece.substr(1));
        } else {
            lines.emplace_back(piece);
        }
        if (last) break;
        start = end + 1;
    }
    return lines;
}

// The head keeps the parameters, because the date readers search it for TZID and VALUE.
// "DTSTART;TZID=X:20240305T0900" gives the name DTSTART, the head up to the first colon, and the
// value after it.
std::optional<ContentLine> split_content_line(std::string_view line) {
    std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    ContentLine out;
    out.head = line.substr(0, colon);
    out.value = trim_text(line.substr(colon + 1));
    out.name = base::to_upper(trim_text(out.head.substr(0, out.head.find(';'))));
    return out;
}

std::optional<CompactDateTime> read_ical_compact_datetime(std::string_view head, std::string_view value) {
    value = trim_text(value);
    bool utc = false;
    if (value.ends_with('Z') || value.ends_with('z')) {
        value.remove_suffix(1);
        utc = true;
    }
    auto civil = domain::parse_datetime_with_pattern(value, "%Y%m%dT%H%M%S");
    if (!civil) civil = domain::parse_datetime_with_pattern(value, "%Y%m%dT%H%M");
    if (!civil) return std::nullopt;
    CompactDateTime out{*civil, utc ? IcalZoneKind::utc : IcalZoneKind::floating, nullptr};
    // A trailing Z settles the zone, so any TZID in the head is ignored.
    if (utc) return out;
    std::size_t semicolon = head.find(';');
    while (semicolon != std::string_view::npos) {
        std::string_view rest = head.substr(semicolon + 1);
        std::size_t next = rest.find(';');
        std::string_view segment = rest.substr(0, next);
        // Offsets in rest count from just after the current semicolon, hence the added one: with
        // semicolons at 7 and 23, next is 15 and 7 + 1 + 15 = 23.
        semicolon = next == std::string_view::npos ? next : semicolon + 1 + next;
        std::size_t eq = segment.find('=');
        if (eq == std::string_view::npos) continue;
        if (!equals_ascii_nocase(trim_text(segment.substr(0, eq)), "TZID")) continue;
        // A TZID that can't be resolved leaves the time floating, and the search stops at the
        // first TZID either way.
        if (const auto* zone = resolve_time_zone(segment.substr(eq + 1))) {
            out.kind = IcalZoneKind::zoned;
            out.zone = zone;
        }
        break;
    }
    return out;
}

std::optional<domain::Timestamp> compact_instant(const CompactDateTime& value, const date::time_zone* floating_zone) {
    switch (value.kind) {
        case IcalZoneKind::utc: return domain::timestamp_from_civil(value.civil, 0);
        case IcalZoneKind::zoned: return instant_from_local(value.civil, value.zone);
        case IcalZoneKind::floating: break;
    }
    return instant_from_local(value.civil, floating_zone);
}

IcalDateValue read_ical_date(std::string_view head, std::string_view value, const date::time_zone* zone,
                             const ImportLocaleHints& hints) {
    value = trim_text(value);
    if (value.empty()) return std::monostate{};
    std::string upper_head = base::to_upper(head);
    // "VALUE=DATE" is also the start of "VALUE=DATE-TIME", so the longer form has to be ruled out
    // before the value is taken as a bare date.
    if (upper_head.find("VALUE=DATE") != std::string::npos && upper_head.find("VALUE=DATE-TIME") == std::string::npos)
        return as_date(value, hints);
    if (value.size() == 8 && all_digits(value)) return as_date(value, hints);
    if (auto compact = read_ical_compact_datetime(head, value)) {
        auto instant = compact_instant(*compact, zone);
        if (!instant) return std::monostate{};
        // A floating time keeps the clock time as written instead of going through the instant and
        // back, which could shift a time that a clock change skips.
        domain::CivilDateTime local = compact->kind == IcalZoneKind::floating
                                          ? compact->civil
                                          : to_local_datetime(*instant, zone);
        return IcalDateTime{*instant, local.date, hh_mm(local.time)};
    }
    if (value.find('T') == std::string_view::npos && value.find(':') == std::string_view::npos)
        return as_date(value, hints);
    auto instant = parse_import_datetime(value, hints, zone);
    if (!instant) return std::monostate{};
    domain::CivilDateTime seen = domain::civil_in_zone(*instant, zone);
    IcalDateTime out{*instant, seen.date, hh_mm(seen.time)};
    // The split reading replaces the local date and time only when it found a time; otherwise the
    // values derived from the instant stay.
    if (auto split = split_local_date_time(value, hints, zone); split && split->time_of_day) {
        out.local_date = split->date;
        out.local_time = *split->time_of_day;
    }
    return out;
}

// Bare dates give nullopt, since only an IcalDateTime holds an instant. Other readable forms are
// returned as UTC civil time, which compact_instant then reads with offset 0.
std::optional<CompactDateTime> read_event_time(std::string_view head, std::string_view value,
                                               const ImportLocaleHints& hints) {
    if (auto compact = read_ical_compact_datetime(head, value)) return compact;
    auto read = read_ical_date(head, value, nullptr, hints);
    const auto* at = std::get_if<IcalDateTime>(&read);
    if (!at) return std::nullopt;
    return CompactDateTime{domain::civil_utc(at->instant), IcalZoneKind::utc, nullptr};
}

}  // namespace orvane::archive
