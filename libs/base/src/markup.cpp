/*
 * Escapes text for use in markup. escape_markup() replaces the five special characters, and
 * escape_xml() first repairs the encoding and drops characters that XML does not allow.
 */
#include "orvane/base/markup.hpp"

#include "orvane/base/utf8.hpp"

namespace orvane::base {

std::string escape_markup(std::string_view text, Apostrophe apostrophe) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            // XML predefines &apos; but HTML 4 does not, so the caller picks the form.
            case '\'': out += apostrophe == Apostrophe::numeric ? "&#39;" : "&apos;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string escape_xml(std::string_view text) {
    // Most texts are printable ASCII, which needs no cleaning.
    bool plain = true;
    for (unsigned char c : text)
        if (c < 0x20 || c >= 0x80) {
            // Tabs and line breaks also end up on the slow path, which keeps them.
            plain = false;
            break;
        }
    if (plain) return escape_markup(text, Apostrophe::named);
    std::string kept;
    kept.reserve(text.size());
    for (const auto& c : Utf8View(text)) {
        const char32_t u = c.valid ? c.scalar : U'\uFFFD';
        // XML 1.0 forbids these characters even in escaped form, so they are left out.
        if ((u < 0x20 && u != U'\t' && u != U'\n' && u != U'\r') || u == 0xFFFE || u == 0xFFFF) continue;
        if (c.valid) kept.append(text.substr(c.byte, c.length));
        else kept += "\xEF\xBF\xBD";
    }
    return escape_markup(kept, Apostrophe::named);
}

}  // namespace orvane::base
