// The page's script errors in the log, by their shape only: kind and name
// when they look like identifiers, the message only in a few shapes that
// name a property and nothing else, and up to eight file:line:column
// frames. Nothing else of the error reaches the log. Any thread.
#pragma once

#include <string>
#include <string_view>

#include "orvane/base/log.hpp"

namespace orvane::commands {

std::string page_error_report(std::string_view kind, std::string_view name, std::string_view message,
                              std::string_view stack);

// Cuts message and stack to 4,000 characters, then logs "page error " and
// the report at warn under the target orvane_page.
void log_page_error(const base::Logger& log, std::string_view kind, std::string_view name, std::string_view message,
                    std::string_view stack);

}  // namespace orvane::commands
