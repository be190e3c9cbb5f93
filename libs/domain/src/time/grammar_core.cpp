// The item-driven scanner behind the relaxed readers and the patterns.
#include <cstdint>
#include <limits>

#include "orvane/base/unicode.hpp"
#include "orvane/domain/time/grammar.hpp"
#include "time/english_names.hpp"
#include "time/scan.hpp"

namespace orvane::domain {

using detail::is_digit;

namespace {

struct NumberScan {
    std::string_view rest;
    std::int64_t value;
};

// At least `min` and at most `max` digits.
TimeResult<NumberScan> scan_digits(std::string_view s, std::size_t min, std::size_t max) {
    if (s.size() < min) return std::unexpected(TimeParseError::too_short());
    std::uint64_t value = 0;
    std::size_t i = 0;
    for (; i < s.size() && i < max; ++i) {
        if (!is_digit(s[i])) {
            if (i < min) return std::unexpected(TimeParseError::invalid());
            break;
        }
        const auto digit = static_cast<std::uint64_t>(s[i] - '0');
        if (value > (static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) - digit) / 10)
            return std::unexpected(TimeParseError::out_of_range());
        value = value * 10 + digit;
    }
    return NumberScan{s.substr(i), static_cast<std::int64_t>(value)};
}

TimeResult<NumberScan> scan_number(std::string_view s, NumberField field) {
    s = base::trim_white_space_start(s);
    if (field == NumberField::year && !s.empty() && (s[0] == '+' || s[0] == '-')) {
        const bool negative = s[0] == '-';
        s.remove_prefix(1);
        auto n = TRY(scan_digits(s, 1, std::numeric_limits<std::size_t>::max()));
        if (negative) n.value = -n.value;
        return n;
    }
    return scan_digits(s, 1, field == NumberField::year ? 4 : 2);
}

bool in_range(NumberField field, std::int64_t v) {
    switch (field) {
        case NumberField::year:
            return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
        case NumberField::month: return v >= 1 && v <= 12;
        case NumberField::day: return v >= 1 && v <= 31;
        case NumberField::hour: return v >= 0 && v <= 23;
        case NumberField::hour12: return v >= 1 && v <= 12;
        case NumberField::minute: return v >= 0 && v <= 59;
        case NumberField::second: return v >= 0 && v <= 60;
    }
    return false;
}

TimeResult<void> store_number(ParsedFields& f, NumberField field, std::int32_t v) {
    switch (field) {
        case NumberField::year: return ParsedFields::set(f.year, v);
        case NumberField::month: return ParsedFields::set(f.month, v);
        case NumberField::day: return ParsedFields::set(f.day, v);
        case NumberField::hour:
            TRY(ParsedFields::set(f.half_of_day, v >= 12 ? 1 : 0));
            return ParsedFields::set(f.hour_in_half, v % 12);
        case NumberField::hour12: return ParsedFields::set(f.hour_in_half, v % 12);
        case NumberField::minute: return ParsedFields::set(f.minute, v);
        case NumberField::second: return ParsedFields::set(f.second, v);
    }
    return {};
}

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool equal_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

struct NameScan {
    std::string_view rest;
    std::int32_t index;
};

// Three letters naming one of `names`, then, for a long name, the rest of
// that name when it follows.
template <std::size_t N>
TimeResult<NameScan> scan_name(std::string_view s, const std::string_view (&names)[N], bool long_form) {
    if (s.size() < 3) return std::unexpected(TimeParseError::too_short());
    for (std::size_t i = 0; i < N; ++i) {
        if (!equal_ignoring_case(s.substr(0, 3), names[i].substr(0, 3))) continue;
        s.remove_prefix(3);
        const std::string_view tail = names[i].substr(3);
        if (long_form && s.size() >= tail.size() && equal_ignoring_case(s.substr(0, tail.size()), tail))
            s.remove_prefix(tail.size());
        return NameScan{s, static_cast<std::int32_t>(i)};
    }
    return std::unexpected(TimeParseError::invalid());
}

TimeResult<std::string_view> apply_field(std::string_view s, FieldKind kind, ParsedFields& f) {
    switch (kind) {
        case FieldKind::short_month_name:
        case FieldKind::long_month_name: {
            const auto n = TRY(scan_name(s, detail::kMonthNames, kind == FieldKind::long_month_name));
            TRY(ParsedFields::set(f.month, n.index + 1));
            return n.rest;
        }
        case FieldKind::short_weekday_name:
        case FieldKind::long_weekday_name: {
            const auto n = TRY(scan_name(s, detail::kWeekdayNames, kind == FieldKind::long_weekday_name));
            TRY(ParsedFields::set(f.weekday, n.index));
            return n.rest;
        }
        case FieldKind::ampm_lower:
        case FieldKind::ampm_upper: {
            if (s.size() < 2) return std::unexpected(TimeParseError::too_short());
            const char a = lower(s[0]);
            if ((a != 'a' && a != 'p') || lower(s[1]) != 'm') return std::unexpected(TimeParseError::invalid());
            TRY(ParsedFields::set(f.half_of_day, a == 'p' ? 1 : 0));
            return s.substr(2);
        }
        case FieldKind::fraction: {
            if (s.empty() || s[0] != '.') return s;
            const auto fr = TRY(detail::scan_fraction(s.substr(1)));
            TRY(ParsedFields::set(f.nanosecond, fr.nanos));
            return fr.rest;
        }
        case FieldKind::fraction3:
        case FieldKind::fraction6:
        case FieldKind::fraction9: {
            if (s.empty() || s[0] != '.') return s;
            const std::size_t digits = kind == FieldKind::fraction3 ? 3 : kind == FieldKind::fraction6 ? 6 : 9;
            const auto n = TRY(scan_digits(s.substr(1), digits, digits));
            std::int64_t v = n.value;
            for (std::size_t k = digits; k < 9; ++k) v *= 10;
            TRY(ParsedFields::set(f.nanosecond, static_cast<std::int32_t>(v)));
            return n.rest;
        }
        case FieldKind::offset:
        case FieldKind::offset_colon:
        case FieldKind::offset_permissive: {
            const bool permissive = kind == FieldKind::offset_permissive;
            const auto o = TRY(detail::scan_offset(
                base::trim_white_space_start(s), detail::OffsetRules{.allow_z = permissive,
                                                                     .colons = detail::OffsetColons::any_run,
                                                                     .allow_missing_minutes = permissive}));
            TRY(ParsedFields::set(f.offset, o.seconds));
            return o.rest;
        }
    }
    return std::unexpected(TimeParseError::bad_format());
}

struct ItemApplier {
    std::string_view s;
    ParsedFields& f;

