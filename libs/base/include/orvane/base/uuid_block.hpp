// Random (version 4) UUIDs for code that makes thousands at once, such as
// an import: the system's random source is read a block at a time instead
// of once per id, which is most of the cost of an id. The unread rest of the
// block is wiped when the object goes. One owner; not shared between threads.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "orvane/base/result.hpp"
#include "orvane/base/uuid.hpp"

namespace orvane::base {

class UuidBlock {
public:
    UuidBlock() = default;
    UuidBlock(const UuidBlock&) = delete;
    UuidBlock& operator=(const UuidBlock&) = delete;
    ~UuidBlock();

    // The same ids as Uuid::new_v4, and its `unavailable` error when the
    // source fails.
    Result<Uuid, Error> next();

private:
    static constexpr std::size_t kIds = 256;
    std::array<std::uint8_t, 16 * kIds> bytes_{};
    std::size_t used_ = bytes_.size();
};

}  // namespace orvane::base
