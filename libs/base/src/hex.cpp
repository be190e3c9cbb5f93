/*
 * Turns bytes into lower-case hex, two digits each; the text overload views its characters as
 * bytes and forwards to the span one.
 */
#include "orvane/base/hex.hpp"

namespace orvane::base {

std::string lower_hex(std::span<const std::uint8_t> bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out(bytes.size() * 2, '\0');
    std::size_t at = 0;
    for (const std::uint8_t b : bytes) {
        // High half first: 0x3c gives '3', then 'c'.
        out[at++] = digits[b >> 4];
        out[at++] = digits[b & 0x0f];
    }
    return out;
}

std::string lower_hex(std::string_view bytes) {
    return lower_hex({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

}  // namespace orvane::base
