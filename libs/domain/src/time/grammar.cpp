// The readers of the timestamp grammar.
#include "orvane/domain/time/grammar.hpp"

#include "orvane/base/unicode.hpp"
#include "time/civil_days.hpp"
#include "time/date_checks.hpp"
#include "time/scan.hpp"

namespace orvane::domain {

using detail::is_digit;

std::string_view TimeParseError::message() const {
    switch (kind) {
        case Kind::OutOfRange: return "input is out of range";
        case Kind::Impossible: return "no possible date and time matching input";
        case Kind::NotEnough: return "input is not enough for unique date and time";
        case Kind::Invalid: return "input contains invalid characters";
        case Kind::TooShort: return "premature end of input";
        case Kind::TooLong: return "trailing input";
        case Kind::BadFormat: return "bad or unsupported format string";
    }
    return "input contains invalid characters";
}

TimeResult<void> ParsedFields::set(std::optional<std::int32_t>& slot, std::int32_t value) {
    if (slot && *slot != value) return std::unexpected(TimeParseError::impossible());
    slot = value;
    return {};
}

namespace {

constexpr std::int32_t kMaxOffset = 86'399;

constexpr PatternItem kDateItems[] = {
    NumberItem{NumberField::year, Pad::zero}, SpaceItem{""}, LiteralItem{"-"},
    NumberItem{NumberField::month, Pad::zero}, SpaceItem{""}, LiteralItem{"-"},
    NumberItem{NumberField::day, Pad::zero},
};

constexpr PatternItem kTimeItems[] = {
    NumberItem{NumberField::hour, Pad::zero},   SpaceItem{""}, LiteralItem{":"},
    NumberItem{NumberField::minute, Pad::zero}, SpaceItem{""}, LiteralItem{":"},
    NumberItem{NumberField::second, Pad::zero}, FieldItem{FieldKind::fraction}, SpaceItem{""},
};

constexpr PatternItem kTee[] = {SpaceItem{""}, LiteralItem{"T"}};

int two_digits(std::string_view s, std::size_t at) { return (s[at] - '0') * 10 + (s[at + 1] - '0'); }

bool digits_at(std::string_view s, std::size_t at, std::size_t count) {
    for (std::size_t i = at; i < at + count; ++i)
        if (!is_digit(s[i])) return false;
    return true;
}

}  // namespace

TimeResult<ParsedDateTime> parse_rfc3339(std::string_view s) {
    if (s.size() < 19) return std::unexpected(TimeParseError::too_short());
    if (!digits_at(s, 0, 4) || s[4] != '-' || !digits_at(s, 5, 2) || s[7] != '-' || !digits_at(s, 8, 2))
        return std::unexpected(TimeParseError::invalid());
    ParsedDateTime out;
    out.year = two_digits(s, 0) * 100 + two_digits(s, 2);
    out.month = static_cast<std::uint32_t>(two_digits(s, 5));
    out.day = static_cast<std::uint32_t>(two_digits(s, 8));
    if (out.month < 1 || out.month > 12 || out.day < 1 || out.day > detail::month_length(out.year, out.month))
        return std::unexpected(TimeParseError::out_of_range());
    if (s[10] != ' ' && s[10] != 'T' && s[10] != 't') return std::unexpected(TimeParseError::invalid());
    if (!digits_at(s, 11, 2) || s[13] != ':' || !digits_at(s, 14, 2) || s[16] != ':' || !digits_at(s, 17, 2))
        return std::unexpected(TimeParseError::invalid());
    out.hour = static_cast<std::uint32_t>(two_digits(s, 11));
    out.minute = static_cast<std::uint32_t>(two_digits(s, 14));
    out.second = static_cast<std::uint32_t>(two_digits(s, 17));
    const bool leap = out.second == 60;
    if (leap) out.second = 59;

    std::string_view rest = s.substr(19);
    if (!rest.empty() && rest[0] == '.') {
        const auto fr = TRY(detail::scan_fraction(rest.substr(1)));
        out.nanosecond = static_cast<std::uint32_t>(fr.nanos);
        rest = fr.rest;
    }
    if (out.hour > 23 || out.minute > 59 || out.second > 59) return std::unexpected(TimeParseError::out_of_range());

    const auto off = TRY(detail::scan_offset(
        rest, detail::OffsetRules{.allow_z = true, .colons = detail::OffsetColons::exactly_one,
                                  .allow_missing_minutes = false}));
    if (!off.rest.empty()) return std::unexpected(TimeParseError::too_long());
    if (off.seconds > kMaxOffset || off.seconds < -kMaxOffset) return std::unexpected(TimeParseError::out_of_range());
    out.offset = off.seconds;
    if (leap) out.second = 60;
    return out;
}

TimeResult<Timestamp> parse_rfc3339_timestamp(std::string_view text) {
    return parsed_to_timestamp(TRY(parse_rfc3339(text)));
}

TimeResult<ParsedDateTime> parse_datetime_text(std::string_view text) {
    // Every text the strict reader accepts reads the same here; most texts
    // are the program's own written forms, so try the quick road first.
    if (auto strict = parse_rfc3339(text)) return strict;
    ParsedFields fields;
    std::string_view s = TRY(parse_items(text, kDateItems, fields));
    if (s.empty()) return std::unexpected(TimeParseError::too_short());
    if (s[0] != ' ' && s[0] != 'T' && s[0] != 't') return std::unexpected(TimeParseError::invalid());
    s = TRY(parse_items(s.substr(1), kTimeItems, fields));
    s = base::trim_white_space_start(s);
    std::int32_t offset = 0;
    if (s.size() >= 3 && (s[0] | 0x20) == 'u' && (s[1] | 0x20) == 't' && (s[2] | 0x20) == 'c') {
        s.remove_prefix(3);
    } else {
        const auto off = TRY(detail::scan_offset(
            s, detail::OffsetRules{.allow_z = true, .colons = detail::OffsetColons::any_run,
                                   .allow_missing_minutes = false}));
        offset = off.seconds;
        s = off.rest;
    }
    TRY(ParsedFields::set(fields.offset, offset));
    if (!base::trim_white_space_start(s).empty()) return std::unexpected(TimeParseError::too_long());
    return datetime_from_parsed_fields(fields);
}

TimeResult<Timestamp> parse_timestamp_text(std::string_view text) {
    return parsed_to_timestamp(TRY(parse_datetime_text(text)));
}

TimeResult<ParsedDateTime> datetime_from_parsed_fields(const ParsedFields& f) {
    if (!f.offset) return std::unexpected(TimeParseError::not_enough());
    const auto date = TRY(detail::checked_date_fields(f));
    const auto time = TRY(detail::checked_time_fields(f));
    if (*f.offset > kMaxOffset || *f.offset < -kMaxOffset) return std::unexpected(TimeParseError::out_of_range());
    ParsedDateTime out;
    out.year = date.year;
    out.month = date.month;
    out.day = date.day;
    out.hour = time.hour;
    out.minute = time.minute;
    out.second = time.leap ? 60 : time.second;
    out.nanosecond = time.nanosecond;
    out.offset = *f.offset;
    return out;
}

TimeResult<Timestamp> parsed_to_timestamp(const ParsedDateTime& p) {
    if (p.year < 0 || p.year > 9999 || p.month < 1 || p.month > 12 || p.day < 1 ||
        p.day > detail::month_length(p.year, p.month) || p.hour > 23 || p.minute > 59 || p.second > 60 ||
        p.nanosecond > 999'999'999)
        return std::unexpected(TimeParseError::out_of_range());
    const std::int64_t secs = detail::days_from_civil(p.year, p.month, p.day) * 86'400 + p.hour * 3600 +
                              p.minute * 60 + std::min<std::uint32_t>(p.second, 59) - p.offset;
    const auto ts = Timestamp::from_unix(secs, p.nanosecond);
    if (!ts) return std::unexpected(TimeParseError::out_of_range());
    return *ts;
}

TimeResult<CivilDate> parse_civil_date(std::string_view text) {
    // The written form YYYY-MM-DD reads the same on the quick road.
    if (text.size() == 10 && digits_at(text, 0, 4) && text[4] == '-' && digits_at(text, 5, 2) && text[7] == '-' &&
        digits_at(text, 8, 2)) {
        if (const auto date = new_civil_date(two_digits(text, 0) * 100 + two_digits(text, 2), two_digits(text, 5),
                                             two_digits(text, 8)))
            return *date;
    }
    ParsedFields fields;
    const std::string_view rest = base::trim_white_space_start(TRY(parse_items(text, kDateItems, fields)));
    if (!rest.empty()) return std::unexpected(TimeParseError::too_long());
    return detail::civil_date_of(TRY(detail::checked_date_fields(fields)));
}

TimeResult<CivilDateTime> parse_local_datetime(std::string_view text) {
    ParsedFields fields;
    std::string_view s = TRY(parse_items(text, kDateItems, fields));
    s = TRY(parse_items(s, kTee, fields));
    s = TRY(parse_items(s, kTimeItems, fields));
    if (!s.empty()) return std::unexpected(TimeParseError::too_long());
    // The date, with its year range, decides before the time.
    const CivilDate date = TRY(detail::civil_date_of(TRY(detail::checked_date_fields(fields))));
    const auto time = TRY(detail::checked_time_fields(fields));
    return CivilDateTime{date, detail::civil_time_of(time)};
}

}  // namespace orvane::domain
