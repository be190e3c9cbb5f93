// UTF-8 checking shared by the reader, the writer and error texts.
#pragma once

#include <cstddef>

namespace orvane::base::json::detail {

// Looks at the sequence that starts at p (a byte >= 0x80). Gives its length
// and sets `valid`; for an ill-formed sequence the length is that of its
// maximal subpart, so that each is replaced by one U+FFFD.
inline std::size_t utf8_step(const unsigned char* p, const unsigned char* end, bool& valid) {
    const unsigned char c = p[0];
    std::size_t len;
    unsigned char lo = 0x80, hi = 0xbf;
    if (c >= 0xc2 && c <= 0xdf) len = 2;
    else if (c == 0xe0) { len = 3; lo = 0xa0; }
    else if (c >= 0xe1 && c <= 0xec) len = 3;
    else if (c == 0xed) { len = 3; hi = 0x9f; }
    else if (c >= 0xee && c <= 0xef) len = 3;
    else if (c == 0xf0) { len = 4; lo = 0x90; }
    else if (c >= 0xf1 && c <= 0xf3) len = 4;
    else if (c == 0xf4) { len = 4; hi = 0x8f; }
    else {
        valid = false;
        return 1;
    }
    const std::size_t avail = static_cast<std::size_t>(end - p);
    std::size_t k = 1;
    if (k < avail && p[1] >= lo && p[1] <= hi) {
        ++k;
        while (k < len && k < avail && (p[k] & 0xc0) == 0x80) ++k;
    }
    valid = k == len;
    return k;
}

}  // namespace orvane::base::json::detail
