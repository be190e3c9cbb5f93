// Digit writers shared by the time writers and the pattern writer.
// Internal to the domain library.
#pragma once

#include <cstdint>
#include <string>

namespace orvane::domain::detail {

// `value` (not negative) in decimal, zero-padded to at least `width` digits.
inline void append_digits(std::string& out, std::int64_t value, int width, char pad = '0') {
    char buf[24];
    int n = 0;
    auto v = static_cast<std::uint64_t>(value < 0 ? 0 : value);
    do {
        buf[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    for (int i = n; i < width; ++i) out.push_back(pad);
    while (n > 0) out.push_back(buf[--n]);
}

// Years 0..9999 as four digits; others with their sign and at least four
// digits (-0001, +10000).
inline void append_year(std::string& out, std::int32_t year) {
    if (static_cast<std::uint32_t>(year) <= 9999) {
        append_digits(out, year, 4);
        return;
    }
    const std::int64_t y = year;
    out.push_back(y < 0 ? '-' : '+');
    append_digits(out, y < 0 ? -y : y, 4);
}

}  // namespace orvane::domain::detail
