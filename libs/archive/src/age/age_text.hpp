// Text pieces of the age format shared by its reader and writer: canonical
// unpadded base64 and bech32.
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

// `hrp` in lower case; the result is lower case.
std::string bech32_encode(std::string_view hrp, std::span<const std::uint8_t> data);
struct Bech32 {
    std::string hrp;  // lower case
    std::vector<std::uint8_t> data;
};
// All upper or all lower case, checksum checked.
std::optional<Bech32> bech32_decode(std::string_view text);

}  // namespace orvane::archive::age::detail
