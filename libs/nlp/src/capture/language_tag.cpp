/*
 * Reduces a language tag to its primary part and maps that to a capture language: " pt_BR " is
 * trimmed, lower-cased and cut to "pt", giving 4. Blank or unlisted languages give none.
 */
#include "orvane/nlp/capture/language_tag.hpp"

#include <string>

#include "text.hpp"

namespace orvane::nlp {

std::optional<CaptureLanguage> normalize_for_match(std::string_view tag) {
    auto chars = text::decode(tag);
    std::size_t a = 0, b = chars.size();
    while (a < b && text::is_white_space(chars[a].cp)) ++a;
    while (b > a && text::is_white_space(chars[b - 1].cp)) --b;
    if (a == b) return std::nullopt;
    std::string s(tag.substr(chars[a].byte, chars[b - 1].byte + chars[b - 1].len - chars[a].byte));
    for (char& c : s) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
        if (c == '_') c = '-';
    }
    s = s.substr(0, s.find('-'));
    // The position is cast to the language id, so this order must follow the kLanguage constants.
    constexpr std::string_view ids[] = {"en", "es", "fr", "de", "pt"};
    for (std::size_t i = 0; i < 5; ++i)
        if (s == ids[i]) return static_cast<CaptureLanguage>(i);
    return std::nullopt;
}

}  // namespace orvane::nlp
