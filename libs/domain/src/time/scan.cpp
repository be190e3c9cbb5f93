/*
 * Reads a fraction of a second or a UTC offset from the front of a text. Each scanner works on its
 * own copy of the view and returns the unread rest with the value, so a failed scan leaves the
 * caller's text as it was. Text that ends early gives too_short and a wrong character gives
 * invalid.
 */
#include "time/scan.hpp"

#include "orvane/base/unicode.hpp"

namespace orvane::domain::detail {

TimeResult<FractionScan> scan_fraction(std::string_view s) {
    if (s.empty()) return std::unexpected(TimeParseError::too_short());
    if (!is_digit(s[0])) return std::unexpected(TimeParseError::invalid());
    std::int32_t value = 0;
    std::size_t i = 0;
    for (; i < s.size() && is_digit(s[i]); ++i) {
        // Digits past the ninth are consumed but not counted, which cuts instead of rounding and
        // keeps value within 32 bits.
        if (i < 9) value = value * 10 + (s[i] - '0');
    }
    // Scales a short fraction to nanoseconds: "5" is multiplied by ten eight times and gives
    // 500,000,000.
    for (std::size_t k = i; k < 9; ++k) value *= 10;
    return FractionScan{s.substr(i), value};
}

TimeResult<OffsetScan> scan_offset(std::string_view s, OffsetRules rules) {
    if (rules.allow_z && !s.empty() && (s[0] == 'Z' || s[0] == 'z')) return OffsetScan{s.substr(1), 0};
    if (s.empty()) return std::unexpected(TimeParseError::too_short());
    bool negative = false;
    if (s[0] == '+') {
        s.remove_prefix(1);
    } else if (s[0] == '-') {
        negative = true;
        s.remove_prefix(1);
    } else if (s.starts_with("\xE2\x88\x92")) {  // U+2212 MINUS SIGN
        negative = true;
        s.remove_prefix(3);
    } else {
        return std::unexpected(TimeParseError::invalid());
    }
    if (s.size() < 2) return std::unexpected(TimeParseError::too_short());
    if (!is_digit(s[0]) || !is_digit(s[1])) return std::unexpected(TimeParseError::invalid());
    // Two digits are required, but hours have no upper limit here: "+99:59" gives 359,940 seconds.
    const std::int32_t hours = (s[0] - '0') * 10 + (s[1] - '0');
    s.remove_prefix(2);

    if (rules.colons == OffsetColons::exactly_one) {
        if (s.empty()) return std::unexpected(TimeParseError::too_short());
        if (s[0] != ':') return std::unexpected(TimeParseError::invalid());
        s.remove_prefix(1);
    } else {
        // Colons and white space may alternate, so this repeats until neither can be removed: "+05
        // : 30" reads like "+0530".
        for (;;) {
            if (!s.empty() && s[0] == ':') {
                s.remove_prefix(1);
                continue;
            }
            const std::string_view after = base::trim_white_space_start(s);
            if (after.size() == s.size()) break;
            s = after;
        }
    }

    std::int32_t minutes = 0;
    // Minutes 60..99 are well-formed but out_of_range; other non-digits are invalid. A single
    // leftover character is too_short even if minutes may be missing.
    if (s.size() >= 2) {
        if (s[0] >= '0' && s[0] <= '5' && is_digit(s[1]))
            minutes = (s[0] - '0') * 10 + (s[1] - '0');
        else if (s[0] >= '6' && s[0] <= '9' && is_digit(s[1]))
            return std::unexpected(TimeParseError::out_of_range());
        else
            return std::unexpected(TimeParseError::invalid());
        s.remove_prefix(2);
    } else if (!(rules.allow_missing_minutes && s.empty())) {
        return std::unexpected(TimeParseError::too_short());
    }
    const std::int32_t seconds = hours * 3600 + minutes * 60;
    // The sign is applied to the sum, so "-00:30" gives -1800 although its hours are zero.
    return OffsetScan{s, negative ? -seconds : seconds};
}

}  // namespace orvane::domain::detail
