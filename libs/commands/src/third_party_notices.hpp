// The licence notices of what the program carries. Internal.
#pragma once

#include <string_view>

namespace orvane::commands::detail {

std::string_view third_party_notices_text();

}  // namespace orvane::commands::detail
