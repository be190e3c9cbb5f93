// SHA-1, for name-based UUIDs only (never for anything that must resist
// collisions).
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace orvane::base::detail {

class Sha1 {
public:
    Sha1();
    void update(std::span<const std::uint8_t> data);
    std::array<std::uint8_t, 20> finish();

private:
    void block(const std::uint8_t* p);

    std::array<std::uint32_t, 5> h_;
    std::array<std::uint8_t, 64> buffer_{};
    std::size_t buffered_ = 0;
    std::uint64_t total_bytes_ = 0;
};

}  // namespace orvane::base::detail
