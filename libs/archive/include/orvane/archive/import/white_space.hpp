// The white-space rules of base::unicode, answered without a Unicode
// property look-up for ASCII and trimmed from the end backwards: an import
// trims every cell several times, and the base forms walk the whole cell.
// Same answers as base::is_white_space and base::trim_white_space*, ill-formed
// bytes included. Pure; any thread.
#pragma once

#include <string_view>

namespace orvane::archive {

bool is_text_white_space(char32_t c) noexcept;
std::string_view trim_text_start(std::string_view text) noexcept;
std::string_view trim_text_end(std::string_view text) noexcept;
std::string_view trim_text(std::string_view text) noexcept;

}  // namespace orvane::archive
