// An agent's file arrives as standard base64, perhaps broken into lines.
// It is measured before anything is allocated, then decoded in one pass,
// white space skipped, straight into the buffer that wipes it. The rules
// are libsodium's strict ones (padding required, no stray bits), kept by
// hand because its constant-time decoder is slow for a 20 MiB file and the
// file is no key. Pure; any thread.
#pragma once

#include <cstddef>
#include <expected>
#include <string_view>

#include "orvane/base/secret.hpp"

namespace orvane::bridge::ops {

struct Base64Bounds {
    std::size_t spaced = 0;   // the text as sent, white space included
    std::size_t stripped = 0;  // the base64 characters alone
    std::size_t bytes = 0;     // what they decode to
};

enum class Base64Problem { too_big, empty, not_base64 };

// Tab, line feed, form feed, carriage return and space; a vertical tab is
// no white space here.
bool is_base64_space(char c);

std::expected<base::SecretBuffer, Base64Problem> decode_base64_file(std::string_view text, const Base64Bounds& bounds);

}  // namespace orvane::bridge::ops
