// Tool answers as the agent sees them: pretty JSON inside the untrusted
// markers, with every character that could close the marker early, hide
// itself or pass for a bracket or quote written as a JSON escape. The
// escaped text is still JSON and reads back to the same value. Any thread.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace orvane::bridge {

inline constexpr std::string_view kUntrustedOpen = "<untrusted-orvane-todo>";
inline constexpr std::string_view kUntrustedClose = "</untrusted-orvane-todo>";

// "<", ">", DEL, and outside ASCII: brackets, quotation marks, maths
// symbols, controls, format and private-use characters, spaces and
// separators, unassigned and default-ignorable code points, and the
// look-alike arrowheads, syllabics and braille blank.
bool needs_untrusted_escape(char32_t c);
// Each such character as its UTF-16 units, "\u" and four lower-case hex
// digits each; invalid UTF-8 is copied as it is.
std::string escape_untrusted(std::string_view text);
// Keys sorted, two-space indent; invalid UTF-8 in a string becomes U+FFFD.
std::string wrap_untrusted_answer(const nlohmann::json& answer);

}  // namespace orvane::bridge
