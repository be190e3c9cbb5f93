// Bytes from the system's random source (getrandom), for keys, nonces and
// random UUIDs. Any thread.
#pragma once

#include <cstdint>
#include <span>

#include "orvane/base/result.hpp"

namespace orvane::base {

// Fills all of `out`, retrying interrupted and short reads; on failure an
// unavailable error with the errno, and what was filled is not to be used.
Result<void, Error> random_bytes(std::span<std::uint8_t> out);

}  // namespace orvane::base
