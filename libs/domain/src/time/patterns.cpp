/*
 * Writes and reads dates and times by a percent-style pattern such as %Y-%m-%d. cut_pattern first
 * turns the pattern into a list of items, and both directions work from that list:
 * format_with_pattern visits each item with a Writer that appends to one string, while
 * parse_with_pattern hands the list to parse_items and collects ParsedFields, which the date and
 * time checks then turn into values. A bad directive does not stop the cutting; it becomes an
 * UnsupportedItem, and the Writer fails on reaching it. format_with_pattern reports that failure
 * as nullopt, whereas the wrappers for timestamps, times and dates treat it as fatal.
 */
#include "orvane/domain/time/patterns.hpp"

#include <cstdio>
#include <cstdlib>

#include "orvane/base/fatal.hpp"
#include "orvane/base/unicode.hpp"
#include "orvane/base/utf8.hpp"
#include "orvane/domain/time/time_format.hpp"
#include "time/civil_days.hpp"
#include "time/date_checks.hpp"
#include "time/english_names.hpp"
#include "time/scan.hpp"
#include "time/text_digits.hpp"

namespace orvane::domain {

using detail::append_digits;

namespace {

// Length in bytes of the first character, so the cutter steps over whole UTF-8 characters instead
// of single bytes.
std::size_t char_length(std::string_view s) { return base::decode_utf8_at(s, 0).length; }

bool starts_with_white_space(std::string_view s) { return base::trim_white_space_start(s).size() != s.size(); }

// These views name static characters, so they stay valid after cut_pattern returns.
constexpr std::string_view kDash = "-";
constexpr std::string_view kColon = ":";
constexpr std::string_view kPercent = "%";

}  // namespace

// Takes pieces off the front of p until nothing is left, keeping their order: %H:%M gives the
// hour, the literal ':' and the minute. An empty pattern gives an empty list.
std::vector<PatternItem> cut_pattern(std::string_view p) {
    std::vector<PatternItem> items;
    while (!p.empty()) {
        // White space is tested first, so the literal branch below starts on a character that is
        // neither white space nor '%' and takes at least that one.
        if (starts_with_white_space(p)) {
            const std::string_view rest = base::trim_white_space_start(p);
            items.emplace_back(SpaceItem{p.substr(0, p.size() - rest.size())});
            p = rest;
            continue;
        }
        if (p[0] != '%') {
            std::size_t n = 0;
            while (n < p.size() && p[n] != '%' && !starts_with_white_space(p.substr(n))) n += char_length(p.substr(n));
            items.emplace_back(LiteralItem{p.substr(0, n)});
            p.remove_prefix(n);
            continue;
        }
        p.remove_prefix(1);
        // A lone '%' at the end, or one followed only by a modifier, still leaves an item behind,
        // so the pattern fails when written instead of losing its tail silently.
        if (p.empty()) {
            items.emplace_back(UnsupportedItem{});
            break;
        }
        // Unset means that no modifier was written. This must stay distinct from an explicit one,
        // because a modifier is refused further down on directives that are not numbers.
        std::optional<Pad> pad;
        if (p[0] == '-' || p[0] == '0' || p[0] == '_') {
            pad = p[0] == '-' ? Pad::none : p[0] == '0' ? Pad::zero : Pad::blank;
            p.remove_prefix(1);
            if (p.empty()) {
                items.emplace_back(UnsupportedItem{});
                break;
            }
        } else if (p[0] == '#') {
            // '#' is accepted only before z. Another character after it is consumed with it as one
            // unsupported item, so %#Y leaves no stray literal Y.
            p.remove_prefix(1);
            if (!p.empty() && p[0] == 'z') {
                items.emplace_back(FieldItem{FieldKind::offset_permissive});
                p.remove_prefix(1);
            } else {
                items.emplace_back(UnsupportedItem{});
                if (!p.empty()) p.remove_prefix(char_length(p));
            }
            continue;
        }

        const char c = p[0];
        std::optional<PatternItem> number;
        // An explicit modifier wins over the directive's own padding. For day 5, %d gives "05",
        // %-d gives "5", %_d gives " 5", and %0e gives "05" although %e alone pads with a blank.
        auto num = [&](NumberField f, Pad natural) { number = NumberItem{f, pad.value_or(natural)}; };
        std::vector<PatternItem> other;  // non-number directives
        // Bytes taken by the directive after '%' and its modifier. Longer forms raise it in their
        // own case.
        std::size_t used = 1;
        switch (c) {
            case 'Y': num(NumberField::year, Pad::zero); break;
            case 'm': num(NumberField::month, Pad::zero); break;
            case 'd': num(NumberField::day, Pad::zero); break;
            case 'e': num(NumberField::day, Pad::blank); break;
            case 'H': num(NumberField::hour, Pad::zero); break;
            case 'k': num(NumberField::hour, Pad::blank); break;
            case 'I': num(NumberField::hour12, Pad::zero); break;
            case 'l': num(NumberField::hour12, Pad::blank); break;
            case 'M': num(NumberField::minute, Pad::zero); break;
            case 'S': num(NumberField::second, Pad::zero); break;
            case 'b':
            case 'h': other.emplace_back(FieldItem{FieldKind::short_month_name}); break;
            case 'B': other.emplace_back(FieldItem{FieldKind::long_month_name}); break;
            case 'a': other.emplace_back(FieldItem{FieldKind::short_weekday_name}); break;
            case 'A': other.emplace_back(FieldItem{FieldKind::long_weekday_name}); break;
            case 'p': other.emplace_back(FieldItem{FieldKind::ampm_upper}); break;
            case 'P': other.emplace_back(FieldItem{FieldKind::ampm_lower}); break;
            case 'z': other.emplace_back(FieldItem{FieldKind::offset}); break;
            case '%': other.emplace_back(LiteralItem{kPercent}); break;
            case 'F':
                other = {NumberItem{NumberField::year, Pad::zero}, LiteralItem{kDash},
                         NumberItem{NumberField::month, Pad::zero}, LiteralItem{kDash},
                         NumberItem{NumberField::day, Pad::zero}};
                break;
            case 'T':
                other = {NumberItem{NumberField::hour, Pad::zero}, LiteralItem{kColon},
                         NumberItem{NumberField::minute, Pad::zero}, LiteralItem{kColon},
                         NumberItem{NumberField::second, Pad::zero}};
                break;
            case 'R':
                other = {NumberItem{NumberField::hour, Pad::zero}, LiteralItem{kColon},
                         NumberItem{NumberField::minute, Pad::zero}};
                break;
            case ':':
                if (p.size() >= 2 && p[1] == 'z') {
                    other.emplace_back(FieldItem{FieldKind::offset_colon});
                    used = 2;
                } else {
                    // used stays 1, so only the ':' is dropped: %:H gives an unsupported item
                    // followed by the literal H.
                    other.emplace_back(UnsupportedItem{});
                }
                break;
            case '.':
                // The size tests come before p[1] and p[2] are read, since the pattern may end
                // right after the point. With %.3 and no f, the point is unsupported and the 3 is
                // read again as a literal.
                if (p.size() >= 2 && p[1] == 'f') {
                    other.emplace_back(FieldItem{FieldKind::fraction});
                    used = 2;
                } else if (p.size() >= 3 && (p[1] == '3' || p[1] == '6' || p[1] == '9') && p[2] == 'f') {
                    other.emplace_back(FieldItem{p[1] == '3'   ? FieldKind::fraction3
                                                 : p[1] == '6' ? FieldKind::fraction6
                                                               : FieldKind::fraction9});
                    used = 3;
                } else {
                    other.emplace_back(UnsupportedItem{});
                }
                break;
            default:
                other.emplace_back(UnsupportedItem{});
                // The unknown directive may be a multi-byte character; taking all of it keeps p on
                // a character boundary.
                used = char_length(p);
                break;
        }
        p.remove_prefix(used);
        if (number) {
            items.push_back(*number);
        } else if (pad) {
            // A modifier on something that is not a number spoils the whole directive: %-F gives
            // one UnsupportedItem, and the five items gathered in other are dropped.
            items.emplace_back(UnsupportedItem{});
        } else {
            items.insert(items.end(), other.begin(), other.end());
        }
    }
    return items;
}

namespace {

// Year 5 gives "0005" with zero padding, "5" with none and "   5" with blanks. Years outside
// 0..9999 carry a sign in each form, so -5 gives "-0005", "-5" and "   -5".
void append_year(std::string& out, std::int32_t year, Pad pad) {
    // The unsigned cast turns negative years into huge numbers, so one comparison tests both ends
    // of 0..9999.
    const bool plain = static_cast<std::uint32_t>(year) <= 9999;
    // Widened before it is negated below, because the lowest 32-bit year has no positive 32-bit
    // counterpart.
    const std::int64_t y = year;
    switch (pad) {
        case Pad::zero: detail::append_year(out, year); return;
        case Pad::none:
            if (!plain) out.push_back(y < 0 ? '-' : '+');
            append_digits(out, y < 0 ? -y : y, 1);
            return;
        case Pad::blank: {
            std::string digits;
            if (!plain) digits.push_back(y < 0 ? '-' : '+');
            append_digits(digits, y < 0 ? -y : y, 1);
            // The sign takes a column of its own, hence 5 for signed years. Longer text such as
            // "+12345" gets no padding and is not cut.
            const std::size_t width = plain ? 4 : 5;
            if (digits.size() < width) out.append(width - digits.size(), ' ');
            out.append(digits);
            return;
        }
    }
}

// Pads to two columns but does not limit the value: 123 is written in full. A negative value comes
// out as zero, since append_digits writes 0 for it.
void append_two(std::string& out, std::int64_t v, Pad pad) {
    if (v < 10) {
        if (pad == Pad::zero) out.push_back('0');
        if (pad == Pad::blank) out.push_back(' ');
    }
    append_digits(out, v, 1);
}

// Holds the value to what nine digits can show, so the fixed-width fractions in Writer cannot grow
// an extra digit.
std::uint32_t clamp_nanos(std::int32_t ns) {
    if (ns < 0) return 0;
    return ns > 999'999'999 ? 999'999'999u : static_cast<std::uint32_t>(ns);
}

// Visitor that appends one item's text to out. It returns false when the item has no written form
// here, and the caller must then discard out, which may already hold the items before it. It keeps
// references to the fields and the buffer, so it must not outlive them.
struct Writer {
    const DateTimeFields& f;
    std::optional<std::int32_t> offset;
    std::string& out;

