// Fast scanning over the bytes of JSON strings that need no attention.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace orvane::base::json::detail {

// Number of leading bytes in [p, end) that are plain ASCII needing no escape:
// 0x20..0x7f except the quotation mark and the backslash. Eight at a time.
inline std::size_t plain_run(const unsigned char* p, const unsigned char* end) {
    constexpr std::uint64_t ones = 0x0101010101010101ULL;
    constexpr std::uint64_t highs = 0x8080808080808080ULL;
    const unsigned char* start = p;
    while (end - p >= 8) {
        std::uint64_t x;
        std::memcpy(&x, p, 8);
        const std::uint64_t quote = x ^ (ones * '"');
        const std::uint64_t slash = x ^ (ones * '\\');
        const std::uint64_t special = ((x - ones * 0x20) & ~x) | ((quote - ones) & ~quote) |
                                      ((slash - ones) & ~slash) | x;
        if (special & highs) break;
        p += 8;
    }
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x20 || c >= 0x80 || c == '"' || c == '\\') break;
        ++p;
    }
    return static_cast<std::size_t>(p - start);
}

}  // namespace orvane::base::json::detail
