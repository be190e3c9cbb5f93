// The stored name of a language-model provider. Pure; any thread.
#pragma once

#include <string>
#include <string_view>

namespace orvane::domain {

// Trimmed and lower-cased; empty and "offline" become "heuristic".
std::string normalize_provider(std::string_view name);

}  // namespace orvane::domain
