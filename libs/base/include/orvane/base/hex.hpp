// Lower-case hexadecimal text of bytes: digests, random names and keys.
// Pure; any thread.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace orvane::base {

// Two digits a byte, in order. The text is made at its full size at once, so
// a caller that wipes it leaves no earlier copy behind.
std::string lower_hex(std::span<const std::uint8_t> bytes);
std::string lower_hex(std::string_view bytes);

}  // namespace orvane::base
