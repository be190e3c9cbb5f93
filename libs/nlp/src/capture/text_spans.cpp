/*
 * Turns spans counted in UTF-16 units into spans counted in characters by walking the text once.
 */
#include "orvane/nlp/capture/text_spans.hpp"

#include "text.hpp"

namespace orvane::nlp {

std::vector<TextSpan> char_offset_table(std::string_view text, const std::vector<TextSpan>& spans) {
    std::vector<std::uint64_t> unit_to_char;
    std::uint64_t chars = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        char32_t c = text::next(text, i);
        unit_to_char.push_back(chars);
        // A character above U+FFFF takes two UTF-16 units, so both units map to the same character
        // index.
        if (c >= 0x10000) unit_to_char.push_back(chars);
        ++chars;
    }
    // An offset at or past the end maps to the total character count.
    auto map = [&](std::uint64_t u) { return u < unit_to_char.size() ? unit_to_char[u] : chars; };
    std::vector<TextSpan> out;
    out.reserve(spans.size());
    for (const TextSpan& s : spans) out.push_back({map(s.start), map(s.end)});
    return out;
}

}  // namespace orvane::nlp
