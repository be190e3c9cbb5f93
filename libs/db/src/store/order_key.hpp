// Order keys: base-36 texts whose byte order is their numeric order; a new
// key sorts after the largest one in use. Pure; any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvane::db {

inline constexpr std::string_view kFirstOrderKey = "n0";

// A key that sorts strictly after `largest` ("n0" when there is none).
std::string order_key_after(std::optional<std::string_view> largest);

}  // namespace orvane::db
