// Spans the page sends in UTF-16 units, read as character positions. Pure;
// any thread.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace orvane::nlp {

// A position at or past the end maps to the character count.
struct TextSpan {
    std::uint64_t start = 0;
    std::uint64_t end = 0;
    friend bool operator==(const TextSpan&, const TextSpan&) = default;
};
std::vector<TextSpan> char_offset_table(std::string_view text, const std::vector<TextSpan>& utf16_spans);

}  // namespace orvane::nlp
