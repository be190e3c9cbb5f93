// Unicode White_Space trimming over UTF-8, for texts the domain compares.
#pragma once

#include <string_view>

namespace orvane::domain {

// Drops White_Space characters from both ends; invalid UTF-8 is kept as is.
std::string_view trim_unicode_space(std::string_view text);

}  // namespace orvane::domain
