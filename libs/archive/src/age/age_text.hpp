// Text pieces of the age format shared by its reader and writer: canonical
// unpadded base64.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::archive::age::detail {

std::string base64_raw(std::span<const std::uint8_t> bytes);
// Refuses padding, other characters and non-zero trailing bits.
std::optional<std::vector<std::uint8_t>> unbase64_raw(std::string_view text);

}  // namespace orvane::archive::age::detail
