// The description each tool carries, in catalogue order: agents read these
// to choose a tool, so they are kept word for word in one place.
#pragma once

#include <array>
#include <string_view>

namespace orvane::bridge::tools::detail {
extern const std::array<std::string_view, 44> tool_descriptions;
}
