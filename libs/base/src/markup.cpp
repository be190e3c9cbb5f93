#include "orvane/base/markup.hpp"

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
            case '\'': out += apostrophe == Apostrophe::numeric ? "&#39;" : "&apos;"; break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace orvane::base
