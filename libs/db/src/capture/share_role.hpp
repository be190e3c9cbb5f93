// The stream names of changes, read from their stored texts. Pure; any
// thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "orvane/db/share/share_records.hpp"

namespace orvane::db {

// "global" is the account's own stream (none); any other text a share stream.
std::optional<std::string> parse_stream_id(std::string_view text);

}  // namespace orvane::db