    bool operator()(const LiteralItem& item) const {
        out.append(item.text);
        return true;
    }
    bool operator()(const SpaceItem& item) const {
        out.append(item.text);
        return true;
    }
    bool operator()(const NumberItem& item) const {
        switch (item.field) {
            case NumberField::year: append_year(out, f.year, item.pad); break;
            case NumberField::month: append_two(out, f.month, item.pad); break;
            case NumberField::day: append_two(out, f.day, item.pad); break;
            case NumberField::hour: append_two(out, f.hour, item.pad); break;
            // Hours 0 and 12 both leave remainder 0 and must read 12; 13 gives 1 and 23 gives 11.
            case NumberField::hour12: append_two(out, f.hour % 12 == 0 ? 12 : f.hour % 12, item.pad); break;
            case NumberField::minute: append_two(out, f.minute, item.pad); break;
            case NumberField::second: append_two(out, f.second, item.pad); break;
        }
        return true;
    }
    bool operator()(const FieldItem& item) const {
        // A month outside 1..12 falls back to the first name to keep the table index in range. The
        // numeric month directive writes the field without this fallback.
        const std::uint32_t month_index = f.month >= 1 && f.month <= 12 ? static_cast<std::uint32_t>(f.month - 1) : 0;
        const auto nanos = clamp_nanos(f.nanosecond);
        switch (item.kind) {
            case FieldKind::short_month_name: out.append(detail::kMonthNames[month_index].substr(0, 3)); return true;
            case FieldKind::long_month_name: out.append(detail::kMonthNames[month_index]); return true;
            case FieldKind::short_weekday_name: out.append(detail::kWeekdayNames[weekday()].substr(0, 3)); return true;
            case FieldKind::long_weekday_name: out.append(detail::kWeekdayNames[weekday()]); return true;
            case FieldKind::ampm_upper: out.append(f.hour >= 12 ? "PM" : "AM"); return true;
            case FieldKind::ampm_lower: out.append(f.hour >= 12 ? "pm" : "am"); return true;
            // This form writes its own point, and nothing at all for zero nanoseconds. The fixed
            // forms below write the point and all their digits even for zero, and they cut instead
            // of rounding: 1,999,999 ns gives ".001" with three digits.
            case FieldKind::fraction: append_shortest_fraction(nanos, out); return true;
            case FieldKind::fraction3:
                out.push_back('.');
                append_digits(out, nanos / 1'000'000, 3);
                return true;
            case FieldKind::fraction6:
                out.push_back('.');
                append_digits(out, nanos / 1'000, 6);
                return true;
            case FieldKind::fraction9:
                out.push_back('.');
                append_digits(out, nanos, 9);
                return true;
            case FieldKind::offset:
            case FieldKind::offset_colon: {
                // Without a known offset the directive fails instead of claiming UTC.
                if (!offset) return false;
                // The sign is split off first so that the division works on a positive number:
                // -19800 gives '-', 19800 / 3600 = 5 and 19800 / 60 % 60 = 30, hence "-0530" or
                // "-05:30". Odd seconds are dropped.
                const std::int64_t magnitude = *offset < 0 ? -static_cast<std::int64_t>(*offset) : *offset;
                out.push_back(*offset < 0 ? '-' : '+');
                append_digits(out, magnitude / 3600, 2);
                if (item.kind == FieldKind::offset_colon) out.push_back(':');
                append_digits(out, magnitude / 60 % 60, 2);
                return true;
            }
            // %#z has no written form, so it fails even when the offset is known.
            case FieldKind::offset_permissive: return false;
        }
        return false;
    }
    bool operator()(const UnsupportedItem&) const { return false; }

    // Weekday index with Monday as 0. Month and day values outside 1..12 and 1..31 are replaced by
    // 1 before the day number is computed.
    std::uint32_t weekday() const {
        const auto m = static_cast<std::uint32_t>(f.month >= 1 && f.month <= 12 ? f.month : 1);
        const auto d = static_cast<std::uint32_t>(f.day >= 1 && f.day <= 31 ? f.day : 1);
        // Day 0 is 1970-01-01, a Thursday, which is index 3. floor_mod keeps earlier days in 0..6:
        // day -4 gives -1, which becomes 6, a Sunday.
        return static_cast<std::uint32_t>(detail::floor_mod(detail::days_from_civil(f.year, m, d) + 3, 7));
    }
};

[[noreturn]] void stop_unsupported(std::string_view pattern) {
    base::fatal_fault("unsupported date format " + std::string(pattern));
}

// For callers that return a plain string and so have no way to report a bad pattern. A pattern
// that asks for an offset when none is given ends here too, not only an unknown directive.
std::string format_or_stop(const DateTimeFields& f, std::optional<std::int32_t> offset, std::string_view pattern) {
    auto text = format_with_pattern(f, offset, pattern);
    if (!text) stop_unsupported(pattern);
    // *text is an lvalue, so without the move the string would be copied.
    return std::move(*text);
}

}  // namespace

// Returns the text only if each item could be written; the first failure drops what was built so
// far. An empty pattern gives an empty string, not nullopt.
std::optional<std::string> format_with_pattern(const DateTimeFields& fields, std::optional<std::int32_t> offset,
                                               std::string_view pattern) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (const PatternItem& item : cut_pattern(pattern))
        if (!std::visit(Writer{fields, offset, out}, item)) return std::nullopt;
    return out;
}

// The offset is given as 0, so %z writes "+0000" here, while the time and date wrappers below pass
// none and stop on it.
std::string format_timestamp_utc(Timestamp ts, std::string_view pattern) {
    return format_or_stop(fields_of(ts), 0, pattern);
}

// Date directives are not refused: they print the fields of a default CivilDate.
std::string format_time_of_day(CivilTime time, std::string_view pattern) {
    return format_or_stop(fields_of(CivilDateTime{CivilDate{}, time}), std::nullopt, pattern);
}

// Time directives print the fields of a default CivilTime.
std::string format_date(CivilDate date, std::string_view pattern) {
    return format_or_stop(fields_of(date), std::nullopt, pattern);
}

// The pattern must account for the whole text. An error from the items is returned before leftover
// text is looked at, so too_long means that each item matched and something still followed.
TimeResult<ParsedFields> parse_with_pattern(std::string_view text, std::string_view pattern) {
    const std::vector<PatternItem> items = cut_pattern(pattern);
    ParsedFields fields;
    const std::string_view rest = TRY(parse_items(text, items, fields));
    if (!rest.empty()) return std::unexpected(TimeParseError::too_long());
    return fields;
}

// Time fields that the pattern reads are parsed but not put through checked_time_fields, so they
// take no part in the result.
TimeResult<CivilDate> parse_date_with_pattern(std::string_view text, std::string_view pattern) {
    const ParsedFields fields = TRY(parse_with_pattern(text, pattern));
    return detail::civil_date_of(TRY(detail::checked_date_fields(fields)));
}

TimeResult<CivilDateTime> parse_datetime_with_pattern(std::string_view text, std::string_view pattern) {
    const ParsedFields fields = TRY(parse_with_pattern(text, pattern));
    // The date, with its year range, decides before the time.
    const CivilDate date = TRY(detail::civil_date_of(TRY(detail::checked_date_fields(fields))));
    const auto time = TRY(detail::checked_time_fields(fields));
    return CivilDateTime{date, detail::civil_time_of(time)};
}

// The counterpart for times: date fields may be read by the pattern but are not put through
// checked_date_fields.
TimeResult<CivilTime> parse_time_with_pattern(std::string_view text, std::string_view pattern) {
    const ParsedFields fields = TRY(parse_with_pattern(text, pattern));
    return detail::civil_time_of(TRY(detail::checked_time_fields(fields)));
}

}  // namespace orvane::domain
