// The library list the web engine's helper processes are started with: the
// engine's speech voice library, whose own symbols take a helper's loader
// longest to find, named first so each lookup ends at once. Pure; any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvane::shell {

// The preload list `current` (unset, empty or entries separated by colons
// or spaces) with `library` after the user's own entries, or nullopt when
// it names `library` already and stays as it is.
std::optional<std::string> preload_list_with(std::optional<std::string_view> current, std::string_view library);

}  // namespace orvane::shell
