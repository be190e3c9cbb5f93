// An id as its quoted JSON text, made in a fixed buffer: task replies carry
// many ids and this is on the page's hot path.
#pragma once

#include <array>
#include <string_view>

#include "orvane/base/uuid.hpp"

namespace orvane::domain {

using QuotedUuid = std::array<char, 38>;

inline std::string_view quoted_uuid(const base::Uuid& id, QuotedUuid& buf) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::size_t n = 0;
    buf[n++] = '"';
    const auto& b = id.bytes();
    for (std::size_t i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) buf[n++] = '-';
        buf[n++] = kHex[b[i] >> 4];
        buf[n++] = kHex[b[i] & 15];
    }
    buf[n++] = '"';
    return {buf.data(), n};
}

}  // namespace orvane::domain
