// The shared UTF-8 decoder in the pointer form the JSON scanners walk with.
#pragma once

#include <cstddef>
#include <string_view>

#include "orvane/base/utf8.hpp"

namespace orvane::base::json::detail {

// Length of the sequence at p (a byte >= 0x80); sets `valid`. An ill-formed
// sequence spans its maximal subpart, so that each reads as one U+FFFD.
inline std::size_t utf8_step(const unsigned char* p, const unsigned char* end, bool& valid) {
    const std::string_view rest(reinterpret_cast<const char*>(p), static_cast<std::size_t>(end - p));
    const Utf8Decoded d = decode_utf8_at(rest, 0);
    valid = d.valid;
    return d.length;
}

}  // namespace orvane::base::json::detail
