/*
 * Converts bytes to and from unpadded base64 through libsodium, in the one spelling the age header
 * accepts.
 */
#include "age/age_text.hpp"

#include <sodium.h>

#include <array>

namespace orvane::archive::age::detail {

std::string base64_raw(std::span<const std::uint8_t> bytes) {
    // The length libsodium reports counts a terminating zero: 32 bytes give 44, cut to 43
    // characters below.
    std::string out(sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL_NO_PADDING), '\0');
    sodium_bin2base64(out.data(), out.size(), bytes.data(), bytes.size(), sodium_base64_VARIANT_ORIGINAL_NO_PADDING);
    out.resize(out.size() - 1);  // the terminator
    return out;
}

std::optional<std::vector<std::uint8_t>> unbase64_raw(std::string_view text) {
    // Room for the decoded bytes and one spare: 43 characters reserve 33 and decode to 32.
    std::vector<std::uint8_t> out(text.size() * 3 / 4 + 1);
    std::size_t length = 0;
    const char* end = nullptr;
    // libsodium refuses non-zero trailing bits and, without `end`'s slack,
    // anything it did not consume.
    if (sodium_base642bin(out.data(), out.size(), text.data(), text.size(), nullptr, &length, &end,
                          sodium_base64_VARIANT_ORIGINAL_NO_PADDING) != 0 ||
        end != text.data() + text.size())
        return std::nullopt;
    out.resize(length);
    return out;
}

}  // namespace orvane::archive::age::detail
