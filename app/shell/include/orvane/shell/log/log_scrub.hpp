// Log lines name no user's folder: the user's own home folder becomes "~"
// and another user's profile folder name becomes "*". Pure text functions;
// any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "orvane/i18n/environment.hpp"

namespace orvane::shell {

// USERPROFILE, else HOME (set, not empty, valid UTF-8), without trailing
// slashes and backslashes; none when what is left is 3 bytes or shorter.
std::optional<std::string> log_home_folder(const i18n::Environment& env);

// The line with the home folder (in its escaped, backslash and slash
// forms) and other users' folder names replaced. Never fails.
std::string scrub_log_line(std::string_view line, const std::optional<std::string>& home);

}  // namespace orvane::shell
