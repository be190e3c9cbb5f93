// Small UTF-8 helpers private to the i18n library.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace orvane::i18n::detail {

// Strips Unicode white space at both ends.
std::string_view trim_white_space(std::string_view text);

// True when `text` is well-formed UTF-8.
bool is_valid_utf8(std::string_view text);

// Number of Unicode scalars in well-formed UTF-8.
size_t count_scalars(std::string_view text);

// True when the text is empty or only white space.
bool is_blank(std::string_view text);

void append_utf8(std::string& out, char32_t cp);

}  // namespace orvane::i18n::detail
