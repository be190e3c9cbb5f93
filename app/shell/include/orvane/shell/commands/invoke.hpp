// How a command answers: a JSON value, or the text the page's call is
// rejected with (a bare code, an invoke error's JSON text, or plain text).
// Plain values; any thread.
#pragma once

#include <expected>
#include <string>

namespace orvane::shell {

// value: JSON text of the answer; error: the rejection text.
using Reply = std::expected<std::string, std::string>;

inline Reply reject(std::string text) { return std::unexpected(std::move(text)); }

// {"code":"NOT_AVAILABLE","args":{"command":...}}: the command's body is
// not part of this build yet.
std::string not_available_error(std::string_view command);

}  // namespace orvane::shell
