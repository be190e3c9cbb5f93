#include "orvane/archive/import/labels.hpp"

#include <algorithm>

#include "orvane/base/unicode.hpp"
#include "orvane/i18n/languages.hpp"

namespace orvane::archive {
namespace {

bool is_dropped_mark(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
           (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F);
}

}  // namespace

std::string fold_label(std::string_view text) {
    std::string decomposed = base::to_nfd(base::to_lower(base::trim_white_space(text)));
    std::string mapped;
    mapped.reserve(decomposed.size());
    for (char32_t c : base::decode_utf8(decomposed)) {
        if (is_dropped_mark(c)) continue;
        switch (c) {
            case U'-':
            case U'.':
            case U'_': mapped.push_back(' '); break;
            case U'`':
            case U'\u02BC':
            case U'\u2019': mapped.push_back('\''); break;
            case U'\u00DF': mapped += "ss"; break;
            default: base::append_utf8(mapped, c);
        }
    }
    return base::collapse_white_space(mapped);
}

bool needs_formula_guard(std::string_view text) {
    if (text.empty()) return false;
    switch (text.front()) {
        case '=':
        case '+':
        case '-':
        case '@':
        case '\t':
        case '\r': return true;
        default: return false;
    }
}

std::string escape_csv_formula(std::string_view text) {
    return needs_formula_guard(text) ? "'" + std::string(text) : std::string(text);
}

std::vector<std::string> catalog_languages(const i18n::Environment& env) {
    std::vector<std::string> tags{"en"};
    for (const auto& entry : i18n::available_languages(env))
        if (std::find(tags.begin(), tags.end(), entry.tag) == tags.end()) tags.push_back(entry.tag);
    return tags;
}

}  // namespace orvane::archive
