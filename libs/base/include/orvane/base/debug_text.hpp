// Debug text of a string for error messages: quoted, with quotation marks,
// backslashes and control characters escaped and bytes that are not UTF-8
// shown as U+FFFD. Pure functions, safe from any thread.
#pragma once

#include <string>
#include <string_view>

namespace orvane::base {

void append_debug_string(std::string& out, std::string_view text);
std::string debug_quote(std::string_view text);

}  // namespace orvane::base
