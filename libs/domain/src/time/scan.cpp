#include "time/scan.hpp"

namespace orvane::domain::detail {

namespace {

bool is_white_space(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

// The code point at the start of `s` and its length in bytes; length 0 for
// bytes that are not a well-formed sequence.
std::size_t decode(std::string_view s, char32_t& out) {
    const auto b0 = static_cast<unsigned char>(s[0]);
    if (b0 < 0x80) {
        out = b0;
        return 1;
    }
    std::size_t len = 0;
    char32_t cp = 0;
    if ((b0 & 0xE0) == 0xC0) {
        len = 2;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4;
        cp = b0 & 0x07;
    } else {
        return 0;
    }
    if (s.size() < len) return 0;
    for (std::size_t i = 1; i < len; ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    out = cp;
    return len;
}

}  // namespace

std::string_view skip_white_space(std::string_view s) {
    while (!s.empty()) {
        char32_t cp = 0;
        const std::size_t len = decode(s, cp);
        if (len == 0 || !is_white_space(cp)) break;
        s.remove_prefix(len);
    }
    return s;
}

TimeResult<FractionScan> scan_fraction(std::string_view s) {
    if (s.empty()) return std::unexpected(TimeParseError::too_short());
    if (!is_digit(s[0])) return std::unexpected(TimeParseError::invalid());
    std::int32_t value = 0;
    std::size_t i = 0;
    for (; i < s.size() && is_digit(s[i]); ++i) {
        if (i < 9) value = value * 10 + (s[i] - '0');
    }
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
    const std::int32_t hours = (s[0] - '0') * 10 + (s[1] - '0');
    s.remove_prefix(2);

    if (rules.colons == OffsetColons::exactly_one) {
        if (s.empty()) return std::unexpected(TimeParseError::too_short());
        if (s[0] != ':') return std::unexpected(TimeParseError::invalid());
        s.remove_prefix(1);
    } else {
        for (;;) {
            if (!s.empty() && s[0] == ':') {
                s.remove_prefix(1);
                continue;
            }
            const std::string_view after = skip_white_space(s);
            if (after.size() == s.size()) break;
            s = after;
        }
    }

    std::int32_t minutes = 0;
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
    return OffsetScan{s, negative ? -seconds : seconds};
}

}  // namespace orvane::domain::detail
