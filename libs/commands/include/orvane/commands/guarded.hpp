// The check of an agent connection id before a key is shown. Stateless; any
// thread.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace orvane::commands {

inline constexpr std::size_t kMaxConnectionIdBytes = 64;

// None for 1 to 64 bytes of a-z, 0-9, "_" and "-"; else the refusal text.
std::optional<std::string> check_connection_id(std::string_view id);

}  // namespace orvane::commands