    TimeResult<std::string_view> operator()(const LiteralItem& item) const {
        if (s.size() < item.text.size()) return std::unexpected(TimeParseError::too_short());
        if (!s.starts_with(item.text)) return std::unexpected(TimeParseError::invalid());
        return s.substr(item.text.size());
    }
    TimeResult<std::string_view> operator()(const SpaceItem&) const { return base::trim_white_space_start(s); }
    TimeResult<std::string_view> operator()(const NumberItem& item) const {
        const auto n = TRY(scan_number(s, item.field));
        if (!in_range(item.field, n.value)) return std::unexpected(TimeParseError::out_of_range());
        TRY(store_number(f, item.field, static_cast<std::int32_t>(n.value)));
        return n.rest;
    }
    TimeResult<std::string_view> operator()(const FieldItem& item) const { return apply_field(s, item.kind, f); }
    TimeResult<std::string_view> operator()(const UnsupportedItem&) const {
        return std::unexpected(TimeParseError::bad_format());
    }
};

}  // namespace

TimeResult<std::string_view> parse_items(std::string_view text, std::span<const PatternItem> items,
                                         ParsedFields& fields) {
    for (const PatternItem& item : items) text = TRY(std::visit(ItemApplier{text, fields}, item));
    return text;
}

}  // namespace orvane::domain
