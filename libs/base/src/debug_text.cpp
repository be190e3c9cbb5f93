/*
 * Appends a text between double quotes, with quotes, backslashes and control characters escaped
 * and other text copied as it is. ASCII is handled byte by byte; from 0x80 up, whole UTF-8
 * sequences are stepped over, so a character is never cut in two.
 */
#include "orvane/base/debug_text.hpp"

#include <cstdio>

#include "json/utf8.hpp"

namespace orvane::base {

void append_debug_string(std::string& out, std::string_view s) {
    out += '"';
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            switch (c) {
                case '"': out += "\\\""; break;
                case '\\': out += "\\\\"; break;
                case '\n': out += "\\n"; break;
                case '\r': out += "\\r"; break;
                case '\t': out += "\\t"; break;
                case 0: out += "\\0"; break;
                default:
                    if (c < 0x20 || c == 0x7f) {
                        char buf[16];
                        std::snprintf(buf, sizeof buf, "\\u{%x}", c);
                        out += buf;
                    } else {
                        out += static_cast<char>(c);
                    }
            }
            ++i;
            continue;
        }
        bool ok = false;
        const auto* p = reinterpret_cast<const unsigned char*>(s.data()) + i;
        const std::size_t len = json::detail::utf8_step(p, reinterpret_cast<const unsigned char*>(s.data()) + s.size(), ok);
        if (!ok) {
            // This is U+FFFD in UTF-8: an ill-formed sequence is replaced, not copied, and the
            // walk goes on after it.
            out += "\xEF\xBF\xBD";
            i += len;
            continue;
        }
        // C1 controls (U+0080..U+009F) are escaped like the C0 ones.
        if (len == 2 && c == 0xc2 && static_cast<unsigned char>(s[i + 1]) < 0xa0) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "\\u{%x}", static_cast<unsigned char>(s[i + 1]));
            out += buf;
        } else {
            out.append(s.substr(i, len));
        }
        i += len;
    }
    out += '"';
}

std::string debug_quote(std::string_view text) {
    std::string out;
    append_debug_string(out, text);
    return out;
}

}  // namespace orvane::base
