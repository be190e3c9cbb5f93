// Small helpers shared by the vault tests.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/vault/crypto.hpp"

namespace orvane::vault::testing {

// Digits are taken in pairs, high half first, so "1f" gives 1 * 16 + 15 = 31. An odd last digit is
// dropped. Callers must pass hex digits only, as nothing here rejects other characters.
inline Bytes from_hex(std::string_view hex) {
    Bytes out;
    auto nib = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return c - 'A' + 10;
    };
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<std::uint8_t>(nib(hex[i]) * 16 + nib(hex[i + 1])));
    return out;
}

inline std::string to_hex(ByteView b) {
    static const char* d = "0123456789abcdef";
    std::string s;
    for (auto c : b) {
        s += d[c >> 4];
        s += d[c & 15];
    }
    return s;
}

// Byte i is `fill` + i modulo 256: `key_of(250)` runs 250 to 255, then 0 to 25. Different fills
// therefore give different keys.
inline Key key_of(std::uint8_t fill) {
    Key k;
    for (std::size_t i = 0; i < 32; ++i) k[i] = static_cast<std::uint8_t>(fill + i);
    return k;
}

// Hands out scripted bytes, then fails (or falls back to counting bytes).
class ScriptedRandom final : public RandomSource {
public:
    std::deque<Bytes> draws;
    bool fail_when_empty = true;
    int fail_code = 5;
    std::uint8_t counter = 1;

    Result<void, CryptoError> fill(std::span<std::uint8_t> out) override {
        if (!draws.empty()) {
            Bytes d = std::move(draws.front());
            draws.pop_front();
            // One draw serves one call whatever the sizes: a short draw is padded with zeros, and
            // the unused end of a long one is lost, not kept for the next call.
            for (std::size_t i = 0; i < out.size(); ++i) out[i] = i < d.size() ? d[i] : 0;
            return {};
        }
        if (fail_when_empty)
            return std::unexpected(CryptoError::rng("OS Error: " + std::to_string(fail_code)));
        for (auto& b : out) b = counter++;
        return {};
    }
};

}  // namespace orvane::vault::testing
