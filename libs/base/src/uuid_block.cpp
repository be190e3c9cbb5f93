/*
 * Hands out version 4 UUIDs from a buffer of random bytes, refilling it when it is used up, so
 * that one request for randomness serves several ids.
 */
#include "orvane/base/uuid_block.hpp"

#include <algorithm>

#include "orvane/base/random.hpp"
#include "orvane/base/secret.hpp"

namespace orvane::base {

UuidBlock::~UuidBlock() { secure_wipe(bytes_.data(), bytes_.size()); }

Result<Uuid, Error> UuidBlock::next() {
    // Tests for equality, so the buffer size must be a multiple of 16. A failed refill leaves
    // used_ at the end, and the next call tries again instead of reusing old bytes.
    if (used_ == bytes_.size()) {
        TRY(random_bytes(bytes_));
        used_ = 0;
    }
    Uuid::Bytes b{};
    std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(used_), b.size(), b.begin());
    used_ += b.size();
    return Uuid::v4_from_random(b);
}

}  // namespace orvane::base
